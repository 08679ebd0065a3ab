// Printing to scale, the printer dialog, copying every picture form and failed exports.
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QCheckBox>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>

#include "io/metafile_walker.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/print_export_commands.h"
#include "ui/dialogs/export_options_dlg.h"
#include "ui/dialogs/printer_cfg_dlg.h"
#include "ui_fixture.h"

namespace {

class PrintExportTest : public WindowTest {
protected:
    TPrintExportCommands* Commands() { return Window->findChild<TPrintExportCommands*>(); }

    // A page of paper as an image: `dpi` dots per inch, width and height in millimetres.
    static QImage Page(double dpi, double widthMm, double heightMm) {
        QImage page(int(std::lround(widthMm / 25.4 * dpi)), int(std::lround(heightMm / 25.4 * dpi)),
                    QImage::Format_RGB32);
        page.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        page.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        page.fill(Qt::white);
        return page;
    }

    // The ink's bounding box on the page.
    static QRect InkBox(const QImage& page) {
        QRect box;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 220) box |= QRect(x, y, 1, 1);
        return box;
    }

    // A horizontal segment of `cm` centimetres on the screen from (x, y); with
    // `bareSegment` its end points are hidden, so that only the segment leaves ink.
    void SegmentOf(double cm, double x, double y, bool bareSegment = false) {
        const double s = Window->Ctx().ScreenScale;
        TGPoint* a = AddPoint(x, y);
        TGPoint* b = AddPoint(x + cm * s, y);
        AddSegment(a, b);
        if (bareSegment) {
            a->Flags &= ~gfVisible;
            b->Flags &= ~gfVisible;
        }
    }

    // The printer dialog, run with the action; returns the result.
    void RunPrinterDialog(std::function<void(TPrinterCfgDlg&)> action) {
        Platform.DialogActions.push_back(
            [action](QDialog& d) { action(static_cast<TPrinterCfgDlg&>(d)); });
        Window->RunCommand(cmPrinterSetup);
    }

    // A frame of four segments just inside the drawing area's edges, and nothing else.
    void FrameOfTheDrawingArea() {
        for (int i = 0; i < 5; ++i)
            Doc().At(i)->Flags &= ~gfVisible;
        const double w = Window->PaintBox1()->width() - 1, h = Window->PaintBox1()->height() - 1;
        TGPoint* c[4] = {AddPoint(2, 2), AddPoint(w - 2, 2), AddPoint(w - 2, h - 2),
                         AddPoint(2, h - 2)};
        for (int i = 0; i < 4; ++i) {
            AddSegment(c[i], c[(i + 1) % 4]);
            c[i]->Flags &= ~gfVisible;
        }
    }

    // The first page of a PDF file as pdftoppm renders it at 72 dots per inch: a pixel is a
    // point.
    static QImage Rendered(const std::string& pdf) {
        const QString exe = QStandardPaths::findExecutable("pdftoppm");
        EXPECT_FALSE(exe.isEmpty()) << "pdftoppm is missing: scripts/deps.sh installs it";
        const QString out = QString::fromStdString(pdf + ".seite");
        QProcess p;
        p.start(exe, {"-r", "72", "-png", "-singlefile", QString::fromStdString(pdf), out});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QImage(out + ".png");
    }

    // Typing comes as a new event: what happened before has passed.
    static void Type(QLineEdit* field, const char* text) {
        QCoreApplication::processEvents();
        field->setText(QString::fromUtf8(text));
        field->setModified(true);
    }
};

} // namespace

TEST_F(PrintExportTest, PrintsToScaleOnTheUpperHalfOfAPortraitPageWithinTheMargin) {
    // Hide the coordinate system: only the segment leaves ink.
    for (int i = 0; i < 5; ++i)
        Doc().At(i)->Flags &= ~gfVisible;
    SegmentOf(5, 20, 20, true);
    const TRect before = Window->Ctx().World.ClipRect;
    struct TCase {
        double Scale, Margin;
    };
    for (const TCase c : {TCase{1.0, 0.0}, TCase{2.0, 10.0}, TCase{0.5, 25.0}}) {
        SCOPED_TRACE(c.Scale);
        Window->Ctx().Params.DruckerSkalierung = c.Scale;
        Window->Ctx().Params.DruckerRandbreite = c.Margin;
        QImage page = Page(100, 210, 297);
        ASSERT_TRUE(Commands()->PrintOn(page));
        const QRect ink = InkBox(page);
        ASSERT_FALSE(ink.isEmpty());
        // 5 cm at 100 dpi, times the scale.
        EXPECT_NEAR(ink.width(), 5 * c.Scale / 2.54 * 100, 3);
        // The drawing's corner (0, 0) sits at the margin's corner, half the margin down;
        // the segment starts 20 screen pixels right of it and below it.
        const int mx = int(std::lround(page.width() * c.Margin * 0.01));
        const int my = int(std::lround(page.height() * c.Margin * 0.01));
        const double k = c.Scale * 100 / 2.54 / Window->Ctx().ScreenScale;
        EXPECT_NEAR(ink.left(), mx + 20 * k, 3);
        EXPECT_NEAR(ink.center().y(), my / 2 + 20 * k, 3);
        EXPECT_LT(ink.bottom(), page.height() / 2);
        EXPECT_EQ(Window->Ctx().World.ClipRect, before);
    }
}

TEST_F(PrintExportTest, PrintingThroughThePrinterWritesItsPdfPage) {
    const std::string dir = ::testing::TempDir() + "vorlik_druck";
    std::filesystem::create_directories(dir);
    Platform.PrinterOutput = dir + "/druck.pdf";
    std::filesystem::remove(Platform.PrinterOutput);
    SegmentOf(5, 100, 100);
    const TRect before = Window->Ctx().World.ClipRect;
    Window->RunCommand(cmPrint);
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_EQ(Window->Ctx().World.ClipRect, before);
    std::ifstream in(Platform.PrinterOutput, std::ios::binary);
    std::stringstream pdf;
    pdf << in.rdbuf();
    const std::string text = pdf.str();
    ASSERT_EQ(text.rfind("%PDF", 0), 0u);
    // The page is the printer's page.
    const QRectF points = Platform.Printer().pageLayout().fullRectPoints();
    const std::size_t at = text.find("/MediaBox [");
    ASSERT_NE(at, std::string::npos);
    std::istringstream box(text.substr(at + 11, 80));
    double x0, y0, x1, y1;
    box >> x0 >> y0 >> x1 >> y1;
    EXPECT_NEAR(x1 - x0, points.width(), 1);
    EXPECT_NEAR(y1 - y0, points.height(), 1);
}

TEST_F(PrintExportTest, PrinterDialogChecksItsFieldsAndActsOnTheValueTypedLast) {
    TParams& p = Window->Ctx().Params;
    p.DruckerSkalierung = 1.0;
    p.DruckerRandbreite = 0.0;
    // Out of range: the message, the field back at the last value, the dialog stays.
    RunPrinterDialog([](TPrinterCfgDlg& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Drucker-Einstellungen");
        EXPECT_EQ(d.SkalFaktor()->text().toStdString(), "1,000");
        EXPECT_EQ(d.RandBreite()->text().toStdString(), "0");
        Type(d.SkalFaktor(), "12");
        d.Button2()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.SkalFaktor()->text().toStdString(), "1,000");
        Type(d.RandBreite(), "abc");
        d.Button2()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.RandBreite()->text().toStdString(), "0");
        Type(d.RandBreite(), "50,5");
        d.Button2()->click();
        EXPECT_TRUE(d.isVisible());
        // A refused value confirmed with Enter: the message, and the dialog stays open.
        d.SkalFaktor()->setFocus();
        Type(d.SkalFaktor(), "0,05");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d.SkalFaktor(), &enter);
        EXPECT_TRUE(d.isVisible());
        d.Button4()->click();
    });
    EXPECT_EQ(Platform.MessageTexts(),
              (std::vector<std::string>{"12,000 liegt nicht im Bereich 0,1 ... 10",
                                        "'abc' ist kein gültiger Fließkommawert",
                                        "    50 liegt nicht im Bereich 0 ... 50",
                                        " 0,050 liegt nicht im Bereich 0,1 ... 10"}));
    EXPECT_EQ(p.DruckerSkalierung, 1.0);

    // The edges of the ranges are accepted; a value confirmed with Enter is the one used.
    struct TEdge {
        const char *Scale, *Margin;
        double ScaleValue, MarginValue;
    };
    for (const TEdge e : {TEdge{"0.1", "50", 0.1, 50}, TEdge{"10", "0,0", 10, 0}}) {
        RunPrinterDialog([&](TPrinterCfgDlg& d) {
            Type(d.RandBreite(), e.Margin);
            d.SkalFaktor()->setFocus();
            Type(d.SkalFaktor(), e.Scale);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d.SkalFaktor(), &enter);
        });
        EXPECT_EQ(p.DruckerSkalierung, e.ScaleValue);
        EXPECT_EQ(p.DruckerRandbreite, e.MarginValue);
    }
    // "Abbrechen" changes nothing.
    RunPrinterDialog([](TPrinterCfgDlg& d) {
        Type(d.SkalFaktor(), "3");
        d.Button4()->click();
    });
    EXPECT_EQ(p.DruckerSkalierung, 10.0);

    // "Drucker ändern / einrichten ..." runs the printer setup; "Drucken" stores and prints.
    Platform.PrinterOutput = ::testing::TempDir() + "vorlik_dialog_druck.pdf";
    std::filesystem::remove(Platform.PrinterOutput);
    Platform.PrinterSetupAnswers.push_back(true);
    RunPrinterDialog([](TPrinterCfgDlg& d) {
        d.Button1()->click();
        Type(d.SkalFaktor(), "2");
        d.Button3()->click();
    });
    EXPECT_EQ(Platform.PrinterSetupsShown, 1);
    EXPECT_EQ(p.DruckerSkalierung, 2.0);
    EXPECT_TRUE(std::filesystem::exists(Platform.PrinterOutput));
}

TEST_F(PrintExportTest, CopyPutsEveryFormOfTheSelectionOnTheClipboard) {
    SegmentOf(3, 120, 150);
    Window->SelRectState = 3;
    // Drawn from right to left: the corners are put in order.
    const std::int32_t corners[4] = {300, 200, 100, 100};
    std::copy(corners, corners + 4, Window->SelRect);
    Window->RunCommand(cmCopy);
    ASSERT_NE(Platform.ClipboardData, nullptr);
    const QMimeData& data = *Platform.ClipboardData;
    const QImage bitmap = qvariant_cast<QImage>(data.imageData());
    EXPECT_EQ(bitmap.size(), QSize(198, 98));
    EXPECT_TRUE(data.data("image/svg+xml").startsWith("<?xml"));
    for (const char* type : {"image/x-emf", "image/emf",
                             "application/x-openoffice-emf;windows_formatname=\"Image EMF\""}) {
        const QByteArray emf = data.data(type);
        const TMetafileSummary s =
            WalkEmf(reinterpret_cast<const std::uint8_t*>(emf.data()), std::size_t(emf.size()));
        EXPECT_TRUE(s.Ok) << type << s.Error;
        EXPECT_EQ(s.Width, 198);
        EXPECT_EQ(s.Frame01mmX, int(std::lround(198 * 1000 / Window->Ctx().ScreenScale)));
    }
    for (const char* type : {"image/x-wmf", "image/wmf",
                             "application/x-openoffice-wmf;windows_formatname=\"Image WMF\""}) {
        const QByteArray wmf = data.data(type);
        const TMetafileSummary s =
            WalkWmf(reinterpret_cast<const std::uint8_t*>(wmf.data()), std::size_t(wmf.size()));
        EXPECT_TRUE(s.Ok) << type << s.Error;
    }
}

TEST_F(PrintExportTest, AFailedExportSaysSoAndLeavesNoFile) {
    const std::string dir = ::testing::TempDir() + "vorlik_export_fail";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    AddPoint(100, 100);
    for (const char* name : {"/fehlt/bild.svg", "/fehlt/bild.emf", "/fehlt/bild.png"}) {
        Platform.Messages.clear();
        Platform.FileAnswers.push_back({true, dir + name, 0});
        Window->RunCommand(cmSaveAs);
        ASSERT_EQ(Platform.MessageTexts(), std::vector<std::string>{CommandTexts::WriteFailed});
        EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Error);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    // And a good one is written whole, under the name chosen.
    Platform.Messages.clear();
    Platform.FileAnswers.push_back({true, dir + "/bild.svg", 0});
    Window->RunCommand(cmSaveAs);
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_GT(std::filesystem::file_size(dir + "/bild.svg"), 200u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(PrintExportTest, FitToPageIsChosenInThePrinterDialogAndKeptInTheSettingsFile) {
    RunPrinterDialog([](TPrinterCfgDlg& d) {
        EXPECT_TRUE(d.TrueScale()->isChecked());
        EXPECT_TRUE(d.SkalFaktor()->isEnabled());
        d.FitPage()->click();
        // Fitted, the scale factor has nothing to say.
        EXPECT_FALSE(d.SkalFaktor()->isEnabled());
        d.Button2()->click();
    });
    EXPECT_TRUE(Ctx.Params.DruckerEinpassen);
    // Written at the end, read at the next start.
    Window.reset();
    Ctx.Params.DruckerEinpassen = false;
    Open();
    EXPECT_TRUE(Ctx.Params.DruckerEinpassen);
    RunPrinterDialog([](TPrinterCfgDlg& d) {
        EXPECT_TRUE(d.FitPage()->isChecked());
        EXPECT_FALSE(d.SkalFaktor()->isEnabled());
        d.TrueScale()->click();
        EXPECT_TRUE(d.SkalFaktor()->isEnabled());
        d.Button4()->click();
    });
    // "Abbrechen" keeps the choice.
    EXPECT_TRUE(Ctx.Params.DruckerEinpassen);
}

TEST_F(PrintExportTest, AFittedPrintFillsThePageInTheBetterOrientation) {
    FrameOfTheDrawingArea();
    TParams& p = Window->Ctx().Params;
    p.DruckerEinpassen = true;
    p.DruckerSkalierung = 0.5; // no say when fitted
    const TRect before = Window->Ctx().World.ClipRect;
    const QSizeF area(Window->PaintBox1()->width() - 1, Window->PaintBox1()->height() - 1);
    ASSERT_GT(area.width(), area.height());
    struct TCase {
        double WidthMm, HeightMm, Margin;
    };
    // A page that is no printer cannot turn: the picture turns on it.
    for (const TCase c : {TCase{210, 297, 0}, TCase{297, 210, 10}, TCase{210, 297, 5}}) {
        SCOPED_TRACE(testing::Message() << c.WidthMm << " x " << c.HeightMm << ", " << c.Margin);
        p.DruckerRandbreite = c.Margin;
        QImage page = Page(100, c.WidthMm, c.HeightMm);
        ASSERT_TRUE(Commands()->PrintOn(page));
        const QRect ink = InkBox(page);
        const double mx = page.width() * c.Margin * 0.01, my = page.height() * c.Margin * 0.01;
        const double w = page.width() - 2 * mx, h = page.height() - 2 * my;
        // The long side of the drawing along the long side of the page.
        const bool turned = c.HeightMm > c.WidthMm;
        const QSizeF onPage = turned ? area.transposed() : area;
        const double k = std::min(w / onPage.width(), h / onPage.height());
        // The frame runs two pixels inside the area.
        EXPECT_NEAR(ink.width(), (onPage.width() - 4) * k, 3);
        EXPECT_NEAR(ink.height(), (onPage.height() - 4) * k, 3);
        // Centred.
        EXPECT_NEAR(ink.center().x(), page.width() / 2.0, 3);
        EXPECT_NEAR(ink.center().y(), page.height() / 2.0, 3);
        EXPECT_EQ(Window->Ctx().World.ClipRect, before);
    }

    // A printer turns its page for it, and has its own page back afterwards.
    const std::string dir = ::testing::TempDir() + "vorlik_druck_seite";
    std::filesystem::create_directories(dir);
    Platform.PrinterOutput = dir + "/seite.pdf";
    std::filesystem::remove(Platform.PrinterOutput);
    p.DruckerRandbreite = 0;
    Platform.Printer().setPageSize(QPageSize(QPageSize::A4));
    Platform.Printer().setPageOrientation(QPageLayout::Portrait);
    Window->RunCommand(cmPrint);
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_EQ(Platform.Printer().pageLayout().orientation(), QPageLayout::Portrait);
    const QImage printed = Rendered(Platform.PrinterOutput);
    ASSERT_FALSE(printed.isNull());
    EXPECT_GT(printed.width(), printed.height());
    const QRectF paintable = Platform.Printer().pageLayout().paintRectPoints();
    const QRect ink = InkBox(printed);
    // Within the printer's margins the frame reaches two opposite edges.
    const double k = std::min(paintable.height() / area.width(), paintable.width() / area.height());
    EXPECT_NEAR(ink.width(), (area.width() - 4) * k, 3);
    EXPECT_NEAR(ink.height(), (area.height() - 4) * k, 3);
}

TEST_F(PrintExportTest, SaveAsAsksForTheChoicesOfPdfAndTikzAndKeepsThem) {
    const std::string dir = ::testing::TempDir() + "vorlik_export_wahl";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    FrameOfTheDrawingArea();
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };

    // A PDF filling an A4 page.
    Platform.FileAnswers.push_back({true, dir + "/seite.pdf", 5});
    Platform.DialogActions.push_back([](QDialog& d) {
        auto& o = dynamic_cast<TExportOptionsDlg&>(d);
        EXPECT_EQ(o.windowTitle().toStdString(), "PDF-Export");
        EXPECT_TRUE(o.TrueScale()->isVisible());
        EXPECT_TRUE(o.TrueScale()->isChecked());
        EXPECT_FALSE(o.Slides()->isVisible());
        o.FitPage()->click();
        o.OkayButton()->click();
    });
    Window->RunCommand(cmSaveAs);
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_TRUE(Window->Ctx().Params.PdfEinpassen);
    const QImage page = Rendered(dir + "/seite.pdf");
    ASSERT_FALSE(page.isNull());
    // A4 turned, in points; the frame fills it within 1 cm on the sides it reaches.
    EXPECT_NEAR(page.width(), 842, 1);
    EXPECT_NEAR(page.height(), 595, 1);
    const QRect ink = InkBox(page);
    const double cm = 72 / 2.54;
    EXPECT_TRUE(std::fabs(ink.left() - cm) < 2 || std::fabs(ink.top() - cm) < 2)
        << ink.left() << ", " << ink.top();
    EXPECT_NEAR(ink.center().x(), 421, 2);
    EXPECT_NEAR(ink.center().y(), 297.5, 2);

    // TikZ built up on beamer slides.
    Platform.FileAnswers.push_back({true, dir + "/folien.tex", 7});
    Platform.DialogActions.push_back([](QDialog& d) {
        auto& o = dynamic_cast<TExportOptionsDlg&>(d);
        EXPECT_EQ(o.windowTitle().toStdString(), "TikZ-Export");
        EXPECT_EQ(o.Slides()->text().toStdString(), "Konstruktionsschritte für Beamer-Folien");
        EXPECT_FALSE(o.Slides()->isChecked());
        EXPECT_FALSE(o.FitPage()->isVisible());
        o.Slides()->click();
        o.OkayButton()->click();
    });
    Window->RunCommand(cmSaveAs);
    const std::string slides = read(dir + "/folien.tex");
    EXPECT_NE(slides.find("\\documentclass{beamer}"), std::string::npos);
    EXPECT_NE(slides.find("\\onslide<4->"), std::string::npos);
    // The frame shrinks the picture: the head does not call the slide true to scale.
    EXPECT_EQ(slides.find("1 cm der Zeichnung ist 1 cm auf dem Papier"), std::string::npos);

    // Both choices come back after a restart; "Abbrechen" writes nothing.
    Window.reset();
    Ctx.Params.PdfEinpassen = Ctx.Params.TikzFolien = false;
    Open();
    FrameOfTheDrawingArea();
    Platform.FileAnswers.push_back({true, dir + "/bild.tikz", 8});
    Platform.DialogActions.push_back([](QDialog& d) {
        auto& o = dynamic_cast<TExportOptionsDlg&>(d);
        EXPECT_TRUE(o.Slides()->isChecked());
        o.CancelButton()->click();
    });
    Window->RunCommand(cmSaveAs);
    EXPECT_FALSE(std::filesystem::exists(dir + "/bild.tikz"));
    Platform.FileAnswers.push_back({true, dir + "/wieder.pdf", 5});
    Platform.DialogActions.push_back([](QDialog& d) {
        auto& o = dynamic_cast<TExportOptionsDlg&>(d);
        EXPECT_TRUE(o.FitPage()->isChecked());
        o.TrueScale()->click();
        o.OkayButton()->click();
    });
    Window->RunCommand(cmSaveAs);
    EXPECT_FALSE(Window->Ctx().Params.PdfEinpassen);
    // At the drawing's size on the screen again.
    const QImage small = Rendered(dir + "/wieder.pdf");
    EXPECT_NEAR(small.width(), (Window->PaintBox1()->width() - 1) / Window->Ctx().ScreenScale * cm,
                1);
    EXPECT_EQ(Platform.Unanswered, 0);
}
