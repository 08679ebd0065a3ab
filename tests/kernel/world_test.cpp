// The visible drawing area and its world circle.
#include <gtest/gtest.h>

#include "kernel/world.h"

TEST(World, CentreRadiusAndClipRectFollowTheClientRectangle) {
    TWorld w(TRect{0, 0, 640, 480});
    EXPECT_DOUBLE_EQ(w.CentreX, 320);
    EXPECT_DOUBLE_EQ(w.CentreY, 240);
    EXPECT_DOUBLE_EQ(w.RadiusSq, 160001);
    EXPECT_DOUBLE_EQ(w.Radius * w.Radius, 160001);
    EXPECT_EQ(w.ClipRect, (TRect{2, 2, 638, 478}));
}

TEST(World, InWorldIsStrictlyInsideTheCircle) {
    TWorld w(TRect{0, 0, 640, 480});
    EXPECT_TRUE(w.InWorld(0, 0));
    EXPECT_FALSE(w.InWorld(-1, -1));
    EXPECT_TRUE(w.InWorld(320, 240));
    // A point on the circle itself is outside.
    w.CentreX = 0;
    w.CentreY = 0;
    w.RadiusSq = 25;
    EXPECT_FALSE(w.InWorld(3, 4));
    EXPECT_TRUE(w.InWorld(3, 3.99));
}
