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

#include "io/metafile_walker.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/print_export_commands.h"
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
