// The Makro menu on the real window: recording by clicks, describing, playing from the menu,
// cancelling, renaming and deleting, macro files and the Ctrl+M listing.
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "macros/macro_texts.h"
#include "macros/makro.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/coordsys.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "settings/settings_texts.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/macro_commands.h"
#include "ui/dialogs/macro_description_dlg.h"
#include "ui/dialogs/macro_help_window.h"
#include "ui/dialogs/okay_button.h"
#include "ui/dialogs/select_dlg.h"
#include "ui_fixture.h"

namespace fs = std::filesystem;

namespace {

// Replaces only the first "%s" in text with value, so Filled("a%sb", "X") gives "aXb". The text
// must hold "%s": otherwise find returns npos and std::string::replace throws std::out_of_range.
std::string Filled(const char* text, const std::string& value) {
    std::string s = text;
    s.replace(s.find("%s"), 2, value);
    return s;
}

// Drives the real window through clicks, menu commands and queued dialog answers. Positions are
// given relative to the drawing's origin, so the tests do not depend on where the coordinate
// system sits on the screen.
class MacroTest : public WindowTest {
protected:
    // The origin's pixel position, rounded half to even. Offsets added to it in AddAt and Click
    // then land on whole pixels.
    int OX() { return RoundHalfEven(OriginOf(Doc())->X); }
    int OY() { return RoundHalfEven(OriginOf(Doc())->Y); }
    // Creates a free point at an offset from the origin. BuildUmkreis's placement shows that a
    // positive dy lies lower on the screen.
    TGPoint* AddAt(int dx, int dy) { return AddPoint(OX() + dx, OY() + dy); }
    // A click on a point; when more lies there (the corners of a triangle lie on its
    // circumcircle) the selection dialog is answered with that point, as a user would.
    void ClickAt(const TGeoObj* o) {
        // The answer is queued before the click because the selection dialog opens inside Click
        // and takes its handler from Platform.DialogActions at that moment.
        const auto* p = AsPoint(o);
        const std::int32_t num = o->Num;
        // The number is captured by value, and the row is looked up in Window->Candidates only
        // when the dialog opens, so it matches the list the window offers then.
        Platform.DialogActions.push_back([this, num](QDialog& d) {
            auto& dlg = dynamic_cast<TSelectDlg&>(d);
            EXPECT_EQ(dlg.windowTitle().toStdString(), "Objekt auswählen...");
            const auto& c = Window->Candidates;
            dlg.ListBox1()->setCurrentRow(
                static_cast<int>(std::find(c.begin(), c.end(), num) - c.begin()));
            dlg.Button1()->click();
        });
        // If no dialog took the answer, the queue size is unchanged. The unused answer is popped
        // so that it cannot answer a later, unrelated dialog.
        const std::size_t queued = Platform.DialogActions.size();
        Click(RoundHalfEven(p->X), RoundHalfEven(p->Y));
        if (Platform.DialogActions.size() == queued) Platform.DialogActions.pop_back();
    }
    // The recording window: its OkayBtn first ends the start objects and switches to targets, then
    // ends the recording.
    TOkayButton* Fertig() { return Window->OkayButtonWindow; }
    TMakroList& Macros() { return MacroListOf(Ctx); }
    // The macro menu is the sixth top-level menu.
    QMenu* MacroMenu() { return Window->Menus()[5]; }
    // The menu as the user opens it: the six fixed entries, then one per macro.
    std::vector<std::string> MacroEntries() {
        // aboutToShow makes the menu rebuild its per-macro entries. Without it the actions would
        // still reflect the last opening. Entries from index 6 on are macros, after the six fixed
        // commands.
        emit MacroMenu()->aboutToShow();
        std::vector<std::string> texts;
        const QList<QAction*> actions = MacroMenu()->actions();
        for (qsizetype i = 6; i < actions.size(); ++i)
            texts.push_back(actions[i]->text().toStdString());
        return texts;
    }
    // Triggers macro entry i, which sits at action 6 + i after a refresh. Settle lets queued
    // events run before the test goes on.
    void TriggerEntry(int i) {
        emit MacroMenu()->aboutToShow();
        MacroMenu()->actions()[6 + i]->trigger();
        Settle();
    }
    // Runs a command through its menu action, as a user would, then lets queued events run.
    void Menu(std::int32_t cmd) {
        Window->MenuItem(cmd)->trigger();
        Settle();
    }
    // The next description dialog gets this name and help text and "Okay" (or "Abbrechen").
    void AnswerDescription(const std::string& name, const std::string& help, bool okay = true) {
        // The lambda copies name and help because it runs later, when the description dialog opens
        // inside a click.
        Platform.DialogActions.push_back([=](QDialog& d) {
            auto& dlg = dynamic_cast<TMacroDescDlg&>(d);
            dlg.EName()->setText(QString::fromStdString(name));
            dlg.Memo1()->setPlainText(QString::fromStdString(help));
            (okay ? dlg.OkBtn() : dlg.CancelBtn())->click();
        });
    }
    // Picks a row in the macro selection dialog. The title check tells this dialog apart from the
    // object selection dialog that ClickAt answers.
    void AnswerSelection(int row) {
        Platform.DialogActions.push_back([=](QDialog& d) {
            auto& dlg = dynamic_cast<TSelectDlg&>(d);
            EXPECT_EQ(dlg.windowTitle().toStdString(), "Makro auswählen...");
            dlg.ListBox1()->setCurrentRow(row);
            dlg.Button1()->click();
        });
    }

    // A triangle with its circumcircle built from two perpendicular bisectors, the lower
    // left of the origin, away from the axes.
    struct TUmkreis {
        // The three corners. A and B share a y, so the bisector of AB is vertical.
        TGPoint *A, *B, *C;
        // The two perpendicular bisectors and their intersection M, which is the circumcentre.
        TGeoObj *MAB, *MBC, *M;
        // The circle about M through A.
        TGCircle* K;
    };
    // A(-200,150) and B(-40,150) put AB's bisector at x = -120, and C(-120,40) lies on it. From
    // 80² + (150 − y)² = (y − 40)² the centre is (-120, about 124.1) and the radius about 84.1.
    // The figure is built directly in the document, and Repaint draws it so that clicks can find
    // it.
    TUmkreis BuildUmkreis() {
        TUmkreis u{};
        u.A = AddAt(-200, 150);
        u.B = AddAt(-40, 150);
        u.C = AddAt(-120, 40);
        u.MAB = new TGMSenkr(Doc(), u.A->Num, u.B->Num, true);
        Doc().Append(u.MAB);
        u.MBC = new TGMSenkr(Doc(), u.B->Num, u.C->Num, true);
        Doc().Append(u.MBC);
        u.M = new TGLxLPt(Doc(), u.MAB->Num, u.MBC->Num, true);
        Doc().Append(u.M);
        u.K = new TGCircle(Doc(), u.M->Num, u.A->Num, true);
        Doc().Append(u.K);
        Window->Repaint();
        return u;
    }
    // A point of the circle far from the bisectors and the corners.
    void ClickCircle(const TUmkreis& u) {
        // The radius is taken from the centre to A, as the circle was built.
        const auto* m = AsPoint(u.M);
        const double r = std::hypot(u.A->X - m->X, u.A->Y - m->Y);
        // At 60°, with the numbers from BuildUmkreis, the click lands near (-78, 197) from the
        // origin. That is below the triangle and away from both bisectors, so only the circle is
        // hit.
        const double a = 60.0 * 3.141592653589793 / 180.0;
        const int x = RoundHalfEven(m->X + r * std::cos(a)),
                  y = RoundHalfEven(m->Y + r * std::sin(a));
        Click(x, y);
    }
    // Records "Umkreis" by clicks: the corners as start objects, the circle as target.
    void RecordUmkreis(const TUmkreis& u, const std::string& name = "Umkreis") {
        // Starts are A, B and C; the first OkayBtn switches to targets; the circle is the target.
        // The description answer is queued before the second OkayBtn, because that click opens the
        // dialog.
        Menu(cmMacroNew);
        ClickAt(u.A);
        ClickAt(u.B);
        ClickAt(u.C);
        Fertig()->OkayBtn()->click();
        ClickCircle(u);
        AnswerDescription(name, "Klicken Sie die drei Ecken an.\nDer Umkreis entsteht.");
        Fertig()->OkayBtn()->click();
        Settle();
    }
    std::string TempFile(const std::string& name) {
        // A path in the gtest temporary directory, so macro files stay out of the source tree.
        return (fs::path(::testing::TempDir()) / name).string();
    }
    // Objects numbered from firstNum on, in document order. Taking Doc().NextNum before an action
    // and passing it here yields exactly what that action created.
    std::vector<TGeoObj*> ObjectsFrom(std::int32_t firstNum) {
        std::vector<TGeoObj*> found;
        for (int i = 0; i <= Doc().LastActive(); ++i)
            if (Doc().At(i)->Num >= firstNum) found.push_back(Doc().At(i));
        return found;
    }
};

// ---- recording and playing ----------------------------------------------------------------

TEST_F(MacroTest, UmkreisRecordedByClicksPlaysFromItsMenuEntryOnAnotherTriangle) {
    const TUmkreis u = BuildUmkreis();
    Menu(cmMacroNew);
    // Before any click, the command, the hint, the recording window's title and the blinking all
    // show the start phase.
    EXPECT_EQ(Window->Command, cmMacroNew);
    EXPECT_EQ(Hint(), "Irgend ein Objekt angeben.");
    ASSERT_TRUE(Fertig()->isVisible());
    EXPECT_EQ(Fertig()->windowTitle().toStdString(), CommandTexts::MacroAllStart);
    EXPECT_TRUE(Window->ObjectBlink().isActive());
    ClickAt(u.A);
    ClickAt(u.B);
    ClickAt(u.C);
    // A start object is selected but not marked; the target below gets both flags.
    EXPECT_TRUE(u.A->Has(gfSelected));
    EXPECT_FALSE(u.A->Has(gfMarked));
    ASSERT_EQ(Macros().Count(), 1);
    EXPECT_EQ(Macros().At(0).Count(), 3);
    EXPECT_EQ(MacroEntries(), std::vector<std::string>{}); // no entry while recording

    // OkayBtn ends the start phase, and the window title switches to the target prompt.
    Fertig()->OkayBtn()->click();
    EXPECT_EQ(Fertig()->windowTitle().toStdString(), CommandTexts::MacroAllTarget);
    EXPECT_EQ(Ctx.MacroMode, 2);
    ClickCircle(u);
    EXPECT_TRUE(u.K->Has(gfSelected | gfMarked));
    EXPECT_EQ(Macros().At(0).Count(), 7); // A, B, C, two bisectors, their point, the circle

    // Queued before the click because the description dialog opens inside it.
    AnswerDescription("Umkreis", "Klicken Sie die drei Ecken an.\nDer Umkreis entsteht.");
    Fertig()->OkayBtn()->click();
    Settle();
    ASSERT_EQ(Platform.DialogsShown.back(), "MacroDescDlg");
    EXPECT_EQ(Platform.MessageTexts(),
              std::vector<std::string>{Filled(CommandTexts::MacroCreated, "Umkreis")});
    EXPECT_EQ(Platform.Messages.back().Type, TMsgType::Information);
    EXPECT_EQ(Macros().At(0).Name, "Umkreis");
    // The dialog's "\n" is stored as "\r\n".
    EXPECT_EQ(Macros().At(0).Description,
              "Klicken Sie die drei Ecken an.\r\nDer Umkreis entsteht.");
    EXPECT_EQ(MacroEntries(), std::vector<std::string>{"Umkreis"});
    // Finishing returns to dragging, clears every selection and hides the recording window.
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_FALSE(Fertig()->isVisible());
    EXPECT_FALSE(u.A->Has(gfSelected));
    EXPECT_FALSE(u.K->Has(gfSelected));
    EXPECT_EQ(Ctx.MacroMode, 0);

    // Played on a second triangle: three prompts, then the circle through its corners.
    TGPoint* p = AddAt(60, 60);
    TGPoint* q = AddAt(220, 100);
    TGPoint* r = AddAt(120, 200);
    // Taken before playback so that ObjectsFrom(first) gives only the objects the macro builds.
    const std::int32_t first = Doc().NextNum;
    TriggerEntry(0);
    EXPECT_EQ(Window->Command, cmMacroPlay);
    EXPECT_EQ(Hint(), " 1. Startobjekt: Geben Sie einen Punkt ein !");
    Click(OX() + 300, OY() - 200); // nothing there: the question stands
    EXPECT_EQ(Hint(), " 1. Startobjekt: Geben Sie einen Punkt ein !");
    ClickAt(p);
    EXPECT_EQ(Hint(), " 2. Startobjekt: Geben Sie einen Punkt ein !");
    ClickAt(q);
    EXPECT_EQ(Hint(), " 3. Startobjekt: Geben Sie einen Punkt ein !");
    ClickAt(r);
    EXPECT_EQ(Window->Command, cmDrag);
    // Still only the creation message from the recording: a playback that succeeds says nothing.
    EXPECT_EQ(Platform.Messages.size(), 1u);

    // The same steps as recorded: two hidden bisectors, their hidden intersection and the
    // visible circle, on the new corners.
    const std::vector<TGeoObj*> built = ObjectsFrom(first);
    ASSERT_EQ(built.size(), 4u);
    EXPECT_EQ(built[0]->ObjType, otMSenkr);
    EXPECT_EQ(built[1]->ObjType, otMSenkr);
    EXPECT_EQ(built[2]->ObjType, otLxLPt);
    EXPECT_EQ(built[3]->ObjType, otCircle);
    // The first bisector is built on the first two picked points and the second on the second
    // pair, in the recorded order.
    EXPECT_TRUE(built[0]->HasParent(p->Num) && built[0]->HasParent(q->Num));
    EXPECT_TRUE(built[1]->HasParent(q->Num) && built[1]->HasParent(r->Num));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(built[static_cast<std::size_t>(i)]->Has(gfVisible)) << i;
    EXPECT_TRUE(built[3]->IsShown());
    // As recorded, the circle's centre is the built intersection and its point is the first picked
    // corner.
    EXPECT_EQ(built[3]->Parents[1], built[2]->Num);
    EXPECT_EQ(built[3]->Parents[2], p->Num);
    const auto* m = AsPoint(built[2]);
    const double rp = std::hypot(p->X - m->X, p->Y - m->Y);
    // The built centre is equidistant from all three corners, to 1e-6, so it is the circumcentre.
    EXPECT_NEAR(std::hypot(q->X - m->X, q->Y - m->Y), rp, 1e-6);
    EXPECT_NEAR(std::hypot(r->X - m->X, r->Y - m->Y), rp, 1e-6);
    EXPECT_TRUE(Window->Modified);

    // Played again on the same corners, it finds what is there and builds nothing new.
    const std::int32_t next = Doc().NextNum;
    TriggerEntry(0);
    ClickAt(p);
    ClickAt(q);
    ClickAt(r);
    // NextNum is unchanged, so no object was numbered: each step found an existing equal object.
    EXPECT_EQ(Doc().NextNum, next);
    EXPECT_EQ(Platform.Messages.size(), 1u);
}

TEST_F(MacroTest, PlaybackAsksForTheKindItNeedsAndShowsTheMacroHelp) {
    // The start object is a segment (its ends come along unasked); the target its midpoint.
    TGPoint* a = AddAt(-200, 100);
    TGPoint* b = AddAt(-60, 100);
    TGShortLine* ab = AddSegment(a, b);
    auto* mid = new TGMiddlePt(Doc(), a->Num, b->Num, true);
    Doc().Append(mid);
    Window->Repaint();
    Menu(cmMacroNew);
    // Offset -160 lies 40 px from a and 30 px from the midpoint at -130, so only the segment is
    // hit.
    Click(OX() - 160, OY() + 100); // on the segment, away from its ends and the midpoint
    EXPECT_TRUE(ab->Has(gfSelected));
    Fertig()->OkayBtn()->click();
    ClickAt(mid);
    AnswerDescription("Mitte", "Eine Strecke anklicken.");
    Fertig()->OkayBtn()->click();
    ASSERT_EQ(Macros().Count(), 1);
    // The segment's two ends enter the macro as well, which gives four commands for one click.
    ASSERT_EQ(Macros().At(0).Count(), 4); // A and B implicit, AB, the midpoint

    TGPoint* p = AddAt(60, 150);
    TGPoint* q = AddAt(260, 50);
    AddSegment(p, q);
    Window->Repaint();
    TriggerEntry(0);
    // The hint names the kind the recorded start object had, here a segment.
    EXPECT_EQ(Hint(), " 1. Startobjekt: Geben Sie eine Strecke ein !");
    // A point is not what is asked for.
    TGPoint* lone = AddAt(300, -150);
    Window->Repaint();
    // ClickAt queues a selection answer but drops it again if no dialog opens. Here the click
    // simply leaves the question standing.
    ClickAt(lone);
    EXPECT_EQ(Window->Command, cmMacroPlay);
    EXPECT_EQ(Hint(), " 1. Startobjekt: Geben Sie eine Strecke ein !");

    // Help during playback: the macro's own window, not the help file.
    Platform.DialogActions.push_back([this](QDialog& d) {
        auto& win = dynamic_cast<TMacroHelpWin&>(d);
        EXPECT_EQ(win.windowTitle().toStdString(), "Hilfe zum Makro \"Mitte\"");
        EXPECT_TRUE(win.Memo1()->isReadOnly());
        EXPECT_EQ(win.Memo1()->toPlainText().toStdString(), "Eine Strecke anklicken.");
        EXPECT_EQ(win.CloseBtn()->text().toStdString(), "Schließen");
        // The help window opens at the main window's frame corner, offset by (60, 120).
        EXPECT_EQ(win.pos(), Window->frameGeometry().topLeft() + QPoint(60, 120));
        win.CloseBtn()->click();
    });
    Window->HelpCurrentCommandClick();
    EXPECT_EQ(Platform.DialogsShown.back(), "MacroHelpWin");
    // No help topic was requested, and the playback is still waiting for its start object.
    EXPECT_TRUE(Platform.HelpTopics.empty());
    EXPECT_EQ(Window->Command, cmMacroPlay);

    const std::int32_t first = Doc().NextNum;
    // P(60,150) and Q(260,50) have their midpoint at (160,100). The click lands on PQ exactly
    // there, which is what the coordinate checks below rely on.
    Click(OX() + 160, OY() + 100); // on PQ
    const std::vector<TGeoObj*> built = ObjectsFrom(first);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->ObjType, otMiddlePt);
    EXPECT_NEAR(AsPoint(built[0])->X, OX() + 160, 1e-9);
    EXPECT_NEAR(AsPoint(built[0])->Y, OY() + 100, 1e-9);
    EXPECT_EQ(Window->Command, cmDrag);
}

// ---- cancelling and refusing -----------------------------------------------------------------

TEST_F(MacroTest, EveryWayOfCancellingARecordingDropsTheUnfinishedMacro) {
    const TUmkreis u = BuildUmkreis();
    // Each way of leaving a recording, run below once during the start phase and once during the
    // target phase.
    struct TCase {
        const char* Name;
        std::function<void()> Cancel;
    };
    // "another command" switches to the segment tool, which is why the loops press Esc when the
    // command is cmSegment.
    const std::vector<TCase> cases = {
        {"Esc", [this] { TypeKey(Qt::Key_Escape); }},
        {"right button", [this] { Click(OX() + 300, OY() - 200, Qt::RightButton); }},
        {"Esc in the Fertig window",
         [this] {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(Fertig(), &esc);
         }},
        {"another command", [this] { ClickButton("ShortLine"); }},
        {"another macro command", [this] { Menu(cmMacroDelete); }},
    };
    for (const TCase& c : cases) {
        // targetMode 0 cancels after two start objects. targetMode 1 cancels after the target
        // circle has been picked, when the circle carries both flags.
        for (int targetMode = 0; targetMode < 2; ++targetMode) {
            SCOPED_TRACE(std::string(c.Name) + (targetMode ? " (targets)" : " (starts)"));
            Platform.Messages.clear();
            Menu(cmMacroNew);
            ClickAt(u.A);
            ClickAt(u.B);
            if (targetMode) {
                ClickAt(u.C);
                Fertig()->OkayBtn()->click();
                ClickCircle(u);
                EXPECT_TRUE(u.K->Has(gfSelected | gfMarked));
            }
            c.Cancel();
            Settle();
            // Leaves the segment tool that the "another command" case switched to, so the next
            // round starts from dragging.
            if (Window->Command == cmSegment) TypeKey(Qt::Key_Escape);
            EXPECT_EQ(Macros().Count(), 0);
            EXPECT_EQ(Ctx.MacroMode, 0);
            EXPECT_FALSE(Fertig()->isVisible());
            EXPECT_FALSE(u.A->HasAny(gfSelected | gfMarked));
            EXPECT_FALSE(u.K->HasAny(gfSelected | gfMarked));
            EXPECT_FALSE(Window->ObjectBlink().isActive());
            // Name is a const char*, so it is compared through std::string rather than by pointer.
            // Only this case reports NoMacro, because the cancelled recording left no macro to
            // delete.
            if (c.Name == std::string("another macro command")) {
                EXPECT_EQ(Platform.MessageTexts(), std::vector<std::string>{CommandTexts::NoMacro});
            }
        }
    }
    // After all that, a recorded macro gets the first entry and plays from it.
    RecordUmkreis(u);
    EXPECT_EQ(MacroEntries(), std::vector<std::string>{"Umkreis"});
    // A playback ends the same ways, after a start object or before; the macro stays.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].Name);
        TriggerEntry(0);
        EXPECT_EQ(Window->Command, cmMacroPlay);
        EXPECT_EQ(Ctx.MacroIndex, 0);
        EXPECT_EQ(Hint(), " 1. Startobjekt: Geben Sie einen Punkt ein !");
        // Odd cases cancel after the first start object, even ones before it. Both paths are
        // covered for each of the first four ways.
        if (i % 2 == 1) {
            ClickAt(u.A);
            EXPECT_EQ(Hint(), " 2. Startobjekt: Geben Sie einen Punkt ein !");
        }
        cases[i].Cancel();
        Settle();
        if (Window->Command == cmSegment) TypeKey(Qt::Key_Escape);
        EXPECT_EQ(Window->Command, cmDrag);
        EXPECT_EQ(Ctx.MacroMode, 0);
        EXPECT_FALSE(Window->ObjectBlink().isActive());
        EXPECT_EQ(Macros().Count(), 1);
    }
    // And the next playback starts from its first start object again.
    TriggerEntry(0);
    EXPECT_EQ(Hint(), " 1. Startobjekt: Geben Sie einen Punkt ein !");
}

// Undo and undelete end a recording or playback first: its marks go from every object,
// and nothing comes back marked.
TEST_F(MacroTest, UndoAndUndeleteEndARecordingOrPlaybackAndNothingComesBackMarked) {
    const TUmkreis u = BuildUmkreis();
    Menu(cmMacroNew);
    ClickAt(u.A);
    ClickAt(u.B);
    ClickAt(u.C);
    Fertig()->OkayBtn()->click();
    ClickCircle(u);
    ASSERT_TRUE(u.K->Has(gfSelected | gfMarked));
    // Undo during the target phase ends the recording first and then undoes the last drawing step,
    // which is the circle.
    Window->RunCommand(cmUndo);
    Settle();
    EXPECT_EQ(Ctx.MacroMode, 0);
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_EQ(Macros().Count(), 0);
    EXPECT_FALSE(Fertig()->isVisible());
    EXPECT_FALSE(Window->ObjectBlink().isActive());
    EXPECT_FALSE(u.A->HasAny(gfTransient));
    EXPECT_FALSE(u.K->IsActive()) << "the last step is undone all the same";
    // Redoing brings the circle back with no selection or mark left from the aborted recording.
    Window->RunCommand(cmUndoUndo);
    Settle();
    EXPECT_TRUE(u.K->IsActive());
    EXPECT_FALSE(u.K->HasAny(gfTransient));

    // Undelete during a recording: the picked start object loses its mark.
    Window->RunCommand(cmUndo);
    Menu(cmMacroNew);
    ClickAt(u.A);
    ASSERT_TRUE(u.A->Has(gfSelected));
    Window->RunCommand(cmUndoUndo);
    Settle();
    EXPECT_EQ(Ctx.MacroMode, 0);
    EXPECT_FALSE(u.A->HasAny(gfTransient));
    EXPECT_TRUE(u.K->IsActive());
    EXPECT_FALSE(u.K->HasAny(gfTransient));

    // Undo during a playback that has its first start object.
    RecordUmkreis(u);
    TGPoint* p = AddAt(60, 60);
    AddAt(220, 100);
    TriggerEntry(0);
    ClickAt(p);
    ASSERT_EQ(Window->Command, cmMacroPlay);
    // Undo during a playback that already holds a start object ends the playback and clears that
    // object's mark. The macro stays.
    Window->RunCommand(cmUndo);
    Settle();
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_EQ(Ctx.MacroMode, 0);
    EXPECT_FALSE(Window->ObjectBlink().isActive());
    EXPECT_FALSE(p->HasAny(gfTransient));
    EXPECT_EQ(Macros().Count(), 1);

    // The circle follows its corner in a drag planned at the press.
    const double before = u.K->Radius;
    // The counter must rise during the drag, showing the move was planned at the press. The
    // changed radius shows the circle still follows A after all the undos.
    const std::uint64_t planMoves = Doc().PlanMoves();
    Drag(RoundHalfEven(u.A->X), RoundHalfEven(u.A->Y), RoundHalfEven(u.A->X) - 30,
         RoundHalfEven(u.A->Y) + 20);
    EXPECT_EQ(Doc().PlanMoves(), planMoves + 4);
    EXPECT_NE(u.K->Radius, before);
}

TEST_F(MacroTest, DerivationErrorsShowTheirMessageAndDropTheMacro) {
    const TUmkreis u = BuildUmkreis();
    // free is not a start object, so the midpoint of free and C cannot be derived from A, B and C.
    TGPoint* free = AddAt(-300, 250);
    auto* other = new TGMiddlePt(Doc(), free->Num, u.C->Num, true);
    Doc().Append(other);
    Window->Repaint();
    struct TCase {
        TGeoObj* Target;
        const char* Message;
    };
    // B is itself a start object and so gives StartUndZiel. The midpoint depends on free and gives
    // NichtAbleitbar.
    for (const TCase& c :
         {TCase{u.B, MacroTexts::StartUndZiel}, TCase{other, MacroTexts::NichtAbleitbar}}) {
        Platform.Messages.clear();
        Menu(cmMacroNew);
        ClickAt(u.A);
        ClickAt(u.B);
        ClickAt(u.C);
        Fertig()->OkayBtn()->click();
        ClickAt(c.Target);
        EXPECT_EQ(Platform.MessageTexts(), std::vector<std::string>{c.Message});
        EXPECT_EQ(Platform.Messages.back().Type, TMsgType::Error);
        EXPECT_EQ(Macros().Count(), 0);
        EXPECT_EQ(Window->Command, cmDrag);
        EXPECT_FALSE(Fertig()->isVisible());
        EXPECT_FALSE(c.Target->HasAny(gfSelected | gfMarked));
    }
}

TEST_F(MacroTest, TooShortOrUndescribedMacrosAreNotKept) {
    const TUmkreis u = BuildUmkreis();
    // One start object and no target: dropped without a word.
    Menu(cmMacroNew);
    ClickAt(u.A);
    Fertig()->OkayBtn()->click();
    Fertig()->OkayBtn()->click();
    EXPECT_EQ(Macros().Count(), 0);
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_EQ(
        std::count(Platform.DialogsShown.begin(), Platform.DialogsShown.end(), "MacroDescDlg"), 0);
    EXPECT_EQ(Window->Command, cmDrag);

    // "Abbrechen" in the description dialog: dropped with a warning.
    Menu(cmMacroNew);
    ClickAt(u.A);
    ClickAt(u.B);
    ClickAt(u.C);
    Fertig()->OkayBtn()->click();
    ClickCircle(u);
    // false clicks "Abbrechen", so the macro is dropped after the dialog, with a warning.
    AnswerDescription("Umkreis", "", false);
    Fertig()->OkayBtn()->click();
    EXPECT_EQ(Macros().Count(), 0);
    EXPECT_EQ(Platform.MessageTexts(), std::vector<std::string>{CommandTexts::MacroNotCreated});
    EXPECT_EQ(Platform.Messages.back().Type, TMsgType::Warning);
    EXPECT_EQ(MacroEntries(), std::vector<std::string>{});
    EXPECT_FALSE(u.K->HasAny(gfSelected | gfMarked));
}

TEST_F(MacroTest, AnglesAndTextsCannotBeStartObjectsButTargets) {
    TGPoint* a = AddAt(-200, 150);
    TGPoint* v = AddAt(-100, 150);
    TGPoint* c = AddAt(-100, 50);
    // Counter-clockwise on the screen from the leg to C to the leg to A: the arc lies
    // between them.
    auto* angle = new TGAngle(Doc(), c->Num, v->Num, a->Num, true);
    Doc().Append(angle);
    Window->Repaint();
    // A point of the arc, away from the legs.
    const double rad = Ctx.Params.Winkelbogenradius;
    // 0.785398 is π/4. Subtracting the radius times cos and sin from the vertex moves up and left,
    // into the middle of the arc between the two legs.
    const int ax = RoundHalfEven(v->X - rad * std::cos(0.785398)),
              ay = RoundHalfEven(v->Y - rad * std::sin(0.785398));
    // Guards the premise: the click is within catch range of the angle, so the refusal below is
    // not a miss.
    ASSERT_LT(angle->DistanceTo(ax, ay), Ctx.Params.Fangbereich);

    Menu(cmMacroNew);
    Click(ax, ay);
    // The click is ignored as a start object, and the recording goes on.
    EXPECT_EQ(Macros().At(0).Count(), 0);
    EXPECT_FALSE(angle->Has(gfSelected));
    EXPECT_EQ(Window->Command, cmMacroNew);
    ClickAt(a);
    ClickAt(v);
    ClickAt(c);
    Fertig()->OkayBtn()->click();
    Click(ax, ay); // as target it is fine
    EXPECT_TRUE(angle->Has(gfSelected | gfMarked));
    // Four commands: the three points and the angle.
    EXPECT_EQ(Macros().At(0).Count(), 4);
    // Esc drops the unfinished macro so the fixture ends clean.
    TypeKey(Qt::Key_Escape);
}

TEST_F(MacroTest, AMacroFromElsewhereThatAsksForNothingPlayableIsRefusedPolitely) {
    // As a file from another machine may hold them: a start object of no known kind, and
    // a macro without any start object.
    auto unknown = std::make_unique<TMakro>("Fremd", "");
    TMakroCmd start;
    start.OldNum = 5;
    start.CmdType = ctStart;
    start.ObjType = 0;
    unknown->Commands.push_back(std::move(start));
    TMakroCmd mid;
    mid.OldNum = 6;
    mid.CmdType = ctTarget;
    mid.ObjType = otMiddlePt;
    // Parents refer to the start by its OldNum 5, as a loaded macro would.
    mid.Parents[1] = 5;
    mid.Parents[2] = 5;
    unknown->Commands.push_back(std::move(mid));
    Macros().Add(std::move(unknown));
    auto empty = std::make_unique<TMakro>("Leer", "");
    TMakroCmd only;
    only.OldNum = 6;
    only.CmdType = ctTarget;
    only.ObjType = otMiddlePt;
    // A macro with only a target: nothing can be asked for.
    empty->Commands.push_back(std::move(only));
    Macros().Add(std::move(empty));
    EXPECT_EQ(MacroEntries(), (std::vector<std::string>{"Fremd", "Leer"}));

    TGPoint* p = AddAt(-200, 150);
    Window->Repaint();
    const std::int32_t next = Doc().NextNum;
    TriggerEntry(0);
    EXPECT_EQ(Hint(), " 1. Startobjekt: Unbekannter Objekttyp !");
    ClickAt(p);
    EXPECT_EQ(Window->Command, cmMacroPlay);
    // A click on any object is refused with one beep, and the playback keeps waiting.
    EXPECT_EQ(Platform.Beeps, 1);
    TypeKey(Qt::Key_Escape);
    EXPECT_EQ(Window->Command, cmDrag);

    TriggerEntry(1);
    EXPECT_EQ(Platform.MessageTexts(), std::vector<std::string>{MacroTexts::NichtAusgefuehrt});
    EXPECT_EQ(Window->Command, cmDrag);
    // The macro without starts is refused with a message, and NextNum shows nothing was built.
    EXPECT_EQ(Doc().NextNum, next);
}

// ---- the menu: describe, delete, names -------------------------------------------------------

TEST_F(MacroTest, RenamingAndDeletingKeepTheMenuInStepAndAmpersandsShowLiterally) {
    const TUmkreis u = BuildUmkreis();
    RecordUmkreis(u, "Eins");
    RecordUmkreis(u, "Zwei");
    RecordUmkreis(u, "Drei & Co");
    // "&" is doubled in the action text so that it is not taken as a keyboard mnemonic. iconText
    // below gives back the single "&".
    EXPECT_EQ(MacroEntries(), (std::vector<std::string>{"Eins", "Zwei", "Drei && Co"}));
    // Action 8 is macro entry 2 (6 + 2), the third macro.
    EXPECT_EQ(MacroMenu()->actions()[8]->iconText().toStdString(), "Drei & Co");

    // Describe: the chosen macro's name and text are in the dialog; the entry follows.
    AnswerSelection(1);
    Platform.DialogActions.push_back([](QDialog& d) {
        auto& dlg = dynamic_cast<TMacroDescDlg&>(d);
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Makro-Beschreibung");
        EXPECT_EQ(dlg.EName()->text().toStdString(), "Zwei");
        EXPECT_EQ(dlg.Memo1()->toPlainText().toStdString(),
                  "Klicken Sie die drei Ecken an.\nDer Umkreis entsteht.");
        dlg.EName()->setText("Umkreis & Mitte");
        dlg.Memo1()->setPlainText("neu");
        dlg.OkBtn()->click();
    });
    Menu(cmMacroDescription);
    EXPECT_EQ(Macros().At(1).Name, "Umkreis & Mitte");
    EXPECT_EQ(Macros().At(1).Description, "neu");
    EXPECT_EQ(MacroEntries(), (std::vector<std::string>{"Eins", "Umkreis && Mitte", "Drei && Co"}));

    // Abbrechen in the selection dialog: nothing.
    Platform.DialogActions.push_back(
        [](QDialog& d) { dynamic_cast<TSelectDlg&>(d).Button2()->click(); });
    // Button2 cancels the selection, so no macro is deleted.
    Menu(cmMacroDelete);
    EXPECT_EQ(Macros().Count(), 3);

    // Deleting the first: the second plays from the first entry.
    AnswerSelection(0);
    Menu(cmMacroDelete);
    EXPECT_EQ(MacroEntries(), (std::vector<std::string>{"Umkreis && Mitte", "Drei && Co"}));
    TriggerEntry(0);
    EXPECT_EQ(Window->Command, cmMacroPlay);
    // PlayedMacro confirms that the entry's index now points at the renamed macro, not at the
    // deleted one.
    ASSERT_NE(PlayedMacro(Ctx), nullptr);
    EXPECT_EQ(PlayedMacro(Ctx)->Name, "Umkreis & Mitte");
    TypeKey(Qt::Key_Escape);

    // With one macro left there is no question; with none, the message.
    AnswerSelection(1);
    Menu(cmMacroDelete);
    const std::size_t dialogs = Platform.DialogsShown.size();
    // With a single macro, delete acts without the selection dialog, so the count of shown dialogs
    // does not change.
    Menu(cmMacroDelete);
    EXPECT_EQ(Platform.DialogsShown.size(), dialogs);
    EXPECT_EQ(MacroEntries(), std::vector<std::string>{});
    Platform.Messages.clear();
    // With no macros, delete, describe and save each report NoMacro, and save opens no file
    // dialog.
    for (std::int32_t cmd : {cmMacroDelete, cmMacroDescription, cmMacroSave})
        Menu(cmd);
    EXPECT_EQ(Platform.MessageTexts(), std::vector<std::string>(3, CommandTexts::NoMacro));
    EXPECT_EQ(Platform.Messages.back().Type, TMsgType::Information);
    EXPECT_TRUE(Platform.FileDialogs.empty());
}

// ---- files ----------------------------------------------------------------------------------

TEST_F(MacroTest, SavingForcesTheMakExtensionAndLoadingBringsTheMacroBack) {
    const TUmkreis u = BuildUmkreis();
    RecordUmkreis(u);
    struct TCase {
        const char* Chosen;
        const char* Written;
    };
    // The extension is added when missing and replaced when it is another one. ".mak" in any case
    // is kept as typed.
    for (const TCase& c : {TCase{"mein", "mein.MAK"}, TCase{"klein.mak", "klein.mak"},
                           TCase{"gemischt.Mak", "gemischt.Mak"}, TCase{"text.txt", "text.MAK"}}) {
        const std::string written = TempFile(c.Written);
        // Removed first, so the exists check below proves that this save wrote the file.
        fs::remove(written);
        Platform.FileAnswers.push_back({true, TempFile(c.Chosen), 0});
        Menu(cmMacroSave);
        EXPECT_TRUE(fs::exists(written)) << c.Chosen;
        // Each save updates the macro's file name. The last case leaves it at "text.MAK", which
        // the load check below relies on.
        EXPECT_EQ(Macros().At(0).MacroFileName, written);
    }
    ASSERT_FALSE(Platform.FileDialogs.empty());
    // The first proposal is the macro's name; later ones its file.
    EXPECT_EQ(Platform.FileDialogs.front().InitialPath, "Umkreis.MAK");
    EXPECT_EQ(Platform.FileDialogs.back().InitialPath, TempFile("gemischt.Mak"));
    const TShownFileDialog& shown = Platform.FileDialogs.back();
    EXPECT_TRUE(shown.Save);
    EXPECT_EQ(shown.Title, "Makro speichern");
    ASSERT_EQ(shown.Filters.size(), 1u);
    EXPECT_EQ(shown.Filters[0].Description, "Makro-Dateien");
    EXPECT_EQ(shown.Filters[0].Patterns, "*.MAK");
    // None of the four saves added a message.
    EXPECT_TRUE(Platform.Messages.size() == 1u); // only the "erstellt" of the recording

    // A folder that does not exist: the writer's failure is said.
    Platform.FileAnswers.push_back({true, TempFile("gibt-es-nicht/x.MAK"), 0});
    Menu(cmMacroSave);
    EXPECT_EQ(Platform.Messages.back().Text, MacroTexts::NichtGeschrieben);
    EXPECT_EQ(Platform.Messages.back().Type, TMsgType::Error);

    // Loading the written file gives a second macro with the same commands, in the menu.
    Platform.FileAnswers.push_back({true, TempFile("mein.MAK"), 0});
    Menu(cmMacroLoad);
    EXPECT_EQ(Platform.FileDialogs.back().Title, "Makro laden");
    // The load dialog opens in the temporary directory. The empty path component adds the trailing
    // separator the dialog is given.
    EXPECT_EQ(Platform.FileDialogs.back().InitialPath,
              (fs::path(TempFile("text.MAK")).parent_path() / "").string());
    EXPECT_FALSE(Platform.FileDialogs.back().Save);
    EXPECT_EQ(Platform.FileDialogs.back().Filters[0].Patterns, "*.MAK");
    ASSERT_EQ(Macros().Count(), 2);
    EXPECT_EQ(Macros().At(1).Name, "Umkreis");
    EXPECT_EQ(Macros().At(1).Count(), Macros().At(0).Count());
    EXPECT_EQ(Macros().At(1).MacroFileName, TempFile("mein.MAK"));
    EXPECT_EQ(MacroEntries(), (std::vector<std::string>{"Umkreis", "Umkreis"}));

    // The loaded one plays.
    TGPoint* p = AddAt(60, 60);
    TGPoint* q = AddAt(220, 100);
    TGPoint* r = AddAt(120, 200);
    const std::int32_t first = Doc().NextNum;
    // Entry 1 is the loaded copy. It builds the same four objects as the recorded macro.
    TriggerEntry(1);
    ClickAt(p);
    ClickAt(q);
    ClickAt(r);
    EXPECT_EQ(ObjectsFrom(first).size(), 4u);
}

TEST_F(MacroTest, LoadingSaysWhenAFileIsNoMacroOrMissing) {
    const std::string text = TempFile("kein-makro.mak");
    {
        // Plain text with no macro header.
        std::ofstream out(text, std::ios::binary);
        out << "Dies ist keine Makrodatei.";
    }
    const std::string missing = TempFile("fehlt.MAK");
    fs::remove(missing);
    // A macro file whose one command record lacks its marker 146.
    const std::string broken = TempFile("kaputt.MAK");
    {
        const std::uint8_t bytes[] = {
            0x0A, 0x00, 'V',  'O',  'R',  'L',  'I',  'K',  ' ',  '1',  '.', '4', //
            0x91, 0x00,                                                           //
            0x01, 0x00, 'm',  0x00, 0x00,                                         //
            0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x05, 0x00,           //
            0x93, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1D, 0x00,           //
            0x00, 0x00, 0x00, 0x00, 0x9C, 0xFF,                                   //
            0x00,
        };
        std::ofstream(broken, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    Platform.FileAnswers.push_back({true, text, 0});
    Menu(cmMacroLoad);
    Platform.FileAnswers.push_back({true, missing, 0});
    Menu(cmMacroLoad);
    Platform.FileAnswers.push_back({true, broken, 0});
    Menu(cmMacroLoad);
    // A cancelled file dialog adds no message, so four loads give three messages.
    Platform.FileAnswers.push_back({false, std::string(), 0});
    Menu(cmMacroLoad);
    EXPECT_EQ(Platform.MessageTexts(),
              (std::vector<std::string>{Filled(MacroTexts::UnbekanntesFormat, text),
                                        Filled(MacroTexts::NichtGefunden, missing),
                                        MacroTexts::MakroKommandoErwartet}));
    for (const TShownMessage& m : Platform.Messages)
        EXPECT_EQ(m.Type, TMsgType::Error);
    EXPECT_EQ(Macros().Count(), 0);
    EXPECT_EQ(MacroEntries(), std::vector<std::string>{});
}

TEST_F(MacroTest, AtExitUnsavedMacrosAreOfferedForSavingAndTheListIsRemembered) {
    const TUmkreis u = BuildUmkreis();
    RecordUmkreis(u, "Gespeichert");
    RecordUmkreis(u, "Gefragt");
    RecordUmkreis(u, "Verworfen");
    const std::string saved = TempFile("gespeichert.MAK");
    // Selects "Gespeichert" for saving, so it has a file before the window closes.
    AnswerSelection(0);
    Platform.FileAnswers.push_back({true, saved, 0});
    Menu(cmMacroSave);
    ASSERT_EQ(Macros().At(0).MacroFileName, saved);
    // Removed first so that the exists check shows the file was written at exit.
    const std::string asked = TempFile("Gefragt.mak");
    fs::remove(asked);
    Platform.Messages.clear();
    // Answers in order: Yes for "Gefragt", which then takes the queued file answer, and No for
    // "Verworfen". "Gespeichert" already has a file and is not asked about.
    Platform.MessageAnswers = {TMsgResult::Yes, TMsgResult::No};
    Platform.FileAnswers.push_back({true, asked, 0});
    // Unmodified, so closing asks nothing about the drawing, and only the macro questions appear.
    Window->Modified = false;
    // Destroying the window runs its exit path, where the unsaved macros are offered.
    Window.reset();
    EXPECT_EQ(
        Platform.MessageTexts(),
        (std::vector<std::string>{Filled(SettingsTexts::MakroNichtGespeichert, "Gefragt"),
                                  Filled(SettingsTexts::MakroNichtGespeichert, "Verworfen")}));
    EXPECT_EQ(Platform.FileDialogs.back().InitialPath, "Gefragt.mak");
    EXPECT_TRUE(fs::exists(asked));

    // The next start reopens both files.
    Macros().Items.clear();
    Open();
    EXPECT_EQ(MacroEntries(), (std::vector<std::string>{"Gespeichert", "Gefragt"}));
}

// ---- the listing ----------------------------------------------------------------------------

TEST_F(MacroTest, CtrlMWritesTheFirstMacrosCommandsOntoTheDrawing) {
    // Drawing goes to a recording surface while Ctrl+M is pressed. The screen surface is restored
    // right after, so later drawing is unaffected.
    TRecordingSurface recording;
    TSurface* screen = Ctx.Surface;
    Ctx.Surface = &recording;
    TypeKey(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(recording.Records.empty()); // no macro, nothing
    Ctx.Surface = screen;

    const TUmkreis u = BuildUmkreis();
    RecordUmkreis(u);
    Ctx.Surface = &recording;
    TypeKey(Qt::Key_M, Qt::ControlModifier);
    Ctx.Surface = screen;
    const std::vector<std::string> lines = DumpMacro(Macros().At(0));
    std::vector<std::string> texts;
    int row = 0;
    for (const TDrawRecord& r : recording.Records) {
        if (r.Kind != TDrawKind::TextOut) continue;
        texts.push_back(r.Text);
        // Each line is written at x 20 and one 20 px row further down: row 0 at y 20, row 6 at y
        // 140.
        EXPECT_EQ(r.Ints, (std::vector<int>{20, 20 * row + 20}));
        ++row;
    }
    EXPECT_EQ(texts, lines);
    // Seven lines, one for each of the seven recorded commands.
    EXPECT_EQ(lines.size(), 7u);
}

} // namespace
