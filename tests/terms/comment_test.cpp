// Text boxes: measuring, frame, lines, picking, zooming, dragging and the limits of their text.
#include <string>
#include <vector>

#include "display_fixture.h"
#include "terms/comment.h"

namespace {

using TextBoxes = DisplayFixture;
using Lines = std::vector<std::string>;

// Width is the longest line times 7 plus 6 padding: 6*7+6 = 48. Height is lines times 13 plus 2:
// 2*13+2 = 28. The frame runs from 3 left and 2 above the text to 4 right and 3 below the box:
// (97, 48) to (152, 81).
TEST_F(TextBoxes, TwoLinesAreMeasuredAndFramedInTheDrawingFont) {
    const Lines lines = {"Hallo", "Welt!!"};
    surface.Clear();
    auto* box = Add<TGComment>(TPoint{100, 50}, &lines);
    // 7 by 13 pixels per character on the recording surface.
    EXPECT_EQ(box->BoxWidth, 6 * 7 + 6);
    EXPECT_EQ(box->BoxHeight, 2 * 13 + 2);
    // In memory the lines are joined with bare carriage returns.
    EXPECT_EQ(box->BoxText, "Hallo\rWelt!!");
    const std::vector<TDrawRecord> rects = surface.OfKind(TDrawKind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].Ints, (std::vector<int>{97, 48, 100 + 48 + 4, 50 + 28 + 3}));
    // The frame is filled with the background colour.
    EXPECT_EQ(rects[0].Brush.Color, ctx.BackgroundColor);
    const std::vector<TDrawRecord> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Ints, (std::vector<int>{100, 50}));
    // The second line starts 13 pixels, one line height, below the first.
    EXPECT_EQ(texts[1].Ints, (std::vector<int>{100, 63}));
    EXPECT_EQ(texts[1].Text, "Welt!!");
    EXPECT_EQ(texts[0].Font.Name, ctx.DrawingFont.Name);
    EXPECT_EQ(box->Describe(), "Text-Box");
    EXPECT_EQ(box->Color, 0u);
}

TEST_F(TextBoxes, AnEmptyEditorGivesASmallEmptyFrame) {
    const Lines none;
    surface.Clear();
    auto* box = Add<TGComment>(TPoint{10, 20}, &none);
    // With no lines only the padding is left: 0+6 wide and 0+2 high.
    EXPECT_EQ(box->BoxWidth, 6);
    EXPECT_EQ(box->BoxHeight, 2);
    const std::vector<TDrawRecord> rects = surface.OfKind(TDrawKind::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    const std::vector<int>& r = rects[0].Ints;
    // The frame adds 7 across and 5 down to the box size, giving 6+7 = 13 and 2+5 = 7. For the
    // two-line box above this was 48+7 = 55 by 28+5 = 33.
    EXPECT_EQ(r[2] - r[0], 13);
    EXPECT_EQ(r[3] - r[1], 7);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(TextBoxes, LinesAreSplitAtCarriageReturnsDroppingLineFeedsAndNuls) {
    // Carriage returns split the text, while line feeds and NULs are simply dropped. Empty text
    // still gives one empty line, and a trailing CR adds an empty last line.
    const struct {
        std::string BoxText;
        Lines Expected;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"", {""}},
        {"a\r", {"a", ""}},
        {std::string("x\n\0y", 4), {"xy"}},
        {std::string("a\r\n\0\nb", 6), {"a", "b"}},
    };
    const Lines none;
    // The box is made empty, and each case then sets BoxText directly.
    auto* box = Add<TGComment>(TPoint{10, 20}, &none);
    for (const auto& c : cases) {
        box->BoxText = c.BoxText;
        // SplitLines replaces whatever the vector held before, so "stale" must never survive.
        Lines got = {"stale"};
        box->SplitLines(got);
        EXPECT_EQ(got, c.Expected);
    }
}

TEST_F(TextBoxes, TheSavedFormJoinsTheLinesWithCrLf) {
    const Lines lines = {"a", "b", "c"};
    auto* box = Add<TGComment>(TPoint{10, 20}, &lines);
    EXPECT_EQ(box->BoxText, "a\rb\rc");
    // RebuildCRLF returns the CR LF form and also stores it in BoxTextCRLF.
    EXPECT_EQ(box->RebuildCRLF(), "a\r\nb\r\nc");
    EXPECT_EQ(box->BoxTextCRLF, "a\r\nb\r\nc");
}

TEST_F(TextBoxes, PickedOnlyInsideTheTextArea) {
    const Lines lines = {"ab"};
    // "ab" makes a box 2*7+6 = 20 by 13+2 = 15. The hit area is x 100 to 119 and y 50 to 64
    // inclusive, so 120 and 65 already miss.
    auto* box = Add<TGComment>(TPoint{100, 50}, &lines);
    // Text area: 20 by 15 pixels from (100, 50); the frame lies 3 pixels left of it.
    EXPECT_EQ(box->DistanceTo(100, 50), 0.0);
    EXPECT_EQ(box->DistanceTo(119, 64), 0.0);
    EXPECT_EQ(box->DistanceTo(98, 52), FarDistance) << "inside the frame, outside the text";
    EXPECT_EQ(box->DistanceTo(120, 52), FarDistance);
    EXPECT_EQ(box->DistanceTo(110, 65), FarDistance);
}

TEST_F(TextBoxes, ZoomLeavesTheBoxMovingTheDrawingMovesIt) {
    const Lines lines = {"ab"};
    auto* box = Add<TGComment>(TPoint{100, 50}, &lines);
    // Scaling by 2 about the origin leaves both the box's position and its pixel size alone.
    doc.RescaleAll(0, 0, 2);
    EXPECT_DOUBLE_EQ(box->TextX, 100);
    EXPECT_EQ(box->BoxWidth, 20);
    // Translating shifts the text position by (5, -5).
    doc.TranslateAll(5, -5);
    EXPECT_DOUBLE_EQ(box->TextX, 105);
    EXPECT_DOUBLE_EQ(box->TextY, 45);
}

TEST_F(TextBoxes, DraggingFollowsThePointerFromTheGrabOffset) {
    const Lines lines = {"ab"};
    auto* box = Add<TGComment>(TPoint{100, 50}, &lines);
    // Grabbing at (105, 55) keeps the offset (5, 5), so the pointer at (205, 155) puts the text at
    // (200, 150).
    box->StartDrag(105, 55);
    doc.MoveAndUpdate(box->Num, 205, 155);
    EXPECT_DOUBLE_EQ(box->TextX, 200);
    EXPECT_DOUBLE_EQ(box->TextY, 150);
    box->EndDrag();
    EXPECT_FALSE(box->Has(gfDragging));
    // Once the drag has ended, Recompute keeps the dropped position.
    box->Recompute();
    EXPECT_DOUBLE_EQ(box->TextX, 200);
}

TEST_F(TextBoxes, HidingAndShowingEraseAndDrawTheBox) {
    const Lines lines = {"ab"};
    auto* box = Add<TGComment>(TPoint{100, 50}, &lines);
    box->SetVisible(false);
    EXPECT_FALSE(box->IsDrawable());
    surface.Clear();
    // Showing the box draws it at once: one text record for its single line.
    box->SetVisible(true);
    EXPECT_TRUE(box->IsDrawable());
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(TextBoxes, TextTheFileCannotHoldIsReplacedOrCut) {
    std::string text = "Grüße € 😀 中";
    // ü, ß and € are kept, while the emoji and the CJK character become '?'. The call returns true
    // only when it changed something, so a second pass returns false.
    EXPECT_TRUE(ReplaceUnstorableChars(text));
    EXPECT_EQ(text, "Grüße € ? ?");
    EXPECT_FALSE(ReplaceUnstorableChars(text));

    // Two lines take their bytes plus CR LF between them.
    Lines lines = {"abc", "ä€x", "yz"};
    // Each character counts one byte here, with CR LF between lines: 3+2+3+2+2 = 12 fits whole, so
    // the call returns false.
    EXPECT_FALSE(FitTextBoxLines(lines, 3 + 2 + 3 + 2 + 2));
    // With 7 bytes the third line is dropped and the second is cut to "ä€" (3+2+2). The call
    // returns true when it cuts.
    EXPECT_TRUE(FitTextBoxLines(lines, 3 + 2 + 2));
    EXPECT_EQ(lines, (Lines{"abc", "ä€"}));
    // With 4 bytes there is no room for a CR LF plus more text, so only "abc" remains.
    EXPECT_TRUE(FitTextBoxLines(lines, 4));
    EXPECT_EQ(lines, (Lines{"abc"}));

    // A box never holds more than a drawing file can store.
    const Lines huge(30000, "abc");
    auto* box = Add<TGComment>(TPoint{0, 0}, &huge);
    EXPECT_LE(box->RebuildCRLF().size(), TGComment::MaxTextBytes);
    Lines kept;
    box->SplitLines(kept);
    // 13107 lines take 13107*3 + 13106*2 = 65533 bytes. One more line would need 65538.
    EXPECT_EQ(kept.size(), 13107u);
}

} // namespace
