// Measures, labels and text boxes on the real window: measuring by clicks, dragging, editing.
#include <QDialog>
#include <QTextEdit>
#include <cmath>
#include <cstdint>

#include "kernel/mathlib.h"
#include "objects/angles.h"
#include "support/german_locale.h"
#include "terms/comment.h"
#include "terms/labels.h"
#include "terms/measures.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/display_commands.h"
#include "ui/commands/file_commands.h"
#include "ui/dialogs/name_dlg.h"
#include "ui/dialogs/text_win.h"
#include "ui_fixture.h"

namespace {

class DisplaysTest : public WindowTest {
protected:
    std::vector<TGeoObj*> OfType(std::int32_t type) {
        std::vector<TGeoObj*> found;
        for (int i = 0; i <= Doc().LastActive(); ++i)
            if (Doc().At(i)->ObjType == type) found.push_back(Doc().At(i));
        return found;
    }
    TDisplayCommands* Commands() { return Window->findChild<TDisplayCommands*>(); }
    // Types the lines into the text editor and closes it.
    static std::function<void(QDialog&)> TypeText(const char* text) {
        return [text](QDialog& dialog) {
            auto& win = dynamic_cast<TTextWin&>(dialog);
            win.Memo1()->setPlainText(QString::fromUtf8(text));
            win.close();
        };
    }
};

TEST_F(DisplaysTest, MeasuringASegmentByClicksShowsItsLengthAndADuplicateIsRefused) {
    TGermanLocale german;
    Window->Ctx().ScreenScale = 40;
    auto* a = AddPoint(100, 300);
    auto* b = AddPoint(180, 300);
    AddSegment(a, b);
    ClickButton("SpeedButton5");
    EXPECT_EQ(Window->Command, cmMeasureDistance);
    Click(100, 300);
    Click(180, 300);
    Settle();
    ASSERT_EQ(OfType(otDistLine).size(), 1u);
    auto* m = AsMeasure(OfType(otDistLine)[0]);
    EXPECT_EQ(m->ValueText(), "2.00 cm ");
    EXPECT_FALSE(m->Has(gfMeasureOwn)) << "the segment shows the measured line";
    EXPECT_EQ(Window->Command, cmDrag);

    // The same pair again: the duplicate check of the tool answers.
    ClickButton("SpeedButton5");
    Click(180, 300);
    Click(100, 300);
    EXPECT_EQ(OfType(otDistLine).size(), 1u);
    ASSERT_FALSE(Platform.Messages.empty());
    EXPECT_EQ(Platform.Messages.back().Text,
              "Ein solches Objekt existiert schon und wird daher nicht nochmals erzeugt.");

    // With Ctrl the tool takes the segment's two points at once and makes a second measure.
    ClickButton("SpeedButton5", Qt::ControlModifier);
    EXPECT_EQ(Window->Command, cmDistanceCtrl);
    Click(140, 300);
    EXPECT_EQ(OfType(otDistLine).size(), 2u);
}

TEST_F(DisplaysTest, MeasuringAnAngleByClicksAndAFailedMeasure) {
    AddPoint(300, 300);
    AddPoint(200, 300);
    AddPoint(200, 200);
    ClickButton("SpeedButton6");
    Click(300, 300);
    Click(200, 300);
    Click(200, 200);
    ASSERT_EQ(OfType(otAngle).size(), 1u);
    ASSERT_EQ(OfType(otAngleWidth).size(), 1u);
    EXPECT_NEAR(AsMeasure(OfType(otAngleWidth)[0])->MeasuredValue(), Pi / 2, 1e-12);

    // An angle that cannot be computed has no width to measure: the measure goes for good,
    // the angle stays.
    auto* a = AddPoint(400, 400);
    auto* v = AddPoint(500, 400);
    auto* c = AddPoint(600, 300);
    auto* broken = new TGAngle(Doc(), a->Num, v->Num, c->Num, true);
    Doc().Append(broken);
    broken->ClearFlag(gfDefined);
    const int before = Doc().Count();
    ClickButton("SpeedButton6");
    Click(400, 400);
    Click(500, 400);
    Click(600, 300);
    EXPECT_EQ(OfType(otAngle).size(), 2u);
    EXPECT_EQ(OfType(otAngleWidth).size(), 1u);
    EXPECT_EQ(Doc().Count(), before) << "no removed measure waits for undo";
    ASSERT_FALSE(Platform.Messages.empty());
    EXPECT_EQ(Platform.Messages.back().Text, CommandTexts::AngleNotMeasured);
}

TEST_F(DisplaysTest, DraggingALabelAndAValueBoxWithThePointer) {
    auto* p = AddPoint(200, 200);
    auto* q = AddPoint(400, 200);
    p->SetNameVisible(true);
    auto* label = AsNameLabel(p->ChildAt(1));
    ASSERT_NE(label, nullptr);
    // On the label's text, away from the point; every move of the drag runs the plan built at
    // the press.
    const std::uint64_t planMoves = Doc().PlanMoves();
    Drag(217, 212, 257, 232);
    EXPECT_EQ(Doc().PlanMoves(), planMoves + 4);
    Settle();
    EXPECT_FALSE(label->Has(gfDragging));
    EXPECT_DOUBLE_EQ(label->Rel1, 55);
    EXPECT_DOUBLE_EQ(label->Rel2, 30);
    EXPECT_DOUBLE_EQ(p->X, 200) << "the point stays";
    EXPECT_TRUE(Window->Modified);

    auto* m = new TGDistLine(Doc(), p->Num, q->Num, true);
    Doc().Append(m);
    Drag(300, 200, 300, 260);
    EXPECT_DOUBLE_EQ(m->LabelDY, 60);
    // Moving the point afterwards keeps label and box at their offsets.
    Drag(200, 200, 220, 180);
    EXPECT_DOUBLE_EQ(label->TextX, 220 + 55);
    EXPECT_DOUBLE_EQ(m->LabelDY, 60);
    EXPECT_DOUBLE_EQ(m->P2X, 220);
}

// Esc or the right button during the drag of a label, value box or text box ends that drag
// as the release would: afterwards each follows its owner again, not the pointer.
TEST_F(DisplaysTest, EscOrTheRightButtonEndsTheDragOfALabelValueBoxOrTextBox) {
    auto* p = AddPoint(200, 300);
    auto* q = AddPoint(500, 300);
    p->SetNameVisible(true);
    auto* label = AsNameLabel(p->ChildAt(1));
    ASSERT_NE(label, nullptr);
    auto* m = new TGDistLine(Doc(), p->Num, q->Num, true);
    Doc().Append(m);
    const std::vector<std::string> lines{"Hallo"};
    auto* box = new TGComment(Doc(), TPoint{600, 100}, &lines);
    Doc().Append(box);
    Window->Repaint();
    struct TWay {
        const char* Name;
        std::function<void(int, int)> Stop;
    };
    const TWay ways[] = {
        {"Esc", [this](int, int) { TypeKey(Qt::Key_Escape); }},
        {"right button",
         [this](int x, int y) {
             Mouse(QEvent::MouseButtonPress, x, y, Qt::RightButton,
                   Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
             Mouse(QEvent::MouseButtonRelease, x, y, Qt::RightButton, Qt::LeftButton,
                   Qt::NoModifier);
         }},
    };
    for (const TWay& way : ways) {
        SCOPED_TRACE(way.Name);
        double mx = 0, my = 0;
        m->BoxCentre(mx, my);
        const struct {
            TGeoObj* Display;
            int X, Y;
        } grabs[] = {
            {label, RoundHalfEven(label->TextX) + 3, RoundHalfEven(label->TextY) + 3},
            {m, RoundHalfEven(mx), RoundHalfEven(my)},
            {box, RoundHalfEven(box->TextX) + 1, RoundHalfEven(box->TextY) + 1},
        };
        for (const auto& g : grabs) {
            Press(g.X, g.Y);
            ASSERT_EQ(Window->Command, cmDragDisplay) << g.Display->Describe();
            ASSERT_TRUE(g.Display->Has(gfDragging));
            Move(g.X + 10, g.Y + 20, Qt::LeftButton);
            way.Stop(g.X + 10, g.Y + 20);
            Release(g.X + 10, g.Y + 20);
            Settle();
            EXPECT_FALSE(g.Display->Has(gfDragging)) << g.Display->Describe();
            EXPECT_EQ(Window->Command, cmDrag);
        }
        // The measure reads the new distance and the label keeps its place beside the point.
        const double labelDX = label->TextX - p->X;
        const int px = RoundHalfEven(p->X);
        Drag(px, 300, px - 50, 300);
        EXPECT_DOUBLE_EQ(m->MeasuredValue(), q->X - p->X);
        EXPECT_DOUBLE_EQ(label->TextX - p->X, labelDX);
    }
}

TEST_F(DisplaysTest, ADoubleClickOnALabelNamesItsOwner) {
    auto* p = AddPoint(200, 200);
    p->SetNameVisible(true);
    auto* label = AsNameLabel(p->ChildAt(1));
    Platform.DialogActions.push_back([](QDialog& dialog) { dialog.reject(); });
    DoubleClick(217, 212);
    ASSERT_EQ(Platform.DialogsShown.size(), 1u);
    EXPECT_EQ(Platform.DialogsShown[0], "ObjNameDlg");
    EXPECT_FALSE(label->Has(gfDragging)) << "the grab of the second press ended";
    EXPECT_DOUBLE_EQ(label->Rel1, 15);
    EXPECT_EQ(Window->Command, cmDrag);
}

TEST_F(DisplaysTest, NamingShowsALabelInEveryDrawingTheWindowMakes) {
    AddPoint(200, 200)->Rename("A");
    EXPECT_EQ(OfType(otPointName).size(), 1u);
    Window->Modified = false;
    Window->RunCommand(cmNew);
    auto* p = AddPoint(100, 100);
    p->Rename("B");
    EXPECT_EQ(OfType(otPointName).size(), 1u);
    EXPECT_TRUE(p->Has(gfNameShown));
}

TEST_F(DisplaysTest, ATextBoxIsWrittenDraggedAndEditedInPlace) {
    Platform.DialogActions.push_back(TypeText("Hallo\nWelt"));
    Window->RunCommand(cmTextBox);
    ASSERT_EQ(OfType(otComment).size(), 1u);
    auto* box = AsComment(OfType(otComment)[0]);
    std::vector<std::string> lines;
    box->SplitLines(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Hallo", "Welt"}));
    EXPECT_EQ(Window->Command, cmDrag);

    // Put it in a known place and drag it by its text.
    box->TextX = 100;
    box->TextY = 100;
    Window->Repaint();
    Drag(105, 105, 205, 155);
    EXPECT_DOUBLE_EQ(box->TextX, 200);
    EXPECT_DOUBLE_EQ(box->TextY, 150);

    // A double click on the box edits it in place.
    Platform.DialogActions.push_back(TypeText("Neu € 😀"));
    DoubleClick(205, 155);
    box->SplitLines(lines);
    // The editor's text area is only as wide as the box was: it may wrap the new text.
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, "Neu € ?");
    EXPECT_TRUE(box->IsDrawable());
    EXPECT_EQ(Platform.Messages.back().Text, CommandTexts::TextCharsReplaced);
    EXPECT_EQ(Window->PrevCommand, cmTextEdited);
    const int count = Doc().Count();
    Click(400, 400);
    EXPECT_EQ(Doc().Count(), count) << "the press that closed the editor does nothing";
}

// "Textbox einfügen" ends a running tool first; the hide tool puts its ghosts away.
TEST_F(DisplaysTest, ATextBoxInsertedDuringTheHideToolLeavesNoGhosts) {
    auto* hidden = AddPoint(300, 300);
    hidden->SetVisible(false);
    ClickButton("HideObj");
    ASSERT_TRUE(hidden->Has(gfGhost));
    Platform.DialogActions.push_back(TypeText("Hallo"));
    Window->RunCommand(cmTextBox);
    Settle();
    EXPECT_EQ(OfType(otComment).size(), 1u);
    EXPECT_FALSE(hidden->Has(gfGhost));
    EXPECT_FALSE(hidden->IsDrawable());
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_FALSE(Window->Button("HideObj")->isChecked());
    Window->Candidates.clear();
    Window->FindCandidates(300, 300);
    EXPECT_TRUE(Window->Candidates.empty()) << "a hidden point cannot be picked";
}

// Editing in place leaves the box where it stood, on the first edit after the start as well
// (before the editor was ever shown its frame is unknown); and the next press is the user's
// own: the first drag after the edit moves the box.
TEST_F(DisplaysTest, EditingInPlaceKeepsTheBoxInPlaceAndTheNextPressCounts) {
    const std::vector<std::string> text = {"Hallo"};
    auto* box = new TGComment(Doc(), TPoint{300, 200}, &text);
    Doc().Append(box);
    Window->Repaint();
    for (int edit = 1; edit <= 2; ++edit) {
        SCOPED_TRACE(edit);
        // Closed unchanged, as with its close button or Esc.
        Platform.DialogActions.push_back([](QDialog& editor) { editor.close(); });
        DoubleClick(305, 205);
        Settle();
        EXPECT_EQ(Platform.DialogsShown.back(), "TextWin");
        EXPECT_DOUBLE_EQ(box->TextX, 300);
        EXPECT_DOUBLE_EQ(box->TextY, 200);
        Drag(305, 205, 355, 235);
        EXPECT_DOUBLE_EQ(box->TextX, 350);
        EXPECT_DOUBLE_EQ(box->TextY, 230);
        Drag(355, 235, 305, 205);
    }
}

TEST_F(DisplaysTest, TheEditorCountsAWrappedLineAsSeveral) {
    TTextWin* win = Commands()->TextWin();
    win->show();
    win->SetTextAreaSize(80, 100);
    Settle();
    // Longer than the narrowest editor, which still shows its whole caption.
    win->Memo1()->setPlainText(
        "eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn vierzehn "
        "fünfzehn sechzehn siebzehn achtzehn\nsieben");
    const std::vector<std::string> lines = win->Lines();
    win->hide();
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "sieben");
    EXPECT_EQ(lines.front().rfind("eins", 0), 0u);
}

} // namespace
