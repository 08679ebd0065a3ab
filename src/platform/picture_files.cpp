// Rendering pictures of a drawing with Qt and the metafile writers.
#include "platform/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "io/io_texts.h"
#include "io/tikz_export.h"
#include "kernel/context.h"
#include "kernel/safe_file.h"
#include "kernel/stream.h"
#include "platform/painter_surface.h"
#include "platform/screen_surface.h"
#include "terms/comment.h"

namespace {
std::vector<std::uint8_t> Bytes(const QByteArray& a) {
    return std::vector<std::uint8_t>(a.begin(), a.end());
}

TMetafileFrame FrameOf(const TExportArea& area, double screenScale, const std::string& fileName) {
    TMetafileFrame f;
    f.Left = area.Left;
    f.Top = area.Top;
    f.Width = std::max(1, area.Width);
    f.Height = std::max(1, area.Height);
    f.PixelsPerCm = screenScale;
    f.Description = MetafileDescription(fileName);
    return f;
}

std::vector<std::uint8_t> Raster(const QImage& image, const char* format) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image)) return {};
    return Bytes(out);
}
} // namespace

std::vector<std::uint8_t> PictureBytes(TPictureType type, TGeoObjListe& doc,
                                       const TExportArea& area, double screenScale,
                                       const QImage* screen, const std::string& fileName,
                                       TColor background, const TPictureOptions& options) {
    if (area.Width <= 0 || area.Height <= 0) return {};
    switch (type) {
    case TPictureType::Wmf:
    case TPictureType::Emf:
        return MetafileOf(doc, area, type == TPictureType::Emf, screenScale, fileName,
                          QtTextMeasure());
    case TPictureType::Bitmap:
    case TPictureType::Png: {
        QImage pixels;
        if (screen) {
            pixels = screen->copy(area.Left, area.Top, area.Width, area.Height);
        } else {
            // No window: the screen surface paints the drawing as the window would.
            // The whole area is the drawing area less its last column and row.
            TScreenSurface surface(area.Left + area.Width + 1, area.Top + area.Height + 1,
                                   background, TScreenSurface::TLook::Smooth);
            surface.BeginRepaint();
            doc.DrawAllOn(surface);
            surface.EndRepaint();
            pixels = surface.Image().copy(area.Left, area.Top, area.Width, area.Height);
        }
        if (pixels.isNull()) return {};
        // Windows bitmaps of 24 bits, as the classic program wrote them.
        if (type == TPictureType::Bitmap) pixels = pixels.convertToFormat(QImage::Format_RGB888);
        return Raster(pixels, type == TPictureType::Bitmap ? "bmp" : "png");
    }
    case TPictureType::Svg: {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // The painter draws in the view box's units, the screen's pixels; the size in
        // hundredths of a millimetre at 2540 units per inch gives the width and height in mm.
        svg.setResolution(2540);
        svg.setSize(QSize(int(std::lround(area.Width * 1000.0 / screenScale)),
                          int(std::lround(area.Height * 1000.0 / screenScale))));
        svg.setViewBox(QRect(0, 0, area.Width, area.Height));
        svg.setTitle(QStringLiteral("Vorlik"));
        svg.setDescription(QString::fromStdString(MetafileDescription(fileName)));
        {
            QPainter painter(&svg);
            TPainterSurface surface(painter, FrameOf(area, screenScale, fileName));
            doc.DrawAllOn(surface);
            surface.Finish();
        }
        return Bytes(out);
    }
    case TPictureType::Tex:
    case TPictureType::Tikz: {
        TTikzOptions tikz;
        tikz.Document = type == TPictureType::Tex;
        tikz.Slides = options.Slides;
        tikz.FileName = fileName;
        const std::string text = TikzPicture(doc, area, screenScale, tikz);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
    case TPictureType::Pdf: {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Vorlik"));
        pdf.setTitle(QString::fromStdString(MetafileDescription(fileName)));
        const int resolution = 1200;
        pdf.setResolution(resolution);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // Device units per screen pixel at the on-screen size.
        double s = resolution / (screenScale * 2.54);
        QPointF corner(0, 0);
        if (options.FitPage) {
            const TPageFit fit = FitToPage(area.Width, area.Height, 210, 297, 10, 10);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageOrientation(fit.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            const double unitsPerMm = resolution / 25.4;
            s = fit.Scale * unitsPerMm;
            corner = QPointF(fit.Left * unitsPerMm, fit.Top * unitsPerMm);
        } else {
            // The page is exactly the area at its on-screen size.
            pdf.setPageSize(
                QPageSize(QSizeF(area.Width * 10.0 / screenScale, area.Height * 10.0 / screenScale),
                          QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        }
        QPainter painter;
        if (!painter.begin(&pdf)) return {};
        painter.translate(corner);
        painter.scale(s, s);
        TPainterSurface surface(painter, FrameOf(area, screenScale, fileName));
        doc.DrawAllOn(surface);
        surface.Finish();
        painter.end();
        return Bytes(out);
    }
    }
    return {};
}

int RunExportCommand(const std::string& drawing, const std::string& out, std::ostream& err,
                     const TPictureOptions& options) {
    TPictureType type;
    const std::size_t dot = out.find_last_of("./");
    if (dot == std::string::npos || out[dot] != '.' ||
        !PictureTypeOfExtension(out.substr(dot), type)) {
        err << IoTexts::ExportUnbekannterTyp << '\n';
        return 2;
    }
    if (options.Slides && type != TPictureType::Tex && type != TPictureType::Tikz) {
        err << IoTexts::ExportNurTikz << '\n';
        return 2;
    }
    if (options.FitPage && type != TPictureType::Pdf) {
        err << IoTexts::ExportNurPdf << '\n';
        return 2;
    }
    TContext ctx;
    const TRect client{0, 0, 800, 600};
    ctx.World.SetRect(client);
    // Text is measured on the kind of surface the window and the picture paint on.
    TScreenSurface loading(client.Right, client.Bottom, ctx.BackgroundColor,
                           TScreenSurface::TLook::Smooth);
    ctx.Surface = &loading;
    TLoadResult result = LoadDrawing(ctx, drawing);
    const std::string message = LoadMessage(result, drawing);
    if (!result.Read() || !result.Doc) {
        err << (message.empty() ? IoTexts::Fill(IoTexts::UnbekanntesFormat, drawing) : message)
            << '\n';
        return 2;
    }
    TGeoObjListe& doc = *result.Doc;
    // The reader measured text boxes on a surface without fonts; the window measures them
    // again on the screen after loading, and so does the export on its own surface.
    RemeasureTextBoxes(doc);
    // The window's first paint lays out the measures' boxes for its screen, and pictures
    // keep the boxes the screen showed: paint once as the window would.
    loading.SetLineFactor(ctx.Params.Linienstärke);
    loading.BeginRepaint();
    doc.DrawAll(doc.LastActive());
    loading.EndRepaint();
    const TExportArea area = ExportAreaOf(client.Right, client.Bottom, false, 0, 0, 0, 0);
    const std::vector<std::uint8_t> bytes = PictureBytes(type, doc, area, ctx.ScreenScale, nullptr,
                                                         drawing, ctx.BackgroundColor, options);
    if (bytes.empty()) {
        err << IoTexts::NichtKorrektGeschrieben << '\n';
        return 2;
    }
    try {
        WriteFileSafely(out, bytes);
    } catch (const EStreamError&) {
        err << IoTexts::NichtKorrektGeschrieben << '\n';
        return 2;
    }
    if (!message.empty()) {
        err << message << '\n';
        return 1;
    }
    return 0;
}

int RunExportArguments(const std::vector<std::string>& args, std::ostream& err) {
    TPictureOptions options;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--beamer") {
            options.Slides = true;
        } else if (a == "--fit-page") {
            options.FitPage = true;
        } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
            files.clear(); // an option we do not have: the usage
            break;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        err << IoTexts::ExportAufruf << '\n';
        return 2;
    }
    return RunExportCommand(files[0], files[1], err, options);
}
