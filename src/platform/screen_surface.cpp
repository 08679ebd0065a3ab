// The screen drawing surface: a QPainter on the backing image of the drawing area.
#include "platform/screen_surface.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;
// Sixteenths of a degree per radian, the unit of QPainter::drawArc.
constexpr double ArcUnitsPerRadian = 180.0 * 16.0 / std::numbers::pi;
// A polyline step leaves the curve by at most this many pixels.
constexpr double CurveTolerance = 0.2;
constexpr double MaxCurveStep = Pi / 64.0;
constexpr int MaxCurvePoints = 65536;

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
    return QPointF(cx + a * std::cos(t), cy - b * std::sin(t));
}

// The parameter angle at which the ray from the centre along (dx, dy) meets the ellipse.
double RayAngle(double dx, double dy, double a, double b) {
    if (a > 0 && b > 0) return std::atan2(-dy * a, dx * b);
    return std::atan2(-dy, dx);
}

// Calls run(start, u0, u1) for each maximal piece u0 … u1 of 0 … span whose points
// CurvePoint(start + u) lie in v. A closed curve is walked from a border crossing, so that
// no piece is split at the seam.
template <class F>
void ForEachVisibleRun(const QRectF& v, double cx, double cy, double a, double b, double start,
                       double span, bool closed, F&& run) {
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
    if (closed && angleCount > 0) start = angles[0];

    double cuts[10];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < angleCount; ++i) {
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
        if (u1 <= u0) continue;
        const bool visible = v.contains(CurvePoint(cx, cy, a, b, start + 0.5 * (u0 + u1)));
        if (visible && runStart < 0) runStart = u0;
        if (!visible && runStart >= 0) {
            run(start, runStart, u0);
            runStart = -1;
        }
    }
    if (runStart >= 0) run(start, runStart, span);
}

// Appends the polyline for the parameter range u0 … u1, end points included.
void AppendCurvePoints(std::vector<QPointF>& points, double cx, double cy, double a, double b,
                       double start, double u0, double u1) {
    // The chord of a step dt leaves the curve by at most max(a, b) * dt² / 8.
    double step = std::min(MaxCurveStep, std::sqrt(8.0 * CurveTolerance / std::max(a, b)));
    step = std::max(step, (u1 - u0) / MaxCurvePoints);
    const int count = std::max(1, int(std::ceil((u1 - u0) / step)));
    for (int i = 0; i <= count; ++i)
        points.push_back(CurvePoint(cx, cy, a, b, start + u0 + (u1 - u0) * i / count));
}

} // namespace

TScreenSurface::TScreenSurface(int width, int height, TColor background)
    : FImage(std::clamp(width, 1, MaxImageSide), std::clamp(height, 1, MaxImageSide),
             QImage::Format_RGB32),
      FBackground(background), FMetrics(FFont, &FImage) {
    if (FImage.isNull()) FImage = QImage(1, 1, QImage::Format_RGB32);
    FImage.fill(QColorFromTColor(background));
    ApplyFontSpec();
    BeginPainting();
}

TScreenSurface::~TScreenSurface() {
    FPainter.end();
}

void TScreenSurface::BeginPainting() {
    FPainter.begin(&FImage);
    // Pixel-exact like the classic program; antialiased text would leave fringes when it
    // is erased by drawing it again in the background colour.
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setRenderHint(QPainter::TextAntialiasing, false);
    FPainter.setFont(FFont);
    ApplyPen();
    ApplyMode();
}

void TScreenSurface::ApplyPen() {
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
        if (FPenWidth <= 1) {
            // Cosmetic one-pixel pen; the flat cap leaves out the end pixel.
            FPen.setWidth(0);
            FPen.setCapStyle(Qt::FlatCap);
        } else {
            FPen.setWidth(FPenWidth);
            FPen.setCapStyle(style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap);
            FPen.setJoinStyle(Qt::RoundJoin);
        }
    }
    FPenCache[FPenCacheNext] = TCachedPen{FPenStyle, FPenColor, FPenWidth, FPen};
    FPenCacheNext = (FPenCacheNext + 1) % PenCacheSize;
    FPainter.setPen(FPen);
}

void TScreenSurface::ApplyBrush() {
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
    FPainter.setCompositionMode(FXor ? QPainter::RasterOp_SourceXorDestination
                                     : QPainter::CompositionMode_SourceOver);
    ApplyBrush();
}

QFont QFontOf(const TFontSpec& font) {
    QFont f(QString::fromUtf8(font.Name.data(), qsizetype(font.Name.size())));
    f.setPointSize(std::clamp(font.Size, 1, TScreenSurface::MaxFontPoints));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

void TScreenSurface::ApplyFontSpec() {
    FFont = QFontOf(FFontSpec);
    FFont.setStyleStrategy(QFont::NoAntialias);
    FMetrics = QFontMetrics(FFont, &FImage);
}

void TScreenSurface::SetPen(int style, TColor color, int width) {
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
    FPainter.setFont(FFont);
}

void TScreenSurface::Touch(double left, double top, double right, double bottom) {
    // Wide enough for half a thick pen, its round caps and Qt's rounding of the outline.
    const double m = FPenWidth / 2.0 + 2.0;
    left -= m;
    top -= m;
    right += m;
    bottom += m;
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
    if (FChangedRight < FChangedLeft) return QRect();
    const double w = FImage.width();
    const double h = FImage.height();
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
    return std::max(1, FPenWidth);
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
    const double m = FPenWidth <= 1 ? 1.0 : FPenWidth + 2.0;
    return QRectF(-m, -m, FImage.width() + 2 * m, FImage.height() + 2 * m);
}

void TScreenSurface::DrawWithDashOffset(double offsetPixels, const QPointF* points, int count) {
    const double pattern = PatternLength();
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
    FPos = TPoint{x, y};
    // A line to its own start draws nothing, as the end pixel is left out.
    if (!PenDraws() || from == FPos) return;

    // Liang-Barsky: cut the segment to the visible rectangle.
    const QRectF v = VisibleRect();
    const double x0 = from.X;
    const double y0 = from.Y;
    const double dx = double(x) - x0;
    const double dy = double(y) - y0;
    double t0 = 0;
    double t1 = 1;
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
    DrawWithDashOffset(t0 * std::hypot(dx, dy), line, 2);
}

void TScreenSurface::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 - (long long)x1 < 1 || y2 - (long long)y1 < 1) return;
    if (!PenDraws() && !BrushFills()) return;
    // Clamping to the visible rectangle changes nothing that can be seen.
    const QRectF v = VisibleRect();
    const double left = std::max<double>(x1, v.left());
    const double top = std::max<double>(y1, v.top());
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
    if (x2 - (long long)x1 < 1 || y2 - (long long)y1 < 1) return;
    if (!PenDraws() && !BrushFills()) return;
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
    if (std::max(a, b) <= ExactCurveRadius) {
        FPainter.drawEllipse(QRectF(x1, y1, w, h));
        return;
    }
    const double cx = x1 + a;
    const double cy = y1 + b;
    if (BrushFills()) FillLargeEllipse(cx, cy, a, b);
    if (PenDraws()) StrokeCurvePart(cx, cy, a, b, 0, TwoPi, true);
}

void TScreenSurface::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 - (long long)x1 < 1 || y2 - (long long)y1 < 1) return;
    if (!PenDraws()) return;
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
    const double start = RayAngle(x3 - cx, y3 - cy, a, b);
    double span = std::fmod(RayAngle(x4 - cx, y4 - cy, a, b) - start, TwoPi);
    // Both rays alike: the whole ellipse.
    if (span <= 0) span += TwoPi;
    if (std::max(a, b) <= ExactCurveRadius) {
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
                          FPoints.clear();
                          AppendCurvePoints(FPoints, cx, cy, a, b, from, u0, u1);
                          const int count = int(FPoints.size());
                          if (closed && u0 == 0 && u1 == span) {
                              // The whole ellipse is visible: close it without a seam.
                              FPainter.setBrush(Qt::NoBrush);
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
    if (FPoints.size() < 3) return;
    QPointF centre(0, 0);
    for (const QPointF& p : FPoints)
        centre += p;
    centre /= double(FPoints.size());
    std::sort(FPoints.begin(), FPoints.end(), [centre](const QPointF& p, const QPointF& q) {
        return std::atan2(p.y() - centre.y(), p.x() - centre.x()) <
               std::atan2(q.y() - centre.y(), q.x() - centre.x());
    });
    FPainter.setPen(Qt::NoPen);
    FPainter.drawPolygon(FPoints.data(), int(FPoints.size()));
    FPainter.setPen(FPen);
}

void TScreenSurface::TextOut(int x, int y, const std::string& utf8) {
    if (utf8.empty() || std::abs(x) > TextCoordLimit || std::abs(y) > TextCoordLimit) return;
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // Text is never exclusive-or drawn; the pen and mode are the lines' business.
    FPainter.setPen(QColorFromTColor(FFontSpec.Color));
    if (FXor) FPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int advance = FMetrics.horizontalAdvance(text);
    // Italic overhang and glyphs reaching out of their cell: a margin of half the height.
    const double reach = FMetrics.height() / 2.0 + 2.0;
    Touch(x - reach, y - reach, double(x) + advance + reach, double(y) + FMetrics.height() + reach);
    if (FOpaqueText)
        FPainter.fillRect(QRect(x, y, advance, FMetrics.height()), QColorFromTColor(FBrushColor));
    FPainter.drawText(QPointF(x, double(y) + FMetrics.ascent()), text);
    if (FXor) FPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    FPainter.setPen(FPen);
}

TSize TScreenSurface::TextExtent(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return TSize{FMetrics.horizontalAdvance(text), FMetrics.height()};
}

TRect TScreenSurface::ClipBox() const {
    return TRect{0, 0, FImage.width(), FImage.height()};
}

bool TScreenSurface::Resize(int width, int height) {
    width = std::clamp(width, 1, MaxImageSide);
    height = std::clamp(height, 1, MaxImageSide);
    if (width == FImage.width() && height == FImage.height()) return true;
    QImage next(width, height, QImage::Format_RGB32);
    if (next.isNull()) return false;
    next.fill(QColorFromTColor(FBackground));
    FPainter.end();
    {
        QPainter copy(&next);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(0, 0, FImage);
    }
    FImage = std::move(next);
    BeginPainting();
    Touch(0, 0, width, height);
    return true;
}

void TScreenSurface::Clear(TColor color) {
    FBackground = color;
    FPainter.setCompositionMode(QPainter::CompositionMode_Source);
    FPainter.fillRect(FImage.rect(), QColorFromTColor(color));
    Touch(0, 0, FImage.width(), FImage.height());
    ApplyMode();
}
