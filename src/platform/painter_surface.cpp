// TPainterSurface: metafile records painted with a QPainter.
#include "platform/painter_surface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPolygon>
#include <cmath>

#include "platform/screen_surface.h"

namespace {
constexpr double Pi = 3.141592653589793;

// Maps a ray from the ellipse's centre to its angle on the unit circle, with y negated because
// frame y grows downwards while Qt's angles run counterclockwise. The 1e-9 floor keeps a flat
// ellipse from dividing by zero.
double RayAngle(double dx, double dy, double a, double b) {
    return std::atan2(-dy / std::max(b, 1e-9), dx / std::max(a, 1e-9));
}

} // namespace

TTextMeasure QtTextMeasure() {
    // The reference image is static, so every measurement made by any returned function uses the
    // same device metrics.
    return [](const TFontSpec& font, const std::string& utf8) {
        // The screen's metrics: a 96-dpi image, as the drawing area's backing image.
        static const QImage reference(1, 1, QImage::Format_RGB32);
        const QFontMetrics m(QFontOf(font), &reference);
        const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        return TSize{m.horizontalAdvance(text), m.height()};
    };
}

TPainterSurface::TPainterSurface(QPainter& painter, const TMetafileFrame& frame)
    : TMetafileSurface(frame, QtTextMeasure()), P(painter) {
    // The render hints and the clip are set before the first record is painted.
    EmitPrologue();
}

std::vector<std::uint8_t> TPainterSurface::Finish() {
    Finished = true;
    return {};
}

void TPainterSurface::EmitPrologue() {
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setRenderHint(QPainter::TextAntialiasing, true);
    // The clip keeps anything outside the frame's rectangle off the device.
    P.setClipRect(QRect(0, 0, Frame().Width, Frame().Height));
}

void TPainterSurface::EmitPen(int style, TColor color, int width) {
    // Any pen style other than solid, dash or dot draws no outline.
    if (style != psSolid && style != psDash && style != psDot) {
        FPen = QPen(Qt::NoPen);
    } else {
        FPen = QPen(QColorFromTColor(color));
        FPen.setWidthF(std::max(1.0, PenWidthOnPaper(width)));
        FPen.setStyle(style == psDash  ? Qt::DashLine
                      : style == psDot ? Qt::DotLine
                                       : Qt::SolidLine);
        FPen.setCapStyle(Qt::FlatCap);
        FPen.setJoinStyle(Qt::MiterJoin);
    }
    P.setPen(FPen);
}

void TPainterSurface::EmitBrush(int style, TColor color) {
    // Every brush style other than solid leaves shapes unfilled.
    FBrush = style == bsSolid ? QBrush(QColorFromTColor(color)) : QBrush(Qt::NoBrush);
    P.setBrush(FBrush);
}

void TPainterSurface::EmitFont(const TFontSpec& font) {
    FFont = QFontOf(font);
    // The font's size in frame pixels, as the screen renders points at 96 dpi.
    FFont.setPixelSize(FontPixelHeight());
}

void TPainterSurface::EmitRop(bool) {
    // Paper has no exclusive-or; rubber bands are never exported.
}

void TPainterSurface::EmitTextBackground(bool opaque, TColor color) {
    FOpaque = opaque;
    FBack = QColorFromTColor(color);
}

void TPainterSurface::EmitTextColor(TColor color) {
    FTextColor = QColorFromTColor(color);
}

void TPainterSurface::EmitMoveTo(int x, int y) {
    FPos = QPoint(x, y);
}

void TPainterSurface::EmitLineTo(int x, int y) {
    // Draws from the current position and then moves it to the end point, as the line records
    // expect.
    P.drawLine(QPointF(FPos), QPointF(x, y));
    FPos = QPoint(x, y);
}

void TPainterSurface::EmitRectangle(int x1, int y1, int x2, int y2) {
    // The right and bottom coordinates lie just outside the shape: (0, 0, 10, 10) becomes a 9 by 9
    // rectangle whose outline runs from 0 to 9.
    P.drawRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TPainterSurface::EmitEllipse(int x1, int y1, int x2, int y2) {
    P.drawEllipse(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
}

void TPainterSurface::EmitArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const double w = double(x2) - x1 - 1, h = double(y2) - y1 - 1;
    const double a = w / 2, b = h / 2, cx = x1 + a, cy = y1 + b;
    const double start = RayAngle(x3 - cx, y3 - cy, a, b);
    // The span is taken counterclockwise into (0, 2π]. A start of π/2 and an end of 0 give -π/2,
    // raised to 3π/2. Two equal rays give 2π, a full ellipse.
    double span = std::fmod(RayAngle(x4 - cx, y4 - cy, a, b) - start, 2 * Pi);
    if (span <= 0) span += 2 * Pi;
    // Qt measures arcs in sixteenths of a degree: a span of π/2 becomes 1440, and the clamp keeps
    // it between 1 and a full 5760.
    const double units = 16 * 180 / Pi;
    P.drawArc(QRectF(x1, y1, w, h), int(std::lround(start * units)),
              std::clamp(int(std::lround(span * units)), 1, 5760));
}

void TPainterSurface::EmitPolyline(const std::vector<TPoint>& points) {
    QPolygon poly;
    for (const TPoint& p : points)
        poly << QPoint(p.X, p.Y);
    P.drawPolyline(poly);
}

void TPainterSurface::EmitPolygon(const std::vector<TPoint>& points) {
    QPolygon poly;
    for (const TPoint& p : points)
        poly << QPoint(p.X, p.Y);
    // The polygon is filled with the current brush and outlined with the current pen.
    P.drawPolygon(poly);
}

// The advances are ignored; Qt lays the text out by its own metrics. save and restore keep the
// text's font and pen from replacing FPen for later lines.
void TPainterSurface::EmitText(int x, int y, const std::string& utf8, const std::vector<int>&) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    P.save();
    P.setFont(FFont);
    const QFontMetricsF m(FFont, P.device());
    if (FOpaque) P.fillRect(QRectF(x, y, m.horizontalAdvance(text), m.height()), FBack);
    P.setPen(FTextColor);
    // y is the top of the text box, so the baseline lies one ascent below it.
    P.drawText(QPointF(x, y + m.ascent()), text);
    P.restore();
}
