// What the user sees: the drawing area with a small construction, compared with a stored image.
#include "platform/screen_surface.h"
#include "support/golden.h"
#include "ui_fixture.h"

TEST_F(WindowTest, DrawingAreaMatchesTheGoldenImage) {
    // A fixed drawing area from the start, whatever the menu bar and status line take, so
    // that the coordinate system sits at its centre.
    const QSize target(800, 420);
    const QSize frame = Window->size() - Area()->size();
    Open({}, ExeBesideHelpFile(), nullptr, target + frame);
    ASSERT_EQ(Area()->size(), target);
    ASSERT_DOUBLE_EQ(AsPoint(Doc().At(0))->Y, 210);

    // A triangle built with the tools: corners by clicks, sides by the segment tool, and a
    // free point dragged to its place.
    Window->RunCommand(121);
    Click(80, 330);
    Window->RunCommand(122);
    Click(80, 330);
    Click(520, 300);
    Window->RunCommand(122);
    Click(520, 300);
    Click(250, 60);
    Window->RunCommand(122);
    Click(250, 60);
    Click(80, 330);
    Window->RunCommand(121);
    Click(650, 80);
    Drag(650, 80, 700, 120);
    Settle();

    ExpectMatchesGolden(Window->Screen().Image(), "window_drawing", 20);
}
