// The export area and the metafile pictures of a drawing.
#include "io/picture_export.h"

#include <algorithm>

#include "document/geoobjliste.h"
#include "io/emf_writer.h"
#include "io/wmf_writer.h"

// Only ASCII letters are upper-cased before the exact compare, so ".tikz" and ".TiKz" both match
// while "svg" without its dot does not. On false, type is left as it was.
bool PictureTypeOfExtension(const std::string& extension, TPictureType& type) {
    std::string e;
    for (const char c : extension)
        e.push_back((c >= 'a' && c <= 'z') ? char(c - 32) : c);
    static const struct {
        const char* Ext;
        TPictureType Type;
    } types[] = {{".BMP", TPictureType::Bitmap}, {".WMF", TPictureType::Wmf},
                 {".EMF", TPictureType::Emf},    {".SVG", TPictureType::Svg},
                 {".PDF", TPictureType::Pdf},    {".PNG", TPictureType::Png},
                 {".TEX", TPictureType::Tex},    {".TIKZ", TPictureType::Tikz}};
    for (const auto& t : types)
        if (e == t.Ext) {
            type = t.Type;
            return true;
        }
    return false;
}

TExportArea ExportAreaOf(int clientWidth, int clientHeight, bool selectionShown, int x1, int y1,
                         int x2, int y2) {
    TExportArea a;
    if (selectionShown) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        // The selection's border lines are left out: corners (10, 20) and (50, 40) give Left 11,
        // Top 21, Width 38, Height 18. Corners fewer than 3 pixels apart give a size of 0.
        a.Left = x1 + 1;
        a.Top = y1 + 1;
        a.Width = std::max(0, x2 - x1 - 2);
        a.Height = std::max(0, y2 - y1 - 2);
    } else {
        a.Width = std::max(0, clientWidth - 1);
        a.Height = std::max(0, clientHeight - 1);
    }
    return a;
}

std::string MetafileDescription(const std::string& fileName) {
    return "Vorlik 1.5 / " + fileName;
}

std::vector<std::uint8_t> MetafileOf(TGeoObjListe& doc, const TExportArea& area, bool emf,
                                     double pixelsPerCm, const std::string& fileName,
                                     const TTextMeasure& measure) {
    TMetafileFrame frame;
    frame.Left = area.Left;
    frame.Top = area.Top;
    // Even an empty area gets a frame at least 1 × 1, so the writers always have a picture size to
    // work with.
    frame.Width = std::max(1, area.Width);
    frame.Height = std::max(1, area.Height);
    frame.PixelsPerCm = pixelsPerCm;
    frame.Description = MetafileDescription(fileName);
    if (emf) {
        TEmfWriter writer(frame, measure);
        doc.DrawAllOn(writer);
        return writer.Finish();
    }
    TWmfWriter writer(frame, measure);
    doc.DrawAllOn(writer);
    return writer.Finish();
}

TPageFit FitToPage(double width, double height, double pageWidth, double pageHeight, double marginX,
                   double marginY) {
    TPageFit fit;
    // Writing !(x > 0) also turns away NaN. Such a picture gets the default fit: Scale 0, Left and
    // Top 0, upright.
    if (!(width > 0) || !(height > 0)) return fit;
    auto scaleOn = [&](double w, double h, double mx, double my) {
        // This is the smaller of the two axis scales, so the aspect is kept; it is clamped to 0
        // when the margins leave no room.
        return std::max(0.0, std::min((w - 2 * mx) / width, (h - 2 * my) / height));
    };
    // For example, 200 × 100 on 210 × 297 with margins of 10 gives upright 0.95 and turned 1.385,
    // so the page is turned: Scale 1.385, Left 10, Top 35.75. On a tie the page stays upright.
    const double upright = scaleOn(pageWidth, pageHeight, marginX, marginY);
    const double turned = scaleOn(pageHeight, pageWidth, marginY, marginX);
    fit.Landscape = turned > upright;
    const double w = fit.Landscape ? pageHeight : pageWidth;
    const double h = fit.Landscape ? pageWidth : pageHeight;
    fit.Scale = std::max(upright, turned);
    fit.Left = (w - width * fit.Scale) / 2;
    fit.Top = (h - height * fit.Scale) / 2;
    return fit;
}
