// TPrintExportCommands: printing to scale, the printer dialog, the clipboard and the pictures of
// "Speichern unter".
#include "ui/commands/print_export_commands.h"

#include <QAbstractButton>
#include <QMimeData>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <vector>

#include "document/geoobjliste.h"
#include "platform/painter_surface.h"
#include "ui/dialogs/export_options_dlg.h"
#include "ui/dialogs/help_key.h"
#include "ui/dialogs/printer_cfg_dlg.h"
#include "ui/dialogs/printer_texts.h"
#include "ui/window/commands.h"

#include "kernel/safe_file.h"
#include "kernel/stream.h"
#include "platform/picture_files.h"
#include "platform/platform.h"
#include "platform/screen_surface.h"
#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/file_commands.h"
#include "ui/window/widgets.h"

namespace {

// rnd: to the nearest integer, halves to even.
int Rnd(double v) {
    // Under the default rounding mode, 2.5 becomes 2 and 3.5 becomes 4. The cast then only drops a
    // zero fraction.
    return static_cast<int>(std::nearbyint(v));
}

// QByteArray's pointer-and-size constructor copies the bytes, so the array does not depend on the
// vector afterwards. An empty vector gives an empty array.
QByteArray Bytes(const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}
} // namespace

// Sets up the two dialogs' help keys and the three commands. The picture export is hooked into the
// file commands only if a TFileEditCommands child already exists, so that object must be created
// before this one or "Speichern unter" gets no pictures.
TPrintExportCommands::TPrintExportCommands(TCommandHost& window)
    : QObject(&window), W(window), FDlg(new TPrinterCfgDlg(window.Platform(), &window)),
      FOptionsDlg(new TExportOptionsDlg(&window)) {
    setObjectName("PrintExportCommands");
    InstallHelpKey(*FDlg, DialogHelp::PrinterCfgDlg,
                   [this](std::int32_t context) { W.ShowHelp(context); });
    InstallHelpKey(*FOptionsDlg, DialogHelp::ExportOptionsDlg,
                   [this](std::int32_t context) { W.ShowHelp(context); });
    W.RegisterCommand(cmPrint, [this](QObject* sender) { FilePrintClick(sender); });
    W.RegisterCommand(cmPrinterSetup, [this](QObject*) { Druckeroptionen1Click(); });
    W.RegisterCommand(cmCopy, [this](QObject*) { Kopieren1Click(); });
    if (auto* files = W.findChild<TFileEditCommands*>())
        files->ExportDrawing = [this](TExportKind kind, const std::string& path) {
            return ExportDrawing(kind, path);
        };
}

// The selection rectangle counts only while SelRectState equals 3. ExportAreaOf chooses between it
// and the drawing box's current size.
TExportArea TPrintExportCommands::CurrentArea() const {
    const QWidget* area = W.PaintBox1();
    return ExportAreaOf(area->width(), area->height(), W.SelRectState == 3, W.SelRect[0],
                        W.SelRect[1], W.SelRect[2], W.SelRect[3]);
}

bool TPrintExportCommands::ExportDrawing(TPictureType type, const std::string& path) {
    TPictureOptions options;
    // Only types with choices open the dialog. The dialog starts from the stored parameters, and
    // only the value that belongs to the type is written back: FitPage for PDF, Slides for any
    // other type with choices.
    if (TExportOptionsDlg::HasChoices(type)) {
        // The choices made last come back; "Abbrechen" writes nothing.
        TParams& p = W.Ctx().Params;
        options.FitPage = p.PdfEinpassen;
        options.Slides = p.TikzFolien;
        FOptionsDlg->SetChoices(type, options);
        if (W.Platform().ExecModal(*FOptionsDlg) != QDialog::Accepted) return false;
        options = FOptionsDlg->Choices();
        if (type == TPictureType::Pdf)
            p.PdfEinpassen = options.FitPage;
        else
            p.TikzFolien = options.Slides;
    }
    const std::vector<std::uint8_t> bytes =
        PictureBytes(type, W.Doc(), CurrentArea(), W.Ctx().ScreenScale,
                     // A sharper screen than the picture's pixels: the picture is drawn anew.
                     W.Screen().Ratio() == 1.0 ? &W.Screen().Image() : nullptr, W.FileName,
                     W.Ctx().BackgroundColor, options);
    try {
        // An empty result takes the same message path as a failed write, so the user sees one
        // message for both.
        if (bytes.empty()) throw EStreamError(CommandTexts::WriteFailed);
        WriteFileSafely(path, bytes);
    } catch (const EStreamError&) {
        W.Platform().MessageBox(CommandTexts::WriteFailed, TMsgType::Error, TMsgButtons::Ok);
        return false;
    }
    return true;
}

bool TPrintExportCommands::PrintOn(QPaintDevice& page) {
    TContext& ctx = W.Ctx();
    // The world is saved before the unscaled branch replaces its rectangle with the page's clip.
    const TWorld screenWorld = ctx.World;
    const double m = ctx.Params.DruckerRandbreite;
    const bool fit = ctx.Params.DruckerEinpassen;
    TExportArea area = CurrentArea();
    // A selection too thin to have an inside: the whole drawing area.
    if (area.Width <= 0 || area.Height <= 0)
        area = ExportAreaOf(W.PaintBox1()->width(), W.PaintBox1()->height(), false, 0, 0, 0, 0);
    // A printer turns its page where the fitted picture comes out larger that way; the world and
    // the printer's own page come back on every way out.
    auto* printer = dynamic_cast<QPagedPaintDevice*>(&page);
    // The destructor runs on every return, including the early one after a failed begin. The
    // layout it restores is captured before the orientation is flipped.
    struct TRestore {
        TContext& Ctx;
        TWorld World;
        QPagedPaintDevice* Printer;
        QPageLayout Layout;
        ~TRestore() {
            Ctx.World = World;
            if (Printer) Printer->setPageLayout(Layout);
        }
    } restore{ctx, screenWorld, printer, printer ? printer->pageLayout() : QPageLayout()};
    // The turn is decided in millimetres on the paintable rectangle, with the margin as a
    // percentage of each side. With m = 10 on 190 × 277 mm, the margins are 19 mm and 27.7 mm. The
    // page itself is turned before painting begins.
    if (fit && printer) {
        const QSizeF paper = printer->pageLayout().paintRect(QPageLayout::Millimeter).size();
        if (FitToPage(area.Width, area.Height, paper.width(), paper.height(),
                      paper.width() * m * 0.01, paper.height() * m * 0.01)
                .Landscape)
            printer->setPageOrientation(printer->pageLayout().orientation() == QPageLayout::Portrait
                                            ? QPageLayout::Landscape
                                            : QPageLayout::Portrait);
    }

    QPainter painter;
    if (!painter.begin(&page)) {
        W.Platform().MessageBox(PrinterTexts::PrintFailed, TMsgType::Error, TMsgButtons::Ok);
        return false;
    }
    // The printable page in printer pixels (a, b) and millimetres (e, f).
    const int a = painter.device()->width(), b = painter.device()->height();
    const double e = painter.device()->widthMM(), f = painter.device()->heightMM();
    // The margin in printer pixels: with a = 4800 and m = 5, mx is 240.
    const int mx = Rnd(a * m * 0.01), my = Rnd(b * m * 0.01);
    TMetafileFrame frame;
    frame.PixelsPerCm = ctx.ScreenScale;
    frame.Description = MetafileDescription(W.FileName);
    if (fit) {
        // The area fills the page within the margin, its aspect kept, centred; a page that cannot
        // be turned (not a printer) takes the picture turned instead.
        const TPageFit place = FitToPage(area.Width, area.Height, a, b, mx, my);
        // Qt's positive 90° turns clockwise, so after moving right by a, a picture point (x, y)
        // lands at (a − y, x). place.Left and place.Top are then taken in the turned frame.
        if (place.Landscape) {
            painter.translate(a, 0);
            painter.rotate(90);
        }
        painter.translate(place.Left, place.Top);
        painter.scale(place.Scale, place.Scale);
        frame.Left = area.Left;
        frame.Top = area.Top;
        frame.Width = area.Width;
        frame.Height = area.Height;
    } else {
        const double s = ctx.Params.DruckerSkalierung;
        // One screen pixel becomes s · (printer pixels per cm) / (screen pixels per cm).
        const double kx = Rnd(s * (a * 10.0 / e) / ctx.ScreenScale * 1000) / 1000.0;
        const double ky = Rnd(s * (b * 10.0 / f) / ctx.ScreenScale * 1000) / 1000.0;
        QRect clip;
        // On a page taller than wide, only the upper half is used, with the vertical margin
        // halved. For b = 6600 and my = 330, the clip runs from y = 165 to y = 3135.
        if (f > e)
            clip = QRect(QPoint(mx, my / 2), QPoint(a - mx, b / 2 - my / 2));
        else
            clip = QRect(QPoint(mx, my), QPoint(a - mx, b - my));
        painter.setClipRect(clip);
        painter.translate(clip.topLeft());
        painter.scale(kx, ky);
        // The page's clipping rectangle in the drawing's units.
        const TRect logical{0, 0, Rnd(clip.width() / kx), Rnd(clip.height() / ky)};
        ctx.World.SetRect(logical);
        // At least 1, so the frame never has a zero side.
        frame.Width = std::max(1, logical.Right);
        frame.Height = std::max(1, logical.Bottom);
    }
    {
        TPainterSurface surface(painter, frame);
        W.Doc().DrawAllOn(surface);
        surface.Finish();
    }
    painter.end();
    return true;
}

void TPrintExportCommands::FilePrintClick(QObject* sender) {
    // The result is not used; PrintOn has already shown its message on failure.
    PrintOn(W.Platform().Printer());
    // The tool button pops up again.
    if (auto* button = qobject_cast<QAbstractButton*>(sender); button && button->isCheckable())
        button->setChecked(false);
    W.Repaint();
}

void TPrintExportCommands::Druckeroptionen1Click() {
    TParams& p = W.Ctx().Params;
    FDlg->SetValues(p.DruckerSkalierung, p.DruckerRandbreite, p.DruckerEinpassen);
    const int result = W.Platform().ExecModal(*FDlg);
    // Any other result, such as cancelling, leaves all three parameters unchanged.
    if (result != TPrinterCfgDlg::ResultOk && result != TPrinterCfgDlg::ResultPrint) return;
    p.DruckerSkalierung = FDlg->Scale();
    p.DruckerRandbreite = FDlg->Margin();
    p.DruckerEinpassen = FDlg->Fit();
    // The new values are stored first, so this print already uses them. There is no sender, so no
    // tool button is reset.
    if (result == TPrinterCfgDlg::ResultPrint) FilePrintClick();
}

// Returns a newly allocated QMimeData; a zero-width or zero-height area gives one with no formats
// at all.
QMimeData* TPrintExportCommands::ClipboardData() const {
    const TExportArea area = CurrentArea();
    auto* data = new QMimeData;
    if (area.Width <= 0 || area.Height <= 0) return data;
    TGeoObjListe& doc = W.Doc();
    const double scale = W.Ctx().ScreenScale;
    // The screen's device pixels: sharper than the drawing's logical pixels where the screen is.
    const double k = W.Screen().Ratio();
    // toAlignedRect rounds outward to whole pixels. With k = 2, the area (10, 20, 300, 200) copies
    // (20, 40, 600, 400) from the screen image.
    data->setImageData(W.Screen().Image().copy(
        QRectF(area.Left * k, area.Top * k, area.Width * k, area.Height * k).toAlignedRect()));
    const TColor bg = W.Ctx().BackgroundColor;
    // The vector formats get no screen image, so they are always drawn anew, and they use the
    // default picture options, not the stored PDF or TikZ choices.
    data->setData("image/svg+xml", Bytes(PictureBytes(TPictureType::Svg, doc, area, scale, nullptr,
                                                      W.FileName, bg)));
    const QByteArray emf =
        Bytes(PictureBytes(TPictureType::Emf, doc, area, scale, nullptr, W.FileName, bg));
    const QByteArray wmf =
        Bytes(PictureBytes(TPictureType::Wmf, doc, area, scale, nullptr, W.FileName, bg));
    // The same EMF bytes go under each of the three names, so receivers that look for different
    // names all find it; the WMF bytes below are stored the same way.
    for (const char* type : {"image/emf", "image/x-emf",
                             "application/x-openoffice-emf;windows_formatname=\"Image EMF\""})
        data->setData(type, emf);
    for (const char* type : {"image/wmf", "image/x-wmf",
                             "application/x-openoffice-wmf;windows_formatname=\"Image WMF\""})
        data->setData(type, wmf);
    return data;
}

void TPrintExportCommands::Kopieren1Click() {
    // Each copy builds every format anew from the current area.
    W.Platform().SetClipboardData(ClipboardData());
}
