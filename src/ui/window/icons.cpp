// The tool button images and cursors: small SVG drawings in one style, rendered with QtSvg.
#include "ui/window/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <map>

namespace {

// One style for every image: construction objects in blue, points red, what the tool
// creates in orange, file and program functions in slate.
constexpr const char* kInk = "#1f4e8c";
constexpr const char* kPointFill = "#c62828";
constexpr const char* kResult = "#ef7d00";
constexpr const char* kSlate = "#37474f";
constexpr const char* kPaper = "#ffffff";

// SVG numbers need a point, whatever the desktop's locale: printf here runs under the
// C locale for this thread.
std::string Fmt(const char* format, ...) {
    // The C locale object is created once, on the first call, and kept; uselocale switches only
    // the calling thread and returns its former locale, which is restored below.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = ::uselocale(c);
    // Each formatted piece must fit in 511 characters; vsnprintf cuts longer output at the end of
    // the buffer.
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    ::uselocale(previous);
    return buffer;
}

std::string Svg(const std::string& body, int size = 24) {
    // The viewBox equals width and height, so body coordinates run from 0 to size: 0 to 24 for
    // tool images, 0 to 32 for cursors.
    return Fmt("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
               "viewBox=\"0 0 %d %d\">",
               size, size, size, size) +
           body + "</svg>";
}

std::string Pt(double x, double y, const char* fill = kPointFill) {
    // Every point is a disc of radius 2.4 with a thin white rim, so it stays visible where it sits
    // on a line of the same drawing.
    return Fmt("<circle cx=\"%g\" cy=\"%g\" r=\"2.4\" fill=\"%s\" stroke=\"#ffffff\" "
               "stroke-width=\"0.7\"/>",
               x, y, fill);
}

std::string Ln(double x1, double y1, double x2, double y2, const char* color = kInk,
               double width = 1.7, const char* dash = nullptr) {
    // Round caps extend each line by half its width beyond both end points.
    std::string s = Fmt("<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"%s\" "
                        "stroke-width=\"%g\" stroke-linecap=\"round\"",
                        x1, y1, x2, y2, color, width);
    // A null dash leaves the line solid; any other string goes into the SVG dash pattern
    // unchanged.
    if (dash) s += Fmt(" stroke-dasharray=\"%s\"", dash);
    return s + "/>";
}

std::string Circ(double cx, double cy, double r, const char* color = kInk, double width = 1.7,
                 const char* fill = "none") {
    // With the default fill "none" only the outline is drawn; a colour as fill gives a disc, as
    // the grid dots of the measuring images use.
    return Fmt("<circle cx=\"%g\" cy=\"%g\" r=\"%g\" stroke=\"%s\" stroke-width=\"%g\" "
               "fill=\"%s\"/>",
               cx, cy, r, color, width, fill);
}

std::string Path(const char* d, const char* stroke, double width, const char* fill = "none") {
    // The d string is inserted as given; round caps and joins keep arrow heads and bends smooth.
    return Fmt("<path d=\"%s\" stroke=\"%s\" stroke-width=\"%g\" fill=\"%s\" "
               "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
               d, stroke, width, fill);
}

std::string Rect(double x, double y, double w, double h, const char* stroke, double width,
                 const char* fill, double radius = 0) {
    // radius sets rx only; SVG takes rx for ry when ry is absent, so the corners round evenly.
    return Fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" stroke=\"%s\" "
               "stroke-width=\"%g\" fill=\"%s\"/>",
               x, y, w, h, radius, stroke, width, fill);
}

std::string Label(double x, double y, const char* text, const char* color, double size) {
    // text is inserted without escaping, so it must not contain markup characters such as < or &.
    return Fmt("<text x=\"%g\" y=\"%g\" font-family=\"DejaVu Sans, Arial, sans-serif\" "
               "font-weight=\"bold\" font-size=\"%g\" fill=\"%s\">%s</text>",
               x, y, size, color, text);
}

// The help buttons: a question mark in a blue disc.
std::string HelpImage() {
    // A tinted disc of radius 9.5 at the centre of the 24 square, a curve for the hook and a small
    // filled disc at y 17.6 for the dot.
    return Circ(12, 12, 9.5, kInk, 1.2, "#e3ecf8") +
           Path("M8.8 9.2 C8.8 5.6 15.2 5.6 15.2 9.2 C15.2 11.6 12 11.8 12 14.4", kInk, 2.2) +
           Circ(12, 17.6, 1.2, kInk, 0.5, kInk);
}

std::string Page(const char* extra) {
    // A sheet from x 5 to 19 with its top right corner cut from 14.5,2.5 to 19,7, plus the fold
    // line; extra is appended last, so it is painted over the sheet.
    return Path("M5 2.5 H14.5 L19 7 V21.5 H5 Z", kSlate, 1.3, kPaper) +
           Path("M14.5 2.5 V7 H19", kSlate, 1.3) + extra;
}

std::string LineStyle(const char* dash, double width) {
    // A black line from x 3 to 21 at mid height; only dash and width tell the line styles apart.
    return Ln(3, 12, 21, 12, "#000000", width, dash);
}

std::string PointStyle(bool square, bool filled) {
    const char* fill = filled ? "#000000" : "#ffffff";
    // Filled styles use black, hollow ones white inside a black outline; the square spans 7 to 17
    // and the circle has radius 5.5, both centred on 12,12.
    if (square) return Rect(7, 7, 10, 10, "#000000", 1.8, fill);
    return Circ(12, 12, 5.5, "#000000", 1.8, fill);
}

std::string Swatch(const char* color) {
    // A 16-unit rounded square from 4,4 with a dark outline, so light colours such as yellow still
    // show an edge.
    return Rect(4, 4, 16, 16, "#263238", 1.2, color, 2.5);
}

const std::map<std::string, std::string>& IconTable() {
    // The lambda builds the table once, on the first call; C++ runs the initialisation of a local
    // static exactly once, even with several threads.
    static const std::map<std::string, std::string> table = [] {
        // Keys are button object names; until the loop at the end the values hold only SVG bodies.
        std::map<std::string, std::string> t;
        // ---- page 0: Hauptleiste ----
        t["FileNew"] =
            Page((Ln(9, 14, 15, 14, kResult, 2) + Ln(12, 11, 12, 17, kResult, 2)).c_str());
        t["FileLoad"] = Path("M2.5 6 H9 L11 8 H20 V19 H2.5 Z", kSlate, 1.3, "#fff3c4") +
                        Path("M2.5 19 L6 11 H22 L19 19 Z", kSlate, 1.3, "#ffd966");
        t["FileSave"] = Rect(3.5, 3.5, 17, 17, kSlate, 1.3, "#4f6f8f", 1.5) +
                        Rect(7, 3.5, 10, 6.5, kSlate, 1, "#e8eef4") +
                        Rect(6.5, 13, 11, 7.5, kSlate, 1, kPaper) +
                        Rect(13.5, 4.8, 2, 4, "none", 0, kSlate);
        t["FilePrint"] = Rect(6.5, 3, 11, 6, kSlate, 1.2, kPaper) +
                         Rect(3, 9, 18, 8, kSlate, 1.3, "#b0bec5", 1.5) +
                         Rect(6.5, 14, 11, 7, kSlate, 1.2, kPaper) +
                         Ln(8.5, 17, 15.5, 17, kSlate, 1) + Ln(8.5, 19, 13.5, 19, kSlate, 1) +
                         Circ(18, 11.5, 0.9, kResult, 0.5, kResult);
        // Undo and redo of every change: a round arrow back (left) and forward (right) over
        // a small drawing.
        t["HistUndo"] = Ln(5, 20, 19, 20, kInk, 1.4) + Pt(12, 20) +
                        Path("M18.5 13.5 A7 7 0 1 0 6.2 8.6", kResult, 2.2) +
                        Path("M3.6 4.8 L6.2 9 L10.6 6.9", kResult, 2.2);
        // HistRedo is HistUndo mirrored about x 12: each x becomes 24 − x, and the arc's sweep
        // flag flips from 0 to 1 so it turns the other way.
        t["HistRedo"] = Ln(5, 20, 19, 20, kInk, 1.4) + Pt(12, 20) +
                        Path("M5.5 13.5 A7 7 0 1 1 17.8 8.6", kResult, 2.2) +
                        Path("M20.4 4.8 L17.8 9 L13.4 6.9", kResult, 2.2);
        t["Undo"] =
            Path("M9 5 L4 10 L9 15", kSlate, 2.2) +
            Path("M4.5 10 H14 C18 10 20 12.5 20 15.5 C20 18.5 18 20 14.5 20 H11", kSlate, 2.2);
        t["UndoUndo"] = Path("M7 9 H17 L16 21 H8 Z", kSlate, 1.3, "#cfd8dc") +
                        Ln(6, 9, 18, 9, kSlate, 1.5) +
                        Path("M12 17 V3.5 M8.5 7 L12 3.5 L15.5 7", kResult, 2.2);
        t["NameObj"] = Ln(3, 20, 21, 8, kInk, 1.4) + Pt(8, 16.7) +
                       Path("M12 12 L15.5 3 L19 12 M13.3 8.8 H17.7", kResult, 1.9);
        // Later elements paint over earlier ones, so the red slash lies over the eye and its
        // pupil.
        t["HideObj"] = Path("M2.5 12 C6 6 18 6 21.5 12 C18 18 6 18 2.5 12 Z", kSlate, 1.5, kPaper) +
                       Circ(12, 12, 3.2, kInk, 1.2, kInk) + Ln(4, 20, 20, 4, "#c62828", 2.2);
        t["EraseObj"] = Ln(3, 19, 21, 5, kInk, 1.5) + Pt(9, 14.3) +
                        Path("M13 13 L20 20 M20 13 L13 20", "#c62828", 2.4);
        // Path has no dash parameter, so the dotted curve is written out with Fmt, then the point
        // at its end is appended.
        t["MakeTrace"] =
            Fmt("<path d=\"M3 19 C7 4 13 4 20 11\" stroke=\"%s\" stroke-width=\"1.8\" "
                "fill=\"none\" stroke-dasharray=\"1.5 2.2\" stroke-linecap=\"round\"/>",
                kResult) +
            Pt(20, 11);
        // The same dotted curve, slightly shifted, with the red cross of EraseObj drawn over it
        // instead of the end point.
        t["EraseTrace"] =
            Fmt("<path d=\"M3 17 C7 4 13 4 20 10\" stroke=\"%s\" stroke-width=\"1.8\" "
                "fill=\"none\" stroke-dasharray=\"1.5 2.2\" stroke-linecap=\"round\"/>",
                kResult) +
            Path("M13 13 L20 20 M20 13 L13 20", "#c62828", 2.4);
        t["BindPoint2Line"] = Ln(2.5, 19, 21.5, 19, kInk, 1.8) +
                              Path("M12 4 V14 M8.5 10.5 L12 14 L15.5 10.5", kResult, 1.8) +
                              Pt(12, 19);
        // The same base line as BindPoint2Line with the arrow reversed and the point lifted from
        // 12,19 to 12,4.
        t["ReleasePoint"] = Ln(2.5, 19, 21.5, 19, kInk, 1.8) +
                            Path("M12 16 V6 M8.5 9.5 L12 6 L15.5 9.5", kResult, 1.8) + Pt(12, 4);
        // MainHelp, ConstrHelp, SpeedButton51 and SpeedButton8 all use this same HelpImage
        // drawing.
        t["MainHelp"] = HelpImage();
        // ---- page 1: Konstruieren ----
        t["BasePoint"] = Fmt("<circle cx=\"11\" cy=\"13\" r=\"3.6\" fill=\"%s\" stroke=\"#ffffff\" "
                             "stroke-width=\"0.8\"/>",
                             kPointFill) +
                         Ln(18, 3.5, 18, 9.5, kResult, 1.7) + Ln(15, 6.5, 21, 6.5, kResult, 1.7);
        // The point 12,12 is the midpoint of the line from 2.5,19 to 21.5,5.
        t["PointOnLine"] = Ln(2.5, 19, 21.5, 5, kInk) + Pt(12, 12, kResult);
        // The dashed guides start on the y axis at x 4 and on the x axis at y 20 and meet at the
        // point 16,8.
        t["CoordPoint"] = Ln(4, 21, 4, 2.5, kSlate, 1.3) + Ln(2.5, 20, 21.5, 20, kSlate, 1.3) +
                          Ln(4, 8, 16, 8, kInk, 1.1, "2 1.6") +
                          Ln(16, 8, 16, 20, kInk, 1.1, "2 1.6") + Pt(16, 8, kResult);
        t["BaseLine"] = Ln(2.5, 19, 21.5, 5, kResult) + Rect(4.5, 15, 4, 4, kSlate, 1, kPaper) +
                        Rect(16, 6, 4, 4, kSlate, 1, kPaper);
        t["BaseCircle"] = Circ(11, 13, 8, kResult) + Rect(16.5, 3.5, 4.5, 4.5, kSlate, 1, kPaper);
        // The three corner points sit exactly on the vertices of the path.
        t["Triangle"] = Path("M3.5 19.5 L20.5 19.5 L10 4.5 Z", kInk, 1.7) + Pt(3.5, 19.5) +
                        Pt(20.5, 19.5) + Pt(10, 4.5);
        t["Intersection"] =
            Ln(2.5, 20, 21.5, 6, kInk) + Ln(3, 5, 21, 19, kInk) + Pt(12.2, 12.6, kResult);
        // The dashed axis at x 12 lies halfway between the points at x 5.5 and 18.5, each 6.5
        // units away.
        t["MirrorPoint"] = Ln(12, 2.5, 12, 21.5, kInk, 1.5, "3 2") + Pt(5.5, 10) +
                           Pt(18.5, 10, kResult) + Ln(7.5, 10, 16.5, 10, kSlate, 0.8, "1.2 1.6");
        // The orange point 12,12 is the exact midpoint of 3.5,17 and 20.5,7.
        t["MidPoint"] =
            Ln(3.5, 17, 20.5, 7, kInk) + Pt(3.5, 17) + Pt(20.5, 7) + Pt(12, 12, kResult);
        t["ShortLine"] = Ln(4, 18, 20, 6, kResult, 2) + Pt(4, 18) + Pt(20, 6);
        // The ticks at x 4 and 20 match the segment's end points, so the double arrow spans its
        // length.
        t["FixLine"] = Ln(4, 15, 20, 15, kResult, 2) + Pt(4, 15) + Pt(20, 15) +
                       Ln(4, 6, 4, 10, kSlate, 1) + Ln(20, 6, 20, 10, kSlate, 1) +
                       Path("M4.5 8 H19.5 M7 6.3 L4.5 8 L7 9.7 M17 6.3 L19.5 8 L17 9.7", kSlate, 1);
        // The two points at x 7 and 17 lie on the line to one decimal: 20 − 16/21 × 5.5 ≈ 15.8 and
        // 20 − 16/21 × 15.5 ≈ 8.2.
        t["LongLine"] = Ln(1.5, 20, 22.5, 4, kResult, 1.8) + Pt(7, 15.8) + Pt(17, 8.2);
        // The orange vertical at x 12 is halfway between the ends at x 3 and 21.
        t["PerpBisector"] = Ln(3, 15, 21, 15, kInk) + Pt(3, 15) + Pt(21, 15) +
                            Ln(12, 2.5, 12, 21.5, kResult, 1.8) +
                            Path("M12 12 H15 V15", kSlate, 0.9);
        t["Bisector"] = Ln(3.5, 19, 21, 19, kInk) + Ln(3.5, 19, 15, 4, kInk) +
                        Ln(3.5, 19, 21.5, 10.5, kResult, 1.8) + Pt(3.5, 19);
        // Both lines have slope −8/20, and the point 12,6 lies on the orange one: 10 − 0.4 × 10 =
        // 6.
        t["ParallelLine"] = Ln(2, 17, 22, 9, kInk) + Ln(2, 10, 22, 2, kResult, 1.8) + Pt(12, 6);
        // The point 13,5.5 lies on the orange vertical, and the small path marks the right angle
        // at its foot.
        t["Perpendicular"] = Ln(2, 18, 22, 18, kInk) + Ln(13, 2.5, 13, 18, kResult, 1.8) +
                             Path("M13 14.5 H16.5 V18", kSlate, 0.9) + Pt(13, 5.5);
        // The arc has radius 8.5 about the vertex 3,19; its end 9.3,13.3 lies at that distance to
        // one decimal.
        t["AngleLine"] = Ln(3, 19, 22, 19, kInk) + Ln(3, 19, 19, 4.5, kResult, 1.8) +
                         Path("M11.5 19 A8.5 8.5 0 0 0 9.3 13.3", kSlate, 1.1) + Pt(3, 19);
        // The point 18,6 lies on the circle: its distance from the centre is √72 ≈ 8.49 against a
        // radius of 8.5.
        t["Circle"] = Circ(12, 12, 8.5, kResult) + Ln(12, 12, 18, 6, kInk, 1.1, "1.8 1.4") +
                      Pt(12, 12) + Pt(18, 6);
        // The radius line runs from 12 to 20.5, exactly the circle's radius of 8.5.
        t["FixCircle"] = Circ(12, 12, 8.5, kResult) + Ln(12, 12, 20.5, 12, kSlate, 1.2) +
                         Pt(12, 12) + Label(14, 10.5, "r", kSlate, 8);
        t["ConstrHelp"] = HelpImage();
        // ---- page 2: Form & Farbe ----
        t["StyleDotted"] = "<line x1=\"3\" y1=\"12\" x2=\"21\" y2=\"12\" stroke=\"#000000\" "
                           "stroke-width=\"2\" stroke-dasharray=\"0.1 3.5\" "
                           "stroke-linecap=\"round\"/>";
        // Keeps the default butt caps, so the 4-unit dashes and 2.5-unit gaps keep their exact
        // lengths.
        t["StyleDashed"] = "<line x1=\"3\" y1=\"12\" x2=\"21\" y2=\"12\" stroke=\"#000000\" "
                           "stroke-width=\"2\" stroke-dasharray=\"4 2.5\"/>";
        // Normal and bold differ only in stroke width, 1.6 against 4.
        t["StyleNormal"] = LineStyle(nullptr, 1.6);
        t["StyleBold"] = LineStyle(nullptr, 4);
        t["PointFilledCircle"] = PointStyle(false, true);
        t["PointHollowCircle"] = PointStyle(false, false);
        t["PointFilledSquare"] = PointStyle(true, true);
        t["PointHollowSquare"] = PointStyle(true, false);
        t["ColorBlack"] = Swatch("#000000");
        t["ColorGray"] = Swatch("#c0c0c0");
        t["ColorRed"] = Swatch("#ff0000");
        t["ColorBlue"] = Swatch("#0000ff");
        t["ColorYellow"] = Swatch("#ffff00");
        t["ColorMagenta"] = Swatch("#ff00ff");
        t["ColorBrown"] = Swatch("#7f3f00");
        t["ColorGreen"] = Swatch("#00ff00");
        t["SpeedButton51"] = HelpImage();
        // ---- page 3: Messen & Rechnen ----
        t["SpeedButton5"] =
            Ln(3.5, 16, 20.5, 16, kInk, 1.8) + Pt(3.5, 16) + Pt(20.5, 16) +
            Path("M4 9 H20 M6.5 7.2 L4 9 L6.5 10.8 M17.5 7.2 L20 9 L17.5 10.8", kResult, 1.3);
        // The arc's end 9.7,11.8 lies on the second ray and 9.5 from the vertex 3.5,19, the same
        // distance as its start 13,19.
        t["SpeedButton6"] = Ln(3.5, 19, 21, 19, kInk) + Ln(3.5, 19, 16, 4.5, kInk) +
                            Path("M13 19 A9.5 9.5 0 0 0 9.7 11.8", kResult, 1.8) + Pt(3.5, 19);
        t["SpeedButton7"] = Rect(2.5, 4.5, 19, 15, kSlate, 1.2, "#fffde7", 2) +
                            Label(4.2, 15.8, "f(x)", kResult, 8.5);
        t["SpeedButton1"] = Path("M4 21 V3 M1.8 5.5 L4 3 L6.2 5.5", kSlate, 1.4) +
                            Path("M3 20 H21 M18.5 17.8 L21 20 L18.5 22.2", kSlate, 1.4) +
                            Circ(9, 15, 0.9, kInk, 0.3, kInk) + Circ(14, 15, 0.9, kInk, 0.3, kInk) +
                            Circ(9, 10, 0.9, kInk, 0.3, kInk) + Circ(14, 10, 0.9, kInk, 0.3, kInk) +
                            Circ(19, 10, 0.9, kInk, 0.3, kInk) +
                            Circ(19, 15, 0.9, kInk, 0.3, kInk) + Circ(9, 5, 0.9, kInk, 0.3, kInk) +
                            Circ(14, 5, 0.9, kInk, 0.3, kInk);
        t["SpeedButton2"] = Pt(8, 15) + Rect(12, 11, 9, 8, kSlate, 1.2, "#ffd966", 1.2) +
                            Path("M14 11 V8.5 C14 5.5 19 5.5 19 8.5 V11", kSlate, 1.5);
        // The grid leaves out its middle position 12,12, where the red point is drawn last.
        t["SpeedButton3"] = Circ(5, 5, 1, kInk, 0.3, kInk) + Circ(12, 5, 1, kInk, 0.3, kInk) +
                            Circ(19, 5, 1, kInk, 0.3, kInk) + Circ(5, 12, 1, kInk, 0.3, kInk) +
                            Circ(19, 12, 1, kInk, 0.3, kInk) + Circ(5, 19, 1, kInk, 0.3, kInk) +
                            Circ(12, 19, 1, kInk, 0.3, kInk) + Circ(19, 19, 1, kInk, 0.3, kInk) +
                            Path("M16.5 17 L13.2 13.7 M13 16.3 V13.5 H15.8", kResult, 1.4) +
                            Pt(12, 12);
        // Differs from SpeedButton2 only in the shackle, whose right side ends at y 6.5 instead of
        // reaching down to the body at y 11.
        t["SpeedButton4"] = Pt(8, 15) + Rect(12, 11, 9, 8, kSlate, 1.2, "#ffd966", 1.2) +
                            Path("M14 11 V6.5 C14 3.5 19 3.5 19 6.5", kSlate, 1.5);
        // A point running round its circle.
        t["AnimatePoint"] = Circ(12, 13, 8, kInk) + Pt(20, 13) +
                            Path("M17.6 6.6 A8 8 0 0 0 12 5", kResult, 1.6) +
                            Path("M14.4 2.6 L11.8 5 L14.4 7.4", kResult, 1.4);
        t["SpeedButton8"] = HelpImage();
        // Each body is wrapped in place into a full 24-unit SVG document, so every value handed
        // out afterwards is complete.
        for (auto& [name, body] : t)
            body = Svg(body);
        return t;
    }();
    return table;
}

QPixmap Render(const std::string& svg, int size, qreal ratio = 1.0) {
    // For size 24 and ratio 2.0 the pixmap has 48 by 48 pixels; the int cast drops fractions, so
    // 32 × 1.25 gives 40.
    const int pixels = static_cast<int>(size * ratio);
    QPixmap pixmap(pixels, pixels);
    // The pixmap starts transparent, so whatever the SVG leaves unpainted stays see-through.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // render with only a painter fits the viewBox to the painter's whole viewport, so the image
    // fills all pixels by pixels whatever its own size.
    renderer.render(&painter);
    painter.end();
    // The ratio is set after painting: the physical pixels stay as painted, and Qt then treats the
    // pixmap as size logical pixels.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

std::string ToolIconSvg(const std::string& buttonName) {
    const auto& table = IconTable();
    const auto it = table.find(buttonName);
    // Unknown names give an empty string rather than an error.
    return it == table.end() ? std::string() : it->second;
}

QIcon ToolIcon(const std::string& buttonName) {
    const std::string svg = ToolIconSvg(buttonName);
    QIcon icon;
    // A name without an image gets a null QIcon.
    if (svg.empty()) return icon;
    icon.addPixmap(Render(svg, 24));
    // Two pixmaps of 24 and 48 physical pixels, both 24 logical; QIcon picks the one that suits
    // the screen's scale.
    icon.addPixmap(Render(svg, 24, 2.0));
    return icon;
}

std::string CursorSvg(TCursorKind kind) {
    // Black shapes with a white rim, so that each cursor shows on any background.
    switch (kind) {
    case TCursorKind::Hand:
        return Svg(Path("M9 27 C6 23 3.5 19 3.5 17.2 C3.5 15.6 5.6 15.2 6.8 16.6 L9 19.2 V7 "
                        "C9 5.2 11.8 5.2 11.8 7 V14 V4.8 C11.8 3 14.6 3 14.6 4.8 V14 V5.6 "
                        "C14.6 3.8 17.4 3.8 17.4 5.6 V14.4 V8 C17.4 6.2 20.2 6.2 20.2 8 V19.5 "
                        "C20.2 23 18.8 25 17.6 27 Z",
                        "#000000", 1.3, "#ffffff"),
                   32);
    case TCursorKind::Help:
        return Svg(Path("M2 2 V22 L7 17.5 L10.5 25 L13.6 23.6 L10.2 16.2 H17 Z", "#ffffff", 1.6,
                        "#000000") +
                       Circ(24, 10, 6.5, "#ffffff", 1, "#1f4e8c") +
                       Path("M21.6 8.4 C21.6 5.6 26.4 5.6 26.4 8.4 C26.4 10.2 24 10.4 24 12.3",
                            "#ffffff", 1.7) +
                       Circ(24, 14.4, 0.9, "#ffffff", 0.4, "#ffffff"),
                   32);
    case TCursorKind::Cross:
        return Svg(Ln(16, 3, 16, 29, "#ffffff", 3.2) + Ln(3, 16, 29, 16, "#ffffff", 3.2) +
                       Ln(16, 3, 16, 29, "#000000", 1.2) + Ln(3, 16, 29, 16, "#000000", 1.2),
                   32);
    case TCursorKind::CrossCircle:
        return Svg(Circ(16, 16, 7, "#ffffff", 3.2) + Ln(16, 2, 16, 30, "#ffffff", 3.2) +
                       Ln(2, 16, 30, 16, "#ffffff", 3.2) + Circ(16, 16, 7, "#000000", 1.2) +
                       Ln(16, 2, 16, 30, "#000000", 1.2) + Ln(2, 16, 30, 16, "#000000", 1.2),
                   32);
    case TCursorKind::Pliers:
        // Jaws at the top left, where the hot spot is; handles open towards the bottom right.
        return Svg(Ln(12, 12, 28, 20, "#000000", 5.2) + Ln(12, 12, 20, 28, "#000000", 5.2) +
                       Ln(12, 12, 28, 20, "#ffffff", 2.8) + Ln(12, 12, 20, 28, "#ffffff", 2.8) +
                       Ln(12, 12, 3.5, 5, "#000000", 3.6) + Ln(12, 12, 5, 3.5, "#000000", 3.6) +
                       Ln(12, 12, 4, 5.2, "#b0bec5", 1.4) + Ln(12, 12, 5.2, 4, "#b0bec5", 1.4) +
                       Circ(12, 12, 2, "#000000", 1, "#ef7d00"),
                   32);
    }
    // Reached only for a value outside the enumerators, which then gets an empty string.
    return std::string();
}

QCursor MakeCursor(TCursorKind kind) {
    // At the screen's pixel ratio, so that the cursor is sharp where the screen is scaled.
    const qreal ratio = qGuiApp ? std::max<qreal>(1.0, qGuiApp->devicePixelRatio()) : 1.0;
    const QPixmap pixmap = Render(CursorSvg(kind), 32, ratio);
    switch (kind) {
    case TCursorKind::Hand:
        return QCursor(pixmap, 12, 8);
    case TCursorKind::Help:
        // The hot spot 2,2 is where the arrow path starts (M2 2), at its tip.
        return QCursor(pixmap, 2, 2);
    case TCursorKind::Cross:
    case TCursorKind::CrossCircle:
        // 16,16 is the centre of the 32 square, where both lines cross and the circle is centred.
        return QCursor(pixmap, 16, 16);
    case TCursorKind::Pliers:
        // 3,3 lies next to the jaw ends at 3.5,5 and 5,3.5.
        return QCursor(pixmap, 3, 3);
    }
    // Any other value gets Qt's default arrow cursor.
    return QCursor();
}
