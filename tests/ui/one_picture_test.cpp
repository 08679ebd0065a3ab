// The drawing area and `vorlik --export X.png` show a drawing as one picture, pixel for pixel.
#include <QImage>
#include <sstream>

#include "io/geofile.h"
#include "io/sample_drawings.h"
#include "kernel/recording_surface.h"
#include "platform/picture_files.h"
#include "platform/screen_surface.h"
#include "support/golden.h"
#include "ui/window/commands.h"
#include "ui_fixture.h"

TEST_F(WindowTest, TheScreenAndThePngExportAreOnePicture) {
    // The drawing of every class, with its text box, measures and labels, saved elsewhere.
    const std::string file = ::testing::TempDir() + "one_picture.GEO";
    {
        TContext ctx;
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        TRecordingSurface recording;
        ctx.Surface = &recording;
        TGeoObjListe doc(ctx);
        BuildEveryClass(doc);
        ASSERT_EQ(SaveDrawing(doc, file), srSaved);
    }
    // Loaded ("Öffnen...") into a drawing area of the export's size, on a screen of the
    // export's 96 dots per inch (another screen would rescale the drawing to its own).
    const QSize target(800, 600);
    const QSize frame = Window->size() - Area()->size();
    Open({}, ExeBesideHelpFile(), nullptr, target + frame);
    ASSERT_EQ(Area()->size(), target);
    ASSERT_EQ(Window->Screen().Ratio(), 1.0);
    Ctx.ScreenScale = TContext{}.ScreenScale;
    Platform.FileAnswers.push_back({true, file, 0});
    Window->RunCommand(cmLoad);
    ASSERT_EQ(Window->FileName, file);
    Settle();

    const std::string png = ::testing::TempDir() + "one_picture.png";
    std::ostringstream err;
    ASSERT_EQ(RunExportCommand(file, png, err), 0) << err.str();
    const QImage exported =
        QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    // The picture is the drawing area less its last column and row.
    const QImage screen = Window->Screen().Image().copy(0, 0, 799, 599);
    ASSERT_EQ(exported.size(), screen.size());
    const int differing = CountDifferingPixels(screen, exported, 0);
    if (differing != 0) {
        screen.save(QString::fromStdString(::testing::TempDir() + "one_picture_screen.png"));
        ADD_FAILURE() << differing << " pixels differ; see " << ::testing::TempDir()
                      << "one_picture_screen.png and one_picture.png";
        return;
    }
    std::remove(file.c_str());
    std::remove(png.c_str());
}
