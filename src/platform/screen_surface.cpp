// The screen drawing surface: a QPainter on the backing image of the drawing area.
#include "platform/screen_surface.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;
// Sixteenths of a degree per radian, the unit of QPainter::drawArc.
constexpr double ArcUnitsPerRadian = 180.0 * 16.0 / std::numbers::pi;
// A polyline step leaves the curve by at most this many pixels.
constexpr double CurveTolerance = 0.2;
// At most Pi/64 per step, so every full ellipse gets at least 128 chords, even a small one.
constexpr double MaxCurveStep = Pi / 64.0;
// Caps the number of chords per visible run; AppendCurvePoints lengthens the step rather than go
// over it.
constexpr int MaxCurvePoints = 65536;

// Maps the surface's style numbers to Qt pen styles. Any unknown number draws solid, and psClear
// gives NoPen, which PenDraws treats as "draws nothing".
Qt::PenStyle QtPenStyle(int style) {
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case 3: // dash-dot and dash-dot-dot keep their classic numbers
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// The point of the ellipse at parameter angle t, counter-clockwise on the screen like
// Qt's arc angles.
QPointF CurvePoint(double cx, double cy, double a, double b, double t) {
    // y is subtracted because screen y grows downward: t = 0 is the right end (cx + a, cy), and t
    // = π/2 is the top (cx, cy - b).
    return QPointF(cx + a * std::cos(t), cy - b * std::sin(t));
}

// The parameter angle at which the ray from the centre along (dx, dy) meets the ellipse.
double RayAngle(double dx, double dy, double a, double b) {
    // Solves a·cos t : -b·sin t = dx : dy. Example: a = 2, b = 1, ray (1, -1) up and to the right
    // gives t = atan2(2, 1) ≈ 1.107, and the point (1.79, -0.89) relative to the centre lies on
    // that ray. A flat ellipse falls back to the plain angle of the ray.
    if (a > 0 && b > 0) return std::atan2(-dy * a, dx * b);
    return std::atan2(-dy, dx);
}

// Calls run(start, u0, u1) for each maximal piece u0 … u1 of 0 … span whose points
// CurvePoint(start + u) lie in v. A closed curve is walked from a border crossing, so that
// no piece is split at the seam.
template <class F>
void ForEachVisibleRun(const QRectF& v, double cx, double cy, double a, double b, double start,
                       double span, bool closed, F&& run) {
    // At most eight border crossings: each vertical border gives ±acos, and each horizontal border
    // gives asin and π - asin. |c| < 1 leaves out borders that miss the curve or only touch it.
    double angles[8];
    int angleCount = 0;
    if (a > 0) {
        for (const double x : {v.left(), v.right()}) {
            const double c = (x - cx) / a;
            if (std::abs(c) < 1) {
                const double t = std::acos(c);
                angles[angleCount++] = t;
                angles[angleCount++] = -t;
            }
        }
    }
    if (b > 0) {
        for (const double y : {v.top(), v.bottom()}) {
            const double s = (cy - y) / b;
            if (std::abs(s) < 1) {
                const double t = std::asin(s);
                angles[angleCount++] = t;
                angles[angleCount++] = Pi - t;
            }
        }
    }
    // A closed curve starts at its first crossing, so the seam lies on the border and never inside
    // a visible piece.
    if (closed && angleCount > 0) start = angles[0];

    // The cuts are 0, the crossings that fall strictly inside the span, and the span itself: ten
    // at most.
    double cuts[10];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < angleCount; ++i) {
        // Brings each crossing into 0 … 2π measured from start, so it can be compared with the
        // span.
        double u = std::fmod(angles[i] - start, TwoPi);
        if (u < 0) u += TwoPi;
        if (u > 0 && u < span) cuts[n++] = u;
    }
    cuts[n++] = span;
    // At most ten values: an insertion sort (std::sort trips gcc's bounds warning here).
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j)
            std::swap(cuts[j], cuts[j - 1]);

    double runStart = -1;
    for (int i = 0; i + 1 < n; ++i) {
        const double u0 = cuts[i];
        const double u1 = cuts[i + 1];
        // Equal cuts, for example a crossing at a corner found twice, give an empty interval and
        // are skipped.
        if (u1 <= u0) continue;
        // No border is crossed between two cuts, so the midpoint decides for the whole interval.
        // Neighbouring visible intervals join into one run because runStart is kept. A fully
        // visible curve has no crossings and yields the single run 0 … span.
        const bool visible = v.contains(CurvePoint(cx, cy, a, b, start + 0.5 * (u0 + u1)));
        if (visible && runStart < 0) runStart = u0;
        if (!visible && runStart >= 0) {
            run(start, runStart, u0);
            runStart = -1;
        }
    }
    // Emits a run that is still open at the end of the span.
    if (runStart >= 0) run(start, runStart, span);
}

// Appends the polyline for the parameter range u0 … u1, end points included.
void AppendCurvePoints(std::vector<QPointF>& points, double cx, double cy, double a, double b,
                       double start, double u0, double u1) {
    // The chord of a step dt leaves the curve by at most max(a, b) * dt² / 8.
    double step = std::min(MaxCurveStep, std::sqrt(8.0 * CurveTolerance / std::max(a, b)));
    // Example: max(a, b) = 1000 gives sqrt(1.6 / 1000) = 0.04 < π/64, so a full turn takes ceil(2π
    // / 0.04) = 158 chords. The step grows only when the range divided by MaxCurvePoints exceeds
    // it.
    step = std::max(step, (u1 - u0) / MaxCurvePoints);
    // count is at least 1, so even an empty range adds both end points. The loop adds count + 1
    // points.
    const int count = std::max(1, int(std::ceil((u1 - u0) / step)));
    for (int i = 0; i <= count; ++i)
        points.push_back(CurvePoint(cx, cy, a, b, start + u0 + (u1 - u0) * i / count));
}

} // namespace

// The ratio counts only for the smooth look and only when it is finite; it is clamped to 1 …
// MaxRatio. If the image cannot be allocated, the surface falls back to 1 × 1 at ratio 1, so the
// painter always has a valid device. The painter stays active from here until the destructor.
TScreenSurface::TScreenSurface(int width, int height, TColor background, TLook look, double ratio)
    : FLook(look), FBackground(background), FMetrics(FFont) {
    FRatio = look == TLook::Smooth && std::isfinite(ratio) ? std::clamp(ratio, 1.0, MaxRatio) : 1.0;
    MakeImage(std::clamp(width, 1, MaxImageSide), std::clamp(height, 1, MaxImageSide));
    if (FImage.isNull()) {
        FRatio = 1.0;
        MakeImage(1, 1);
    }
    FImage.fill(QColorFromTColor(background));
    ApplyFontSpec();
    BeginPainting();
}

TScreenSurface::~TScreenSurface() {
    FPainter.end();
}

void TScreenSurface::MakeImage(int width, int height) {
    // The device size is the logical size times the ratio, rounded up and capped. Example: 801 ×
    // 601 at 1.5 gives 1202 × 902. FWidth and FHeight keep the logical size, which all the drawing
    // calls use.
    const int w = std::min(MaxImageSide, int(std::ceil(width * FRatio)));
    const int h = std::min(MaxImageSide, int(std::ceil(height * FRatio)));
    FImage = QImage(w, h, QImage::Format_RGB32);
    FImage.setDevicePixelRatio(FRatio);
    FWidth = width;
    FHeight = height;
}

void TScreenSurface::BeginPainting() {
    // Every new FImage needs this: begin binds the painter to the image and resets its state, so
    // the render hints, the half-pixel shift, font, pen and mode are all set again.
    FPainter.begin(&FImage);
    if (Smooth()) {
        FPainter.setRenderHint(QPainter::Antialiasing, true);
        FPainter.setRenderHint(QPainter::TextAntialiasing, true);
        // Shapes run through pixel centres: a thin line at y covers the pixel row y.
        FPainter.translate(0.5, 0.5);
    } else {
        // Pixel-exact like the classic program; antialiased text would leave fringes when
        // it is erased by drawing it again in the background colour.
        FPainter.setRenderHint(QPainter::Antialiasing, false);
        FPainter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    FPainter.setFont(FFont);
    ApplyPen();
    ApplyMode();
}

void TScreenSurface::ApplyPen() {
    // A small ring of ready-made pens keyed by style, colour and width. A miss builds the pen and
    // overwrites the slot at FPenCacheNext, the oldest one.
    for (const TCachedPen& c : FPenCache)
        if (c.Style == FPenStyle && c.Color == FPenColor && c.Width == FPenWidth) {
            FPen = c.Pen;
            FPainter.setPen(FPen);
            return;
        }
    const Qt::PenStyle style = QtPenStyle(FPenStyle);
    if (style == Qt::NoPen) {
        FPen = QPen(Qt::NoPen);
    } else {
        FPen = QPen(QColorFromTColor(FPenColor));
        FPen.setStyle(style);
        if (Smooth()) {
            // A thin pen is one logical pixel wide, so it grows with the ratio.
            FPen.setWidthF(std::max(1, FPenWidth) * FLineFactor);
            // Round caps only for thick solid lines; dashes and thin lines keep flat ends.
            FPen.setCapStyle(FPenWidth > 1 && style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap);
            FPen.setJoinStyle(Qt::RoundJoin);
        } else if (FPenWidth <= 1) {
            // Cosmetic one-pixel pen; the flat cap leaves out the end pixel.
            FPen.setWidth(0);
            FPen.setCapStyle(Qt::FlatCap);
        } else {
            FPen.setWidth(FPenWidth);
            FPen.setCapStyle(style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap);
            FPen.setJoinStyle(Qt::RoundJoin);
        }
    }
    // Caches the pen that was built, including NoPen, so switching back to this style, colour and
    // width later is a lookup.
    FPenCache[FPenCacheNext] = TCachedPen{FPenStyle, FPenColor, FPenWidth, FPen};
    FPenCacheNext = (FPenCacheNext + 1) % PenCacheSize;
    FPainter.setPen(FPen);
}

void TScreenSurface::ApplyBrush() {
    // Exclusive-or drawing and the clear style never fill.
    if (FXor || FBrushStyle == bsClear) {
        FPainter.setBrush(Qt::NoBrush);
        return;
    }
    for (const TCachedBrush& c : FBrushCache)
        if (c.Used && c.Color == FBrushColor) {
            FPainter.setBrush(c.Brush);
            return;
        }
    TCachedBrush& c = FBrushCache[FBrushCacheNext];
    FBrushCacheNext = (FBrushCacheNext + 1) % PenCacheSize;
    c = TCachedBrush{FBrushColor, true, QBrush(QColorFromTColor(FBrushColor))};
    FPainter.setBrush(c.Brush);
}

void TScreenSurface::ApplyMode() {
    // Smooth exclusive-or shapes are overlays and never reach the image.
    if (Smooth()) {
        ApplyBrush();
        return;
    }
    // Only the classic look draws exclusive-or into the image, as a raster operation; everything
    // else paints over.
    FPainter.setCompositionMode(FXor ? QPainter::RasterOp_SourceXorDestination
                                     : QPainter::CompositionMode_SourceOver);
    ApplyBrush();
}

QFont QFontOf(const TFontSpec& font) {
    QFont f(QString::fromUtf8(font.Name.data(), qsizetype(font.Name.size())));
    // Sizes are clamped to 1 … MaxFontPoints, so zero or huge sizes from a file still give a
    // usable font.
    f.setPointSize(std::clamp(font.Size, 1, TScreenSurface::MaxFontPoints));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

// Converts the points to the pixel height they have at 96 dpi, rounded, and back to points at the
// real dpi, so text is as many pixels tall as on a 96-dpi screen. Example: 10 pt is 13.33, rounded
// to 13 px, which at 120 dpi gives 7.8 + 0.5, so 8 pt. A dpi that is zero, negative or not finite
// counts as 96; !(dpi > 0) also catches NaN.
int ScreenFontPoints(int points, double dpi) {
    if (!(dpi > 0) || !std::isfinite(dpi)) dpi = 96.0;
    const double pixels =
        std::round(std::clamp(points, 1, TScreenSurface::MaxFontPoints) * 96.0 / 72.0);
    return std::clamp(static_cast<int>(pixels * 72.0 / dpi + 0.5), 1,
                      TScreenSurface::MaxFontPoints);
}

void TScreenSurface::ApplyFontSpec() {
    FFont = QFontOf(FFontSpec);
    if (!Smooth()) FFont.setStyleStrategy(QFont::NoAntialias);
    // The metrics are taken on the image, so widths and heights match what drawText produces
    // there. TextExtent and the margins of Touch and Intercept read them.
    FMetrics = QFontMetrics(FFont, &FImage);
}

void TScreenSurface::SetPen(int style, TColor color, int width) {
    // The width is clamped before the comparison, so repeated calls with the same out-of-range
    // width do not rebuild the pen.
    width = std::clamp(width, 0, MaxPenWidth);
    if (style == FPenStyle && color == FPenColor && width == FPenWidth) return;
    FPenStyle = style;
    FPenColor = color;
    FPenWidth = width;
    ApplyPen();
}

void TScreenSurface::SetBrush(int style, TColor color) {
    if (style == FBrushStyle && color == FBrushColor) return;
    FBrushStyle = style;
    FBrushColor = color;
    ApplyBrush();
}

void TScreenSurface::SetPenAndBrush(int penStyle, TColor penColor, int width, int brushStyle,
                                    TColor brushColor) {
    // The qualified calls keep the plain setters, even where a derived surface overrides SetPen or
    // SetBrush.
    TScreenSurface::SetPen(penStyle, penColor, width);
    TScreenSurface::SetBrush(brushStyle, brushColor);
}

void TScreenSurface::SetXorMode(bool on) {
    if (on == FXor) return;
    FXor = on;
    ApplyMode();
}

void TScreenSurface::SetFont(const TFontSpec& font) {
    if (font == FFontSpec) return;
    FFontSpec = font;
    ApplyFontSpec();
    // ApplyFontSpec replaces FFont, so the painter must be given the new font.
    FPainter.setFont(FFont);
}

void TScreenSurface::Touch(double left, double top, double right, double bottom) {
    // Wide enough for half a thick pen, its round caps and Qt's rounding of the outline.
    const double m = std::max(1, FPenWidth) * FLineFactor / 2.0 + 2.0;
    left -= m;
    top -= m;
    right += m;
    bottom += m;
    // The changed area counts as empty while right < left, the state TakeChangedArea leaves. The
    // first touch sets the area, and later touches grow their union. Example: pen width 3 at
    // factor 1 widens each side by 3.5.
    if (FChangedRight < FChangedLeft) {
        FChangedLeft = left;
        FChangedTop = top;
        FChangedRight = right;
        FChangedBottom = bottom;
        return;
    }
    FChangedLeft = std::min(FChangedLeft, left);
    FChangedTop = std::min(FChangedTop, top);
    FChangedRight = std::max(FChangedRight, right);
    FChangedBottom = std::max(FChangedBottom, bottom);
}

QRect TScreenSurface::TakeChangedArea() {
    // Clamps to the logical size, rounds outward, and resets the area to empty, so each change is
    // reported once.
    if (FChangedRight < FChangedLeft) return QRect();
    const double w = FWidth;
    const double h = FHeight;
    const int left = int(std::floor(std::clamp(FChangedLeft, 0.0, w)));
    const int top = int(std::floor(std::clamp(FChangedTop, 0.0, h)));
    const int right = int(std::ceil(std::clamp(FChangedRight, 0.0, w)));
    const int bottom = int(std::ceil(std::clamp(FChangedBottom, 0.0, h)));
    FChangedRight = -1;
    FChangedLeft = 0;
    if (right <= left || bottom <= top) return QRect();
    return QRect(left, top, right - left, bottom - top);
}

bool TScreenSurface::PenDraws() const {
    return QtPenStyle(FPenStyle) != Qt::NoPen;
}

bool TScreenSurface::BrushFills() const {
    return !FXor && FBrushStyle != bsClear;
}

double TScreenSurface::PenUnit() const {
    // The length of one pen unit in logical pixels, a thin pen counting as 1; dash offsets are
    // measured in this unit.
    return Smooth() ? std::max(1, FPenWidth) * FLineFactor : std::max(1, FPenWidth);
}

double TScreenSurface::PatternLength() const {
    // Qt's patterns in pen widths: dash 4 + 2, dot 1 + 2.
    switch (QtPenStyle(FPenStyle)) {
    case Qt::DashLine:
        return 6;
    case Qt::DotLine:
        return 3;
    case Qt::DashDotLine:
        return 9;
    case Qt::DashDotDotLine:
        return 12;
    default:
        return 0;
    }
}

QRectF TScreenSurface::VisibleRect() const {
    // Wide enough that neither a cap nor half the pen width reaches into the image. Thin
    // lines are cut exactly where Qt's own thin-line clipping would cut them, because Qt
    // restarts the dash pattern where it cuts.
    const double m = FPenWidth <= 1 && !Smooth() ? 1.0 : PenUnit() + 2.0;
    return QRectF(-m, -m, FWidth + 2 * m, FHeight + 2 * m);
}

void TScreenSurface::DrawWithDashOffset(double offsetPixels, const QPointF* points, int count) {
    const double pattern = PatternLength();
    // offsetPixels is the length of the part that clipping cut off; fmod keeps the phase within
    // one period. Example: a dash pattern, pen 1, 20 px cut off gives 20 mod 6 = 2. The surface
    // pen is put back afterwards.
    if (pattern > 0 && offsetPixels > 0) {
        // Continue the pattern as if the part cut off had been drawn.
        QPen pen = FPen;
        pen.setDashOffset(std::fmod(offsetPixels / PenUnit(), pattern));
        FPainter.setPen(pen);
        FPainter.drawPolyline(points, count);
        FPainter.setPen(FPen);
    } else {
        FPainter.drawPolyline(points, count);
    }
}

void TScreenSurface::MoveTo(int x, int y) {
    FPos = TPoint{x, y};
}

void TScreenSurface::LineTo(int x, int y) {
    const TPoint from = FPos;
    // The position moves even when nothing is drawn, so the next LineTo starts from here.
    FPos = TPoint{x, y};
    // A line to its own start draws nothing, as the end pixel is left out.
    if (!PenDraws() || from == FPos) return;
    const int a[4] = {from.X, from.Y, x, y};
    // In the smooth look Intercept may record, overlay or only mark an erase, and then nothing is
    // drawn now.
    if (Smooth() && Intercept(TCmdKind::Line, a, 4, nullptr)) return;
    DoLineTo(from.X, from.Y, x, y);
}

void TScreenSurface::DoLineTo(int x0i, int y0i, int x, int y) {
    const TPoint from{x0i, y0i};

    // Liang-Barsky: cut the segment to the visible rectangle.
    const QRectF v = VisibleRect();
    const double x0 = from.X;
    const double y0 = from.Y;
    const double dx = double(x) - x0;
    const double dy = double(y) - y0;
    double t0 = 0;
    double t1 = 1;
    // p = 0 means the segment runs parallel to that border, and it is kept only when it lies
    // inside (q >= 0). Otherwise r is where the segment meets the border, and it narrows t0
    // (entering) or t1 (leaving).
    const auto clip = [&t0, &t1](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!clip(-dx, x0 - v.left()) || !clip(dx, v.right() - x0) || !clip(-dy, y0 - v.top()) ||
        !clip(dy, v.bottom() - y0) || t1 <= t0)
        return;
    const QPointF line[2] = {QPointF(x0 + t0 * dx, y0 + t0 * dy),
                             t1 < 1 ? QPointF(x0 + t1 * dx, y0 + t1 * dy) : QPointF(x, y)};
    Touch(std::min(line[0].x(), line[1].x()), std::min(line[0].y(), line[1].y()),
          std::max(line[0].x(), line[1].x()), std::max(line[0].y(), line[1].y()));
    // t0 times the length is the part cut off at the start, which sets the dash phase.
    DrawWithDashOffset(t0 * std::hypot(dx, dy), line, 2);
}

void TScreenSurface::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The long long arithmetic keeps x2 - x1 from overflowing for coordinates far apart. A box
    // less than one pixel wide or high draws nothing, since its right and bottom edges are left
    // out.
    if (x2 - (long long)x1 < 1 || y2 - (long long)y1 < 1) return;
    if (!PenDraws() && !BrushFills()) return;
    const int a[4] = {x1, y1, x2, y2};
    if (Smooth() && Intercept(TCmdKind::Rect, a, 4, nullptr)) return;
    DoRectangle(x1, y1, x2, y2);
}

void TScreenSurface::DoRectangle(int x1, int y1, int x2, int y2) {
    // Clamping to the visible rectangle changes nothing that can be seen.
    const QRectF v = VisibleRect();
    const double left = std::max<double>(x1, v.left());
    const double top = std::max<double>(y1, v.top());
    // The + 1 allows for the right and bottom edges being exclusive.
    const double right = std::min<double>(x2, v.right() + 1);
    const double bottom = std::min<double>(y2, v.bottom() + 1);
    if (right - 1 < left || bottom - 1 < top) return;
    Touch(left, top, right, bottom);
    // QPainter's outline covers width + 1 pixels; the box leaves out its right and bottom.
    FPainter.drawRect(QRectF(left, top, right - left - 1, bottom - top - 1));
}

void TScreenSurface::Ellipse(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The same checks as Rectangle: normalised corners, at least one pixel each way, and something
    // to draw.
    if (x2 - (long long)x1 < 1 || y2 - (long long)y1 < 1) return;
    if (!PenDraws() && !BrushFills()) return;
    const int a[4] = {x1, y1, x2, y2};
    if (Smooth() && Intercept(TCmdKind::Ellipse, a, 4, nullptr)) return;
    DoEllipse(x1, y1, x2, y2);
}

void TScreenSurface::DoEllipse(int x1, int y1, int x2, int y2) {
    // w and h are one less than the box, matching the exclusive right and bottom edges as in
    // DoRectangle.
    const double w = double(x2) - x1 - 1;
    const double h = double(y2) - y1 - 1;
    const QRectF v = VisibleRect();
    if (!v.intersects(QRectF(x1, y1, w + 1, h + 1))) return;
    {
        const QRectF touched = v.intersected(QRectF(x1, y1, w + 1, h + 1));
        Touch(touched.left(), touched.top(), touched.right(), touched.bottom());
    }
    const double a = w / 2;
    const double b = h / 2;
    // Small ellipses go to Qt directly, in the smooth look through a cached sprite. Larger ones
    // are cut to the visible rectangle and drawn as polygons, the fill first so the outline lies
    // on top.
    if (std::max(a, b) <= ExactCurveRadius) {
        if (Smooth() && std::max(w, h) < MaxSpriteSide) {
            if (const TSprite* sprite = SpriteFor(int(w), int(h))) {
                // The - 0.5 cancels the painter's half-pixel shift, which the sprite already
                // contains, and the margin moves the sprite so its ellipse lands on the box.
                FPainter.drawImage(QPointF(x1 - sprite->Margin - 0.5, y1 - sprite->Margin - 0.5),
                                   sprite->Image);
                return;
            }
        }
        FPainter.drawEllipse(QRectF(x1, y1, w, h));
        return;
    }
    const double cx = x1 + a;
    const double cy = y1 + b;
    if (BrushFills()) FillLargeEllipse(cx, cy, a, b);
    if (PenDraws()) StrokeCurvePart(cx, cy, a, b, 0, TwoPi, true);
}

const TScreenSurface::TSprite* TScreenSurface::SpriteFor(int w, int h) {
    // Only where logical pixels are whole device pixels: a sprite made at one offset looks
    // the same at every other.
    if (FRatio != std::floor(FRatio)) return nullptr;
    const bool fills = BrushFills();
    // An unfilled sprite stores a fixed brush colour, so the unused brush colour does not split
    // the cache.
    const TColor brush = fills ? FBrushColor : 0;
    const auto matches = [&](const TSprite& s) {
        return s.W == w && s.H == h && s.PenStyle == FPenStyle && s.PenColor == FPenColor &&
               s.PenWidth == FPenWidth && s.Fills == fills && s.BrushColor == brush;
    };
    // The last hit is tried first, since runs of equal marks repeat it; then the whole cache is
    // searched.
    if (FLastSprite < FSprites.size() && matches(FSprites[FLastSprite]))
        return &FSprites[FLastSprite];
    for (std::size_t i = 0; i < FSprites.size(); ++i)
        if (matches(FSprites[i])) {
            FLastSprite = i;
            return &FSprites[i];
        }
    // At MaxSprites the whole cache is dropped. The returned pointer is good only until the next
    // sprite is added.
    if (FSprites.size() >= MaxSprites) FSprites.clear();
    TSprite s;
    s.W = w;
    s.H = h;
    s.PenStyle = FPenStyle;
    s.PenColor = FPenColor;
    s.PenWidth = FPenWidth;
    s.Fills = fills;
    s.BrushColor = brush;
    // Room for half the pen and the antialiased fringe. Example: pen 1 at factor 1 gives a margin
    // of 3, so a 20 × 10 ellipse gets a 27 × 17 image at ratio 1.
    s.Margin = int(std::ceil(PenUnit() / 2.0)) + 2;
    const int side = 2 * s.Margin + 1;
    s.Image = QImage(int((w + side) * FRatio), int((h + side) * FRatio),
                     QImage::Format_ARGB32_Premultiplied);
    // A failed allocation returns null, and DoEllipse then draws with drawEllipse.
    if (s.Image.isNull()) return nullptr;
    s.Image.setDevicePixelRatio(FRatio);
    s.Image.fill(Qt::transparent);
    {
        QPainter p(&s.Image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The same half-pixel shift as the surface, so the sprite's pixels match a direct
        // drawEllipse.
        p.translate(s.Margin + 0.5, s.Margin + 0.5);
        p.setPen(FPen);
        p.setBrush(fills ? QBrush(QColorFromTColor(FBrushColor)) : QBrush(Qt::NoBrush));
        p.drawEllipse(QRectF(0, 0, w, h));
    }
    FSprites.push_back(std::move(s));
    FLastSprite = FSprites.size() - 1;
    return &FSprites.back();
}

void TScreenSurface::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 - (long long)x1 < 1 || y2 - (long long)y1 < 1) return;
    // An arc is only stroked, never filled, so without a pen there is nothing to do.
    if (!PenDraws()) return;
    const int a[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    if (Smooth() && Intercept(TCmdKind::Arc, a, 8, nullptr)) return;
    DoArc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TScreenSurface::DoArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const double w = double(x2) - x1 - 1;
    const double h = double(y2) - y1 - 1;
    const QRectF v = VisibleRect();
    if (!v.intersects(QRectF(x1, y1, w + 1, h + 1))) return;
    {
        const QRectF touched = v.intersected(QRectF(x1, y1, w + 1, h + 1));
        Touch(touched.left(), touched.top(), touched.right(), touched.bottom());
    }
    const double a = w / 2;
    const double b = h / 2;
    const double cx = x1 + a;
    const double cy = y1 + b;
    // The arc runs counter-clockwise from the ray through (x3, y3) to the ray through (x4, y4).
    // Example: start ray to the right and end ray straight up give start 0 and span π/2.
    const double start = RayAngle(x3 - cx, y3 - cy, a, b);
    double span = std::fmod(RayAngle(x4 - cx, y4 - cy, a, b) - start, TwoPi);
    // Both rays alike: the whole ellipse.
    if (span <= 0) span += TwoPi;
    if (std::max(a, b) <= ExactCurveRadius) {
        // 5760 sixteenths of a degree are a full turn, so the span stays within one turn and is
        // never zero.
        const int span16 = std::clamp(int(std::lround(span * ArcUnitsPerRadian)), 1, 5760);
        FPainter.drawArc(QRectF(x1, y1, w, h), int(std::lround(start * ArcUnitsPerRadian)), span16);
        return;
    }
    StrokeCurvePart(cx, cy, a, b, start, span, false);
}

void TScreenSurface::StrokeCurvePart(double cx, double cy, double a, double b, double start,
                                     double span, bool closed) {
    ForEachVisibleRun(VisibleRect(), cx, cy, a, b, start, span, closed,
                      [&](double from, double u0, double u1) {
                          // FPoints is a buffer reused across runs and calls to save allocations.
                          FPoints.clear();
                          AppendCurvePoints(FPoints, cx, cy, a, b, from, u0, u1);
                          const int count = int(FPoints.size());
                          if (closed && u0 == 0 && u1 == span) {
                              // The whole ellipse is visible: close it without a seam.
                              FPainter.setBrush(Qt::NoBrush);
                              // The last point repeats the first, since u1 = 2π, so it is left out
                              // and drawPolygon closes the outline. The brush is cleared so the
                              // polygon is not filled again, FillLargeEllipse having done the
                              // filling, and is set back afterwards.
                              FPainter.drawPolygon(FPoints.data(), count - 1);
                              ApplyBrush();
                          } else {
                              // The dash phase follows the arc length, taken on the mean radius.
                              DrawWithDashOffset(u0 * 0.5 * (a + b), FPoints.data(), count);
                          }
                      });
}

void TScreenSurface::FillLargeEllipse(double cx, double cy, double a, double b) {
    if (a <= 0 || b <= 0) return;
    // The visible part of an ellipse is convex: its outline within the visible rectangle
    // plus the corners of the rectangle inside the ellipse, in order around their centre.
    const QRectF v = VisibleRect();
    FPoints.clear();
    ForEachVisibleRun(v, cx, cy, a, b, 0, TwoPi, true, [&](double from, double u0, double u1) {
        AppendCurvePoints(FPoints, cx, cy, a, b, from, u0, u1);
    });
    for (const QPointF& corner : {v.topLeft(), v.topRight(), v.bottomLeft(), v.bottomRight()}) {
        const double ex = (corner.x() - cx) / a;
        const double ey = (corner.y() - cy) / b;
        if (ex * ex + ey * ey <= 1) FPoints.push_back(corner);
    }
    // Fewer than three points enclose nothing, for example when the ellipse misses the visible
    // rectangle.
    if (FPoints.size() < 3) return;
    QPointF centre(0, 0);
    for (const QPointF& p : FPoints)
        centre += p;
    centre /= double(FPoints.size());
    // Sorting by angle around the mean point orders the outline, which works because the visible
    // part is convex.
    std::sort(FPoints.begin(), FPoints.end(), [centre](const QPointF& p, const QPointF& q) {
        return std::atan2(p.y() - centre.y(), p.x() - centre.x()) <
               std::atan2(q.y() - centre.y(), q.x() - centre.x());
    });
    // The pen is switched off so only the fill is drawn; StrokeCurvePart draws the outline.
    FPainter.setPen(Qt::NoPen);
    FPainter.drawPolygon(FPoints.data(), int(FPoints.size()));
    FPainter.setPen(FPen);
}

void TScreenSurface::TextOut(int x, int y, const std::string& utf8) {
    // Empty text and coordinates beyond TextCoordLimit are dropped.
    if (utf8.empty() || std::abs(x) > TextCoordLimit || std::abs(y) > TextCoordLimit) return;
    const int a[2] = {x, y};
    if (Smooth() && Intercept(TCmdKind::Text, a, 2, &utf8)) return;
    DoTextOut(x, y, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

void TScreenSurface::DoTextOut(int x, int y, const QString& text) {
    // Text is never exclusive-or drawn; the pen and mode are the lines' business.
    FPainter.setPen(QColorFromTColor(FFontSpec.Color));
    // In the classic look the exclusive-or raster operation is switched off for the text and
    // switched back on after it.
    if (FXor && !Smooth()) FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int advance = FMetrics.horizontalAdvance(text);
    // Italic overhang and glyphs reaching out of their cell: a margin of half the height.
    const double reach = FMetrics.height() / 2.0 + 2.0;
    Touch(x - reach, y - reach, double(x) + advance + reach, double(y) + FMetrics.height() + reach);
    // Glyphs sit on whole pixels, not on the pixel centres the shapes use.
    const double shift = Smooth() ? -0.5 : 0.0;
    // Opaque text first fills its box, the advance by the line height, with the brush colour.
    if (FOpaqueText)
        FPainter.fillRect(QRectF(x + shift, y + shift, advance, FMetrics.height()),
                          QColorFromTColor(FBrushColor));
    // y is the top of the text, so the baseline lies one ascent below it.
    FPainter.drawText(QPointF(x + shift, double(y) + FMetrics.ascent() + shift), text);
    if (FXor && !Smooth()) FPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    FPainter.setPen(FPen);
}

TSize TScreenSurface::TextExtent(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // Measured with the same metrics as DoTextOut. The height is the font's line height, whatever
    // characters the text has.
    return TSize{FMetrics.horizontalAdvance(text), FMetrics.height()};
}

TRect TScreenSurface::ClipBox() const {
    return TRect{0, 0, FWidth, FHeight};
}

bool TScreenSurface::Resize(int width, int height) {
    width = std::clamp(width, 1, MaxImageSide);
    height = std::clamp(height, 1, MaxImageSide);
    if (width == FWidth && height == FHeight) return true;
    // The old image and size are kept so a failed allocation can return to them: the painter is
    // reopened on the old image and the call returns false.
    const QImage old = FImage;
    const int oldWidth = FWidth;
    const int oldHeight = FHeight;
    FPainter.end();
    MakeImage(width, height);
    if (FImage.isNull()) {
        FImage = old;
        FWidth = oldWidth;
        FHeight = oldHeight;
        BeginPainting();
        return false;
    }
    FImage.fill(QColorFromTColor(FBackground));
    {
        QPainter copy(&FImage);
        // Source copies the old pixels into the top left corner; new parts keep the background.
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(0, 0, old);
    }
    // The still layer no longer matches the size, so pending moves are settled and the layer
    // dropped; the whole area counts as changed.
    DropStill();
    FStill = QImage();
    BeginPainting();
    Touch(0, 0, width, height);
    return true;
}

bool TScreenSurface::SetRatio(double ratio) {
    // Returns true only when the ratio really changed. The image is then blank in the background
    // colour and the caller must paint it again. Sprites are dropped because they were made at the
    // old ratio, and a failed allocation keeps the old ratio.
    if (!Smooth() || !std::isfinite(ratio)) return false;
    ratio = std::clamp(ratio, 1.0, MaxRatio);
    if (ratio == FRatio) return false;
    const double old = FRatio;
    FPainter.end();
    DropStill();
    FStill = QImage();
    FRatio = ratio;
    FSprites.clear();
    MakeImage(FWidth, FHeight);
    if (FImage.isNull()) {
        FRatio = old;
        MakeImage(FWidth, FHeight);
    }
    FImage.fill(QColorFromTColor(FBackground));
    BeginPainting();
    Touch(0, 0, FWidth, FHeight);
    return true;
}

void TScreenSurface::SetLineFactor(double factor) {
    // Only the smooth look scales lines, by 1 … 4. Cached pens (style -1 never matches) and
    // sprites hold the old width, so both are invalidated before the current pen is rebuilt.
    if (!Smooth() || !std::isfinite(factor)) return;
    factor = std::clamp(factor, 1.0, 4.0);
    if (factor == FLineFactor) return;
    FLineFactor = factor;
    for (TCachedPen& c : FPenCache)
        c.Style = -1;
    FSprites.clear();
    ApplyPen();
}

void TScreenSurface::Clear(TColor color) {
    FBackground = color;
    FPainter.save();
    // Without the transform and with Source composition, the fill covers every device pixel, even
    // in exclusive-or mode. Overlays and the pending repair area go as well.
    FPainter.resetTransform();
    FPainter.setCompositionMode(QPainter::CompositionMode_Source);
    FPainter.fillRect(FImage.rect(), QColorFromTColor(color));
    FPainter.restore();
    FOverlays.clear();
    FRepair = QRect();
    Touch(0, 0, FWidth, FHeight);
    ApplyMode();
}

// ---- Smooth: erases, the still layer and overlays -------------------------------------------

bool TScreenSurface::PenErases() const {
    // The erase predicates: a shape in the background colour, or one that paints nothing, counts
    // as erasing what lay there.
    return !PenDraws() || FPenColor == FBackground;
}

bool TScreenSurface::ShapeErases() const {
    return PenErases() && (!BrushFills() || FBrushColor == FBackground);
}

bool TScreenSurface::TextErases() const {
    return FFontSpec.Color == FBackground && (!FOpaqueText || FBrushColor == FBackground);
}

QRect TScreenSurface::DeviceRect(double left, double top, double right, double bottom) const {
    // Logical to device pixels, clamped to the image and rounded outward; empty when nothing is
    // left.
    const double w = FImage.width();
    const double h = FImage.height();
    const int l = int(std::floor(std::clamp(left * FRatio, 0.0, w)));
    const int t = int(std::floor(std::clamp(top * FRatio, 0.0, h)));
    const int r = int(std::ceil(std::clamp(right * FRatio, 0.0, w)));
    const int b = int(std::ceil(std::clamp(bottom * FRatio, 0.0, h)));
    if (r <= l || b <= t) return QRect();
    return QRect(l, t, r - l, b - t);
}

void TScreenSurface::AddDamage(double left, double top, double right, double bottom) {
    // While moves are deferred, the damage is kept in device pixels for RestoreFromStill. Only the
    // last four rectangles are checked for containment, so an area may still be restored twice.
    if (FDeferring) {
        const QRect r = DeviceRect(left, top, right, bottom);
        if (r.isEmpty()) return;
        // An erase and a draw at the same place, or marks lying on each other (a chain's
        // midpoints near its end): the place is put back once.
        const std::size_t n = FDamage.size();
        for (std::size_t i = n > 4 ? n - 4 : 0; i < n; ++i)
            if (FDamage[i].contains(r)) return;
        FDamage.push_back(r);
        return;
    }
    // Otherwise the area joins FRepair in logical pixels, which Damage hands to the caller to
    // repaint.
    const int l = int(std::floor(std::clamp(left, 0.0, double(FWidth))));
    const int t = int(std::floor(std::clamp(top, 0.0, double(FHeight))));
    const int r = int(std::ceil(std::clamp(right, 0.0, double(FWidth))));
    const int b = int(std::ceil(std::clamp(bottom, 0.0, double(FHeight))));
    if (r > l && b > t) FRepair |= QRect(l, t, r - l, b - t);
}

bool TScreenSurface::Intercept(TCmdKind kind, const int* a, int count, const std::string* text) {
    // Returns true when the call is dealt with here and must not be drawn now. While repainting,
    // everything is drawn directly.
    if (FRepainting) return false;
    if (FXor) {
        // Text is never exclusive-or drawn; arcs have no overlay use.
        if (kind == TCmdKind::Text || kind == TCmdKind::Arc) return false;
        // Exclusive-or lines, boxes and ellipses become overlays outside the image; drawing the
        // same one again takes it away.
        ToggleOverlay(kind, a);
        return true;
    }
    // The area the call covers, with room for the pen and the antialiased fringe. An erase
    // uses the thin pen of the object while its selected look drew with width 3.
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool erases = false;
    if (kind == TCmdKind::Text) {
        const QString t = QString::fromUtf8(text->data(), qsizetype(text->size()));
        const double reach = FMetrics.height() / 2.0 + 2.0;
        left = a[0] - reach;
        top = a[1] - reach;
        right = double(a[0]) + FMetrics.horizontalAdvance(t) + reach;
        bottom = double(a[1]) + FMetrics.height() + reach;
        erases = TextErases();
    } else {
        const double m = std::max(3, FPenWidth) * FLineFactor / 2.0 + 2.0;
        left = std::min(a[0], a[2]) - m;
        top = std::min(a[1], a[3]) - m;
        right = std::max(a[0], a[2]) + m;
        bottom = std::max(a[1], a[3]) + m;
        erases = kind == TCmdKind::Line || kind == TCmdKind::Arc ? PenErases() : ShapeErases();
    }
    // An erase draws nothing: its area is restored from the still layer or left for the caller's
    // repaint.
    if (erases) {
        AddDamage(left, top, right, bottom);
        Touch(left, top, right, bottom);
        return true;
    }
    // Without a still layer a visible draw goes straight into the image. With one, it is recorded
    // and replayed by SettleMove after the damage is restored.
    if (!FDeferring) return false;
    TCmd c{};
    c.Kind = kind;
    c.Opaque = FOpaqueText;
    c.PenStyle = FPenStyle;
    c.PenColor = FPenColor;
    c.PenWidth = FPenWidth;
    c.BrushStyle = FBrushStyle;
    c.BrushColor = FBrushColor;
    std::copy(a, a + count, c.A);
    if (kind == TCmdKind::Text) {
        // Consecutive texts in the same font share one entry of FFonts.
        if (FFonts.empty() || !(FFonts.back() == FFontSpec)) FFonts.push_back(FFontSpec);
        c.Font = int(FFonts.size()) - 1;
        c.TextStart = FTexts.size();
        c.TextLength = text->size();
        FTexts += *text;
    }
    FCmds.push_back(c);
    AddDamage(left, top, right, bottom);
    return true;
}

QRect TScreenSurface::Damage() const {
    return FRepair;
}

void TScreenSurface::BeginRepaint(const QRect& area) {
    FRepair = QRect();
    FRepainting = true;
    FPainter.save();
    FPainter.resetTransform();
    // Clears the area in device pixels without the transform, then clips all later drawing to it.
    // The - 0.5 cancels the painter's half-pixel shift, so the clip covers exactly the area's
    // pixels. EndRepaint must follow.
    const QRect device = DeviceRect(area.left(), area.top(), double(area.left()) + area.width(),
                                    double(area.top()) + area.height());
    FPainter.setClipRect(device);
    FPainter.setCompositionMode(QPainter::CompositionMode_Source);
    FPainter.fillRect(device, QColorFromTColor(FBackground));
    FPainter.restore();
    FPainter.setClipRect(QRectF(area).translated(-0.5, -0.5));
    Touch(area.left(), area.top(), double(area.left()) + area.width(),
          double(area.top()) + area.height());
}

void TScreenSurface::BeginRepaint() {
    // Lets draws through without clearing or clipping, for painting a fresh surface in full.
    FRepair = QRect();
    FRepainting = true;
}

void TScreenSurface::EndRepaint() {
    FPainter.setClipping(false);
    FRepainting = false;
}

void TScreenSurface::BeginStill() {
    // Clears the whole image and lets draws through until EndStill, which takes the result as the
    // still layer.
    DropStill();
    FPainter.save();
    FPainter.resetTransform();
    FPainter.setCompositionMode(QPainter::CompositionMode_Source);
    FPainter.fillRect(FImage.rect(), QColorFromTColor(FBackground));
    FPainter.restore();
    FRepair = QRect();
    Touch(0, 0, FWidth, FHeight);
    FRepainting = true;
}

void TScreenSurface::EndStill() {
    FRepainting = false;
    // Only the smooth look keeps a still layer. If it cannot be allocated, deferring stays off and
    // draws go straight to the image.
    if (!Smooth()) return;
    if (FStill.size() != FImage.size()) {
        FStill = QImage(FImage.size(), QImage::Format_RGB32);
        if (FStill.isNull()) return;
        FStill.setDevicePixelRatio(FRatio);
    }
    // Both images are RGB32 of the same size, so one copy of all the bytes takes the whole
    // picture.
    std::memcpy(FStill.bits(), FImage.constBits(), std::size_t(FImage.sizeInBytes()));
    FDeferring = true;
    FDamage.clear();
    FCmds.clear();
    FTexts.clear();
    FFonts.clear();
}

void TScreenSurface::RestoreFromStill(const QRect& r) {
    // r is in device pixels and lies within the image, since DeviceRect clamps it. Each RGB32
    // pixel is 4 bytes, and both images share the line stride.
    const std::size_t bytes = std::size_t(r.width()) * 4;
    const qsizetype line = FImage.bytesPerLine();
    uchar* to = FImage.bits() + r.top() * line + std::size_t(r.left()) * 4;
    const uchar* from = FStill.constBits() + r.top() * line + std::size_t(r.left()) * 4;
    for (int y = 0; y < r.height(); ++y, to += line, from += line)
        std::memcpy(to, from, bytes);
}

void TScreenSurface::Replay(const TCmd& c) {
    // Each command brings its own pen, brush and, for text, font and opaque flag. The Do* calls
    // bypass Intercept, so a replay is never recorded again.
    SetPen(c.PenStyle, c.PenColor, c.PenWidth);
    SetBrush(c.BrushStyle, c.BrushColor);
    switch (c.Kind) {
    case TCmdKind::Line:
        DoLineTo(c.A[0], c.A[1], c.A[2], c.A[3]);
        break;
    case TCmdKind::Rect:
        DoRectangle(c.A[0], c.A[1], c.A[2], c.A[3]);
        break;
    case TCmdKind::Ellipse:
        DoEllipse(c.A[0], c.A[1], c.A[2], c.A[3]);
        break;
    case TCmdKind::Arc:
        DoArc(c.A[0], c.A[1], c.A[2], c.A[3], c.A[4], c.A[5], c.A[6], c.A[7]);
        break;
    case TCmdKind::Text: {
        SetFont(FFonts[std::size_t(c.Font)]);
        FOpaqueText = c.Opaque;
        DoTextOut(c.A[0], c.A[1],
                  QString::fromUtf8(FTexts.data() + c.TextStart, qsizetype(c.TextLength)));
        break;
    }
    }
}

void TScreenSurface::SettleMove() {
    if (!FDeferring) return;
    // The damaged places are put back from the still layer first, then the recorded draws go on
    // top in their order. Afterwards pen, brush, font and opaque flag are restored, so the
    // caller's state is as it was.
    for (const QRect& r : FDamage)
        RestoreFromStill(r);
    FDamage.clear();
    if (FCmds.empty()) return;
    const TPenSpec pen = CurrentPen();
    const int brushStyle = FBrushStyle;
    const TColor brushColor = FBrushColor;
    const bool opaque = FOpaqueText;
    const TFontSpec font = FFontSpec;
    FRepainting = true;
    for (const TCmd& c : FCmds)
        Replay(c);
    FRepainting = false;
    SetPen(pen.Style, pen.Color, pen.Width);
    SetBrush(brushStyle, brushColor);
    FOpaqueText = opaque;
    SetFont(font);
    FCmds.clear();
    FTexts.clear();
    FFonts.clear();
}

void TScreenSurface::DropStill() {
    // Pending moves are settled first, so nothing recorded is lost when deferring stops.
    if (FDeferring) SettleMove();
    FDeferring = false;
    FDamage.clear();
}

void TScreenSurface::ToggleOverlay(TCmdKind kind, const int* a) {
    const TOverlay o{kind, FPenStyle, FPenColor, {a[0], a[1], a[2], a[3]}};
    // An equal overlay, same kind, pen style, colour and corners, is removed instead of added,
    // just as drawing the same shape twice in exclusive-or cancels it out.
    const auto found = std::find(FOverlays.begin(), FOverlays.end(), o);
    if (found != FOverlays.end())
        FOverlays.erase(found);
    else
        FOverlays.push_back(o);
    const double m = 3;
    Touch(std::min(a[0], a[2]) - m, std::min(a[1], a[3]) - m, std::max(a[0], a[2]) + m,
          std::max(a[1], a[3]) + m);
}

void TScreenSurface::PaintOverlays(QPainter& painter) const {
    // Painted onto the caller's painter, over the image, with a one-pixel flat pen and no brush;
    // arcs and text have no overlay.
    if (FOverlays.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(0.5, 0.5);
    painter.setBrush(Qt::NoBrush);
    for (const TOverlay& o : FOverlays) {
        QPen pen(QColorFromTColor(o.PenColor));
        pen.setStyle(QtPenStyle(o.PenStyle));
        pen.setWidthF(1.0);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        switch (o.Kind) {
        case TCmdKind::Line:
            painter.drawLine(QPointF(o.A[0], o.A[1]), QPointF(o.A[2], o.A[3]));
            break;
        case TCmdKind::Rect:
            painter.drawRect(QRectF(o.A[0], o.A[1], o.A[2] - o.A[0] - 1, o.A[3] - o.A[1] - 1));
            break;
        case TCmdKind::Ellipse:
            painter.drawEllipse(QRectF(o.A[0], o.A[1], o.A[2] - o.A[0] - 1, o.A[3] - o.A[1] - 1));
            break;
        default:
            break;
        }
    }
    painter.restore();
}
