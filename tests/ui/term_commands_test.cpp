// The value dialog with the tools 129 and 139, the term dialog and the term watch window.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "io/geofile.h"
#include "terms/measures.h"
#include "terms/term_measures.h"
#include "terms/term_objects.h"
#include "terms/term_texts.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/file_commands.h"
#include "ui/commands/term_commands.h"
#include "ui/dialogs/term_dlg.h"
#include "ui/dialogs/term_view.h"
#include "ui/dialogs/value_dlg.h"
#include "ui/window/texts.h"
#include "ui_fixture.h"

namespace {

class TermCommandsTest : public WindowTest {
protected:
    TGPoint* A = nullptr;
    TGPoint* B = nullptr;
    void SetUp() override {
        WindowTest::SetUp();
        A = Named("A", 200, 300);
        B = Named("B", 200 + 3 * Ctx.ScreenScale, 300);
    }
    TGPoint* Named(const char* name, double x, double y) {
        TGPoint* p = AddPoint(x, y);
        p->SetName(name);
        return p;
    }
    TTermCommands& Terms() { return *Window->findChild<TTermCommands*>(); }
    TWertEingabeDlg& Value() { return *Terms().WertEingabeDlg(); }
    TTermEingabeDlg& TermDlg() { return *Terms().TermEingabeDlg(); }
    TTermView& View() { return *Terms().TermView(); }
    TGeoObj* Last() { return Doc().At(Doc().LastActive()); }

    // What a click on a measure does while a dialog's pick mode runs: the measure is the
    // first input of the running command.
    void PickMeasure(TGeoObj& measure) {
        Window->InputsTaken = 1;
        Window->Inputs[1] = measure.Num;
        Window->ExecuteCommand();
        Settle();
    }
    TGeoObj* MeasureOf(const char* text) {
        TTBaum t(&Doc());
        t.Parse(text);
        return Doc().FindByNum(static_cast<std::int32_t>(t.Root->Right->Value));
    }
    std::string Text(QLineEdit* e) { return e->text().toStdString(); }
};

TEST_F(TermCommandsTest, ValueDialogTakesATermWithAClickedMeasureAndMakesTheCircle) {
    ClickButton("FixCircle");
    Settle();
    ASSERT_TRUE(Value().isVisible());
    EXPECT_EQ(Window->Command, cmValueTerm);
    EXPECT_EQ(Value().windowTitle().toStdString(), CommandTexts::KreisradiusCaption);
    EXPECT_EQ(Hint(), UiTexts::Hints[23]);
    Value().Edit1()->setText("1+");
    // A shown distance measure of A and B, clicked on its value box.
    auto* measure = new TGDistLine(Doc(), A->Num, B->Num, true);
    Doc().Append(measure);
    Window->Repaint();
    double bx = 0, by = 0;
    measure->BoxCentre(bx, by);
    Click(static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by)));
    Settle();
    EXPECT_EQ(Text(Value().Edit1()), "1+" + TermMeasures::TermName(*measure));
    EXPECT_EQ(Window->Command, cmValueTerm);
    EXPECT_TRUE(Value().isVisible());
    Value().OKBtn()->click();
    Settle();
    EXPECT_FALSE(Value().isVisible());
    EXPECT_EQ(Window->Command, cmFixCircle);
    EXPECT_EQ(Window->WorkX, 0.0) << "a term over a measure has no fixed value";
    EXPECT_EQ(Hint(), UiTexts::Hints[24]);
    Click(500, 150);
    Settle();
    auto* c = dynamic_cast<TGXCircle*>(Last());
    ASSERT_NE(c, nullptr);
    TTBaum expected(&Doc());
    expected.Parse("1+d(A;B)");
    expected.RebuildText();
    EXPECT_EQ(c->TermTree.Text, expected.Text);
    EXPECT_NEAR(c->Radius, 4 * Ctx.ScreenScale, 1e-6);
    EXPECT_EQ(Window->Command, cmDrag);
    // It follows a drag of A.
    Drag(200, 300, 200 - static_cast<int>(std::lround(Ctx.ScreenScale)), 300);
    EXPECT_NEAR(c->Radius / Ctx.ScreenScale, 5.0, 0.05);
}

TEST_F(TermCommandsTest, ValueDialogRefusesWhatIsNoValue) {
    ClickButton("FixCircle");
    Settle();
    for (const char* bad : {"3+", "", "SQRT(-1)"}) {
        Platform.Messages.clear();
        Value().Edit1()->setText(bad);
        Value().OKBtn()->click();
        ASSERT_EQ(Platform.MessageTexts().size(), 1u) << bad;
        EXPECT_EQ(Platform.MessageTexts()[0], CommandTexts::InvalidValue);
        EXPECT_TRUE(Value().isVisible());
        EXPECT_EQ(Window->Command, cmValueTerm);
    }
    // Both decimal separators; an upper-case W is a measured angle all the same.
    Value().Edit1()->setText("3,5");
    Value().OKBtn()->click();
    EXPECT_EQ(Window->WorkX, 3.5);
    ClickButton("FixCircle");
    Settle();
    Named("C", 200, 300 - 4 * Ctx.ScreenScale);
    Value().Edit1()->setText("W(B;A;C)/30");
    Value().OKBtn()->click();
    EXPECT_EQ(Window->WorkX, 0.0);
    EXPECT_EQ(Window->TermText, "W(B;A;C)/30");
    // Abbrechen keeps the pick mode and ends stickiness.
    ClickButton("FixCircle");
    Settle();
    Value().CancelBtn()->click();
    EXPECT_FALSE(Value().isVisible());
    EXPECT_EQ(Window->Command, cmValueTerm);
    EXPECT_FALSE(Window->Sticky);
}

// The value dialog belongs to its pick mode: it closes when that ends, and an Okay from it
// afterwards changes nothing, so it cannot slip its tool into a macro or locus recording.
TEST_F(TermCommandsTest, TheValueDialogEndsWithItsCommand) {
    struct TCase {
        const char* Name;
        std::function<void()> Leave;
        std::int32_t Next;
    };
    const TCase cases[] = {
        {"Esc, then a macro recording",
         [this] {
             TypeKey(Qt::Key_Escape);
             Window->MenuItem(cmMacroNew)->trigger();
         },
         cmMacroNew},
        {"a macro recording", [this] { Window->MenuItem(cmMacroNew)->trigger(); }, cmMacroNew},
        {"a locus recording", [this] { ClickButton("MakeTrace"); }, cmLocus},
        {"the right button, then a locus recording",
         [this] {
             Click(600, 500, Qt::RightButton);
             ClickButton("MakeTrace");
         },
         cmLocus},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ClickButton("FixCircle");
        Settle();
        ASSERT_TRUE(Value().isVisible());
        Value().Edit1()->setText("2");
        c.Leave();
        Settle();
        EXPECT_FALSE(Value().isVisible());
        ASSERT_EQ(Window->Command, c.Next);
        const int macroMode = Ctx.MacroMode;
        const int locusState = Ctx.LocusState;
        const int count = Doc().Count();
        Value().OKBtn()->click();
        Settle();
        EXPECT_EQ(Window->Command, c.Next);
        EXPECT_EQ(Ctx.MacroMode, macroMode);
        EXPECT_EQ(Ctx.LocusState, locusState);
        EXPECT_EQ(Doc().Count(), count);
        TypeKey(Qt::Key_Escape);
        EXPECT_EQ(Window->Command, cmDrag);
    }
}

// After the message about a wrong entry the keyboard is back in the field, whichever window
// the desktop activated when the box closed: the next keys edit the entry, and none of them
// reaches the drawing (where G would zoom).
TEST_F(TermCommandsTest, AfterAWrongEntryTheKeysGoBackToTheField) {
    // The window manager hands the keyboard to the box's owner, the main window.
    Platform.WhileMessageShown = [this](const TShownMessage&) {
        Window->activateWindow();
        Settle();
    };
    struct Case {
        bool Value;        // the value dialog, else the term dialog
        int Field;         // the term dialog's field: 1 or 2
        const char* Text;  // the wrong entry
        int Caret;         // where the caret stands; -1: the whole text selected
        const char* Typed; // the entry after typing G
    };
    const Case cases[] = {
        {true, 1, "3+*2", 2, "3+G*2"},  {true, 1, "LOG(0)", -1, "G"},
        {true, 1, "1/0", -1, "G"},      {false, 1, "SIN(30", 6, "SIN(30G"},
        {false, 2, "1+*2", 2, "1+G*2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        QDialog* dialog = nullptr;
        QLineEdit* field = nullptr;
        QPushButton* ok = nullptr;
        if (c.Value) {
            ClickButton("FixCircle");
            dialog = &Value();
            field = Value().Edit1();
            ok = Value().OKBtn();
        } else {
            ClickButton("SpeedButton7");
            dialog = &TermDlg();
            TermDlg().EditTerm1()->clear();
            TermDlg().EditTerm2()->clear();
            field = c.Field == 1 ? TermDlg().EditTerm1() : TermDlg().EditTerm2();
            ok = TermDlg().Okay();
        }
        Settle();
        ASSERT_TRUE(dialog->isVisible());
        field->setText(c.Text);
        const double ax = A->X;
        Platform.Messages.clear();
        ok->click();
        Settle();
        ASSERT_EQ(Platform.Messages.size(), 1u);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), dialog);
        EXPECT_EQ(QApplication::focusWidget(), field);
        if (c.Caret >= 0) {
            EXPECT_FALSE(field->hasSelectedText());
            EXPECT_EQ(field->cursorPosition(), c.Caret);
        } else {
            EXPECT_EQ(field->selectedText(), field->text());
        }
        // The user types on.
        if (QWidget* target = QApplication::focusWidget()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_G, Qt::ShiftModifier, QStringLiteral("G"));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_G, Qt::ShiftModifier,
                              QStringLiteral("G"));
            QApplication::sendEvent(target, &release);
        }
        EXPECT_EQ(Text(field), c.Typed);
        EXPECT_EQ(A->X, ax) << "the drawing was zoomed";
        if (c.Value)
            Value().CancelBtn()->click();
        else
            TermDlg().Cancel()->click();
        Window->EndCommand();
        Settle();
    }
}

TEST_F(TermCommandsTest, AngleLineTurnsTowardsTheOrientationPoint) {
    // P = B to the right of the vertex V = A.
    struct Case {
        int OX, OY;
        bool Existing;
        const char* Term;
    };
    const Case cases[] = {
        {300, 200, false, " 30.00"}, // above: counter-clockwise on the screen
        {300, 400, false, "-30.00"}, // below: clockwise
        {300, 200, true, " 30.00"},  // an existing point stays
    };
    for (const Case& k : cases) {
        TGPoint* existing = k.Existing ? AddPoint(k.OX, k.OY) : nullptr;
        const int before = Doc().LastActive();
        ClickButton("AngleLine");
        Settle();
        EXPECT_EQ(Value().windowTitle().toStdString(), CommandTexts::WinkelgroesseCaption);
        Value().Edit1()->setText("30");
        Value().OKBtn()->click();
        Settle();
        ASSERT_EQ(Window->Command, cmAngleLine);
        EXPECT_EQ(Hint(), UiTexts::Hints[28]);
        Click(static_cast<int>(B->X), 300);
        Click(200, 300);
        Click(k.OX, k.OY);
        Settle();
        auto* l = dynamic_cast<TGXLine*>(Last());
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Parents[1], B->Num);
        EXPECT_EQ(l->Parents[2], A->Num);
        EXPECT_EQ(Window->TermText, k.Term);
        // The new orientation point is gone; an existing one stays.
        EXPECT_EQ(Doc().LastActive(), before + 1);
        if (existing) {
            EXPECT_EQ(Doc().FindByNum(existing->Num), existing);
        }
        const double dy = l->Y2 - l->Y1, dx = l->X2 - l->X1;
        EXPECT_NEAR(std::atan(std::fabs(dy / dx)) * 180 / M_PI, 30.0, 1e-6);
        // Up to the right for +30 (the screen's y axis points down), down for -30.
        EXPECT_EQ(dx * dy < 0, k.Term[0] != '-') << k.Term;
    }
}

TEST_F(TermCommandsTest, TermDialogChecksInsertsAndFillsTheWatchWindow) {
    ClickButton("SpeedButton7");
    Settle();
    ASSERT_TRUE(TermDlg().isVisible());
    EXPECT_EQ(Window->Command, cmTerms);
    // A syntax error: the parser's message, the caret where it stopped.
    TermDlg().EditTerm1()->setText("SIN(30");
    TermDlg().Okay()->click();
    ASSERT_EQ(Platform.MessageTexts().size(), 1u);
    EXPECT_EQ(Platform.MessageTexts()[0], "')" + std::string(TermTexts::ErwartetSuffix));
    EXPECT_EQ(TermDlg().EditTerm1()->cursorPosition(), 6);
    EXPECT_TRUE(TermDlg().isVisible());
    // An empty first field and a faulty second one: the second field's message.
    Platform.Messages.clear();
    TermDlg().EditTerm1()->clear();
    TermDlg().EditTerm2()->setText("1+*2");
    TermDlg().Okay()->click();
    EXPECT_EQ(Platform.MessageTexts().size(), 1u);
    EXPECT_TRUE(TermDlg().EditTerm2()->hasFocus() ||
                TermDlg().focusWidget() == TermDlg().EditTerm2());
    // A measure clicked while the second field has the focus goes to its end.
    TermDlg().EditTerm2()->setText("1/3");
    TermDlg().EditTerm2()->setFocus();
    TermDlg().EditTerm2()->setCursorPosition(1);
    TGeoObj* measure = MeasureOf("d(A;B)");
    PickMeasure(*measure);
    EXPECT_EQ(Text(TermDlg().EditTerm2()), "1/3" + TermMeasures::TermName(*measure));
    EXPECT_EQ(TermDlg().EditTerm2()->cursorPosition(), 9);
    EXPECT_EQ(Window->Command, cmTerms);
    TermDlg().EditTerm1()->setText("d(A;B)");
    TermDlg().EditTerm2()->setText("1/3");
    TermDlg().Okay()->click();
    Settle();
    EXPECT_FALSE(TermDlg().isVisible());
    EXPECT_EQ(Window->Command, cmDrag);
    ASSERT_TRUE(View().isVisible());
    EXPECT_EQ(Text(View().TermVal1()), "3");
    EXPECT_EQ(Text(View().TermVal2()), "0,33333");
    // Dragging B refreshes the watch.
    Drag(static_cast<int>(B->X), 300, static_cast<int>(B->X + Ctx.ScreenScale), 300);
    EXPECT_EQ(Text(View().TermVal1()), FormatWatchValue((B->X - A->X) / Ctx.ScreenScale, ','));
    EXPECT_NE(Text(View().TermVal1()), "3");
    // The measured point deleted: invalid.
    Doc().DeleteWithDescendants(A);
    Terms().RefreshTermValues();
    EXPECT_EQ(Text(View().TermVal1()), WatchInvalidText);
}

TEST_F(TermCommandsTest, WatchTermsTravelWithTheDrawingFile) {
    ClickButton("SpeedButton7");
    Settle();
    TermDlg().EditTerm1()->setText("d(A;B)");
    TermDlg().EditTerm2()->setText("2*3");
    TermDlg().Okay()->click();
    Settle();
    ASSERT_TRUE(View().isVisible());
    auto* files = Window->findChild<TFileEditCommands*>();
    const std::string path = ::testing::TempDir() + "/watch_terms.GEO";
    ASSERT_EQ(SaveDrawing(Doc(), path, nullptr, &Window->WatchHooks), srSaved);
    Window->Modified = false;
    files->Neu1Click();
    Settle();
    EXPECT_FALSE(View().isVisible());
    EXPECT_EQ(Text(TermDlg().EditTerm1()), "");
    EXPECT_EQ(files->LoadFromCommandLine(path), 0);
    Settle();
    ASSERT_TRUE(View().isVisible());
    // Printed again from the stored tree, with the measure's own order of its points.
    const std::string first = Text(TermDlg().EditTerm1());
    EXPECT_TRUE(first == "d(A;B)" || first == "d(B;A)") << first;
    EXPECT_EQ(Text(TermDlg().EditTerm2()), "2 * 3");
    EXPECT_EQ(Text(View().TermVal1()), "3");
    EXPECT_EQ(Text(View().TermVal2()), "6");
    // Saved while hidden: no trailer, and loading leaves the window hidden.
    View().hide();
    ASSERT_EQ(SaveDrawing(Doc(), path, nullptr, &Window->WatchHooks), srSaved);
    EXPECT_EQ(files->LoadFromCommandLine(path), 0);
    EXPECT_FALSE(View().isVisible());
}

TEST_F(TermCommandsTest, AWatchTermSavedWhileItsMeasureIsUndefinedKeepsItsText) {
    ClickButton("SpeedButton7");
    Settle();
    TermDlg().EditTerm1()->setText("d(A;B)+1");
    TermDlg().Okay()->click();
    Settle();
    ASSERT_TRUE(View().isVisible());
    TGeoObj* measure = MeasureOf("d(A;B)");
    A->ClearFlag(gfDefined);
    measure->Recompute();
    Terms().RefreshTermValues();
    EXPECT_EQ(Text(View().TermVal1()), WatchInvalidText);
    auto* files = Window->findChild<TFileEditCommands*>();
    const std::int32_t numA = A->Num;
    const std::string path = ::testing::TempDir() + "/watch_undefined.GEO";
    ASSERT_EQ(SaveDrawing(Doc(), path, nullptr, &Window->WatchHooks), srSaved);
    Window->Modified = false;
    ASSERT_EQ(files->LoadFromCommandLine(path), 0);
    Settle();
    ASSERT_TRUE(View().isVisible());
    EXPECT_EQ(Text(TermDlg().EditTerm1()), "d(A;B)+1");
    EXPECT_EQ(Text(View().TermVal1()), WatchInvalidText);
    // The measure defined again: the value shows, and Okay keeps the term.
    TGeoObj* loadedA = Doc().FindByNum(numA);
    ASSERT_NE(loadedA, nullptr);
    loadedA->SetFlag(gfDefined);
    MeasureOf("d(A;B)")->Recompute();
    Terms().RefreshTermValues();
    EXPECT_EQ(Text(View().TermVal1()), "4");
    ClickButton("SpeedButton7");
    Settle();
    TermDlg().Okay()->click();
    Settle();
    EXPECT_EQ(Text(View().TermVal1()), "4");
}

// The watched terms are part of the drawing file: "Rückgängig" takes an edit of them back
// (with the measure its parse brought), "Wiederherstellen" does it again, and the drawing is
// unmodified again where it was saved.
TEST_F(TermCommandsTest, AnEditOfTheWatchedTermsIsUndoneAndRedone) {
    Window->CommitStep();
    Window->StartHistory(true);
    auto enter = [this](const char* term) {
        ClickButton("SpeedButton7");
        Settle();
        TermDlg().EditTerm1()->setText(term);
        TermDlg().Okay()->click();
        Settle();
    };
    enter("2*3");
    ASSERT_TRUE(View().isVisible());
    EXPECT_EQ(Text(View().TermVal1()), "6");
    EXPECT_TRUE(Window->Modified);
    const int count = Doc().Count();
    enter("d(A;B)");
    EXPECT_EQ(Text(View().TermVal1()), "3");
    ASSERT_EQ(Doc().Count(), count + 1) << "the parse brings the measure";
    QAction* undo = Window->MenuItem(cmHistUndo);
    EXPECT_EQ(undo->text().toStdString(),
              std::string(UiTexts::ItemRueckgaengig) + UiTexts::KindSeparator + UiTexts::StepTerm);

    Window->RunCommand(cmHistUndo);
    Settle();
    EXPECT_EQ(Text(View().TermVal1()), "6");
    EXPECT_EQ(Text(TermDlg().EditTerm1()), "2 * 3");
    EXPECT_EQ(Doc().Count(), count);
    Window->RunCommand(cmHistUndo);
    Settle();
    EXPECT_EQ(Text(View().TermVal1()), "");
    EXPECT_EQ(Terms().WatchTerm1.Root, nullptr);
    EXPECT_FALSE(Window->Modified);

    Window->RunCommand(cmHistRedo);
    Window->RunCommand(cmHistRedo);
    Settle();
    EXPECT_EQ(Text(View().TermVal1()), "3");
    EXPECT_EQ(Doc().Count(), count + 1);
    EXPECT_TRUE(Window->Modified);
    // The term dialog's Cancel changes nothing and makes no step.
    const bool couldRedo = Window->MenuItem(cmHistRedo)->isEnabled();
    ClickButton("SpeedButton7");
    Settle();
    TermDlg().EditTerm1()->setText("7");
    TermDlg().Cancel()->click();
    Settle();
    EXPECT_EQ(Window->MenuItem(cmHistRedo)->isEnabled(), couldRedo);
    // Cancel leaves the watch window closed; the undone term waits in the dialog.
    Window->RunCommand(cmHistUndo);
    Settle();
    EXPECT_EQ(Terms().WatchTerm1.Text, "2 * 3");
    EXPECT_EQ(Text(TermDlg().EditTerm1()), "2 * 3");
}

// Placed by the program, the watch window goes with the main window (the window manager places
// the main window only after a drawing with watched terms was loaded at start-up); once the
// user moved it, it stays where they put it.
TEST_F(TermCommandsTest, TheWatchWindowFollowsTheMainWindowUntilTheUserMovesIt) {
    ClickButton("SpeedButton7");
    Settle();
    TermDlg().EditTerm1()->setText("1");
    TermDlg().Okay()->click();
    Settle();
    ASSERT_TRUE(View().isVisible());
    const QPoint offset = View().pos() - Window->pos();
    Window->move(Window->pos() + QPoint(40, 30));
    Settle();
    EXPECT_EQ(View().pos() - Window->pos(), offset);
    View().move(View().pos() + QPoint(-100, 50));
    Settle();
    const QPoint put = View().pos();
    Window->move(Window->pos() + QPoint(20, 10));
    Settle();
    EXPECT_EQ(View().pos(), put);
}

} // namespace
