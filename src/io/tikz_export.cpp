// The TikZ picture of a drawing: coordinates, styles and paths written from the objects.
#include "io/tikz_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "document/geoobjliste.h"
#include "io/io_texts.h"
#include "kernel/colors.h"
#include "kernel/mathlib.h"
#include "kernel/utility.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/coordsys.h"
#include "objects/lines.h"
#include "objects/loci.h"
#include "objects/points.h"
#include "terms/comment.h"
#include "terms/labels.h"
#include "terms/measures.h"

namespace {

constexpr double PtPerCm = 72.27 / 2.54;
// TikZ computes in TeX dimensions (below 16384 pt, 575 cm): farther than this from the picture's
// origin a point is not named, and what reaches out there is cut to the area first.
constexpr double SafeCm = 200.0;
// The coordinate system's origin is the picture's origin unless it lies farther than this
// from the area.
constexpr double NearOriginCm = 100.0;
// Lines are cut to the area widened by this many pixels, so that their pens reach the edges.
constexpr double CutMargin = 8.0;

// ---- text -----------------------------------------------------------------------------------

// The next code point of a UTF-8 text; a malformed sequence gives U+FFFD and one byte.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    // Decodes by the lead byte's high bits: the bits that lead bytes of one to four bytes leave
    // free start `cp`, and each continuation byte then adds six bits. Overlong forms are not told
    // apart. On every malformed case `i` moves by a single byte, so the next call starts again at
    // the byte after the bad lead.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence needs `extra` bytes after position i, so i + extra must still index the string;
    // a text cut off inside a sequence gives U+FFFD here.
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Writes at most three bytes, which covers every code point below 0x10000; the only caller
    // passes characters that KeptAsUtf8 accepts, and all of those are in that range.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Characters that LaTeX's standard fonts show as they are typed in UTF-8.
bool KeptAsUtf8(char32_t c) {
    // The block from 0xC0 to 0xFF is accepted as a whole, except for the six listed code points;
    // the switch then adds single characters outside that block.
    if (c >= 0xC0 && c <= 0xFF)
        return c != 0xD0 && c != 0xD7 && c != 0xDE && c != 0xF0 && c != 0xF7 && c != 0xFE;
    switch (c) {
    case 0xA1: // ¡
    case 0xBF: // ¿
    case 0x2026:
    case 0x02C6:
    case 0x0160:
    case 0x0152:
    case 0x017D:
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x2013:
    case 0x2014:
    case 0x02DC:
    case 0x0161:
    case 0x0153:
    case 0x017E:
    case 0x0178:
        return true;
    default:
        return false;
    }
}

// Symbols that the standard fonts have only in mathematics.
const char* MathSymbol(char32_t c) {
    // The map is built once, on the first call. Each value is the body of an \ensuremath group
    // that LatexText writes; a character missing here returns nullptr, and the caller moves on to
    // LatinLookalike.
    static const std::map<char32_t, const char*> symbols = {
        {0xB0, "^\\circ"},       {0xD7, "\\times"},     {0xF7, "\\div"},     {0xB1, "\\pm"},
        {0xB7, "\\cdot"},        {0xB2, "^2"},          {0xB3, "^3"},        {0xB9, "^1"},
        {0xB5, "\\mu"},          {0xAC, "\\neg"},       {0xA7, "\\S"},       {0xB6, "\\P"},
        {0x3B1, "\\alpha"},      {0x3B2, "\\beta"},     {0x3B3, "\\gamma"},  {0x3B4, "\\delta"},
        {0x3B5, "\\varepsilon"}, {0x3B6, "\\zeta"},     {0x3B7, "\\eta"},    {0x3B8, "\\vartheta"},
        {0x3B9, "\\iota"},       {0x3BA, "\\kappa"},    {0x3BB, "\\lambda"}, {0x3BC, "\\mu"},
        {0x3BD, "\\nu"},         {0x3BE, "\\xi"},       {0x3BF, "o"},        {0x3C0, "\\pi"},
        {0x3C1, "\\rho"},        {0x3C2, "\\varsigma"}, {0x3C3, "\\sigma"},  {0x3C4, "\\tau"},
        {0x3C5, "\\upsilon"},    {0x3C6, "\\varphi"},   {0x3C7, "\\chi"},    {0x3C8, "\\psi"},
        {0x3C9, "\\omega"},      {0x393, "\\Gamma"},    {0x394, "\\Delta"},  {0x398, "\\Theta"},
        {0x39B, "\\Lambda"},     {0x39E, "\\Xi"},       {0x3A0, "\\Pi"},     {0x3A3, "\\Sigma"},
        {0x3A5, "\\Upsilon"},    {0x3A6, "\\Phi"},      {0x3A8, "\\Psi"},    {0x3A9, "\\Omega"},
    };
    const auto it = symbols.find(c);
    return it == symbols.end() ? nullptr : it->second;
}

// Capital Greek letters that look like Latin ones.
char LatinLookalike(char32_t c) {
    // The two arrays pair up by position: greek[k] maps to latin[k], so the 13 code points and the
    // 13 letters of the string must stay in the same order and have the same count. 0 means there
    // is no lookalike.
    static const char32_t greek[] = {0x391, 0x392, 0x395, 0x396, 0x397, 0x399, 0x39A,
                                     0x39C, 0x39D, 0x39F, 0x3A1, 0x3A4, 0x3A7};
    static const char latin[] = "ABEZHIKMNOPTX";
    for (std::size_t k = 0; k < sizeof greek / sizeof greek[0]; ++k)
        if (greek[k] == c) return latin[k];
    return 0;
}

// ---- numbers ----------------------------------------------------------------------------------

// Centimetres with at most three decimals, '.' as the point, no "-0".
std::string Num(double v) {
    // A NaN or an infinity is written as 0, so that no unreadable number reaches TikZ.
    if (!std::isfinite(v)) v = 0;
    std::string s = FormatFixed(v, 3);
    TrimNumberText(s);
    // When formatting and trimming leave "-0", as they can for a small negative value that rounds
    // to zero, it becomes "0".
    if (s == "-0") s = "0";
    return s;
}

std::string Deg(double radians) {
    // RadToDeg converts the radians, and Num rounds the result to three decimals.
    return Num(RadToDeg(radians));
}

// ---- the writer -------------------------------------------------------------------------------

struct TStyle {
    // The key in the tikzpicture options (".style") and the keys it stands for.
    std::string Name;
    std::string Body;
};

class TTikzWriter {
public:
    // A scale that is zero, negative or NaN falls back to 96 pixels per inch, about 37.795 pixels
    // per cm; TikzPicture uses the same fallback when it sizes the page.
    TTikzWriter(TGeoObjListe& doc, const TExportArea& area, double pixelsPerCm,
                const TTikzOptions& options)
        : FDoc(doc), FArea(area), FScale(pixelsPerCm > 0 ? pixelsPerCm : 96.0 / 2.54),
          FOptions(options) {
        // An area of zero or negative width or height still spans one pixel, so the picture keeps
        // a size and the scale arithmetic has something to work on.
        FLeft = area.Left;
        FTop = area.Top;
        FRight = double(area.Left) + std::max(1, area.Width);
        FBottom = double(area.Top) + std::max(1, area.Height);
        // The coordinate system's origin, when it lies near the area: TikZ's coordinates are
        // then the drawing's own.
        FOx = FLeft;
        // With no origin near the area, the picture's origin is the area's bottom-left corner, so
        // every coordinate inside the area is zero or positive.
        FOy = FBottom;
        if (const TGOrigin* o = OriginOf(doc)) {
            const double cx = (FLeft + FRight) / 2, cy = (FTop + FBottom) / 2;
            if (std::isfinite(o->X) && std::isfinite(o->Y) &&
                std::hypot(o->X - cx, o->Y - cy) / FScale < NearOriginCm) {
                FOx = o->X;
                FOy = o->Y;
                FAtOrigin = true;
            }
        }
    }

    std::string Write();

private:
    TGeoObjListe& FDoc;
    TExportArea FArea;
    double FScale;
    TTikzOptions FOptions;
    double FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
    double FOx = 0, FOy = 0;
    bool FAtOrigin = false;

    // Holds each colour once, in the order of first use; Write prints a \definecolor line for
    // each.
    std::vector<std::pair<std::string, std::string>> FColors; // name, definition
    std::vector<TStyle> FStyles;
    // Caches failures as well: an empty name marks a number that cannot be named, so it is not
    // looked up a second time.
    std::map<std::int32_t, std::string> FCoordNames; // point number -> TikZ name
    std::set<std::string> FUsedNames;
    // Kept with the list index so that Write can print the coordinates in list order rather than
    // in the order they were first used.
    std::vector<std::pair<int, std::string>> FCoordLines; // list index, \coordinate line
    std::string FBody;

    // Device pixels to centimetres in the picture.
    double Cx(double x) const { return (x - FOx) / FScale; }
    // Device y grows downward and TikZ y grows upward, hence FOy - y. Example: with FOy = 600 and
    // a scale of 37.795, y = 222.05 gives 10 cm.
    double Cy(double y) const { return (FOy - y) / FScale; }
    double Cm(double pixels) const { return pixels / FScale; }
    // TeX points per cm times cm. Example: 1 px at 37.795 px/cm is 0.02646 cm, or 0.753 pt.
    std::string Pt(double pixels) const { return Num(pixels / FScale * PtPerCm) + "pt"; }
    // Linienstärke widens every pen as on the screen.
    double LineFactor() const {
        const double f = FDoc.Ctx().Params.Linienstärke;
        // A factor that is not finite counts as 1, and any other factor is held between 1 and 4.
        return std::isfinite(f) ? std::clamp(f, 1.0, 4.0) : 1.0;
    }
    // Built by appending: gcc 12 takes "(" + text for an overlapping copy.
    std::string At(double x, double y) const {
        std::string s = "(";
        s.append(Num(Cx(x))).append(",").append(Num(Cy(y))).append(")");
        return s;
    }
    // The point's offset from the picture's origin must be within SafeCm on each axis; NaN and
    // infinities always fail.
    bool Safe(double x, double y) const {
        return std::isfinite(x) && std::isfinite(y) && std::fabs(Cx(x)) <= SafeCm &&
               std::fabs(Cy(y)) <= SafeCm;
    }

    std::string ColorName(TColor c);
    std::string Style(const std::string& name, const std::string& body);
    std::string PenStyleName(const TGeoObj& o, const char* kind);
    std::string PenKeys(const TGeoObj& o);
    std::string PointStyle(const TGeoObj& p);

    // The point's coordinate by its TikZ name, when it is a point that can be named; else
    // its position in numbers.
    std::string PointRef(std::int32_t num, double x, double y);
    bool Named(std::int32_t num, std::string& name);

    // The segment cut to the area; false when nothing of it is there.
    bool Cut(double& x1, double& y1, double& x2, double& y2) const;

    void Add(const std::string& line) { FBody += line; }
    void Object(TGeoObj& o, int* step);
    void WritePoint(TGPoint& p);
    void WriteSegment(TGShortLine& s);
    void WriteLine(TGShortLine& g);
    void WriteCircle(TGCircle& c);
    void WriteAngle(TGAngle& a);
    void WriteLabel(TGName& label);
    void WriteMeasure(TGDistLine& m);
    void WriteTextBox(TGComment& box);
    void WriteLocus(TGLocLine& locus);
    void WriteTicksAndGrid(TGOrigin& origin);
    void WritePolyline(const std::string& style, const std::vector<std::pair<double, double>>& pts);
};

std::string TTikzWriter::ColorName(TColor c) {
    // The top byte is dropped, and red is read from the low byte. Example: 0x0000FF gives r=255,
    // g=0, b=0, and "farbeFF0000" when no table colour matches.
    c &= 0xFFFFFF;
    static const char* const tableNames[9] = {"schwarz", "hellgrau", "rot",   "blau", "gelb",
                                              "magenta", "braun",    "gruen", "weiss"};
    std::string name;
    for (int i = 0; i < 9; ++i)
        if (ColorTable[i] == c) name = tableNames[i];
    const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    if (name.empty()) {
        static const char hex[] = "0123456789ABCDEF";
        name = "farbe";
        for (const unsigned v : {r, g, b}) {
            name.push_back(hex[v >> 4]);
            name.push_back(hex[v & 15]);
        }
    }
    // Two calls with the same colour give the same name and a single definition.
    for (const auto& [n, def] : FColors)
        if (n == name) return name;
    FColors.push_back({name, "\\definecolor{" + name + "}{RGB}{" + std::to_string(r) + "," +
                                 std::to_string(g) + "," + std::to_string(b) + "}"});
    return name;
}

std::string TTikzWriter::Style(const std::string& name, const std::string& body) {
    // Deduplicates by name alone: a later call with a known name keeps the first body. Callers
    // therefore build into the name everything that makes the body differ.
    for (const TStyle& s : FStyles)
        if (s.Name == name) return name;
    FStyles.push_back({name, body});
    return name;
}

// The pen of an object as TikZ keys: colour, width and dash pattern as the screen draws them.
std::string TTikzWriter::PenKeys(const TGeoObj& o) {
    // Example: PenWidth 2 with factor 1 gives w = 2 px, a line width of 1.506pt, and for a dashed
    // pen "on 6.023pt off 3.011pt".
    const double w = std::max(1, o.PenWidth) * LineFactor();
    std::string keys = "draw=" + ColorName(o.Color) + ", line width=" + Pt(w);
    switch (o.PenStyle) {
    case psDash:
        keys += ", dash pattern=on " + Pt(4 * w) + " off " + Pt(2 * w);
        break;
    case psDot:
        keys += ", dash pattern=on " + Pt(w) + " off " + Pt(2 * w);
        break;
    case 3:
        keys += ", dash pattern=on " + Pt(4 * w) + " off " + Pt(2 * w) + " on " + Pt(w) + " off " +
                Pt(2 * w);
        break;
    case 4:
        keys += ", dash pattern=on " + Pt(4 * w) + " off " + Pt(2 * w) + " on " + Pt(w) + " off " +
                Pt(2 * w) + " on " + Pt(w) + " off " + Pt(2 * w);
        break;
    case psClear:
        // An invisible pen replaces every key built above, colour and width included.
        keys = "draw=none";
        break;
    default:
        break;
    }
    return keys;
}

// "linie rot gestrichelt fett": the kind, the colour and what differs from a thin solid pen.
std::string TTikzWriter::PenStyleName(const TGeoObj& o, const char* kind) {
    // The name has to tell apart every body PenKeys can give for the same kind, since Style
    // deduplicates by name; the line factor is the same for the whole document, so it is left out.
    std::string name = std::string(kind) + " " + ColorName(o.Color);
    switch (o.PenStyle) {
    case psSolid:
        break;
    case psDash:
        name += " gestrichelt";
        break;
    case psDot:
        name += " gepunktet";
        break;
    case 3:
        name += " strichpunkt";
        break;
    case 4:
        name += " strichpunktpunkt";
        break;
    case psClear:
        name += " unsichtbar";
        break;
    default:
        break;
    }
    // A width of 0 or below counts as 1. Example: width 3 gives "fett", width 2 gives "dicke2",
    // width 1 adds nothing.
    const int w = std::max(1, o.PenWidth);
    if (w == 3)
        name += " fett";
    else if (w != 1)
        name += " dicke" + std::to_string(w);
    return name;
}

std::string TTikzWriter::PointStyle(const TGeoObj& p) {
    // A point style outside 0..3 is drawn as style 2, a filled square. Styles 0 and 1 are round,
    // and 1 and 3 are hollow.
    const int ps = (p.PointStyle >= 0 && p.PointStyle <= 3) ? p.PointStyle : 2;
    const bool round = ps < 2, hollow = ps == 1 || ps == 3;
    const int c = std::max(1, FDoc.Ctx().Params.Punktgröße);
    const double w = std::max(1, p.PenWidth) * LineFactor();
    // The mark's outer size on the screen: a circle of 2c + 1, a square of 2c - 1 pixels;
    // TikZ draws the line half outside the node's size.
    const double outer = round ? 2.0 * c + 1 : 2.0 * c - 1;
    const std::string color = ColorName(p.Color);
    std::string name = "punkt " + color + (round ? "" : " quadrat") + (hollow ? " hohl" : "");
    // The name carries the raw pen width while the body uses the width scaled by LineFactor; that
    // factor is the same for the whole document.
    if (p.PenWidth > 1) name += " dicke" + std::to_string(p.PenWidth);
    return Style(name,
                 std::string(round ? "circle" : "rectangle") + ", draw=" + color +
                     ", fill=" + (hollow ? std::string("white") : color) + ", line width=" + Pt(w) +
                     ", inner sep=0pt, minimum size=" + Num(Cm(std::max(1.0, outer - w))) + "cm");
}

bool TTikzWriter::Named(std::int32_t num, std::string& name) {
    const auto known = FCoordNames.find(num);
    if (known != FCoordNames.end()) {
        name = known->second;
        // A cached empty name means that this number was rejected before.
        return !name.empty();
    }
    TGeoObj* o = FDoc.FindActiveByNum(num);
    TGPoint* p = AsPoint(o);
    // A number that is not a defined point, or whose position lies beyond SafeCm, is not named;
    // its users write plain numbers or cut instead.
    if (!p || !p->IsDefined() || !Safe(p->X, p->Y)) {
        FCoordNames[num] = "";
        return false;
    }
    const std::string base = TikzName(p->Name());
    name = base;
    // Clashing names get a suffix counting from 2. Example: a second point named "A" becomes
    // "An2", a third "An3".
    for (int k = 2; FUsedNames.count(name); ++k)
        name = base + "n" + std::to_string(k);
    FUsedNames.insert(name);
    FCoordNames[num] = name;
    std::string line = "\\coordinate (";
    line.append(name).append(") at ").append(At(p->X, p->Y)).append(";\n");
    // The coordinate line is recorded the first time a point is used; the coordinate's position is
    // fixed here, so later references all agree.
    FCoordLines.push_back({p->ListIndex(), line});
    return true;
}

std::string TTikzWriter::PointRef(std::int32_t num, double x, double y) {
    std::string name;
    // Point numbers of 0 or below are never looked up and always give numbers.
    if (num > 0 && Named(num, name)) {
        // Only where the object uses the point's own position.
        const TGPoint* p = AsPoint(FDoc.FindActiveByNum(num));
        // The tolerance of 1e-6 pixel lets an object refer to its parent point by name only where
        // it really uses that position.
        if (p && std::fabs(p->X - x) < 1e-6 && std::fabs(p->Y - y) < 1e-6) return "(" + name + ")";
    }
    return At(x, y);
}

bool TTikzWriter::Cut(double& x1, double& y1, double& x2, double& y2) const {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    // Liang-Barsky against the widened area.
    const double l = FLeft - CutMargin, r = FRight + CutMargin;
    const double t = FTop - CutMargin, b = FBottom + CutMargin;
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - l, r - x1, y1 - t, b - y1};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge is either wholly outside that edge (q < 0) or is not
        // limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double u = q[i] / p[i];
        if (p[i] < 0) {
            if (u > t1) return false;
            t0 = std::max(t0, u);
        } else {
            if (u < t0) return false;
            t1 = std::min(t1, u);
        }
    }
    // The start is saved before x1 and y1 are overwritten, since the new x2 and y2 are measured
    // from the old start.
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

void TTikzWriter::WritePoint(TGPoint& p) {
    std::string name;
    const std::string style = PointStyle(p);
    // A named point is placed at its coordinate. A point that cannot be named is drawn only when
    // it lies within the widened area; otherwise it draws nothing.
    if (Named(p.Num, name))
        Add("\\node[" + style + "] at (" + name + ") {};\n");
    else if (p.X > FLeft - CutMargin && p.X < FRight + CutMargin && p.Y > FTop - CutMargin &&
             p.Y < FBottom + CutMargin)
        Add("\\node[" + style + "] at " + At(p.X, p.Y) + " {};\n");
}

void TTikzWriter::WriteSegment(TGShortLine& s) {
    const std::string style = Style(PenStyleName(s, "linie"), PenKeys(s));
    std::string a, b;
    // With both end points named, the segment is written in full and not cut: both ends lie within
    // SafeCm, and the picture's \clip takes care of the rest.
    if (Named(s.Parents[1], a) && Named(s.Parents[2], b)) {
        const std::string from = PointRef(s.Parents[1], s.X1, s.Y1);
        const std::string to = PointRef(s.Parents[2], s.X2, s.Y2);
        Add("\\draw[" + style + "] " + from + " -- " + to + ";\n");
        return;
    }
    double x1 = s.X1, y1 = s.Y1, x2 = s.X2, y2 = s.Y2;
    if (!Cut(x1, y1, x2, y2)) return;
    Add("\\draw[" + style + "] " + At(x1, y1) + " -- " + At(x2, y2) + ";\n");
}

void TTikzWriter::WriteLine(TGShortLine& g) {
    // A line is always cut first, since its stored ends may lie far outside the area.
    double x1 = g.X1, y1 = g.Y1, x2 = g.X2, y2 = g.Y2;
    if (!Cut(x1, y1, x2, y2)) return;
    const std::string style = Style(PenStyleName(g, "linie"), PenKeys(g));
    Add("\\draw[" + style + "] " + At(x1, y1) + " -- " + At(x2, y2) + ";\n");
}

void TTikzWriter::WritePolyline(const std::string& style,
                                const std::vector<std::pair<double, double>>& pts) {
    // Pieces inside the area, each its own path.
    std::string path;
    bool open = false;
    // A piece stays open while the cut left the end of the last segment where it was; when the cut
    // moves an end, the polyline has left the area, so the path is closed and the next piece that
    // reaches the area starts a new \draw. Fewer than two points add nothing.
    for (std::size_t i = 1; i < pts.size(); ++i) {
        double x1 = pts[i - 1].first, y1 = pts[i - 1].second;
        double x2 = pts[i].first, y2 = pts[i].second;
        const double ex2 = x2, ey2 = y2;
        if (!Cut(x1, y1, x2, y2)) {
            open = false;
            continue;
        }
        if (!open) path += "\\draw[" + style + "] " + At(x1, y1);
        path += " -- " + At(x2, y2);
        open = x2 == ex2 && y2 == ey2;
        if (!open) path += ";\n";
    }
    if (open) path += ";\n";
    Add(path);
}

void TTikzWriter::WriteCircle(TGCircle& c) {
    const std::string style = Style(PenStyleName(c, "linie"), PenKeys(c));
    const double r = c.Radius;
    if (!std::isfinite(r) || !std::isfinite(c.X1) || !std::isfinite(c.Y1)) return;
    // The circle is written as a TikZ circle only when both its centre and its radius lie within
    // SafeCm.
    if (Safe(c.X1, c.Y1) && Cm(r) <= SafeCm) {
        const std::string centre =
            c.ObjType == otBaseCircle ? At(c.X1, c.Y1) : PointRef(c.Parents[1], c.X1, c.Y1);
        Add("\\draw[" + style + "] " + centre + " circle (" + Num(Cm(r)) + ");\n");
        return;
    }
    // A circle too large for TikZ: the part near the area, as a polyline.
    const double cx = (FLeft + FRight) / 2, cy = (FTop + FBottom) / 2;
    const double diag = std::hypot(FRight - FLeft, FBottom - FTop);
    const double mid = std::atan2(cy - c.Y1, cx - c.X1);
    // The arc runs `span` radians to each side of the direction from the centre to the area's
    // centre, at most a half turn. Example: for a diagonal of 1000 px and r = 20000 px, span is
    // 0.1 rad, an arc of 4000 px through 257 points.
    const double span = std::min(Pi, 2 * diag / std::max(r, 1.0));
    std::vector<std::pair<double, double>> pts;
    const int n = 256;
    for (int i = 0; i <= n; ++i) {
        const double a = mid - span + 2 * span * i / n;
        pts.push_back({c.X1 + r * std::cos(a), c.Y1 + r * std::sin(a)});
    }
    WritePolyline(style, pts);
}

void TTikzWriter::WriteAngle(TGAngle& a) {
    const double vx = a.PtX[2], vy = a.PtY[2], r = a.ArcRadius;
    // A vertex beyond SafeCm, a radius that is not finite, larger than SafeCm, or zero or below,
    // draws nothing.
    if (!Safe(vx, vy) || !std::isfinite(r) || Cm(r) > SafeCm || r <= 0) return;
    const std::string style = Style(PenStyleName(a, "linie"), PenKeys(a));
    const std::string v = PointRef(a.Parents[2], vx, vy);
    const std::string rc = Num(Cm(r));
    const std::string s = Deg(a.StartAngle), e = Deg(a.EndAngle);
    // "++(s:rc)" moves from the vertex to the arc's start on the radius, and the arc then runs
    // from the start angle to the end angle.
    const std::string arc = "\\draw[" + style + "] " + v + " ++(" + s + ":" + rc +
                            ") arc[start angle=" + s + ", end angle=" + e + ", radius=" + rc +
                            "];\n";
    if (!a.IsRightAngle()) {
        Add(arc);
        return;
    }
    if (!FDoc.Ctx().Params.RechterWinkelPunkt) {
        // Without the dot, a right angle is drawn as a square corner: out along the start
        // direction, then along the end direction, then back along the start direction turned by
        // π, each step one radius.
        Add("\\draw[" + style + "] " + v + " ++(" + s + ":" + rc + ") -- ++(" + e + ":" + rc +
            ") -- ++(" + Deg(a.StartAngle + Pi) + ":" + rc + ");\n");
        return;
    }
    Add(arc);
    const double len1 = std::hypot(a.PtX[1] - vx, a.PtY[1] - vy);
    const double len3 = std::hypot(a.PtX[3] - vx, a.PtY[3] - vy);
    // Legs shorter than Eps give no direction, so there is no dot; the arc has been written
    // already.
    if (len1 < Eps || len3 < Eps) return;
    // The dot lies at 0.4 of the sum of the two unit leg vectors, times the radius, from the
    // vertex. Its y is negated because device y grows downward. Its radius is 3 px, 0.079 cm at
    // the default scale.
    const double dx = 0.4 * ((a.PtX[1] - vx) * r / len1 + (a.PtX[3] - vx) * r / len3);
    const double dy = 0.4 * ((a.PtY[1] - vy) * r / len1 + (a.PtY[3] - vy) * r / len3);
    Add("\\fill[" + ColorName(a.Color) + "] " + v + " ++(" + Num(Cm(dx)) + "," + Num(-Cm(dy)) +
        ") circle (" + Num(Cm(3)) + ");\n");
}

void TTikzWriter::WriteLabel(TGName& label) {
    const TGeoObj* owner = label.Owner();
    // A label is written only for an owner with a name, and only when its text position lies
    // within SafeCm.
    if (!owner || owner->Name().empty() || !Safe(label.TextX, label.TextY)) return;
    const std::string color = ColorName(label.Color);
    // With the north west anchor, TextX and TextY place the text's top-left corner.
    const std::string style =
        Style("name " + color, "text=" + color + ", anchor=north west, inner sep=0pt");
    Add("\\node[" + style + "] at " + At(label.TextX, label.TextY) + " {" +
        LatexText(owner->Name()) + "};\n");
}

void TTikzWriter::WriteMeasure(TGDistLine& m) {
    double cx = 0, cy = 0;
    m.BoxCentre(cx, cy);
    if (!Safe(cx, cy)) return;
    const std::string color = ColorName(m.Color);
    const std::string pen = PenKeys(m);
    const std::string line = Style(PenStyleName(m, "linie"), pen);
    const std::string boxStyle = Style(PenStyleName(m, "messwert"),
                                       pen + ", fill=white, text=" + color + ", inner sep=1.5pt");
    std::string text = m.ValueText();
    // Trailing spaces are dropped from the value text before it is escaped.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const std::string box =
        "\\node[" + boxStyle + "] at " + At(cx, cy) + " {" + LatexText(text) + "};\n";
    // A leader runs to the box's centre under the box, whose white fill ends it at the border
    // whatever size the document's font gives the box; one of no length is left out.
    auto leader = [&](double x, double y) {
        // Leaders are compared by their written text, so one whose end rounds to the box centre's
        // centimetres is left out.
        if (!Safe(x, y) || At(x, y) == At(cx, cy)) return;
        Add("\\draw[" + line + "] " + At(x, y) + " -- " + At(cx, cy) + ";\n");
    };
    const TRect& r = m.LabelRect;
    // An empty or inverted LabelRect means that the box was never laid out, so the segment and
    // anchor are not tested against it.
    const bool laidOut = r.Right > r.Left && r.Bottom > r.Top;
    if (m.ObjType == otDistLine) {
        // The measured segment and the leader from its midpoint, both under the value box; as on
        // the screen, a segment that runs through the box needs no leader.
        double x1 = m.P1X, y1 = m.P1Y, x2 = m.P2X, y2 = m.P2Y;
        bool hasEntry = false, hasExit = false;
        double ex = 0, ey = 0, xx = 0, xy = 0;
        // Clipping only detects whether the measured segment enters or leaves the box; the cut
        // ends it gives are not drawn. The segment is drawn from its own ends below.
        if (laidOut) ClipSegmentToRect(r, x1, y1, x2, y2, ex, ey, xx, xy, hasEntry, hasExit);
        // The measured segment is drawn only for a measure that has gfMeasureOwn, and only when
        // something of it lies in the area.
        if (m.Has(gfMeasureOwn) && Cut(x1, y1, x2, y2))
            Add("\\draw[" + line + "] " + At(x1, y1) + " -- " + At(x2, y2) + ";\n");
        if (!hasEntry && !hasExit) leader((m.P1X + m.P2X) / 2, (m.P1Y + m.P2Y) / 2);
        Add(box);
        return;
    }
    // The anchor is rounded to whole pixels and tested against the half-open rectangle; an anchor
    // inside the box needs no leader.
    const int ax = RoundHalfEven(m.AnchorX), ay = RoundHalfEven(m.AnchorY);
    const bool inside = laidOut && ax >= r.Left && ax < r.Right && ay >= r.Top && ay < r.Bottom;
    if (!inside) leader(m.AnchorX, m.AnchorY);
    // The box is added after its leader, so that its white fill covers the leader's end.
    Add(box);
}

void TTikzWriter::WriteTextBox(TGComment& box) {
    if (!Safe(box.TextX, box.TextY)) return;
    const std::string color = ColorName(box.Color);
    const std::string style =
        Style(PenStyleName(box, "textbox"),
              PenKeys(box) + ", fill=white, text=" + color +
                  ", align=left, anchor=north west, inner xsep=" + Pt(3) + ", inner ysep=" + Pt(2));
    std::vector<std::string> lines;
    box.SplitLines(lines);
    std::string text;
    // Lines are joined by "\\" and a newline. A line that starts with '*' gets "{}" after the
    // break, and an empty line becomes \mbox{} so that the break has something to end.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string t = LatexText(lines[i]);
        if (i > 0) {
            // "\\*" would be the line break's other form.
            text += "\\\\";
            if (!t.empty() && t[0] == '*') text += "{}";
            text += "\n";
        }
        text += t.empty() ? std::string("\\mbox{}") : t;
    }
    // Moving the node up and left by 3 and 2 px matches the inner xsep and ysep of 3 and 2 px, so
    // the text itself starts at TextX, TextY.
    Add("\\node[" + style + "] at " + At(box.TextX - 3, box.TextY - 2) + " {" + text + "};\n");
}

void TTikzWriter::WriteLocus(TGLocLine& locus) {
    const int s = std::max(1, FDoc.Ctx().Params.Punktgröße);
    const std::string color = ColorName(locus.Color);
    // The screen fills a circle of 2s - 2 pixels across and strokes it with the locus's pen.
    const double pen = std::max(1, locus.PenWidth) * LineFactor();
    const std::string style =
        Style("ortslinie " + color + (s == 4 ? "" : " " + std::to_string(s)) +
                  (locus.PenWidth > 1 ? " dicke" + std::to_string(locus.PenWidth) : ""),
              "color=" + color + ", line width=" + Pt(pen) +
                  ", only marks, mark=*, mark size=" + Pt(std::max(0.25, s - 1.0)));
    std::string coords;
    int count = 0;
    const TWorld& world = FDoc.Ctx().World;
    for (const TOLPoint& d : locus.Points) {
        // Points outside the world, or outside the widened area, are dropped; a locus with no
        // point left writes nothing.
        if (!world.InWorld(d.X, d.Y)) continue;
        if (d.X < FLeft - CutMargin || d.X > FRight + CutMargin || d.Y < FTop - CutMargin ||
            d.Y > FBottom + CutMargin)
            continue;
        // Six coordinates are written on each line of the plot.
        coords += (count % 6 == 0 ? "\n    " : " ") + At(d.X, d.Y);
        ++count;
    }
    if (count == 0) return;
    Add("\\path[" + style + "] plot coordinates {" + coords + "};\n");
}

void TTikzWriter::WriteTicksAndGrid(TGOrigin& origin) {
    // sx and sy are the pixels per unit on each axis; a value that is NaN fails the ≥ 1 tests as
    // well.
    const double sx = std::fabs(origin.UnitX.X), sy = std::fabs(origin.UnitY.Y);
    // Steps below a pixel would fill the area with ink (and the file without end).
    if (!(sx >= 1.0) || !(sy >= 1.0) || !std::isfinite(sx) || !std::isfinite(sy)) return;
    const double ox = RoundHalfEven(origin.X), oy = RoundHalfEven(origin.Y);
    if (!Safe(ox, oy)) return;
    const std::string style = Style(PenStyleName(origin, "linie"), PenKeys(origin));
    // i0..i1 are the whole units whose x lies in the area. The j indices count upward, so j0 comes
    // from the bottom edge and j1 from the top edge. Example: ox = 400, sx = 50 and an area of
    // 0..800 give i = -8..8.
    const long long i0 = static_cast<long long>(std::ceil((FLeft - ox) / sx));
    const long long i1 = static_cast<long long>(std::floor((FRight - ox) / sx));
    const long long j0 = static_cast<long long>(std::ceil((oy - FBottom) / sy));
    const long long j1 = static_cast<long long>(std::floor((oy - FTop) / sy));
    auto list = [](long long from, long long to, long long step, bool withZero) {
        std::string s;
        for (long long k = from; k <= to; ++k) {
            // Multiples of `step` only. For zero, `withZero` decides whether it is kept.
            if (k % step != 0 || (k == 0 && !withZero)) continue;
            if (!s.empty()) s += ",";
            s += std::to_string(k);
        }
        return s;
    };
    // Ticks reach 2.5 px to each side of their axis.
    const std::string h = Num(Cm(2.5)) + "cm";
    // In the scope, one TikZ unit is one unit of the coordinate system, so the loops can run over
    // unit numbers. The shift is needed only when the picture's origin is the area's corner.
    std::string scope = "\\begin{scope}[x=" + Num(Cm(sx)) + "cm, y=" + Num(Cm(sy)) + "cm";
    if (!FAtOrigin) scope += ", shift={" + At(ox, oy) + "}";
    scope += "]\n";
    std::string ticks;
    // An axis with 2000 or more ticks is skipped, which bounds the size of the file.
    if (i1 >= i0 && i1 - i0 < 2000) {
        const std::string xs = list(i0, i1, 1, true);
        if (!xs.empty())
            ticks += "  \\foreach \\x in {" + xs + "} \\draw[" + style + "] (\\x,0) +(0,-" + h +
                     ") -- +(0," + h + ");\n";
    }
    if (j1 >= j0 && j1 - j0 < 2000) {
        // Zero is left out on the y axis, so the origin gets a single tick, the vertical one from
        // the x axis.
        const std::string ys = list(j0, j1, 1, false);
        if (!ys.empty())
            ticks += "  \\foreach \\y in {" + ys + "} \\draw[" + style + "] (0,\\y) +(-" + h +
                     ",0) -- +(" + h + ",0);\n";
    }
    const long long g = origin.GridStep;
    // The product of the two counts of grid steps estimates the crosses; 40000 or more skips the
    // grid. Zero is left out of both lists, so no cross lands on an axis.
    if (g >= 1 && i1 >= i0 && j1 >= j0 && (i1 - i0 + 1) / g * ((j1 - j0 + 1) / g) < 40000) {
        const std::string xs = list(i0, i1, g, false), ys = list(j0, j1, g, false);
        if (!xs.empty() && !ys.empty())
            ticks += "  \\foreach \\x in {" + xs + "} \\foreach \\y in {" + ys + "}\n    \\draw[" +
                     style + "] (\\x,\\y) +(-" + h + ",0) -- +(" + h + ",0) +(0,-" + h +
                     ") -- +(0," + h + ");\n";
    }
    if (ticks.empty()) return;
    Add(scope + ticks + "\\end{scope}\n");
}

// Whether the object is in the picture: defined, in the view, visible and active (a ghost,
// shown only for the moment, is not).
bool Exported(const TGeoObj& o) {
    return o.Has(gfDefined | gfInWorld | gfVisible);
}

void TTikzWriter::Object(TGeoObj& o, int* step) {
    const std::size_t before = FBody.size();
    const int t = o.ObjType;
    // Points come first: a point of type otGaugePoint draws no mark, and the origin also draws its
    // ticks and grid.
    if (TGPoint* p = AsPoint(&o)) {
        if (t != otGaugePoint) WritePoint(*p);
        if (t == otOrigin) WriteTicksAndGrid(static_cast<TGOrigin&>(o));
    } else if (t == otShortLine || t == otFixLine) {
        WriteSegment(static_cast<TGShortLine&>(o));
    } else if (TGCircle* c = AsCircle(&o)) {
        WriteCircle(*c);
    } else if (AsShortLine(&o)) {
        WriteLine(static_cast<TGShortLine&>(o));
    } else if (t == otAngle) {
        WriteAngle(static_cast<TGAngle&>(o));
    } else if (TGName* label = AsNameLabel(&o)) {
        WriteLabel(*label);
    } else if (TGDistLine* m = AsMeasure(&o)) {
        WriteMeasure(*m);
    } else if (TGComment* box = AsComment(&o)) {
        WriteTextBox(*box);
    } else if (t == otLocLine) {
        WriteLocus(static_cast<TGLocLine&>(o));
    }
    // An object that wrote nothing gets neither a comment nor a slide step.
    if (FBody.size() == before) return;
    std::string drawn = FBody.substr(before);
    // What the object drew is taken back out of the body, so that its comment and slide wrapper
    // can go before and around it.
    FBody.resize(before);
    // What the object is, in the words of the construction text.
    std::string what;
    if (o.ListIndex() >= 5) {
        // Control characters are dropped, since one of them would end the TeX comment early;
        // objects below list index 5 get no comment.
        for (const char ch : o.Describe())
            if (static_cast<unsigned char>(ch) >= 0x20) what.push_back(ch);
        while (!what.empty() && what.back() == ' ')
            what.pop_back();
    }
    if (!what.empty()) FBody += "% " + what + "\n";
    if (step) {
        // Steps count only objects that drew something. Example: the third such object appears
        // from slide 3 on, with \onslide<3->.
        FBody += "\\onslide<" + std::to_string(++*step) + "->{\n" + drawn + "}\n";
    } else {
        FBody += drawn;
    }
}

std::string TTikzWriter::Write() {
    // LastActive is capped at the list's last index, so that At(i) is never out of range.
    const int last = std::min(FDoc.LastActive(), FDoc.Count() - 1);
    int step = 0;
    for (int i = 0; i <= last; ++i) {
        TGeoObj* o = FDoc.At(i);
        if (!Exported(*o)) continue;
        // Each object is a step of the history; the coordinate system stands from the start.
        Object(*o, FOptions.Slides && i >= 5 ? &step : nullptr);
    }
    // Each point is named once, so the list indices are distinct and the order is fully defined.
    std::sort(FCoordLines.begin(), FCoordLines.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // In corner mode this gives (0,0) up to the area's size in cm; for 800 by 600 px at 37.795
    // px/cm that is (0,0) rectangle (21.167,15.875).
    const double x0 = Cx(FLeft), x1 = Cx(FRight), y0 = Cy(FBottom), y1 = Cy(FTop);
    std::string out;
    out += "\\begin{tikzpicture}[line join=round";
    // The styles go into the picture's options in the order they were first used, so every name is
    // defined before the body uses it.
    for (const TStyle& s : FStyles)
        out += ",\n  " + s.Name + "/.style={" + s.Body + "}";
    out += "]\n";
    for (const auto& [name, def] : FColors)
        out += def + "\n";
    out += std::string("% ") + (FAtOrigin ? IoTexts::TikzUrsprung : IoTexts::TikzEcke) + "\n";
    out += "\\useasboundingbox (" + Num(x0) + "," + Num(y0) + ") rectangle (" + Num(x1) + "," +
           Num(y1) + ");\n";
    out +=
        "\\clip (" + Num(x0) + "," + Num(y0) + ") rectangle (" + Num(x1) + "," + Num(y1) + ");\n";
    for (const auto& [index, line] : FCoordLines)
        out += line;
    out += FBody;
    out += "\\end{tikzpicture}\n";
    return out;
}

} // namespace

std::string LatexText(const std::string& utf8) {
    std::string out;
    std::size_t i = 0;
    char32_t previous = 0;
    while (i < utf8.size()) {
        const char32_t c = NextCodePoint(utf8, i);
        // Ligatures the standard fonts would make of two characters ("--" a dash).
        if ((previous == '-' && c == '-') || (previous == '`' && c == '`') ||
            (previous == '\'' && c == '\'') || ((previous == '!' || previous == '?') && c == '`') ||
            (previous == ',' && c == ','))
            out += "{}";
        // `previous` is set before control characters are dropped, so a dropped character still
        // separates a pair.
        previous = c;
        if (c < 0x20 || c == 0x7F) {
            if (c == '\t') out.push_back(' ');
            continue;
        }
        if (c < 0x80) {
            switch (c) {
            // In mathematics: the text forms of these come from fonts that the standard set
            // has only for roman type (a dollar not even there).
            case '$':
                out += "\\ensuremath{\\$}";
                break;
            case '{':
                out += "\\ensuremath{\\{}";
                break;
            case '}':
                out += "\\ensuremath{\\}}";
                break;
            case '\\':
                out += "\\ensuremath{\\backslash}";
                break;
            case '<':
            case '>':
            case '|':
                out += "\\ensuremath{";
                out.push_back(static_cast<char>(c));
                out += "}";
                break;
            case '#':
            case '%':
            case '&':
            case '_':
                out.push_back('\\');
                out.push_back(static_cast<char>(c));
                break;
            case '~':
                out += "\\textasciitilde{}";
                break;
            case '^':
                out += "\\textasciicircum{}";
                break;
            case '"':
                out += "{''}";
                break;
            // In braces, so that no bracket closes an option list or follows a line break.
            case '[':
                out += "{[}";
                break;
            case ']':
                out += "{]}";
                break;
            default:
                out.push_back(static_cast<char>(c));
            }
            continue;
        }
        // A no-break space becomes TeX's tie. A character that has no way through, not kept, not a
        // math symbol and no lookalike, prints as '?'.
        if (c == 0xA0) {
            out += "~";
        } else if (KeptAsUtf8(c)) {
            AppendUtf8(out, c);
        } else if (const char* math = MathSymbol(c)) {
            out += std::string("\\ensuremath{") + math + "}";
        } else if (const char latin = LatinLookalike(c)) {
            out.push_back(latin);
        } else {
            out.push_back('?');
        }
    }
    return out;
}

std::string TikzName(const std::string& utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = NextCodePoint(utf8, i);
        // ASCII letters and digits are kept, prime-like marks become 'p', some letters become
        // two-letter spellings, and every other character is dropped.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out.push_back(static_cast<char>(c));
        else if (c == '\'' || c == 0xB4 || c == '`' || c == 0x2019)
            out.push_back('p');
        else if (c == 0xE4)
            out += "ae";
        else if (c == 0xF6)
            out += "oe";
        else if (c == 0xFC)
            out += "ue";
        else if (c == 0xC4)
            out += "Ae";
        else if (c == 0xD6)
            out += "Oe";
        else if (c == 0xDC)
            out += "Ue";
        else if (c == 0xDF)
            out += "ss";
    }
    // A name that is empty or starts with a digit gets a leading "P". Example: "1" gives "P1", ""
    // gives "P", and "A'" gives "Ap".
    if (!out.empty() && !(out[0] >= '0' && out[0] <= '9')) return out;
    std::string named = "P";
    named += out;
    return named;
}

std::string TikzPicture(TGeoObjListe& doc, const TExportArea& area, double pixelsPerCm,
                        const TTikzOptions& options) {
    TTikzWriter writer(doc, area, pixelsPerCm, options);
    const std::string picture = writer.Write();
    // A comment ends at the line's end: the file name keeps no control characters.
    std::string file;
    for (const char c : options.FileName)
        if (static_cast<unsigned char>(c) >= 0x20) file.push_back(c);
    // The slide head is used only for a whole document written as slides.
    const std::string head = IoTexts::Fill(
        options.Slides && options.Document ? IoTexts::TikzKopfFolien : IoTexts::TikzKopf, file);
    // Without a document, the result is the head as a comment followed by the bare picture.
    if (!options.Document) return "% " + head + "\n" + picture;
    // The area's size in cm, with the same fallback scale as the writer. Example: 800 by 600 px at
    // 96 dpi gives 21.167 by 15.875 cm.
    const double w = std::max(1, area.Width) / (pixelsPerCm > 0 ? pixelsPerCm : 96.0 / 2.54);
    const double h = std::max(1, area.Height) / (pixelsPerCm > 0 ? pixelsPerCm : 96.0 / 2.54);
    std::string out = "% " + head + "\n";
    if (options.Slides) {
        // A frame is about 12.8 cm by 9.6 cm: the picture is scaled to fit it.
        out += "\\documentclass{beamer}\n\\usepackage{tikz}\n\\begin{document}\n"
               "\\begin{frame}[plain]\n\\centering\n";
        // A picture wider than 12:9 is scaled to the frame's width, any other to 95% of its text
        // height.
        out += w / h > 12.0 / 9.0 ? "\\resizebox{\\linewidth}{!}{%\n"
                                  : "\\resizebox{!}{0.95\\textheight}{%\n";
        out += std::string("% ") + IoTexts::TikzAnfang + "\n" + picture + "% " + IoTexts::TikzEnde +
               "\n";
        out += "}\n\\end{frame}\n\\end{document}\n";
        return out;
    }
    // The page is the picture with a margin of 1 cm.
    out += "\\documentclass{article}\n";
    // Example: a picture of 21.167 by 15.875 cm gets a page of 23.167 by 18.375 cm.
    out += "\\usepackage[paperwidth=" + Num(w + 2) + "cm, paperheight=" + Num(h + 2.5) +
           "cm, margin=1cm]{geometry}\n";
    out += "\\usepackage{tikz}\n\\pagestyle{empty}\n\\begin{document}\n\\noindent\n";
    out +=
        std::string("% ") + IoTexts::TikzAnfang + "\n" + picture + "% " + IoTexts::TikzEnde + "\n";
    out += "\\end{document}\n";
    return out;
}
