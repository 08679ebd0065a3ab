// Every picture type read back by something we did not write and compared with the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/metafile_walker.h"
#include "io/sample_drawings.h"
#include "io/tikz_export.h"
#include "kernel/recording_surface.h"
#include "platform/picture_files.h"
#include "platform/screen_surface.h"
#include "support/golden.h"
#include "terms/comment.h"

namespace {

// Checks that drawings exported as BMP, PNG, SVG, EMF, WMF, PDF and TeX/TikZ look like the screen.
// The fixture builds a document of every object class, widens its strokes and renders a reference
// image of the export area on a screen surface. Each test makes bytes with PictureBytes or the
// export command, reads them back with Qt or an outside program, and compares the result with the
// reference. The comparison counts ink pixels within three pixels in both directions. Helpers run
// pdflatex, pdftoppm and pdfinfo in a temporary folder and fail on any error or warning in the
// log.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    // Static, so that argc and argv outlive the QApplication, which keeps references to them. The
    // application lives until the process ends, and the check above keeps a second one from being
    // made.
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Ink: anything clearly darker than the white paper.
bool Ink(QRgb p) {
    // A pixel counts as ink when any of its channels falls below 215.
    return std::min({qRed(p), qGreen(p), qBlue(p)}) < 215;
}

// The share of ink pixels of `a` that have ink of `b` within `radius` pixels.
double InkFoundIn(const QImage& a, const QImage& b, int radius) {
    // Each ink pixel of a is searched for ink in a (2·radius+1)² window of b; for a radius of 3
    // that is 49 pixels.
    long long ink = 0, found = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!Ink(a.pixel(x, y))) continue;
            ++ink;
            bool near = false;
            for (int dy = -radius; dy <= radius && !near; ++dy)
                for (int dx = -radius; dx <= radius && !near; ++dx) {
                    const int u = x + dx, v = y + dy;
                    near =
                        u >= 0 && v >= 0 && u < b.width() && v < b.height() && Ink(b.pixel(u, v));
                }
            if (near) ++found;
        }
    // An image without ink yields 0, so a blank picture fails the 0.9 threshold instead of
    // passing.
    return ink == 0 ? 0.0 : double(found) / double(ink);
}

QImage RenderSvg(const QByteArray& svg, QSize size) {
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // An unreadable SVG gives a null image, which the callers assert against.
    if (!renderer.isValid()) return QImage();
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

class PictureFiles : public ::testing::Test {
protected:
    // Runs once per suite, before any fixture is constructed, since the screen surfaces and QImage
    // need the application.
    static void SetUpTestSuite() { EnsureApplication(); }

    PictureFiles() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &recording;
        doc = std::make_unique<TGeoObjListe>(ctx);
        BuildEveryClass(*doc);
        // Thick black strokes, so that the readers' own antialiasing cannot hide them.
        for (int i = 5; i <= doc->LastActive(); ++i) {
            TGeoObj* o = doc->At(i);
            // Every object from index 5 through LastActive gets a pen width of at least 2.
            o->PenWidth = std::max<std::int32_t>(o->PenWidth, 2);
        }
        // Tests below rely on this area being 718 by 528 pixels.
        area = ExportAreaOf(800, 600, true, 40, 30, 760, 560);
        TScreenSurface screen(800, 600, ctx.BackgroundColor);
        doc->DrawAllOn(screen);
        // The reference holds only the export area of the screen drawing, the same region the
        // pictures cover.
        reference = screen.Image().copy(area.Left, area.Top, area.Width, area.Height);
    }

    std::vector<std::uint8_t> Picture(TPictureType type) {
        return PictureBytes(type, *doc, area, ctx.ScreenScale, nullptr, "probe.geo",
                            ctx.BackgroundColor);
    }

    // Writes the bytes, runs the outside converter and renders its SVG at the area's size.
    QImage Converted(const std::vector<std::uint8_t>& bytes, const QString& program,
                     const QStringList& argsBefore, bool outputFlag) {
        // Each call writes the same two files in the temporary folder, replacing the previous
        // call's files.
        const QString in = dir.filePath("in.bin"), out = dir.filePath("out.svg");
        QFile f(in);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        f.close();
        const QString exe = QStandardPaths::findExecutable(program);
        EXPECT_FALSE(exe.isEmpty())
            << program.toStdString() << " is missing: scripts/deps.sh installs it";
        if (exe.isEmpty()) return QImage();
        QStringList args = argsBefore;
        // The two converters take their arguments differently: one uses -i and -o flags, the other
        // takes -o and then the input file.
        if (outputFlag)
            args << "-i" << in << "-o" << out;
        else
            args << "-o" << out << in;
        QProcess p;
        p.start(exe, args);
        // Waits up to 60 seconds for the converter to finish.
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QFile svg(out);
        EXPECT_TRUE(svg.open(QIODevice::ReadOnly));
        QByteArray text = svg.readAll();
        // libwmf copies the text's Windows-1252 bytes into an XML file read as UTF-8.
        if (program == "wmf2svg") text = QString::fromLatin1(text).toUtf8();
        const QImage image = RenderSvg(text, reference.size());
        EXPECT_FALSE(image.isNull())
            << program.toStdString() << " wrote no valid SVG: " << text.left(400).toStdString();
        return image;
    }

    void ExpectLooksLikeTheScreen(const QImage& picture, const char* what) {
        ASSERT_FALSE(picture.isNull()) << what;
        // The first ratio catches screen strokes missing from the picture; the second catches
        // strokes the picture has and the screen lacks. Below 0.9 either way, the picture is saved
        // for inspection.
        const double found = InkFoundIn(reference, picture, 3);
        const double extra = InkFoundIn(picture, reference, 3);
        if (found < 0.9 || extra < 0.9) {
            const std::string saved = ::testing::TempDir() + "picture_" + what + ".png";
            picture.save(QString::fromStdString(saved));
            ADD_FAILURE() << what << ": " << found << " of the screen's ink found, " << extra
                          << " of the picture's ink on the screen; see " << saved;
        }
    }

    TContext ctx;
    TRecordingSurface recording;
    std::unique_ptr<TGeoObjListe> doc;
    TExportArea area;
    QImage reference;
    QTemporaryDir dir;
};

} // namespace

TEST_F(PictureFiles, BitmapsArePixelForPixelTheScreen) {
    // From the window's image (the selection's inside), and painted without a window (the
    // whole area, as --export does).
    TScreenSurface screen(800, 600, ctx.BackgroundColor, TScreenSurface::TLook::Smooth);
    screen.BeginRepaint();
    doc->DrawAllOn(screen);
    screen.EndRepaint();
    // The area without a window is 799 by 599, which the size assertion below checks.
    const QImage whole = screen.Image().copy(0, 0, 799, 599);
    const QImage inside = screen.Image().copy(area.Left, area.Top, area.Width, area.Height);
    for (const TPictureType type : {TPictureType::Bitmap, TPictureType::Png}) {
        for (const bool window : {true, false}) {
            SCOPED_TRACE(window ? "window" : "no window");
            // With a window, the selection's pixels are copied from the screen image. Without one,
            // the whole area is painted afresh, so both paths must match the screen exactly.
            const TExportArea a = window ? area : ExportAreaOf(800, 600, false, 0, 0, 0, 0);
            const std::vector<std::uint8_t> bytes =
                PictureBytes(type, *doc, a, ctx.ScreenScale, window ? &screen.Image() : nullptr,
                             "probe.geo", ctx.BackgroundColor);
            const QImage read = QImage::fromData(bytes.data(), int(bytes.size()),
                                                 type == TPictureType::Bitmap ? "BMP" : "PNG");
            ASSERT_FALSE(read.isNull());
            const QImage& expected = window ? inside : whole;
            ASSERT_EQ(read.size(), window ? QSize(718, 528) : QSize(799, 599));
            // A tolerance of 0: every pixel must be identical.
            EXPECT_EQ(CountDifferingPixels(read.convertToFormat(QImage::Format_RGB32),
                                           expected.convertToFormat(QImage::Format_RGB32), 0),
                      0);
        }
    }
}

TEST_F(PictureFiles, SvgRendersLikeTheScreenAndMeasuresInCentimetres) {
    const std::vector<std::uint8_t> bytes = Picture(TPictureType::Svg);
    const QByteArray svg(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    ExpectLooksLikeTheScreen(RenderSvg(svg, reference.size()), "svg");
    const QRegularExpression width("width=\"([0-9.]+)mm\"");
    const auto m = width.match(QString::fromUtf8(svg));
    ASSERT_TRUE(m.hasMatch());
    // ScreenScale is pixels per centimetre, so the width in mm is 718 ÷ ScreenScale × 10.
    EXPECT_NEAR(m.captured(1).toDouble(), 718 * 10.0 / ctx.ScreenScale, 0.05);
}

TEST_F(PictureFiles, EmfReadByEmf2svgLooksLikeTheScreen) {
    const std::vector<std::uint8_t> bytes = Picture(TPictureType::Emf);
    // The walker checks the record structure before an outside program reads the file.
    ASSERT_TRUE(WalkEmf(bytes.data(), bytes.size()).Ok);
    ExpectLooksLikeTheScreen(Converted(bytes, "emf2svg-conv", {}, true), "emf");
}

TEST_F(PictureFiles, WmfReadByLibwmfLooksLikeTheScreen) {
    const std::vector<std::uint8_t> bytes = Picture(TPictureType::Wmf);
    ASSERT_TRUE(WalkWmf(bytes.data(), bytes.size()).Ok);
    ExpectLooksLikeTheScreen(Converted(bytes, "wmf2svg", {}, false), "wmf");
}

TEST_F(PictureFiles, LinienstaerkeWidensEveryStrokeOfSvgAndTikz) {
    // Every width the pattern's group captures, in order.
    const auto widths = [](const std::string& text, const char* pattern) {
        std::vector<double> found;
        QRegularExpressionMatchIterator it =
            QRegularExpression(pattern).globalMatch(QString::fromStdString(text));
        while (it.hasNext())
            found.push_back(it.next().captured(1).toDouble());
        return found;
    };
    struct TCase {
        TPictureType Type;
        const char* Pattern;
    };
    // In the SVG the drawing's pens have flat caps; text is written with a pen of its own.
    for (const TCase& c :
         {TCase{TPictureType::Svg, "stroke-width=\"([0-9.]+)\" stroke-linecap=\"butt\""},
          TCase{TPictureType::Tikz, "line width=([0-9.]+)pt"}}) {
        SCOPED_TRACE(c.Pattern);
        // Index 0 holds the widths at factor 1 and index 1 those at factor 3, chosen by the bool
        // factor == 3.
        std::vector<double> found[2];
        for (const int factor : {1, 3}) {
            ctx.Params.Linienstärke = factor;
            const std::vector<std::uint8_t> bytes = Picture(c.Type);
            found[factor == 3] = widths(std::string(bytes.begin(), bytes.end()), c.Pattern);
        }
        // Restores the factor so the next case starts from 1.
        ctx.Params.Linienstärke = 1;
        ASSERT_EQ(found[0].size(), found[1].size());
        // More than ten strokes, so that the pairwise comparison cannot pass on an empty match.
        ASSERT_GT(found[0].size(), 10u);
        for (std::size_t i = 0; i < found[0].size(); ++i)
            EXPECT_NEAR(found[1][i], 3 * found[0][i], 0.01 * found[1][i]) << i;
    }
}

TEST_F(PictureFiles, PdfPageHasTheDrawingsSizeOnScreen) {
    const std::vector<std::uint8_t> bytes = Picture(TPictureType::Pdf);
    const std::string pdf(bytes.begin(), bytes.end());
    // An rfind starting at position 0 matches only at the start, so this checks the file's prefix.
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    const std::size_t at = pdf.find("/MediaBox [");
    ASSERT_NE(at, std::string::npos);
    // Skips the 11 characters of "/MediaBox [" and reads the four corner numbers that follow.
    std::istringstream box(pdf.substr(at + 11, 80));
    double x0, y0, x1, y1;
    box >> x0 >> y0 >> x1 >> y1;
    // Points of 1/72 inch; Qt rounds the page to whole points.
    EXPECT_NEAR(x1 - x0, 718 / ctx.ScreenScale / 2.54 * 72, 1.0);
    EXPECT_NEAR(y1 - y0, 528 / ctx.ScreenScale / 2.54 * 72, 1.0);
}

TEST_F(PictureFiles, ExportCommandWritesEveryTypeAndRefusesWhatItCannot) {
    namespace fs = std::filesystem;
    const fs::path folder = dir.path().toStdString();
    const std::string drawing = (folder / "d.GEO").string();
    ASSERT_EQ(SaveDrawing(*doc, drawing), srSaved);
    // Every supported extension is exported from the same saved drawing, and each output must be
    // more than 100 bytes.
    for (const char* ext : {"svg", "pdf", "png", "bmp", "emf", "wmf", "tex", "tikz"}) {
        SCOPED_TRACE(ext);
        const std::string out = (folder / (std::string("bild.") + ext)).string();
        std::ostringstream err;
        EXPECT_EQ(RunExportCommand(drawing, out, err), 0) << err.str();
        EXPECT_GT(fs::file_size(out), 100u);
    }
    std::ostringstream err;
    // An unknown extension and a missing drawing both exit with 2 and leave no output file behind.
    EXPECT_EQ(RunExportCommand(drawing, (folder / "bild.txt").string(), err), 2);
    EXPECT_FALSE(fs::exists(folder / "bild.txt"));
    EXPECT_EQ(RunExportCommand((folder / "fehlt.GEO").string(), (folder / "x.png").string(), err),
              2);
    EXPECT_FALSE(fs::exists(folder / "x.png"));
    // A folder that does not exist: the message, and no file.
    std::ostringstream failErr;
    // Writing into a folder that does not exist also exits with 2, and the folder is not created.
    EXPECT_EQ(RunExportCommand(drawing, (folder / "fehlt" / "b.svg").string(), failErr), 2);
    EXPECT_NE(failErr.str().find("Die Datei konnte nicht korrekt geschrieben werden."),
              std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "fehlt"));
}

TEST_F(PictureFiles, ExportCommandKeepsTheTextOfABoxInsideItsFrame) {
    namespace fs = std::filesystem;
    const fs::path folder = dir.path().toStdString();
    TGeoObjListe drawing(ctx);
    // Lines of unequal width, so that the widest one determines how wide the frame is.
    const std::vector<std::string> lines = {"WWWWWWWWWWWWWWWW", "Mitte", "MMMMMMMMMMMMMMMMMMMM",
                                            "unten"};
    drawing.Append(new TGComment(drawing, TPoint{100, 100}, &lines));
    const std::string file = (folder / "text.GEO").string();
    ASSERT_EQ(SaveDrawing(drawing, file), srSaved);
    const std::string out = (folder / "text.png").string();
    std::ostringstream err;
    ASSERT_EQ(RunExportCommand(file, out, err), 0) << err.str();
    const QImage image(QString::fromStdString(out));
    ASSERT_FALSE(image.isNull());
    // The frame's top edge runs 2 pixels above the text, its left edge 3 pixels left of it.
    int right = -1, bottom = -1;
    for (int x = 0; x < image.width(); ++x)
        if (Ink(image.pixel(x, 98))) right = x;
    for (int y = 0; y < image.height(); ++y)
        if (Ink(image.pixel(97, y))) bottom = y;
    // The frame must reach well past its corner, which shows the box was laid out with its text.
    ASSERT_GT(right, 150);
    ASSERT_GT(bottom, 130);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((x > right || y > bottom) && Ink(image.pixel(x, y))) ++outside;
    EXPECT_EQ(outside, 0) << "frame to (" << right << ", " << bottom << ")";
}

namespace {

// Runs a program in the folder; its exit code, or -1 when it is missing or did not end.
int RunIn(const QString& folder, const QString& program, const QStringList& args,
          std::string& output) {
    const QString exe = QStandardPaths::findExecutable(program);
    // Returns -1 when the program is missing, with a message in output.
    if (exe.isEmpty()) {
        output = program.toStdString() + " is missing: scripts/deps.sh installs it";
        return -1;
    }
    QProcess p;
    p.setWorkingDirectory(folder);
    // Standard error is merged into output, so the caller's failure messages include it.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    // Waits up to three minutes for the program to end.
    if (!p.waitForFinished(180000)) {
        output = program.toStdString() + " did not end";
        return -1;
    }
    output = p.readAll().toStdString();
    // A crash counts as -1, not as its exit code.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Compiles NAME.tex in the folder; false (with the log's complaint) on an error or a warning.
bool Compiles(const QString& folder, const QString& name, std::string& why) {
    std::string output;
    // With these options, pdflatex stops at the first error instead of waiting for input.
    const int code = RunIn(folder, "pdflatex",
                           {"-interaction=nonstopmode", "-halt-on-error", name + ".tex"}, output);
    QFile log(folder + "/" + name + ".log");
    // The log is read as Latin-1. A missing log gives empty text, which contains no complaint.
    const QString text = log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : "";
    // Matches error lines starting with "!", any warning, overfull and underfull boxes, and
    // missing characters.
    const QRegularExpression complaint(
        "^(!.*|.*Warning.*|Overfull.*|Underfull.*|Missing character.*)$",
        QRegularExpression::MultilineOption);
    // beamer's note that its outline file changed is about the first run, not the picture.
    const auto m = complaint.match(QString(text).remove(QRegularExpression(
        "^Package rerunfilecheck Warning.*$", QRegularExpression::MultilineOption)));
    // The font bitmaps pdflatex would have to make show fonts the page cannot have.
    const bool bitmaps = text.contains("pk>") || QString::fromStdString(output).contains("mktexpk");
    if (code == 0 && !m.hasMatch() && !bitmaps) return true;
    // On a failed run, only the last 3000 characters of the output are kept.
    why = code != 0 ? output.substr(output.size() > 3000 ? output.size() - 3000 : 0)
                    : (m.hasMatch() ? m.captured(0).toStdString() : "bitmap fonts");
    return false;
}

void WriteText(const QString& path, const std::string& text) {
    QFile f(path);
    // ASSERT here only returns from WriteText; the caller carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
}

} // namespace

TEST_F(PictureFiles, TikzCompiledByPdflatexLooksLikeTheScreenAndBuildsSlides) {
    // A text box of every character LaTeX treats specially, and umlauts.
    const std::vector<std::string> lines = {"# $ % & ~ _ ^ \\ { } [x] <|> \"--\"",
                                            "Grüße: äöü ÄÖÜ ß, 90 ° ± 1"};
    // The special-character box is added to the fixture's drawing, and the reference is redrawn so
    // it includes the box.
    doc->Append(new TGComment(*doc, TPoint{60, 500}, &lines));
    TScreenSurface screen(800, 600, ctx.BackgroundColor);
    doc->DrawAllOn(screen);
    reference = screen.Image().copy(area.Left, area.Top, area.Width, area.Height);

    const QString folder = dir.path();
    const std::vector<std::uint8_t> tex = Picture(TPictureType::Tex);
    WriteText(folder + "/bild.tex", std::string(tex.begin(), tex.end()));
    std::string why;
    ASSERT_TRUE(Compiles(folder, "bild", why)) << why;
    // At the screen's resolution a pixel of the page is a pixel of the screen; the picture
    // stands 1 cm from the top and the left edge.
    const double dpi = ctx.ScreenScale * 2.54;
    std::string output;
    ASSERT_EQ(
        RunIn(folder, "pdftoppm",
              {"-r", QString::number(dpi, 'f', 4), "-png", "-singlefile", "bild.pdf", "seite"},
              output),
        0)
        << output;
    const QImage page(folder + "/seite.png");
    ASSERT_FALSE(page.isNull());
    // One centimetre in screen pixels, rounded.
    const int margin = int(std::lround(ctx.ScreenScale));
    EXPECT_NEAR(page.width(), area.Width + 2 * margin, 2);
    // The expected page is the area plus 1 cm on each side across. Vertically it is the area plus
    // 2.5 cm in total.
    EXPECT_NEAR(page.height(), area.Height + 2.5 * margin, 2);
    ExpectLooksLikeTheScreen(
        page.copy(margin, margin, area.Width, area.Height).convertToFormat(QImage::Format_RGB32),
        "tikz");

    // The steps of a small construction as beamer slides (in sans serif type): one page for
    // each step.
    TGeoObjListe steps(ctx);
    steps.EnsureCoordSystem(0, false, 400, 300);
    auto* a = AddTo(steps, new TGPoint(steps, true, 200, 400));
    auto* b = AddTo(steps, new TGPoint(steps, true, 600, 400));
    auto* c = AddTo(steps, new TGPoint(steps, true, 350, 150));
    AddTo(steps, new TGShortLine(steps, a->Num, b->Num, true));
    AddTo(steps, new TGShortLine(steps, b->Num, c->Num, true));
    AddTo(steps, new TGAngle(steps, b->Num, a->Num, c->Num, true));
    AddTo(steps, new TGCircle(steps, c->Num, a->Num, true));
    AddTo(steps, new TGPointName(steps, a->Num));
    AddTo(steps, new TGComment(steps, TPoint{40, 40}, &lines));
    TTikzOptions options;
    options.Slides = true;
    // With Slides set, TikzPicture writes the construction as a beamer document.
    const std::string slides = TikzPicture(steps, area, ctx.ScreenScale, options);
    WriteText(folder + "/folien.tex", slides);
    ASSERT_TRUE(Compiles(folder, "folien", why)) << why;
    ASSERT_EQ(RunIn(folder, "pdfinfo", {"folien.pdf"}, output), 0) << output;
    const QRegularExpression pages("Pages:\\s+(\\d+)");
    const auto m = pages.match(QString::fromStdString(output));
    ASSERT_TRUE(m.hasMatch()) << output;
    EXPECT_EQ(m.captured(1).toInt(), steps.LastActive() - 4);

    // The picture alone, read into a document of the teacher's with \input.
    const std::vector<std::uint8_t> tikz = Picture(TPictureType::Tikz);
    WriteText(folder + "/bild.tikz", std::string(tikz.begin(), tikz.end()));
    // A plain article that inputs the bare TikZ file, to show it compiles without a preamble of
    // its own beyond tikz.
    WriteText(folder + "/blatt.tex",
              "\\documentclass{article}\n\\usepackage[a4paper,landscape,margin=1cm]{geometry}\n"
              "\\usepackage{tikz}\n\\begin{document}\nAufgabe 1\\par\n\\input{bild.tikz}\n"
              "\\end{document}\n");
    EXPECT_TRUE(Compiles(folder, "blatt", why)) << why;
}

TEST_F(PictureFiles, MeasureBoxOnItsSegmentCompilesWithoutAWarning) {
    // The box of a distance where it starts, on the segment's midpoint: the segment runs
    // through it, and the screen draws no leader. Saved and exported by the command line
    // (no screen has laid out the box) and from the window's drawing (it has).
    namespace fs = std::filesystem;
    TGeoObjListe measured(ctx);
    measured.EnsureCoordSystem(0, false, 400, 300);
    auto* a = AddTo(measured, new TGPoint(measured, true, 200, 300));
    auto* b = AddTo(measured, new TGPoint(measured, true, 600, 300));
    // The first distance has no segment drawn under it; the second has the segment c–d running
    // through its box.
    AddTo(measured, new TGDistLine(measured, a->Num, b->Num, true));
    auto* c = AddTo(measured, new TGPoint(measured, true, 200, 450));
    auto* d = AddTo(measured, new TGPoint(measured, true, 600, 450));
    AddTo(measured, new TGShortLine(measured, c->Num, d->Num, true));
    AddTo(measured, new TGDistLine(measured, c->Num, d->Num, true));
    const QString folder = dir.path();
    const std::string file = (fs::path(folder.toStdString()) / "strecke.GEO").string();
    ASSERT_EQ(SaveDrawing(measured, file), srSaved);
    std::ostringstream err;
    // The command-line export reads the saved file, so no screen has laid out the boxes.
    ASSERT_EQ(RunExportCommand(file, (folder + "/befehl.tex").toStdString(), err), 0) << err.str();
    std::string why;
    EXPECT_TRUE(Compiles(folder, "befehl", why)) << why;

    TScreenSurface screen(800, 600, ctx.BackgroundColor);
    measured.DrawAllOn(screen);
    // After DrawAllOn the boxes have been laid out by a screen, and this second export is compiled
    // too.
    const std::string tex = TikzPicture(measured, ExportAreaOf(800, 600, false, 0, 0, 0, 0),
                                        ctx.ScreenScale, TTikzOptions{});
    WriteText(folder + "/fenster.tex", tex);
    EXPECT_TRUE(Compiles(folder, "fenster", why)) << why;
}

TEST_F(PictureFiles, LocusDotsCompiledByPdflatexHaveTheScreensSize) {
    // The ink of a dot, added up over its smoothed edge, is its area: a dot of seven pixels one
    // pixel wider has a third more of it.
    auto inkOf = [](const QImage& image) {
        double ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += (255 - qGray(image.pixel(x, y))) / 255.0;
        return ink;
    };
    const QString folder = dir.path();
    for (const int size : {2, 4, 7}) {
        SCOPED_TRACE(size);
        ctx.Params.Punktgröße = size;
        TGeoObjListe traced(ctx);
        traced.EnsureCoordSystem(0, false, 400, 300);
        // The point is invisible, so only the locus dots add ink.
        auto* p = AddTo(traced, new TGPoint(traced, false, 100, 100));
        auto* locus = new TGLocLine(traced, p->Num);
        // Twelve dots in two rows of six: x from 100 to 350 in steps of 50, at y = 100 and y =
        // 160.
        locus->Points.clear();
        for (int k = 0; k < 12; ++k)
            locus->Points.push_back({100.0 + 50 * (k % 6), 100.0 + 60 * (k / 6)});
        AddTo(traced, locus);
        const TExportArea whole = ExportAreaOf(800, 600, false, 0, 0, 0, 0);
        TScreenSurface screen(800, 600, ctx.BackgroundColor);
        traced.DrawAllOn(screen);
        const double onScreen = inkOf(screen.Image().copy(0, 0, whole.Width, whole.Height));
        ASSERT_GT(onScreen, 0);

        TTikzOptions options;
        WriteText(folder + "/ort.tex", TikzPicture(traced, whole, ctx.ScreenScale, options));
        std::string why;
        ASSERT_TRUE(Compiles(folder, "ort", why)) << why;
        std::string output;
        ASSERT_EQ(RunIn(folder, "pdftoppm",
                        {"-r", QString::number(ctx.ScreenScale * 2.54, 'f', 4), "-png",
                         "-singlefile", "ort.pdf", "ort"},
                        output),
                  0)
            << output;
        const QImage page(folder + "/ort.png");
        ASSERT_FALSE(page.isNull());
        // pdftoppm's smoothing widens a dot of three pixels a little.
        EXPECT_NEAR(inkOf(page) / onScreen, 1.0, size < 3 ? 0.25 : 0.1);
    }
}

TEST_F(PictureFiles, ExportArgumentsTakeTheBeamerAndThePageOptionsWhereTheTypeHasThem) {
    namespace fs = std::filesystem;
    const fs::path folder = dir.path().toStdString();
    const std::string drawing = (folder / "d.GEO").string();
    ASSERT_EQ(SaveDrawing(*doc, drawing), srSaved);
    auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    struct TCase {
        std::vector<std::string> Args; // after --export; "@" stands for the folder
        int Exit;
        const char* Output;  // the file written, or none
        const char* Has;     // what it holds
        const char* Lacks;   // and what not
        const char* Message; // on standard error
    };
    const TCase cases[] = {
        {{"@/d.GEO", "@/folien.tex", "--beamer"},
         0,
         "folien.tex",
         "\\documentclass{beamer}",
         nullptr,
         nullptr},
        {{"--beamer", "@/d.GEO", "@/folien.tikz"},
         0,
         "folien.tikz",
         "\\onslide<2->",
         "\\documentclass",
         nullptr},
        {{"@/d.GEO", "@/bild.tex"},
         0,
         "bild.tex",
         "\\documentclass{article}",
         "\\onslide",
         nullptr},
        {{"@/d.GEO", "@/seite.pdf", "--fit-page"}, 0, "seite.pdf", "%PDF", nullptr, nullptr},
        {{"@/d.GEO", "@/b.svg", "--beamer"}, 2, nullptr, nullptr, nullptr, "gilt nur für .tex"},
        {{"@/d.GEO", "@/b.png", "--fit-page"}, 2, nullptr, nullptr, nullptr, "gilt nur für .pdf"},
        {{"@/d.GEO", "@/b.tex", "--folien"}, 2, nullptr, nullptr, nullptr, "Aufruf: vorlik"},
        {{"@/d.GEO"}, 2, nullptr, nullptr, nullptr, "Aufruf: vorlik --export"},
        {{"@/d.GEO", "@/a.tex", "@/b.tex"}, 2, nullptr, nullptr, nullptr, "Aufruf: vorlik"},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> args;
        std::string shown;
        for (std::string a : c.Args) {
            // "@" at the start is replaced by the temporary folder's path.
            if (a[0] == '@') a = folder.string() + a.substr(1);
            shown += " " + a;
            args.push_back(a);
        }
        SCOPED_TRACE(shown);
        // The number of folder entries before the run lets failing cases show that they wrote no
        // file.
        const std::size_t before = std::distance(fs::directory_iterator(folder), {});
        std::ostringstream err;
        EXPECT_EQ(RunExportArguments(args, err), c.Exit) << err.str();
        if (c.Message) {
            EXPECT_NE(err.str().find(c.Message), std::string::npos) << err.str();
        }
        if (!c.Output) {
            EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(folder), {})), before);
            continue;
        }
        const std::string text = read(folder / c.Output);
        if (c.Has) {
            EXPECT_NE(text.find(c.Has), std::string::npos);
        }
        if (c.Lacks) {
            EXPECT_EQ(text.find(c.Lacks), std::string::npos);
        }
    }
    // The fitted PDF is an A4 page turned for the wide drawing area.
    const std::string pdf = read(folder / "seite.pdf");
    const std::size_t at = pdf.find("/MediaBox [");
    ASSERT_NE(at, std::string::npos);
    std::istringstream box(pdf.substr(at + 11, 80));
    double x0, y0, x1, y1;
    box >> x0 >> y0 >> x1 >> y1;
    // 842 by 595 points is an A4 page in landscape.
    EXPECT_NEAR(x1 - x0, 842, 1);
    EXPECT_NEAR(y1 - y0, 595, 1);
}

TEST_F(PictureFiles, AFittedPdfFillsItsPageWithinTheMargin) {
    // A frame just inside the area: its ink shows where the area landed.
    TGeoObjListe framed(ctx);
    framed.EnsureCoordSystem(0, false, 400, 300);
    const TExportArea whole = ExportAreaOf(800, 600, false, 0, 0, 0, 0);
    const TExportArea tall{300, 20, 200, 500};
    for (const TExportArea& a : {whole, tall}) {
        // A frame one pixel inside each area: l and t at +1, r and b at −2 from the far edge.
        const double l = a.Left + 1, t = a.Top + 1, r = a.Left + a.Width - 2,
                     b = a.Top + a.Height - 2;
        TGPoint* c[4] = {AddTo(framed, new TGPoint(framed, false, l, t)),
                         AddTo(framed, new TGPoint(framed, false, r, t)),
                         AddTo(framed, new TGPoint(framed, false, r, b)),
                         AddTo(framed, new TGPoint(framed, false, l, b))};
        for (int i = 0; i < 4; ++i)
            AddTo(framed, new TGShortLine(framed, c[i]->Num, c[(i + 1) % 4]->Num, true));
    }
    // Points per centimetre, for the 1 cm page margin.
    const double cm = 72 / 2.54;
    struct TCase {
        TExportArea Area;
        bool Landscape;
    };
    for (const TCase& c : {TCase{whole, true}, TCase{tall, false}}) {
        SCOPED_TRACE(c.Landscape ? "wide" : "tall");
        TPictureOptions options;
        options.FitPage = true;
        const std::vector<std::uint8_t> bytes =
            PictureBytes(TPictureType::Pdf, framed, c.Area, ctx.ScreenScale, nullptr, "d.geo",
                         0xFFFFFF, options);
        WriteText(dir.filePath("seite.pdf"), std::string(bytes.begin(), bytes.end()));
        std::string output;
        // At 72 dpi one pixel of the page is one PDF point.
        ASSERT_EQ(RunIn(dir.path(), "pdftoppm",
                        {"-r", "72", "-png", "-singlefile", "seite.pdf", "seite"}, output),
                  0)
            << output;
        const QImage page(dir.filePath("seite.png"));
        ASSERT_FALSE(page.isNull());
        EXPECT_NEAR(page.width(), c.Landscape ? 842 : 595, 1);
        EXPECT_NEAR(page.height(), c.Landscape ? 595 : 842, 1);
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (Ink(page.pixel(x, y))) ink |= QRect(x, y, 1, 1);
        // The frame of the area: it meets the margin of 1 cm on two opposite sides and stands
        // in the middle between the other two.
        const double w = page.width() - 2 * cm, h = page.height() - 2 * cm;
        // Worked, for the 799 by 599 area on the landscape page: w ≈ 842 − 56.7 = 785.3 and h ≈
        // 595 − 56.7 = 538.3. So k = min(0.983, 0.899) = 0.899, and the height fills the page.
        const double k = std::min(w / c.Area.Width, h / c.Area.Height);
        // The frame stands a pixel inside the area, and its last pixel in the area's last two.
        EXPECT_NEAR(ink.width(), (c.Area.Width - 3) * k, 3);
        EXPECT_NEAR(ink.height(), (c.Area.Height - 3) * k, 3);
        EXPECT_NEAR(ink.center().x(), page.width() / 2.0, 2);
        EXPECT_NEAR(ink.center().y(), page.height() / 2.0, 2);
    }
}
