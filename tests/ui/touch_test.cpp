// Touch on the drawing area, through Qt's touch events: a finger as the mouse, a long press
// as the right button, two fingers to zoom and move the drawing.
#include <QPointingDevice>
#include <QTest>

#include "objects/derived_points.h"
#include "ui_fixture.h"

namespace {

class TouchTest : public WindowTest {
protected:
    // One touch screen for the whole run: Qt keeps the devices it is told of.
    static QPointingDevice* Screen() {
        static QPointingDevice* device = QTest::createTouchDevice();
        return device;
    }
    void Down(QPoint p) { QTest::touchEvent(Area(), Screen()).press(0, p); }
    void To(QPoint p) { QTest::touchEvent(Area(), Screen()).move(0, p); }
    void Up(QPoint p) { QTest::touchEvent(Area(), Screen()).release(0, p); }
    void Tap(QPoint p) {
        Down(p);
        Up(p);
    }
};

TEST_F(TouchTest, AFingerDragsAPointItComesDownNearerThanAMouseWouldNeed) {
    TGPoint* p = AddPoint(300, 300);
    TGPoint* q = AddPoint(500, 300);
    auto* mid = new TGMiddlePt(Doc(), p->Num, q->Num, true);
    Doc().Append(mid);
    const int catchRadius = Ctx.Params.Fangbereich;
    // Beyond the mouse's catch radius, within three times it.
    const int off = 2 * catchRadius + 2;
    ASSERT_LT(off, THauptfenster::kTouchCatchFactor * catchRadius);
    Down(QPoint(300 + off, 300));
    To(QPoint(320 + off, 310));
    To(QPoint(340 + off, 330));
    Up(QPoint(340 + off, 330));
    EXPECT_EQ(p->X, 340 + off);
    EXPECT_EQ(p->Y, 330);
    EXPECT_EQ(mid->X, (p->X + 500) / 2);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_FALSE(Window->LongPressTimer().isActive());
    // The catch radius is the setting again afterwards.
    EXPECT_EQ(Ctx.Params.Fangbereich, catchRadius);

    // The mouse at the same distance catches nothing: it opens a selection rectangle.
    Drag(static_cast<int>(p->X) + off, 330, static_cast<int>(p->X) + off + 40, 380);
    EXPECT_EQ(p->X, 340 + off);
}

TEST_F(TouchTest, ATapIsOneClickAndAFingerThatBarelyMovesStillTaps) {
    ClickButton("BasePoint", Qt::ShiftModifier); // sticky: every tap makes a point
    const int before = Doc().LastActive();
    Tap(QPoint(200, 200));
    EXPECT_EQ(Doc().LastActive(), before + 1); // a touch gives no second, synthesized click
    Down(QPoint(300, 200));
    To(QPoint(303, 202)); // within the slop of a finger
    Up(QPoint(303, 202));
    ASSERT_EQ(Doc().LastActive(), before + 2);
    const auto* made = AsPoint(Doc().At(Doc().LastActive()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->X, 300); // where the finger came down
    EXPECT_EQ(made->Y, 200);
    TypeKey(Qt::Key_Escape);
}

TEST_F(TouchTest, ALongPressActsAsTheRightButton) {
    TGPoint* p = AddPoint(300, 300);
    Window->Repaint();
    Down(QPoint(303, 302));
    EXPECT_TRUE(Window->LongPressTimer().isActive());
    EXPECT_EQ(Window->LongPressTimer().interval(), THauptfenster::kLongPressMs);
    Window->TouchHeld(); // the timer's time is up
    Up(QPoint(303, 302));
    // In drag mode the right button hides the object under the pointer.
    EXPECT_FALSE(p->Has(gfVisible));
    EXPECT_EQ(Window->Command, 0);

    // While a tool runs, it cancels the tool and takes no input.
    ClickButton("ShortLine");
    const int before = Doc().LastActive();
    Down(QPoint(100, 100));
    Window->TouchHeld();
    Up(QPoint(100, 100));
    EXPECT_EQ(Window->Command, 0);
    EXPECT_EQ(Doc().LastActive(), before);
}

TEST_F(TouchTest, TwoFingersZoomAboutTheirCentreAndMoveTheDrawing) {
    TGPoint* p = AddPoint(400, 200);
    Window->StartHistory(true);
    QTest::touchEvent(Area(), Screen()).press(0, QPoint(300, 300)).press(1, QPoint(400, 300));
    // Twice as far apart about the same centre (350, 300).
    QTest::touchEvent(Area(), Screen()).move(0, QPoint(250, 300)).move(1, QPoint(450, 300));
    EXPECT_NEAR(p->X, 450, 1e-9);
    EXPECT_NEAR(p->Y, 100, 1e-9);
    // Both fingers ten pixels right and twenty down: the drawing goes with them.
    QTest::touchEvent(Area(), Screen()).move(0, QPoint(260, 320)).move(1, QPoint(460, 320));
    EXPECT_NEAR(p->X, 460, 1e-9);
    EXPECT_NEAR(p->Y, 120, 1e-9);
    QTest::touchEvent(Area(), Screen()).release(0, QPoint(260, 320)).release(1, QPoint(460, 320));
    EXPECT_TRUE(Window->Modified);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_EQ(Doc().LastActive(), p->ListIndex()); // no finger made or took anything
    // The whole pinch is one step.
    const std::int32_t num = p->Num;
    Window->HistoryClick(true);
    p = AsPoint(Doc().FindByNum(num));
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->X, 400, 1e-9);
    EXPECT_NEAR(p->Y, 200, 1e-9);
    EXPECT_FALSE(Window->Modified);
    Window->HistoryClick(false);
    p = AsPoint(Doc().FindByNum(num));
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->X, 460, 1e-9);
    EXPECT_NEAR(p->Y, 120, 1e-9);

    // A finger that was dragging lets go when the second one comes down.
    Down(QPoint(460, 120));
    To(QPoint(480, 120));
    EXPECT_NEAR(p->X, 480, 1e-9);
    QTest::touchEvent(Area(), Screen()).move(0, QPoint(480, 120)).press(1, QPoint(580, 120));
    QTest::touchEvent(Area(), Screen()).move(0, QPoint(430, 120)).move(1, QPoint(630, 120));
    QTest::touchEvent(Area(), Screen()).release(0, QPoint(430, 120)).release(1, QPoint(630, 120));
    EXPECT_NEAR(p->X, 480 + (480 - 530), 1e-9); // zoomed by two about (530, 120)
}

} // namespace
