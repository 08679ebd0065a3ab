// Drag mode by keys: choosing with Tab, moving with the arrow keys, what the status line and a
// screen reader learn of it.
#include <cmath>

#include "objects/circles.h"
#include "objects/coordsys.h"
#include "objects/derived_points.h"
#include "objects/loci.h"
#include "platform/screen_surface.h"
#include "terms/measures.h"
#include "ui_fixture.h"

namespace {

class KeyMovesTest : public WindowTest {
protected:
    // A free point at the given coordinates of the drawing's coordinate system.
    TGPoint* PointAt(double cx, double cy) {
        double x = 0, y = 0;
        OriginOf(Doc())->CoordToDevice(cx, cy, x, y);
        return AddPoint(x, y);
    }
    std::string Description() { return Area()->accessibleDescription().toStdString(); }
    // A key as the drawing area receives it, where the focus is.
    void AreaKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool repeat = false) {
        QKeyEvent press(QEvent::KeyPress, key, mods, QString(), repeat);
        QApplication::sendEvent(Area(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, QString(), repeat);
        QApplication::sendEvent(Area(), &release);
    }
};

TEST_F(KeyMovesTest, TabWalksThePointsThenTheDisplaysInConstructionOrder) {
    TGPoint* p1 = PointAt(2, 1.5);
    TGPoint* p2 = PointAt(-1, 0);
    auto* mid = new TGMiddlePt(Doc(), p1->Num, p2->Num, true); // not draggable: skipped
    Doc().Append(mid);
    auto* measure = new TGDistLine(Doc(), p1->Num, p2->Num, true);
    Doc().Append(measure);
    TGPoint* p3 = PointAt(0, -2); // made after the measure, still among the points
    Window->Repaint();

    const std::vector<std::int32_t> forwards = {p1->Num, p2->Num, p3->Num, measure->Num, p1->Num};
    for (std::int32_t n : forwards) {
        AreaKey(Qt::Key_Tab);
        EXPECT_EQ(Window->KeyChoice, n);
    }
    EXPECT_TRUE(p1->Has(gfSelected));
    EXPECT_FALSE(measure->Has(gfSelected));
    // Shift+Tab (Qt's Backtab) goes back, over the start to the end.
    AreaKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Window->KeyChoice, measure->Num);
    AreaKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Window->KeyChoice, p3->Num);
    EXPECT_TRUE(p3->Has(gfSelected));
    EXPECT_FALSE(measure->Has(gfSelected));
    EXPECT_EQ(Platform.Beeps, 0);
    // The focus stayed in the drawing.
    EXPECT_EQ(Window->Command, 0);
}

TEST_F(KeyMovesTest, TheStatusLineAndTheScreenReaderHearNameAndPosition) {
    TGPoint* p = PointAt(2, 1.5);
    p->SetName("P3");
    AreaKey(Qt::Key_Tab);
    EXPECT_EQ(Hint(), "P3 (2,00 | 1,50)");
    EXPECT_EQ(Description(), "P3 (2,00 | 1,50)");
    // Esc lets it go: the hint of drag mode comes back and the description goes.
    TypeKey(Qt::Key_Escape);
    EXPECT_EQ(Window->KeyChoice, 0);
    EXPECT_FALSE(p->Has(gfSelected));
    EXPECT_EQ(Hint(), "Zugmodus");
    EXPECT_EQ(Description(), "");
}

TEST_F(KeyMovesTest, ArrowsMoveByAPixelShiftByTenCtrlByAGridStep) {
    TGPoint* p = AddPoint(300, 200);
    TGPoint* q = AddPoint(100, 100);
    auto* mid = new TGMiddlePt(Doc(), p->Num, q->Num, true);
    Doc().Append(mid);
    Window->Modified = false;
    AreaKey(Qt::Key_Tab);
    ASSERT_EQ(Window->KeyChoice, p->Num);

    struct TCase {
        int Key;
        Qt::KeyboardModifiers Mods;
        double DX, DY;
    };
    const TCase cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 1, 0},     {Qt::Key_Up, Qt::NoModifier, 0, -1},
        {Qt::Key_Left, Qt::NoModifier, -1, 0},     {Qt::Key_Down, Qt::NoModifier, 0, 1},
        {Qt::Key_Right, Qt::ShiftModifier, 10, 0}, {Qt::Key_Up, Qt::ShiftModifier, 0, -10},
    };
    for (const TCase& c : cases) {
        const double x0 = p->X, y0 = p->Y;
        TypeKey(c.Key, c.Mods);
        EXPECT_EQ(p->X - x0, c.DX) << c.Key;
        EXPECT_EQ(p->Y - y0, c.DY) << c.Key;
        EXPECT_EQ(mid->X, (p->X + q->X) / 2);
        EXPECT_EQ(mid->Y, (p->Y + q->Y) / 2);
    }
    EXPECT_TRUE(Window->Modified);

    // With the grid shown Ctrl goes to the next grid line, and from there a whole step.
    const TGOrigin* origin = OriginOf(Doc());
    ASSERT_GT(origin->GridStep, 0);
    auto coords = [&] {
        double cx = 0, cy = 0;
        origin->DeviceToCoord(p->X, p->Y, cx, cy);
        return std::pair{cx, cy};
    };
    const double pixel = 1 / origin->UnitX.X; // one pixel in units
    const double before = coords().first;
    TypeKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NEAR(coords().first, std::floor(before) + 1, pixel);
    TypeKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_NEAR(coords().first, std::floor(before) + 2, pixel);
    const double up = coords().second;
    TypeKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_NEAR(coords().second, std::floor(up) + 1, pixel);
    EXPECT_EQ(Platform.Beeps, 0);

    // Without the grid Ctrl adds nothing to the pixel.
    OriginOf(Doc())->GridStep = 0;
    const double x0 = p->X;
    TypeKey(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(p->X - x0, 1);
}

TEST_F(KeyMovesTest, TheChosenPointLeavesNoTrailByKeysNorWhenTheMouseTakesOver) {
    TGPoint* p = AddPoint(300, 200);
    Window->Repaint();
    AreaKey(Qt::Key_Tab);
    ASSERT_TRUE(p->Has(gfSelected));
    auto sameAsRepainted = [&] {
        Settle();
        const QImage shown = Window->Screen().Image().copy();
        Window->Repaint();
        return shown == Window->Screen().Image();
    };
    for (int i = 0; i < 5; ++i)
        TypeKey(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(sameAsRepainted());
    // A press lets the choice go before the drag.
    Drag(350, 200, 380, 260);
    EXPECT_EQ(Window->KeyChoice, 0);
    EXPECT_FALSE(p->Has(gfSelected));
    EXPECT_EQ(p->X, 380);
    EXPECT_TRUE(sameAsRepainted());
}

TEST_F(KeyMovesTest, HeldKeysRepeatAndABoundPointRunsAlongItsCircle) {
    auto* circle = new TGBaseCircle(Doc(), 400, 300, 500, 300, true);
    Doc().Append(circle);
    TGPoint* p = AddPoint(520, 300);
    p->AddParent(circle->Num);
    Doc().MoveAndUpdate(p->Num, 520, 300);
    ASSERT_NEAR(p->X, 500, 1e-9);
    AreaKey(Qt::Key_Tab);
    ASSERT_EQ(Window->KeyChoice, p->Num);
    // Auto-repeat sends presses without releases in between: each one moves.
    for (int i = 0; i < 30; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(Area(), &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(Area(), &release);
    EXPECT_NEAR(std::hypot(p->X - 400, p->Y - 300), 100, 1e-9);
    // Up is forwards, counter-clockwise as seen: thirty pixels of arc upwards.
    EXPECT_NEAR(-std::atan2(p->Y - 300, p->X - 400) * 100, 30, 1);
    EXPECT_TRUE(Window->KeyRunActive());
    // Any other key ends the run.
    TypeKey(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(Window->KeyRunActive());
    TypeKey(Qt::Key_U);
    EXPECT_FALSE(Window->KeyRunActive());
}

TEST_F(KeyMovesTest, ADisplayMovesByTheStepAndTheChoiceEndsWithACommandOrAnotherDrawing) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 100);
    auto* measure = new TGDistLine(Doc(), a->Num, b->Num, true);
    Doc().Append(measure);
    Window->SetKeyChoice(measure->Num);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    measure->BoxCentre(x0, y0);
    TypeKey(Qt::Key_Right, Qt::ShiftModifier);
    TypeKey(Qt::Key_Down);
    measure->BoxCentre(x1, y1);
    EXPECT_NEAR(x1 - x0, 10, 1e-9);
    EXPECT_NEAR(y1 - y0, 1, 1e-9);
    EXPECT_FALSE(measure->Has(gfDragging));

    // A tool takes the keys' place; Tab and the arrows beep there as before.
    ClickButton("ShortLine");
    EXPECT_EQ(Window->KeyChoice, 0);
    EXPECT_FALSE(measure->Has(gfSelected));
    AreaKey(Qt::Key_Tab);
    TypeKey(Qt::Key_Right);
    EXPECT_EQ(Platform.Beeps, 2);
    TypeKey(Qt::Key_Escape);

    Window->SetKeyChoice(a->Num);
    Window->Modified = false;
    Window->RunCommand(cmNew);
    EXPECT_EQ(Window->KeyChoice, 0);
    TypeKey(Qt::Key_Right);
    EXPECT_EQ(Platform.Beeps, 3);
}

TEST_F(KeyMovesTest, KeyMovesRecordALocusLikeADragAndTheRunEndsTheRecording) {
    TGPoint* a = AddPoint(300, 300);
    TGPoint* b = AddPoint(400, 300);
    auto* mid = new TGMiddlePt(Doc(), a->Num, b->Num, true);
    Doc().Append(mid);
    Window->RunCommand(cmLocus);
    Click(static_cast<int>(mid->X), static_cast<int>(mid->Y));
    ASSERT_EQ(Window->LocusState(), lsAwaitDrag);
    Window->SetKeyChoice(a->Num);
    for (int i = 0; i < 20; ++i)
        TypeKey(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Window->LocusState(), lsDragging);
    AreaKey(Qt::Key_Tab); // another key: the run, and with it the recording, ends
    EXPECT_EQ(Window->LocusState(), 0);
    const auto* locus = static_cast<const TGLocLine*>(Doc().At(Doc().LastActive()));
    ASSERT_EQ(locus->ObjType, otLocLine);
    // The midpoint went 100 pixels: a dot every OL_Punktabstand (10) pixels and more.
    EXPECT_GE(locus->Points.size(), 6u);
}

} // namespace

TEST_F(KeyMovesTest, ARunOfKeyMovesIsOneUndoStep) {
    const std::int32_t num = AddPoint(300, 200)->Num;
    Window->StartHistory(true);
    AreaKey(Qt::Key_Tab);
    ASSERT_EQ(Window->KeyChoice, num);
    for (int i = 0; i < 5; ++i) {
        TypeKey(Qt::Key_Right);
        // The idle pass that turns other changes into steps leaves a run alone.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(AsPoint(Doc().FindByNum(num))->X, 305);
    TypeKey(Qt::Key_Escape); // any other key ends the run
    Window->HistoryClick(true);
    const TGPoint* p = AsPoint(Doc().FindByNum(num));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->X, 300);
    EXPECT_FALSE(Window->Modified);
}
