// What the user sees: the drawing area with a small construction, compared with a stored image.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdlib>

#include "platform/screen_surface.h"
#include "ui_fixture.h"

namespace {

int CountDifferingPixels(const QImage& a, const QImage& b, int tolerance) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    return count;
}

} // namespace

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

    const QImage actual = Window->Screen().Image().convertToFormat(QImage::Format_RGB32);
    const QString reference = QString::fromUtf8(VORLIK_TEST_DATA) + "/golden/window_drawing.png";
    const char* update = std::getenv("VORLIK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(reference).absolutePath()));
        ASSERT_TRUE(actual.save(reference, "PNG")) << reference.toStdString();
    }
    QImage expected(reference);
    ASSERT_FALSE(expected.isNull())
        << "no reference image " << reference.toStdString()
        << "; VORLIK_UPDATE_GOLDEN=1 writes it (look at it before committing)";
    expected = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), actual.size());
    const int differing = CountDifferingPixels(expected, actual, 16);
    if (differing > 20) {
        const QString saved = QString::fromStdString(::testing::TempDir()) + "window_drawing.png";
        actual.save(saved, "PNG");
        ADD_FAILURE() << differing << " pixels differ from " << reference.toStdString()
                      << "; the rendered image is " << saved.toStdString();
    }
}
