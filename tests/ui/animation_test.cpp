// "Punkt animieren...": picking the point, the run, its window, loci, and what ends it.
#include <QPushButton>
#include <QSlider>
#include <cmath>

#include "objects/derived_points.h"
#include "objects/loci.h"
#include "ui/commands/animation_commands.h"
#include "ui/dialogs/animation_win.h"
#include "ui_fixture.h"

namespace {

class AnimationTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Commands = Window->findChild<TAnimationCommands*>();
        ASSERT_NE(Commands, nullptr);
        A = AddPoint(200, 300);
        B = AddPoint(500, 300);
        Segment = AddSegment(A, B);
        P = AddPoint(260, 330);
        P->AddParent(Segment->Num);
        Doc().MoveAndUpdate(P->Num, 260, 330);
        Q = AddPoint(260, 100);
        Mid = new TGMiddlePt(Doc(), P->Num, Q->Num, true);
        Doc().Append(Mid);
        Window->Repaint();
        // The drawing as built counts as the one in its file.
        Window->StartHistory(true);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Commands->Tick();
    }

    TAnimationCommands* Commands = nullptr;
    TGPoint* A = nullptr;
    TGPoint* B = nullptr;
    TGShortLine* Segment = nullptr;
    TGPoint* P = nullptr; // bound to the segment at (260, 300)
    TGPoint* Q = nullptr;
    TGMiddlePt* Mid = nullptr;
};

TEST_F(AnimationTest, OnlyABoundPointRunsAndTheCommandWaitsAfterAnotherOne) {
    ClickButton("AnimatePoint");
    EXPECT_EQ(Window->Command, cmAnimate);
    EXPECT_EQ(Hint(), "Einen Punkt auf einer Linie oder einem Kreis angeben.");
    Click(260, 100); // Q is free
    EXPECT_EQ(Platform.MessageTexts(),
              std::vector<std::string>{
                  "Nur Punkte auf einer Linie oder einem Kreis können animiert werden."});
    EXPECT_EQ(Window->Command, cmAnimate);
    EXPECT_TRUE(Window->Button("AnimatePoint")->isChecked());
    EXPECT_FALSE(Window->Animating);

    Click(260, 300);
    EXPECT_TRUE(Window->Animating);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_TRUE(Commands->Win()->isVisible());
    EXPECT_TRUE(Commands->Timer().isActive());
    // About sixty steps a second.
    EXPECT_GE(Commands->Timer().interval(), 14);
    EXPECT_LE(Commands->Timer().interval(), 18);
    EXPECT_EQ(Platform.Messages.size(), 1u);
}

TEST_F(AnimationTest, ThePointRunsBackAndForthAndGoesBackAtTheEnd) {
    Window->RunCommand(cmAnimate);
    Click(260, 300);
    ASSERT_TRUE(Window->Animating);
    const double speed = Commands->Win()->PixelsPerStep();
    EXPECT_GT(speed, 0);
    Ticks(10);
    EXPECT_NEAR(P->X, 260 + 10 * speed, 0.1);
    EXPECT_EQ(P->Y, 300);
    EXPECT_EQ(Mid->X, (P->X + Q->X) / 2); // the dependents follow
    // A faster tempo, and past the end of the segment it turns.
    Commands->Win()->Tempo()->setValue(TAnimationWin::kMaxTempo);
    double highest = 0;
    for (int i = 0; i < 60; ++i) {
        Ticks(1);
        highest = std::max(highest, P->X);
        ASSERT_TRUE(P->IsDefined());
        ASSERT_LT(P->X, 500);
    }
    EXPECT_GT(highest, 490);
    EXPECT_LT(P->X, highest);
    // A run alone changes nothing the file would keep.
    EXPECT_FALSE(Window->Modified);

    TypeKey(Qt::Key_Escape);
    EXPECT_FALSE(Window->Animating);
    EXPECT_FALSE(Commands->Win()->isVisible());
    EXPECT_FALSE(Commands->Timer().isActive());
    EXPECT_FALSE(Window->Button("AnimatePoint")->isChecked());
    EXPECT_EQ(P->X, 260);
    EXPECT_EQ(P->Y, 300);
    EXPECT_EQ(Mid->X, 260);
    EXPECT_FALSE(Window->Modified);
}

TEST_F(AnimationTest, PausedItStandsAndAPointDraggedMeanwhileStaysWhereItWasPut) {
    Window->RunCommand(cmAnimate);
    Click(260, 300);
    Ticks(5);
    // While it runs, the drawing area leaves the point to the animation.
    Press(static_cast<int>(P->X), 300);
    Move(400, 300, Qt::LeftButton);
    Release(400, 300);
    EXPECT_LT(P->X, 300);

    QPushButton* pause = Commands->Win()->PauseBtn();
    EXPECT_EQ(pause->text().toStdString(), "Anhalten");
    pause->click();
    EXPECT_EQ(pause->text().toStdString(), "Weiter");
    EXPECT_FALSE(Commands->Timer().isActive());
    const double stood = P->X;
    Ticks(5);
    EXPECT_EQ(P->X, stood);

    Drag(static_cast<int>(std::lround(P->X)), 300, 420, 310);
    EXPECT_NEAR(P->X, 420, 1e-9);
    EXPECT_TRUE(Window->Animating); // the release of that drag ends nothing
    pause->click();
    EXPECT_EQ(pause->text().toStdString(), "Anhalten");
    Ticks(3);
    EXPECT_GT(std::abs(P->X - 420), 1.0); // it goes on from where it was put
    pause->click();
    Drag(static_cast<int>(std::lround(P->X)), 300, 450, 300);
    Commands->Win()->EndBtn()->click();
    EXPECT_FALSE(Window->Animating);
    EXPECT_NEAR(P->X, 450, 1e-9);
    EXPECT_TRUE(Window->Modified);
}

TEST_F(AnimationTest, AnotherCommandOrTheRightButtonEndsIt) {
    Window->RunCommand(cmAnimate);
    Click(260, 300);
    Ticks(4);
    ClickButton("ShortLine");
    EXPECT_FALSE(Window->Animating);
    EXPECT_EQ(Window->Command, cmSegment);
    EXPECT_EQ(P->X, 260);
    TypeKey(Qt::Key_Escape);

    Window->RunCommand(cmAnimate);
    Click(260, 300);
    Ticks(4);
    Click(10, 10, Qt::RightButton);
    EXPECT_FALSE(Window->Animating);
    EXPECT_EQ(P->X, 260);
    EXPECT_EQ(Platform.Unanswered, 0);
}

TEST_F(AnimationTest, ALocusRecordingWaitingForItsDragRecordsTheRun) {
    Window->RunCommand(cmLocus);
    Click(static_cast<int>(Mid->X), static_cast<int>(Mid->Y));
    ASSERT_EQ(Window->LocusState(), lsAwaitDrag);
    Window->RunCommand(cmAnimate);
    EXPECT_EQ(Window->LocusState(), lsAwaitDrag); // the recording still waits
    Click(260, 300);
    ASSERT_TRUE(Window->Animating);
    EXPECT_EQ(Window->LocusState(), lsDragging);
    Ticks(40);
    Commands->Win()->EndBtn()->click();
    EXPECT_EQ(Window->LocusState(), 0);
    const auto* locus = static_cast<const TGLocLine*>(Doc().At(Doc().LastActive()));
    ASSERT_EQ(locus->ObjType, otLocLine);
    // The midpoint ran half as far as the point, with a dot every OL_Punktabstand pixels;
    // the way back added none.
    const double run = 40 * Commands->Win()->PixelsPerStep() / 2;
    const double spacing = Ctx.Params.OL_Punktabstand;
    EXPECT_GE(static_cast<double>(locus->Points.size()), run / (spacing + 2));
    EXPECT_NEAR(locus->Points.back().X, Mid->X + run, spacing + 1);
    EXPECT_EQ(P->X, 260);
    EXPECT_TRUE(Window->Modified); // the loci are new
}

} // namespace
