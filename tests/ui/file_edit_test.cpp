// File, edit and view commands on the real window: undo, delete, names, hiding, style, zoom, files.
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>
#include <fstream>
#include <functional>

#include "io/geofile.h"
#include "kernel/colors.h"
#include "kernel/mathlib.h"
#include "kernel/texts.h"
#include "objects/circles.h"
#include "objects/coordpoint.h"
#include "objects/coordsys.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "platform/qt_platform.h"
#include "platform/screen_surface.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/file_commands.h"
#include "ui/dialogs/name_dlg.h"
#include "ui/window/texts.h"
#include "ui_fixture.h"

namespace {

// A fresh, empty folder for the files of one test.
std::string TempFolder(const std::string& name) {
    // Builds the folder under the test framework's temporary directory, with a "vorlik_" prefix so
    // that tests naming different folders never share one.
    QDir dir(QString::fromStdString(::testing::TempDir()));
    const QString path = dir.absoluteFilePath(QString::fromStdString("vorlik_" + name));
    // Deletes whatever an earlier run left under this name, so that checks such as Exists only
    // ever see files written by the current test.
    QDir(path).removeRecursively();
    dir.mkpath(path);
    return path.toStdString();
}

bool Exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

// What identifies a drawing: per object its number, type, name, parents, visibility and the
// coordinates that define it.
struct TSnapshotRow {
    // Parents[1] to Parents[3] are copied; slot 0 is not part of the row.
    std::int32_t Num, Type, P1, P2, P3;
    std::string Name;
    bool Visible;
    // For points A and B are X and Y; for circles they are X1 and Radius; for every other object
    // both stay 0, so only their identity and links are compared.
    double A, B;
    // The defaulted comparison checks every field exactly, doubles included, so a drawing equals
    // its snapshot only if nothing moved by even a rounding error.
    bool operator==(const TSnapshotRow&) const = default;
};

// Walks indices 0 to LastActive inclusive, so objects kept past LastActive for undelete are not
// part of the snapshot.
std::vector<TSnapshotRow> Snapshot(const TGeoObjListe& doc) {
    std::vector<TSnapshotRow> rows;
    for (int i = 0; i <= doc.LastActive(); ++i) {
        const TGeoObj* o = doc.At(i);
        double a = 0;
        double b = 0;
        // The point cast is tried first; an object that is not a point is then tried as a circle.
        if (const TGPoint* p = AsPoint(o)) {
            a = p->X;
            b = p->Y;
        } else if (const TGCircle* c = AsCircle(o)) {
            a = c->X1;
            b = c->Radius;
        }
        rows.push_back({o->Num, o->ObjType, o->Parents[1], o->Parents[2], o->Parents[3], o->Name(),
                        o->Has(gfVisible), a, b});
    }
    return rows;
}

// Returns a dialog action that expects the name dialog: the reference dynamic_cast throws
// std::bad_cast if another dialog is shown, which fails the test. `name` is captured as a pointer,
// so it must outlive the action, as string literals do.
std::function<void(QDialog&)> Rename(const char* name) {
    return [name](QDialog& dialog) {
        auto& dlg = dynamic_cast<TObjNameDlg&>(dialog);
        dlg.Edit1()->setText(QString::fromUtf8(name));
        dlg.OkBtn()->click();
    };
}

class FileEditTest : public WindowTest {
protected:
    // The newest object that is still active, i.e. the one at LastActive.
    TGeoObj* Last() { return Doc().At(Doc().LastActive()); }
    TFileEditCommands* Commands() { return Window->findChild<TFileEditCommands*>(); }
    const TGOrigin* Origin() { return OriginOf(Doc()); }
    // A point on the y axis, away from the origin and the x axis.
    std::pair<int, int> OnYAxis() {
        // Rounds the origin to whole pixels and goes 120 pixels up in widget coordinates, which
        // grow downward, so the click hits the y axis clear of the origin and the x axis.
        return {static_cast<int>(std::lround(Origin()->X)),
                static_cast<int>(std::lround(Origin()->Y)) - 120};
    }
};

// A platform that lets a test look at the drawing while a question is open.
class TPeekingPlatform : public TScriptedPlatform {
public:
    std::function<void()> OnQuestion;
    // Records and answers like the scripted platform, but first lets the test look at the drawing.
    TMsgResult MessageBox(const std::string& text, TMsgType type, TMsgButtons buttons) override {
        // Runs only for questions, not for plain Ok messages, and before the answer is taken, so
        // the hook sees the state while the box would still be open.
        if (OnQuestion && buttons != TMsgButtons::Ok) OnQuestion();
        return TScriptedPlatform::MessageBox(text, type, buttons);
    }
};

// Builds its own window on the peeking platform instead of the fixture's, so questions asked while
// deleting can be observed.
class DeletePreviewTest : public FileEditTest {
protected:
    void SetUp() override {
        TStartInfo start;
        start.ExePath = ExeBesideHelpFile();
        start.WorkDir = ::testing::TempDir();
        start.SettingsPath = SettingsFile;
        Window = std::make_unique<THauptfenster>(Ctx, Peek, start);
        Window->resize(800, 600);
        Window->show();
        Settle();
    }
    // Peek is a member of this derived class and so is destroyed before the base's Window;
    // resetting the window here makes sure it never outlives the platform it was given.
    void TearDown() override { Window.reset(); }
    TPeekingPlatform Peek;
};

TEST_F(FileEditTest, UndoTakesBackStepsAndUndeleteBringsThemBackInReverse) {
    // With nothing drawn, Undo and then UndoUndo each answer with one information message; these
    // two stay in the count checked at the end.
    ClickButton("Undo");
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, CommandTexts::NothingToUndo);
    EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Information);
    ClickButton("UndoUndo");
    ASSERT_EQ(Platform.Messages.size(), 2u);
    EXPECT_EQ(Platform.Messages[1].Text, CommandTexts::NothingToUndelete);

    // Two clicks of the segment tool make two new points and the segment, and the midpoint tool
    // adds one more: indices 5 to 8 after the coordinate system at 0 to 4.
    ClickButton("ShortLine");
    Click(100, 100);
    Click(300, 100);
    ClickButton("MidPoint");
    Click(200, 101);
    const std::vector<TSnapshotRow> full = Snapshot(Doc());
    ASSERT_EQ(Doc().LastActive(), 8);
    const std::int32_t midpoint = Last()->Num;

    // Undo removes the newest step with what depends on it.
    ClickButton("Undo");
    // The undone midpoint is still stored at index 8, just past LastActive, where undelete can
    // find it again.
    EXPECT_EQ(Doc().LastActive(), 7);
    EXPECT_EQ(Doc().At(8)->Num, midpoint);
    Window->RunCommand(cmUndo); // the segment
    Window->RunCommand(cmUndo); // the second point
    Window->RunCommand(cmUndo); // the first point
    EXPECT_EQ(Doc().LastActive(), 4);
    // A fifth undo would reach the coordinate system, which undo never takes: the answer is
    // NothingToUndo.
    Window->RunCommand(cmUndo);
    EXPECT_EQ(Platform.Messages.back().Text, CommandTexts::NothingToUndo);

    // Undelete walks back: the first point (removed last) first.
    std::vector<std::int32_t> restored;
    // Each undelete restores one object; the expected order 5, 6, 7, 8 is the reverse of the undo
    // order.
    for (int i = 0; i < 4; ++i) {
        ClickButton("UndoUndo");
        restored.push_back(Last()->Num);
    }
    EXPECT_EQ(restored,
              (std::vector<std::int32_t>{full[5].Num, full[6].Num, full[7].Num, full[8].Num}));
    EXPECT_EQ(Snapshot(Doc()), full);
    Window->RunCommand(cmUndoUndo);
    EXPECT_EQ(Platform.Messages.back().Text, CommandTexts::NothingToUndelete);
    // Two messages from the start plus the two "nothing to" answers at the end: no other message
    // was shown on the way.
    EXPECT_EQ(Platform.Messages.size(), 4u);
}

TEST_F(FileEditTest, UndoEndsAToolWhoseInputWouldGo) {
    Window->RunCommand(cmSegment);
    // The tool has taken a new point as its first end; undoing it must end the tool, otherwise the
    // next click would finish a segment on a removed point.
    Click(100, 100);            // a new point, taken as the first end
    Window->RunCommand(cmUndo); // takes that point back
    EXPECT_EQ(Window->Command, 0);
    Click(300, 100);
    // LastActive 4 means the later click made neither a segment nor a point, since no tool is
    // active any more.
    EXPECT_EQ(Doc().LastActive(), 4); // no segment on a removed point
}

TEST_F(DeletePreviewTest, DeletingAPointAsksWithThePreviewAndUndeleteRestoresBoth) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 100);
    TGShortLine* s = AddSegment(a, b);
    std::vector<bool> markedAtQuestion;
    // Records the delete marks at the moment the question is asked, in the order point a, segment,
    // point b.
    Peek.OnQuestion = [&] {
        markedAtQuestion = {a->Has(gfDeleteMark), s->Has(gfDeleteMark), b->Has(gfDeleteMark)};
    };

    Peek.MessageAnswers.push_back(TMsgResult::No);
    ClickButton("EraseObj");
    EXPECT_EQ(Hint(), "Das zu löschende Objekt eingeben.");
    Click(100, 100);
    ASSERT_EQ(Peek.Messages.size(), 1u);
    EXPECT_EQ(Peek.Messages[0].Text, CommandTexts::ConfirmDelete);
    EXPECT_EQ(Peek.Messages[0].Type, TMsgType::Confirmation);
    EXPECT_EQ(Peek.Messages[0].Buttons, TMsgButtons::YesNo);
    // At the question the point and the segment that depends on it are marked and b is not; after
    // the No answer both marks are gone and the three objects at 5 to 7 remain.
    EXPECT_EQ(markedAtQuestion, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(a->Has(gfDeleteMark));
    EXPECT_FALSE(s->Has(gfDeleteMark));
    EXPECT_EQ(Doc().LastActive(), 7);

    Peek.MessageAnswers.push_back(TMsgResult::Yes);
    ClickButton("EraseObj");
    Click(100, 100);
    // After Yes, a and the segment are removed, leaving b as the only active object past the
    // coordinate system, at index 5.
    EXPECT_EQ(Doc().LastActive(), 5);
    EXPECT_EQ(Doc().At(5), b);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(s->IsActive());

    // Undelete brings back the point first and then the segment, which is drawable again since its
    // points are active.
    Window->RunCommand(cmUndoUndo);
    EXPECT_EQ(Last(), a);
    Window->RunCommand(cmUndoUndo);
    EXPECT_EQ(Last(), s);
    EXPECT_TRUE(s->IsDrawable());

    // A lone point goes without a question.
    TGPoint* lone = AddPoint(500, 400);
    ClickButton("EraseObj");
    Click(500, 400);
    // Still only the two earlier questions: a point with no dependants is removed without asking.
    EXPECT_EQ(Peek.Messages.size(), 2u);
    EXPECT_FALSE(lone->IsActive());
}

TEST_F(FileEditTest, DeletingTheCoordinateSystemHidesItAndFreesFixedPoints) {
    // A fixed coordinate point at (1, 1) depends on the coordinate system, which makes the
    // deletion below matter for it.
    auto* fixed = new TGCoordPt(Doc(), true, 1, 1);
    Doc().Append(fixed);
    const std::int32_t n = fixed->Num;
    Platform.MessageAnswers.push_back(TMsgResult::No);
    Window->RunCommand(cmErase);
    Click(OnYAxis().first, OnYAxis().second);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, CommandTexts::CoordSysDelete);
    // After No the origin stays visible and the fixed point keeps its type.
    EXPECT_TRUE(Doc().At(0)->Has(gfVisible));
    EXPECT_EQ(Doc().FindByNum(n)->ObjType, otCoordPt);

    Platform.MessageAnswers.push_back(TMsgResult::Yes);
    Window->RunCommand(cmErase);
    Click(OnYAxis().first, OnYAxis().second);
    // After Yes the objects at indices 0 to 2 are only hidden, still present, and the fixed point
    // becomes an ordinary point at index 5.
    for (int i = 0; i <= 2; ++i)
        EXPECT_FALSE(Doc().At(i)->Has(gfVisible)) << i;
    ASSERT_NE(Doc().FindActiveByNum(n), nullptr);
    EXPECT_EQ(Doc().FindActiveByNum(n)->ObjType, otPoint);
    EXPECT_EQ(Doc().LastActive(), 5);
}

TEST_F(FileEditTest, NameDialogChecksCharactersAndUniqueness) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 100);
    a->SetName("P1");
    b->SetName("P2");
    std::string shown;
    std::string badSelection;
    std::string usedSelection;
    bool openAfterBad = false;
    bool openAfterUsed = false;
    // A single dialog action tries three names in turn while the dialog stays open, checking
    // between attempts that the rejected ones kept it open.
    Platform.DialogActions.push_back([&](QDialog& dialog) {
        auto& dlg = dynamic_cast<TObjNameDlg&>(dialog);
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Objektnamen ändern");
        shown = dlg.Edit1()->text().toStdString();
        dlg.Edit1()->setText(QString::fromUtf8("Ab c"));
        dlg.OkBtn()->click();
        openAfterBad = dlg.isVisible();
        // Records the selected text and where it starts: "Ab c" has its first invalid character,
        // the space, at index 2, so the expected value is " @2".
        badSelection = dlg.Edit1()->selectedText().toStdString() + "@" +
                       std::to_string(dlg.Edit1()->selectionStart());
        dlg.Edit1()->setText("P2");
        dlg.OkBtn()->click();
        openAfterUsed = dlg.isVisible();
        // A name already in use gets the whole text selected, so the expected selection is "P2"
        // itself.
        usedSelection = dlg.Edit1()->selectedText().toStdString();
        dlg.Edit1()->setText(QString::fromUtf8("Ä_1'"));
        dlg.OkBtn()->click();
    });
    DoubleClick(100, 100);
    EXPECT_EQ(shown, "P1");
    EXPECT_TRUE(openAfterBad);
    EXPECT_EQ(badSelection, " @2");
    EXPECT_TRUE(openAfterUsed);
    EXPECT_EQ(usedSelection, "P2");
    EXPECT_EQ(a->Name(), "Ä_1'");
    // Exactly one message per refused attempt; the accepted "Ä_1'" adds none.
    EXPECT_EQ(Platform.MessageTexts(),
              (std::vector<std::string>{CommandTexts::NameInvalidChar, CommandTexts::NameUsed}));
    EXPECT_EQ(Window->Command, 0);

    // The same name again is fine; Abbrechen changes nothing; Info describes the object.
    Platform.DialogActions.push_back(Rename("Ä_1'"));
    ClickButton("NameObj");
    Click(100, 100);
    EXPECT_EQ(Platform.Messages.size(), 2u);
    // Info shows the object's description as one more message; Cancel then drops the "Q" typed
    // afterwards.
    Platform.DialogActions.push_back([](QDialog& dialog) {
        auto& dlg = dynamic_cast<TObjNameDlg&>(dialog);
        dlg.InfoBtn()->click();
        dlg.Edit1()->setText("Q");
        dlg.CancelBtn()->click();
    });
    Window->RunCommand(cmName);
    Click(100, 100);
    ASSERT_EQ(Platform.Messages.size(), 3u);
    EXPECT_EQ(Platform.Messages[2].Text, a->Describe());
    EXPECT_EQ(a->Name(), "Ä_1'");

    // An empty name is refused once another object has one.
    b->SetName("");
    Platform.DialogActions.push_back(Rename(""));
    Window->RunCommand(cmName);
    Click(100, 100);
    EXPECT_EQ(Platform.Messages.back().Text, CommandTexts::NameUsed);
    EXPECT_EQ(a->Name(), "Ä_1'");
}

// FirstInvalidNameChar returns -1 when every character is allowed, and otherwise the index of the
// first forbidden one in the QString, e.g. 2 in "ab€" and in "Ab😀".
TEST(NameCharacters, OnlyTheAllowedCharactersMayStandInANameInAnyPlace) {
    for (const char* good : {"A", "z9", "!\"$%&'*+-/?\\_`´", "ÄÖÜßäöü", "P_1"})
        EXPECT_EQ(FirstInvalidNameChar(QString::fromUtf8(good)), -1) << good;
    struct TCase {
        const char* Text;
        int At;
    };
    for (const TCase& c : {TCase{" A", 0}, TCase{"A B", 1}, TCase{"a.b", 1}, TCase{"x(1)", 1},
                           TCase{"é", 0}, TCase{"ab€", 2}, TCase{"#", 0}, TCase{"a:b", 1},
                           TCase{"a~", 1}, TCase{"Ab😀", 2}, TCase{"a,b", 1}, TCase{"@", 0}})
        EXPECT_EQ(FirstInvalidNameChar(QString::fromUtf8(c.Text)), c.At) << c.Text;
}

TEST_F(FileEditTest, HideToolShowsGhostsThatCanBeShownAgain) {
    TGPoint* a = AddPoint(100, 100);
    ClickButton("HideObj");
    EXPECT_EQ(Hint(), "Das zu verbergende bzw. sichtbar zu machende Objekt eingeben.");
    Click(100, 100);
    // The first pick hides the point without making it a ghost, and the tool ends after that one
    // pick.
    EXPECT_FALSE(a->Has(gfVisible));
    EXPECT_FALSE(a->Has(gfGhost));
    EXPECT_EQ(Window->Command, 0);

    // The next use shows hidden objects as ghosts; picking one shows it again.
    ClickButton("HideObj");
    EXPECT_TRUE(a->Has(gfGhost));
    Click(100, 100);
    EXPECT_TRUE(a->Has(gfVisible));
    EXPECT_FALSE(a->Has(gfGhost));

    // Esc ends the tool and takes the ghosts away.
    a->SetVisible(false);
    ClickButton("HideObj");
    EXPECT_TRUE(a->Has(gfGhost));
    // Esc takes the ghost away, and the still hidden point is not drawable.
    TypeKey(Qt::Key_Escape);
    EXPECT_FALSE(a->Has(gfGhost));
    EXPECT_FALSE(a->IsDrawable());
}

TEST_F(FileEditTest, HidingOneAxisHidesTheWholeCoordinateSystem) {
    const auto [x, y] = OnYAxis();
    ClickButton("HideObj");
    // A pick on the y axis hides all five coordinate system objects, indices 0 to 4.
    Click(x, y);
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(Doc().At(i)->Has(gfVisible)) << i;
    // Showing it again brings back only indices 0 to 2; indices 3 and 4 stay hidden.
    ClickButton("HideObj");
    Click(x, y);
    for (int i = 0; i <= 2; ++i)
        EXPECT_TRUE(Doc().At(i)->Has(gfVisible)) << i;
    for (int i = 3; i <= 4; ++i)
        EXPECT_FALSE(Doc().At(i)->Has(gfVisible)) << i;
}

TEST_F(FileEditTest, StyleToolGivesThePickedObjectTheChosenStyleAndStays) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 100);
    TGShortLine* s = AddSegment(a, b);
    // The style tool switches to tab 2 and stays the active command; the buttons pressed before a
    // pick make up the style that pick applies.
    Window->RunCommand(cmEdit);
    EXPECT_EQ(Window->TabSet1()->TabIndex(), 2);
    EXPECT_EQ(Window->Command, cmEdit);
    ClickButton("StyleBold");
    ClickButton("ColorRed");
    ClickButton("PointHollowSquare");
    Click(200, 101);
    // Bold maps to LineStyle 4 with a solid pen of width 3; red is ColorTable[2].
    EXPECT_EQ(s->LineStyle, 4);
    EXPECT_EQ(s->PenStyle, psSolid);
    EXPECT_EQ(s->PenWidth, 3);
    EXPECT_EQ(s->Color, ColorTable[2]);
    EXPECT_EQ(s->PointStyle, 3);
    EXPECT_EQ(Window->Command, cmEdit); // ready for the next object

    // Dotted gives LineStyle 1 with a dot pen of width 1; the colour is checked as the raw TColor
    // value.
    ClickButton("StyleDotted");
    ClickButton("ColorBrown");
    Click(100, 100);
    EXPECT_EQ(a->LineStyle, 1);
    EXPECT_EQ(a->PenStyle, psDot);
    EXPECT_EQ(a->PenWidth, 1);
    EXPECT_EQ(a->Color, static_cast<TColor>(0x003F7F));
    // Only the line style is chosen this time; b gets the dashed pen and LineStyle 2.
    ClickButton("StyleDashed");
    Click(300, 100);
    EXPECT_EQ(b->PenStyle, psDash);
    EXPECT_EQ(b->LineStyle, 2);
}

TEST_F(FileEditTest, RestylingRepairsCrossingObjectsOnceBackInDragMode) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 100);
    AddSegment(a, b);
    TGPoint* c = AddPoint(150, 40);
    TGPoint* d = AddPoint(150, 160);
    TGShortLine* v = AddSegment(c, d);
    Window->RunCommand(cmEdit);
    ClickButton("StyleBold");
    // The vertical segment crosses the horizontal one at (150, 100); the click at (150, 70) hits
    // only the vertical one.
    Click(150, 70);
    ASSERT_EQ(v->PenWidth, 3);
    // Back to a thin line: erasing the bold one takes nothing of the horizontal segment
    // that crosses it, the erased area is repaired at once.
    ClickButton("StyleNormal");
    Click(150, 70);
    ASSERT_EQ(v->PenWidth, 1);
    Settle();
    const QImage& image = Window->Screen().Image();
    // Counts white pixels on row 100 from x 144 to 156, 13 pixels across the crossing; any white
    // one there is a hole in the horizontal segment left by erasing the bold line.
    auto gaps = [&image] {
        int white = 0;
        for (int x = 144; x <= 156; ++x)
            if (image.pixel(x, 100) == qRgb(255, 255, 255)) ++white;
        return white;
    };
    EXPECT_EQ(gaps(), 0);
    // The count must stay 0 after going back to drag mode too, with no redraw left pending.
    TypeKey(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_EQ(gaps(), 0);
    EXPECT_FALSE(Window->RedrawPending);
}

TEST_F(FileEditTest, ZoomInThenOutReturnsEveryPosition) {
    // Every zoom puts the origin on whole pixels (an odd drawing area has its centre on a
    // half pixel); from there on it keeps its place.
    const TGOrigin* origin = Origin();
    // Puts the origin on whole pixels first, so rounding at the first zoom cannot move it and the
    // round trip can be compared at 1e-9.
    Doc().MoveAndUpdate(origin->Num, RoundHalfEven(origin->X), RoundHalfEven(origin->Y));
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(320, 180);
    AddSegment(a, b);
    auto* c = new TGCircle(Doc(), a->Num, b->Num, true);
    Doc().Append(c);
    auto* m = new TGMiddlePt(Doc(), a->Num, b->Num, true);
    Doc().Append(m);
    auto* fixed = new TGCoordPt(Doc(), true, 2, -1);
    Doc().Append(fixed);
    const std::vector<TSnapshotRow> before = Snapshot(Doc());

    // G zooms in about the drawing area's centre: x becomes cx + (x - cx) * f, e.g. with cx = 350
    // and f = 2 the point at 100 goes to 350 - 250 * 2 = -150; radii scale by f.
    TypeKey(Qt::Key_G);
    const double f = Ctx.Params.ZoomFaktor;
    const double cx = Area()->width() * 0.5;
    const double cy = Area()->height() * 0.5;
    EXPECT_NEAR(a->X, cx + (100 - cx) * f, 1e-9);
    EXPECT_NEAR(a->Y, cy + (100 - cy) * f, 1e-9);
    // The circle's snapshot row keeps its radius in B, so its stored radius times f is what the
    // zoomed circle must have.
    EXPECT_NEAR(c->Radius, before[static_cast<std::size_t>(c->ListIndex())].B * f, 1e-9);
    Window->RunCommand(cmZoomOut);
    const std::vector<TSnapshotRow> after = Snapshot(Doc());
    ASSERT_EQ(after.size(), before.size());
    // Zooming out again must give back every point coordinate and every circle centre x and radius
    // within 1e-9.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].A, before[i].A, 1e-9) << i;
        EXPECT_NEAR(after[i].B, before[i].B, 1e-9) << i;
    }
}

TEST_F(FileEditTest, MovingTheDrawingShiftsEverything) {
    TGPoint* a = AddPoint(100, 100);
    const double ox = Origin()->X;
    Window->RunCommand(cmMoveDrawing);
    EXPECT_EQ(Window->Command, cmMoveDrawing);
    EXPECT_EQ(Hint(), "Die Zeichnung verschieben.");
    EXPECT_EQ(Window->CursorShown(), TCursorShown::Hand);
    // The drag moves by (50, 30), so the point goes from (100, 100) to (150, 130) and the origin
    // moves 50 along x; the tool ends after one drag.
    Drag(400, 420, 450, 450);
    EXPECT_DOUBLE_EQ(a->X, 150);
    EXPECT_DOUBLE_EQ(a->Y, 130);
    EXPECT_DOUBLE_EQ(Origin()->X, ox + 50);
    EXPECT_EQ(Window->Command, 0);
}

// Clearing is a change that can be undone like any other, so it marks the drawing modified.
TEST_F(FileEditTest, ClearingKeepsOnlyTheCoordinateSystemAndTheFileName) {
    AddPoint(100, 100);
    AddPoint(200, 100);
    // The undo leaves one object stored past LastActive, waiting for undelete.
    Window->RunCommand(cmUndo);
    Window->Modified = false;
    Window->RunCommand(cmClearDrawing);
    // Count 5 shows that clearing also drops that stored object, not just the active ones, leaving
    // only the coordinate system.
    EXPECT_EQ(Doc().Count(), 5);
    EXPECT_EQ(Doc().LastActive(), 4);
    EXPECT_TRUE(Window->Modified);
    EXPECT_EQ(Window->FileName, "KEINNAME.GEO");
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(FileEditTest, NewDrawingKeepsTheCoordinateSystemAndAsksForUnsavedChanges) {
    AddPoint(100, 100);
    auto* origin = static_cast<TGOrigin*>(Doc().At(0));
    // A changed grid step, a shifted drawing and hidden axes check below that the new drawing
    // keeps these settings.
    origin->GridStep = 2;
    Doc().TranslateAll(30, 20);
    for (int i = 0; i <= 2; ++i)
        Doc().At(i)->SetVisible(false);
    const double x = origin->X;
    const double y = origin->Y;
    ASSERT_TRUE(Window->Modified);

    // Abbrechen keeps the drawing.
    Platform.MessageAnswers.push_back(TMsgResult::Cancel);
    ClickButton("FileNew");
    EXPECT_EQ(Platform.Messages.back().Text, UiTexts::AskSaveChanges);
    // Cancel keeps the drawing, its point at index 5 included.
    EXPECT_EQ(Doc().LastActive(), 5);

    Platform.MessageAnswers.push_back(TMsgResult::No);
    ClickButton("FileNew");
    // After No the coordinate system remains with its grid step, hidden axes and position, and
    // only the point is gone; the drawing counts as unchanged.
    EXPECT_EQ(Doc().LastActive(), 4);
    EXPECT_EQ(Doc().Count(), 5);
    ASSERT_NE(Origin(), nullptr);
    EXPECT_EQ(Origin()->GridStep, 2);
    EXPECT_FALSE(Origin()->IsShown());
    EXPECT_FALSE(Doc().At(1)->Has(gfVisible));
    EXPECT_DOUBLE_EQ(Origin()->X, x);
    EXPECT_DOUBLE_EQ(Origin()->Y, y);
    EXPECT_FALSE(Window->Modified);
    EXPECT_FALSE(Window->Button("FileNew")->isChecked());
    // Numbering starts afresh.
    AddPoint(50, 50);
    EXPECT_EQ(Last()->Name(), "P1");
}

TEST_F(FileEditTest, SaveNewAndLoadGiveBackTheSameDrawing) {
    const std::string dir = TempFolder("roundtrip");
    // The triangle's three clicks make its corners and sides; the midpoint click at (240, 410)
    // lies on the side from (150, 400) to (330, 420) and hits that side's middle.
    ClickButton("Triangle");
    Click(150, 400);
    Click(330, 420);
    Click(260, 330);
    ClickButton("MidPoint");
    Click(240, 410);
    ASSERT_EQ(Last()->ObjType, otMiddlePt);
    Last()->SetName("M_AB");
    const std::int32_t midpoint = Last()->Num;
    ClickButton("Circle");
    Click(150, 400);
    Click(260, 330);
    // Index 9 is hidden so the round trip also checks that visibility is saved.
    Doc().At(9)->SetVisible(false); // the second side
    const std::vector<TSnapshotRow> drawn = Snapshot(Doc());

    // Never saved: "Speichern" asks for a name; without an extension it gets ".GEO".
    Platform.FileAnswers.push_back({true, dir + "/dreieck", 0});
    ClickButton("FileSave");
    ASSERT_EQ(Platform.FileDialogs.size(), 1u);
    EXPECT_TRUE(Platform.FileDialogs[0].Save);
    EXPECT_EQ(Platform.FileDialogs[0].Title, "Zeichnung speichern");
    ASSERT_EQ(Platform.FileDialogs[0].Filters.size(), 9u);
    EXPECT_EQ(Platform.FileDialogs[0].Filters[7].Description, "LaTeX/TikZ");
    EXPECT_EQ(Platform.FileDialogs[0].Filters[8].Description, "TikZ-Bild");
    EXPECT_EQ(Platform.FileDialogs[0].Filters[1].Description, "Bitmap-Datei");
    const std::string file = dir + "/dreieck.GEO";
    ASSERT_TRUE(Exists(file));
    EXPECT_EQ(Window->FileName, file);
    EXPECT_EQ(Window->windowTitle().toStdString(), "VORLIK 1.5 - [ " + file + " ]");
    EXPECT_FALSE(Window->Modified);

    // After saving, the drawing is unmodified, so New asks nothing and the messages stay empty.
    ClickButton("FileNew");
    EXPECT_EQ(Doc().LastActive(), 4);
    EXPECT_EQ(Window->FileName, "KEINNAME.GEO");
    EXPECT_TRUE(Platform.Messages.empty());

    Platform.FileAnswers.push_back({true, file, 0});
    ClickButton("FileLoad");
    ASSERT_EQ(Platform.FileDialogs.size(), 2u);
    EXPECT_FALSE(Platform.FileDialogs[1].Save);
    EXPECT_EQ(Platform.FileDialogs[1].Title, "Zeichnung laden");
    EXPECT_EQ(Platform.FileDialogs[1].Filters[0].Description, "Zeichnungen");
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_EQ(Snapshot(Doc()), drawn);
    EXPECT_EQ(Window->FileName, file);
    EXPECT_FALSE(Window->Modified);

    // The loaded drawing works: dragging a corner moves the midpoint.
    const TGPoint* m = AsPoint(Doc().FindByNum(midpoint));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Name(), "M_AB");
    // Moving the corner from (330, 420) to (350, 440) puts the midpoint at (150 + 350) / 2 = 250
    // in x.
    Drag(330, 420, 350, 440);
    EXPECT_DOUBLE_EQ(m->X, 250);

    // Saving again writes the same file without asking (F2).
    Window->Modified = true;
    // F2 saves under the current name: the dialog count stays at 2.
    TypeKey(Qt::Key_F2);
    EXPECT_EQ(Platform.FileDialogs.size(), 2u);
    EXPECT_FALSE(Window->Modified);
}

TEST_F(FileEditTest, SaveAsKeepsTheSpellingOfAGeoExtensionAndExportsPictures) {
    const std::string dir = TempFolder("saveas");
    AddPoint(100, 100);
    // An extension written in lower case, "geo", is kept as typed.
    Platform.FileAnswers.push_back({true, dir + "/klein.geo", 0});
    Window->RunCommand(cmSaveAs);
    EXPECT_TRUE(Exists(dir + "/klein.geo"));
    EXPECT_EQ(Window->FileName, dir + "/klein.geo");

    // A picture: no file of the drawing's own, neither its name nor its state change.
    Window->Modified = true;
    // Filter 1 is the bitmap one: the file becomes bild.BMP, while the drawing's own name and
    // modified flag stay as they were.
    Platform.FileAnswers.push_back({true, dir + "/bild", 1});
    Window->RunCommand(cmSaveAs);
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_TRUE(Exists(dir + "/bild.BMP"));
    std::vector<std::pair<TExportKind, std::string>> exported;
    // The hook takes the place of the real export, so only the chosen kind and path are recorded.
    Commands()->ExportDrawing = [&](TExportKind kind, const std::string& path) {
        exported.emplace_back(kind, path);
        return true;
    };
    Platform.FileAnswers.push_back({true, dir + "/bild", 1});
    Window->RunCommand(cmSaveAs);
    // An extension the user typed decides the kind even when filter 0 is chosen: ".emf" gives an
    // Emf export.
    Platform.FileAnswers.push_back({true, dir + "/bild.emf", 0});
    Window->RunCommand(cmSaveAs);
    ASSERT_EQ(exported.size(), 2u);
    EXPECT_EQ(exported[0].first, TExportKind::Bitmap);
    EXPECT_EQ(exported[0].second, dir + "/bild.BMP");
    EXPECT_EQ(exported[1].first, TExportKind::Emf);
    EXPECT_EQ(exported[1].second, dir + "/bild.emf");
    EXPECT_EQ(Window->FileName, dir + "/klein.geo");
    EXPECT_TRUE(Window->Modified);

    // A file that cannot be written is reported in one box with its reason; name and state
    // stay. (A folder that is missing, a file name taken by a folder.)
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir + "/ordner.GEO")));
    struct Failure {
        std::string Path;
        const char* Reason;
    };
    // Each failing path is paired with the kernel text its error message is expected to use.
    const Failure failures[] = {{dir + "/fehlt/neu.GEO", KernelTexts::DateiNichtAnlegen},
                                {dir + "/ordner.GEO", KernelTexts::UmbenennenFehlgeschlagen}};
    for (const Failure& f : failures) {
        for (bool asNamed : {false, true}) {
            SCOPED_TRACE(f.Path + (asNamed ? " Speichern" : " Speichern unter"));
            Platform.Messages.clear();
            if (asNamed) {
                // Save uses the window's current name, so it is set to the failing path for the
                // attempt and put back afterwards.
                Window->FileName = f.Path;
                Window->RunCommand(cmSave);
                Window->FileName = dir + "/klein.geo";
            } else {
                Platform.FileAnswers.push_back({true, f.Path, 0});
                Window->RunCommand(cmSaveAs);
            }
            // Exactly one error box per failure, with the path in it; the file name and the
            // modified flag stay unchanged.
            ASSERT_EQ(Platform.Messages.size(), 1u);
            EXPECT_EQ(Platform.Messages[0].Text, KernelTexts::WithArg(f.Reason, f.Path));
            EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Error);
            EXPECT_EQ(Window->FileName, dir + "/klein.geo");
            EXPECT_TRUE(Window->Modified);
        }
    }
}

TEST(SaveTargets, NameAndKindFollowTheExtensionOrTheFilter) {
    struct TCase {
        const char* Chosen;
        int Filter;
        const char* Path;
        bool Drawing;
        TExportKind Kind;
    };
    // A known extension decides path and kind in any letter case and keeps its spelling; an
    // unknown one such as ".txt", or a bare trailing dot, is replaced by the filter's; a dot in a
    // folder name is not an extension; filter 9, past the nine filters, gives a drawing.
    const TCase cases[] = {
        {"/d/a", 0, "/d/a.GEO", true, TExportKind::Bitmap},
        {"/d/a.geo", 0, "/d/a.geo", true, TExportKind::Bitmap},
        {"/d/a.Geo", 2, "/d/a.Geo", true, TExportKind::Bitmap},
        {"/d/a.txt", 0, "/d/a.GEO", true, TExportKind::Bitmap},
        {"/d.x/a", 0, "/d.x/a.GEO", true, TExportKind::Bitmap},
        {"/d/a.", 0, "/d/a.GEO", true, TExportKind::Bitmap},
        {"/d/a", 1, "/d/a.BMP", false, TExportKind::Bitmap},
        {"/d/a", 2, "/d/a.WMF", false, TExportKind::Wmf},
        {"/d/a", 3, "/d/a.EMF", false, TExportKind::Emf},
        {"/d/a.bmp", 0, "/d/a.bmp", false, TExportKind::Bitmap},
        {"/d/a.Wmf", 3, "/d/a.Wmf", false, TExportKind::Wmf},
        {"/d/a", 4, "/d/a.SVG", false, TExportKind::Svg},
        {"/d/a", 5, "/d/a.PDF", false, TExportKind::Pdf},
        {"/d/a", 6, "/d/a.PNG", false, TExportKind::Png},
        {"/d/bild.svg", 0, "/d/bild.svg", false, TExportKind::Svg},
        {"/d/bild.Pdf", 1, "/d/bild.Pdf", false, TExportKind::Pdf},
        {"/d/bild.PNG", 0, "/d/bild.PNG", false, TExportKind::Png},
        {"/d/a", 7, "/d/a.tex", false, TExportKind::Tex},
        {"/d/a", 8, "/d/a.tikz", false, TExportKind::Tikz},
        {"/d/blatt.TEX", 0, "/d/blatt.TEX", false, TExportKind::Tex},
        {"/d/bild.Tikz", 0, "/d/bild.Tikz", false, TExportKind::Tikz},
        {"/d/a", 9, "/d/a.GEO", true, TExportKind::Bitmap},
    };
    for (const TCase& c : cases) {
        const TFileEditCommands::TSaveTarget t =
            TFileEditCommands::SaveTargetFor(c.Chosen, c.Filter);
        EXPECT_EQ(t.Path, c.Path) << c.Chosen;
        EXPECT_EQ(t.Drawing, c.Drawing) << c.Chosen;
        // The kind is only checked for picture targets; for drawings it is not compared.
        if (!c.Drawing) {
            EXPECT_EQ(t.Kind, c.Kind) << c.Chosen;
        }
    }
}

// What the file dialogs show the user: "Zeichnungen (*.GEO)" without letter-case patterns,
// and the drawings (or macros, pictures) of a folder in any letter case.
TEST_F(FileEditTest, FileDialogsShowPlainPatternsAndListFilesInAnyLetterCase) {
    // The process id in the folder name keeps test processes running at the same time from sharing
    // files.
    const std::string dir =
        TempFolder("faelle-" + std::to_string(QCoreApplication::applicationPid()));
    for (const char* name :
         {"a.geo", "B.GEO", "c.Geo", "d.mak", "E.MAK", "f.bmp", "g.TeX", "h.tikz", "x.txt"})
        std::ofstream(dir + "/" + name) << "x";
    const std::vector<TFileFilter> macros = {{CommandTexts::MacroFiles, CommandTexts::MakPattern}};
    struct Case {
        std::vector<TFileFilter> Filters;
        bool Save;
        int Index;
        const char* Shown;
        QStringList Listed;
    };
    const Case cases[] = {
        {TFileEditCommands::LoadFilters(),
         false,
         0,
         "Zeichnungen (*.GEO)",
         {"B.GEO", "a.geo", "c.Geo"}},
        {TFileEditCommands::SaveFilters(),
         true,
         0,
         "Zeichnungen (*.GEO)",
         {"B.GEO", "a.geo", "c.Geo"}},
        {TFileEditCommands::SaveFilters(), true, 1, "Bitmap-Datei (*.BMP)", {"f.bmp"}},
        {TFileEditCommands::SaveFilters(), true, 7, "LaTeX/TikZ (*.tex)", {"g.TeX"}},
        {TFileEditCommands::SaveFilters(), true, 8, "TikZ-Bild (*.tikz)", {"h.tikz"}},
        {macros, false, 0, "Makro-Dateien (*.MAK)", {"E.MAK", "d.mak"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        // Builds the dialog with the filter at `Index` preselected, opening in the test folder.
        const std::unique_ptr<QFileDialog> dialog =
            MakeFileDialog(Window.get(), c.Save, "Probe", c.Filters, c.Index, dir + "/");
        EXPECT_EQ(dialog->selectedNameFilter().toStdString(), c.Shown);
        // No filter may contain a "[" bracket pattern: the patterns shown stay plain, like
        // "*.GEO".
        for (const QString& entry : dialog->nameFilters())
            EXPECT_FALSE(entry.contains(QLatin1Char('['))) << entry.toStdString();
        dialog->show();
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        // The folder is read in the background.
        QStringList listed;
        QElapsedTimer waited;
        waited.start();
        // The dialog reads the folder in the background, so this polls in 50 ms slices for up to 5
        // seconds and stops as soon as the expected list appears.
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            listed.clear();
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                listed << list->model()->index(row, 0, root).data().toString();
            // Sorted so the order the dialog uses does not matter; the sort is case sensitive,
            // which puts "B.GEO" before "a.geo".
            listed.sort();
        } while (listed != c.Listed && waited.elapsed() < 5000);
        EXPECT_EQ(listed, c.Listed);
        dialog->hide();
    }
}

TEST_F(FileEditTest, LoadingAFileOfUnknownFormatKeepsTheDrawing) {
    const std::string dir = TempFolder("unknown");
    const std::string path = dir + "/fremd.GEO";
    // Writes a header the loader does not accept as a known format.
    std::ofstream(path, std::ios::binary) << "\x0a" << '\0' << "VORLIK 2.0";
    AddPoint(100, 100);
    ASSERT_TRUE(Window->Modified);
    const std::vector<TSnapshotRow> drawn = Snapshot(Doc());
    Platform.MessageAnswers.push_back(TMsgResult::No); // do not save first
    Platform.FileAnswers.push_back({true, path, 0});
    Window->RunCommand(cmLoad);
    // The first message is the save question answered No, the second the warning about the format.
    ASSERT_EQ(Platform.Messages.size(), 2u);
    EXPECT_EQ(Platform.Messages[1].Text, "Die Datei \"" + path + "\" hat ein unbekanntes Format.");
    EXPECT_EQ(Platform.Messages[1].Type, TMsgType::Warning);
    // The drawing, its name "KEINNAME.GEO" and the modified flag stay as they were.
    EXPECT_EQ(Snapshot(Doc()), drawn);
    EXPECT_EQ(Window->FileName, "KEINNAME.GEO");
    EXPECT_TRUE(Window->Modified);

    // A missing file likewise.
    Platform.MessageAnswers.push_back(TMsgResult::No);
    Platform.FileAnswers.push_back({true, dir + "/fehlt.GEO", 0});
    Window->RunCommand(cmLoad);
    EXPECT_EQ(Platform.Messages.back().Text,
              "Die Datei \"" + dir + "/fehlt.GEO\" konnte nicht gefunden / geöffnet werden.");
    EXPECT_EQ(Snapshot(Doc()), drawn);
}

TEST_F(FileEditTest, ADrawingNamedOnTheCommandLineIsLoaded) {
    const std::string dir = TempFolder("cmdline");
    AddPoint(120, 130)->SetName("Start");
    Platform.FileAnswers.push_back({true, dir + "/start.GEO", 0});
    Window->RunCommand(cmSaveAs);
    ASSERT_TRUE(Exists(dir + "/start.GEO"));
    // Opening with a file argument loads it: name set, the named point at index 5, and the drawing
    // unmodified.
    Open({dir + "/start.GEO"});
    EXPECT_EQ(Window->FileName, dir + "/start.GEO");
    ASSERT_EQ(Doc().LastActive(), 5);
    EXPECT_EQ(Last()->Name(), "Start");
    EXPECT_FALSE(Window->Modified);
}

// A drawing from a screen of another scale is rescaled while it loads at start-up; what
// lies inside the drawing area must be judged against the real area, not the unsized one
// of the hidden window.
TEST_F(FileEditTest, ACommandLineDrawingMeetsTheRealDrawingArea) {
    const std::string dir = TempFolder("cmdline-scale");
    TGPoint* a = AddPoint(300, 200);
    TGPoint* b = AddPoint(360, 420);
    auto* line = new TGLongLine(Doc(), a->Num, b->Num, true);
    Doc().Append(line);
    Platform.FileAnswers.push_back({true, dir + "/scale.GEO", 0});
    Window->RunCommand(cmSaveAs);
    const std::string path = dir + "/scale.GEO";
    ASSERT_TRUE(Exists(path));
    {
        // The trailer is the saving screen's scale: pretend it was a slightly finer screen.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // Reads the last 8 bytes as a double in this machine's layout, the same one that wrote it,
        // scales it by 1.1 and writes it back in place.
        f.seekg(-8, std::ios::end);
        double scale = 0;
        f.read(reinterpret_cast<char*>(&scale), sizeof scale);
        scale *= 1.1;
        f.seekp(-8, std::ios::end);
        f.write(reinterpret_cast<const char*>(&scale), sizeof scale);
    }
    Open({path});
    ASSERT_EQ(Doc().LastActive(), 7);
    // After loading, the two points and the line at 5 to 7 and the origin must lie inside the
    // drawing world and be drawable.
    for (int i = 5; i <= 7; ++i) {
        EXPECT_TRUE(Doc().At(i)->Has(gfInWorld)) << Doc().At(i)->Name();
        EXPECT_TRUE(Doc().At(i)->IsDrawable()) << Doc().At(i)->Name();
    }
    EXPECT_TRUE(Doc().At(0)->Has(gfInWorld));
}

// ---- what the file holds and the modified flag ----------------------------------------------

TEST_F(FileEditTest, DraggingZoomingAndMovingTheDrawingAreChangesToSave) {
    AddPoint(100, 100);
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // Each action must mark the drawing modified on its own, starting from an unmodified state.
    const Case cases[] = {
        {"dragging a point", [&] { Drag(100, 100, 140, 130); }},
        {"zooming in", [&] { Window->RunCommand(cmZoomIn); }},
        {"zooming out", [&] { Window->RunCommand(cmZoomOut); }},
        {"moving the drawing",
         [&] {
             Window->RunCommand(cmMoveDrawing);
             Drag(400, 420, 450, 450);
         }},
    };
    for (const Case& c : cases) {
        Window->Modified = false;
        c.act();
        EXPECT_TRUE(Window->Modified) << c.what;
    }
    // A click without a move changes nothing.
    Window->Modified = false;
    const TGPoint* a = AsPoint(Doc().At(5));
    // A click on the point without moving it is no change.
    Click(RoundHalfEven(a->X), RoundHalfEven(a->Y));
    EXPECT_FALSE(Window->Modified);

    // And closing now asks.
    Window->Modified = false;
    Drag(RoundHalfEven(a->X), RoundHalfEven(a->Y), 300, 200);
    Platform.MessageAnswers.push_back(TMsgResult::Cancel);
    // With Cancel to the save question, close() returns false and the window stays open.
    EXPECT_FALSE(Window->close());
    EXPECT_EQ(Platform.Messages.back().Text, UiTexts::AskSaveChanges);
}

// Saving while a tool shows ghosts, selections or blinking writes the drawing as it lasts.
TEST_F(FileEditTest, SavingInTheMiddleOfAToolWritesOnlyLastingState) {
    const std::string dir = TempFolder("midtool");
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 120);
    TGPoint* hidden = AddPoint(200, 300);
    hidden->SetVisible(false);
    const std::int32_t hiddenNum = hidden->Num;
    struct Case {
        const char* what;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"hide tool with ghosts", [&] { ClickButton("HideObj"); }},
        {"segment tool with one point picked and blinking",
         [&] {
             ClickButton("ShortLine");
             Click(100, 100);
             // A direct call to the blink timer gives a blink step before saving, as if time had
             // passed.
             Window->ObjectBlinkTimer();
         }},
        {"delete preview", [&] { a->MarkForDeletion(true); }},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        // Each case writes its own numbered file so loading reads only that case's result.
        const std::string file = dir + "/mitten" + std::to_string(round++) + ".GEO";
        Platform.FileAnswers.push_back({true, file, 0});
        Window->RunCommand(cmSaveAs);
        ASSERT_TRUE(Exists(file));
        // Esc ends the tool and the mark is removed so the next case starts from plain drag mode.
        TypeKey(Qt::Key_Escape);
        a->UnmarkForDeletion();

        // Loads into a separate context with an 800 by 600 world, so the window's own state cannot
        // affect what is read.
        TContext other;
        other.World.SetRect(TRect{0, 0, 800, 600});
        TLoadResult r = LoadDrawing(other, file);
        ASSERT_TRUE(r.Doc) << r.StreamError;
        for (int i = 0; i <= r.Doc->LastActive(); ++i) {
            const TGeoObj* o = r.Doc->At(i);
            // No object in the file may carry any of the transient flags.
            EXPECT_EQ(o->Flags & gfTransient, 0) << o->Name();
        }
        EXPECT_FALSE(r.Doc->FindByNum(hiddenNum)->IsDrawable());
        EXPECT_TRUE(r.Doc->FindByNum(b->Num)->IsDrawable());
    }
}

TEST_F(FileEditTest, AnAcceptedFileWithoutADrawingLeavesTheDrawingItsFileAndItsChanges) {
    const std::string dir = TempFolder("nodrawing");
    const std::string empty = dir + "/leer.GEO";
    // A file with just a header and no drawing after it.
    std::ofstream(empty, std::ios::binary) << '\x0a' << '\0' << "VORLIK 1.4";
    const std::string mine = dir + "/meins.GEO";
    AddPoint(100, 100);
    Platform.FileAnswers.push_back({true, mine, 0});
    Window->RunCommand(cmSaveAs);
    AddPoint(200, 100);
    ASSERT_TRUE(Window->Modified);
    const std::vector<TSnapshotRow> drawn = Snapshot(Doc());

    Platform.MessageAnswers.push_back(TMsgResult::No); // do not save first
    Platform.FileAnswers.push_back({true, empty, 0});
    Window->RunCommand(cmLoad);
    // Such a file, though accepted, changes nothing: drawing, file name, modified flag and window
    // title stay.
    EXPECT_EQ(Snapshot(Doc()), drawn);
    EXPECT_EQ(Window->FileName, mine);
    EXPECT_TRUE(Window->Modified);
    EXPECT_EQ(Window->windowTitle().toStdString(), "VORLIK 1.5 - [ " + mine + " ]");

    // Named on the command line, it leaves the new drawing unnamed.
    Open({empty});
    EXPECT_EQ(Window->FileName, "KEINNAME.GEO");
    EXPECT_EQ(Doc().LastActive(), 4);
}

TEST_F(FileEditTest, ACommandLineDrawingWithoutCoordinateSystemGetsOne) {
    // A current file whose drawing has no coordinate system (written by hand).
    const std::string dir = TempFolder("nosystem");
    const std::string path = dir + "/ohne.GEO";
    {
        // Saved from a separate context and list that never got a coordinate system, so the file
        // holds only the two points.
        TContext other;
        other.World.SetRect(TRect{0, 0, 800, 600});
        TGeoObjListe bare(other);
        bare.Append(new TGPoint(bare, true, 120, 130));
        bare.Append(new TGPoint(bare, true, 300, 200));
        ASSERT_EQ(SaveDrawing(bare, path), srSaved);
    }
    Open({path});
    EXPECT_EQ(Window->FileName, path);
    // The coordinate system is put in front, indices 0 to 4, and the two points follow at 5 and 6,
    // seven objects in all.
    ASSERT_EQ(Doc().Count(), 7);
    EXPECT_EQ(Doc().At(0)->ObjType, otOrigin);
    EXPECT_EQ(Doc().At(4)->ObjType, otGaugePoint);
    EXPECT_EQ(Doc().At(5)->ObjType, otPoint);
    EXPECT_EQ(Doc().LastActive(), 6);
    EXPECT_FALSE(Window->Modified);
    // Undo stops at the coordinate system.
    Window->RunCommand(cmUndo);
    Window->RunCommand(cmUndo);
    Window->RunCommand(cmUndo);
    EXPECT_EQ(Doc().LastActive(), 4);
}

TEST_F(FileEditTest, AGrownWindowExtendsLinesAndShowsWhatNowLiesInView) {
    TGPoint* a = AddPoint(100, 300);
    TGPoint* b = AddPoint(200, 300);
    auto* line = new TGLongLine(Doc(), a->Num, b->Num, true);
    Doc().Append(line);
    // Beyond the old view, inside the new one.
    auto* far = new TGMiddlePt(Doc(), AddPoint(1500, 900)->Num, AddPoint(1700, 900)->Num, true);
    Doc().Append(far);
    ASSERT_FALSE(far->IsDrawable());
    // Growing the window brings the midpoint into view and extends the long line's ends past both
    // edges of the wider area.
    Window->resize(2400, 1400);
    Settle();
    const int width = Area()->width();
    ASSERT_GT(width, 2000);
    EXPECT_TRUE(far->IsDrawable());
    EXPECT_LT(std::min(line->X1, line->X2), 0);
    EXPECT_GT(std::max(line->X1, line->X2), width);
    // The picture shows the line up to the new right edge.
    EXPECT_NE(Window->Screen().Image().pixel(width - 3, 300), qRgb(255, 255, 255));
    EXPECT_DOUBLE_EQ(a->X, 100);
    EXPECT_DOUBLE_EQ(b->X, 200);
}

} // namespace
