// TMetafileSurface: moving to the frame, cutting to the clip area, lazy pens, brushes and fonts.
#include "io/metafile_surface.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 2 * Pi;
// Samples of one curve at most; bounds the work a huge or odd ellipse can cause.
constexpr double MaxSamples = 20000;

// Rounds to the nearest integer in the current rounding mode, which by default breaks ties to
// even: 2.5 gives 2 and 3.5 gives 4.
int RoundInt(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// The angle of the ray from the ellipse's centre through (dx, dy), in the ellipse's
// parameter space, counter-clockwise as seen on the screen (y grows downwards).
double RayAngle(double dx, double dy, double a, double b) {
    // Dividing by the semi-axes gives the parameter t of the point (cx + a cos t, cy - b sin t).
    // For example, a = 10, b = 5, dx = 10, dy = -5 gives atan2(1, 1) = pi/4. The 1e-9 floor keeps
    // a flat ellipse from dividing by zero.
    return std::atan2(-dy / std::max(b, 1e-9), dx / std::max(a, 1e-9));
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the two bytes of "ä" count
// once.
std::size_t CodePoints(const std::string& utf8) {
    std::size_t n = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

// A surface cut at the frame has no margin. Otherwise the clip area reaches Margin beyond every
// side. The negated range tests also replace a NaN density with the 96 dpi default.
TMetafileSurface::TMetafileSurface(const TMetafileFrame& frame, TTextMeasure measure,
                                   bool cutAtFrame)
    : FFrame(frame), FMeasure(std::move(measure)), FMargin(cutAtFrame ? 0 : Margin),
      FCutAtFrame(cutAtFrame) {
    FFrame.Width = std::clamp(FFrame.Width, 1, MaxSide);
    FFrame.Height = std::clamp(FFrame.Height, 1, MaxSide);
    if (!(FFrame.PixelsPerCm > 0.01 && FFrame.PixelsPerCm < 1e6)) FFrame.PixelsPerCm = 96.0 / 2.54;
    if (!(FFrame.PixelsPerPoint > 0.01 && FFrame.PixelsPerPoint < 100))
        FFrame.PixelsPerPoint = 96.0 / 72.0;
}

int TMetafileSurface::FontPixelHeight() const {
    // Example: size 12 at the default 96/72 pixels per point gives 16 pixels.
    return std::clamp(RoundInt(std::clamp(FFont.Size, 1, 1000) * FFrame.PixelsPerPoint), 1,
                      CoordLimit);
}

void TMetafileSurface::SetPen(int style, TColor color, int width) {
    // Only records the pen. Nothing reaches the file until something is drawn.
    FPen = TPenSpec{style, color, std::clamp(width, 0, 1000)};
}

void TMetafileSurface::SetLineFactor(double factor) {
    // A non-finite factor is ignored. An unchanged factor keeps the pen already in the file.
    if (!std::isfinite(factor)) return;
    factor = std::clamp(factor, 1.0, 4.0);
    if (factor == FLineFactor) return;
    FLineFactor = factor;
    // The pen in the file has the old width.
    FPenSelected = false;
}

double TMetafileSurface::PenWidthOnPaper(int width) const {
    // At factor 1 a width of 0 stays 0. Otherwise 0 counts as 1 before scaling, so width 0 at
    // factor 2 gives 2.
    if (FLineFactor == 1.0) return width;
    return std::max(1, width) * FLineFactor;
}

void TMetafileSurface::SetBrush(int style, TColor color) {
    // Only recorded; SelectBrushForDrawing writes it when a fill needs it.
    FBrushStyle = style;
    FBrushColor = color;
}

void TMetafileSurface::SetXorMode(bool on) {
    FXor = on;
}

void TMetafileSurface::SetFont(const TFontSpec& font) {
    FFont = font;
}

void TMetafileSurface::SetTextOpaque(bool on) {
    FOpaqueText = on;
}

void TMetafileSurface::SelectPenForDrawing() {
    // Once Finished, nothing more is written.
    if (Finished) return;
    // The pen and the raster mode are each written only when they differ from what the file last
    // received, so repeated draws with one pen add no records.
    if (!FPenSelected || !(FPen == FPenInFile)) {
        EmitPen(FPen.Style, FPen.Color, FPen.Width);
        FPenInFile = FPen;
        FPenSelected = true;
    }
    if (FXor != FXorInFile) {
        EmitRop(FXor);
        FXorInFile = FXor;
    }
}

void TMetafileSurface::SelectBrushForDrawing() {
    // The pen goes first because a filled shape's outline uses it.
    SelectPenForDrawing();
    // Exclusive-or drawing never fills, as on the screen.
    const int style = FXor ? bsClear : FBrushStyle;
    if (!FBrushSelected || style != FBrushStyleInFile || FBrushColor != FBrushColorInFile) {
        EmitBrush(style, FBrushColor);
        FBrushStyleInFile = style;
        FBrushColorInFile = FBrushColor;
        FBrushSelected = true;
    }
}

// Liang-Barsky against the clip area (the frame grown by the margin).
bool TMetafileSurface::ClipSegment(TPointD& a, TPointD& b) const {
    // For each side, p is the direction along its normal and q the distance inside. t0 is the
    // latest entry and t1 the earliest exit. Example: width 100, no margin, (-50, 10) to (50, 10):
    // the left side gives r = -50 / -100 = 0.5, so t0 = 0.5 and the result is (0, 10) to (50, 10).
    const double xmin = -FMargin, ymin = -FMargin;
    const double xmax = FFrame.Width + FMargin, ymax = FFrame.Height + FMargin;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X - xmin, xmax - a.X, a.Y - ymin, ymax - a.Y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: a segment outside it is dropped whole.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    // Both ends are computed before `a` is overwritten, since each needs the original start.
    const TPointD start{a.X + t0 * dx, a.Y + t0 * dy};
    const TPointD end{a.X + t1 * dx, a.Y + t1 * dy};
    a = start;
    b = end;
    return true;
}

void TMetafileSurface::MoveTo(int x, int y) {
    // Only the logical position moves. The file's current point is brought in line lazily by
    // LineTo.
    FPosX = Tx(x);
    FPosY = Ty(y);
}

void TMetafileSurface::LineTo(int x, int y) {
    TPointD a{double(FPosX), double(FPosY)};
    TPointD b{double(Tx(x)), double(Ty(y))};
    // The position advances even when nothing is drawn, so the next segment still starts at this
    // point.
    FPosX = Tx(x);
    FPosY = Ty(y);
    if (Finished || FPen.Style == psClear) return;
    if (!ClipSegment(a, b)) return;
    SelectPenForDrawing();
    const TPoint from{RoundInt(a.X), RoundInt(a.Y)};
    const TPoint to{RoundInt(b.X), RoundInt(b.Y)};
    // A move is written only when the file's current point differs from the clipped start, so a
    // chain of joined lines writes one move.
    if (!FFilePosKnown || !(FFilePos == from)) EmitMoveTo(from.X, from.Y);
    EmitLineTo(to.X, to.Y);
    FFilePos = to;
    FFilePosKnown = true;
}

bool TMetafileSurface::BoxFits(long long x1, long long y1, long long x2, long long y2) const {
    // When cut at the frame, the box must lie within it. Otherwise it only needs every coordinate
    // within ±CoordLimit.
    if (FCutAtFrame)
        return x1 >= 0 && y1 >= 0 && x2 <= FFrame.Width && y2 <= FFrame.Height && x1 <= x2 &&
               y1 <= y2;
    const long long lim = CoordLimit;
    return x1 >= -lim && x1 <= lim && x2 >= -lim && x2 <= lim && y1 >= -lim && y1 <= lim &&
           y2 >= -lim && y2 <= lim;
}

void TMetafileSurface::Rectangle(int x1, int y1, int x2, int y2) {
    if (Finished) return;
    long long l = Tx(std::min(x1, x2)), r = Tx(std::max(x1, x2));
    long long t = Ty(std::min(y1, y2)), b = Ty(std::max(y1, y2));
    // Corners are normalized first. A box under one pixel wide or tall, or one wholly outside the
    // clip area, draws nothing.
    if (r - l < 1 || b - t < 1) return;
    const long long xmin = -FMargin, ymin = -FMargin;
    const long long xmax = FFrame.Width + FMargin, ymax = FFrame.Height + FMargin;
    if (r < xmin || l > xmax || b < ymin || t > ymax) return;
    if (BoxFits(l, t, r, b) || !FCutAtFrame) {
        // Edges beyond the clip area are cut where nobody sees them.
        l = std::max(l, xmin);
        t = std::max(t, ymin);
        r = std::min(r, xmax);
        b = std::min(b, ymax);
        SelectBrushForDrawing();
        EmitRectangle(int(l), int(t), int(r), int(b));
        return;
    }
    // Cut at the frame: the inside as a polygon without outline, then the visible edges.
    const double L = double(l), T = double(t), R = double(r - 1), B = double(b - 1);
    FillWithoutOutline({{L, T}, {R + 1, T}, {R + 1, B + 1}, {L, B + 1}});
    if (FPen.Style != psClear) {
        SelectPenForDrawing();
        EmitClippedPolyline({{L, T}, {R, T}, {R, B}, {L, B}, {L, T}});
    }
}

void TMetafileSurface::FillWithoutOutline(std::vector<TPointD> points) {
    // Exclusive-or mode and a clear brush fill nothing.
    if (FXor || FBrushStyle == bsClear) return;
    const TPenSpec pen = FPen;
    // A clear pen is selected just for the fill. FPen is then restored, so the next
    // SelectPenForDrawing sees a difference and writes the real pen again.
    FPen = TPenSpec{psClear, 0, 0};
    SelectBrushForDrawing();
    FPen = pen;
    EmitClippedPolygon(std::move(points));
}

void TMetafileSurface::SampleCurve(double cx, double cy, double a, double b, double from,
                                   double span, bool wholeEllipse,
                                   std::vector<TPointD>& out) const {
    const double xmin = -FMargin, ymin = -FMargin;
    const double xmax = FFrame.Width + FMargin, ymax = FFrame.Height + FMargin;
    // The angles the clip area covers as seen from the centre; a centre inside (or close
    // to) the area sees all of them.
    double lo = 0, hi = TwoPi;
    const bool centreNear = cx >= xmin - 1 && cx <= xmax + 1 && cy >= ymin - 1 && cy <= ymax + 1;
    // From a far centre the clip area covers less than half a turn. The corner angles are taken
    // relative to the middle ray with remainder, so a window across the ±pi seam is not split.
    if (!centreNear) {
        const double mid = RayAngle((xmin + xmax) / 2 - cx, (ymin + ymax) / 2 - cy, a, b);
        double dmin = 0, dmax = 0;
        const double xs[2] = {xmin, xmax}, ys[2] = {ymin, ymax};
        for (const double x : xs)
            for (const double y : ys) {
                double d = std::remainder(RayAngle(x - cx, y - cy, a, b) - mid, TwoPi);
                dmin = std::min(dmin, d);
                dmax = std::max(dmax, d);
            }
        lo = mid + dmin;
        hi = mid + dmax;
    }
    // The visible angles that belong to the curve: [from, from + span] meets [lo, hi].
    double start = lo, end = hi;
    if (!wholeEllipse) {
        if (centreNear) {
            start = from;
            end = from + span;
        } else {
            // Shift the curve's start into the window's turn, then intersect.
            double s = from;
            // This leaves s <= lo < s + 2pi. Example: from = 6.0, span = 1.0, window 0.2..0.6: s
            // becomes 6.0 - 2pi ≈ -0.283, and the turn -0.283..0.717 covers the whole window.
            while (s > lo)
                s -= TwoPi;
            while (s + TwoPi <= lo)
                s += TwoPi;
            // Two turns at most can meet one window of less than half a turn.
            double bestStart = 0, bestEnd = -1;
            for (int k = 0; k < 2; ++k) {
                const double cs = s + k * TwoPi, ce = cs + span;
                const double is = std::max(cs, lo), ie = std::min(ce, hi);
                if (ie > is && ie - is > bestEnd - bestStart) {
                    bestStart = is;
                    bestEnd = ie;
                }
            }
            // The arc misses the window entirely, and no point is added.
            if (bestEnd < bestStart) return;
            start = bestStart;
            end = bestEnd;
        }
    }
    const double r = std::max(a, b);
    // A chord step whose bulge stays below a quarter pixel.
    double step = r > 0.125 ? 2 * std::acos(std::max(-1.0, 1 - 0.25 / r)) : 0.5;
    // The floor on the step keeps n at or below MaxSamples.
    step = std::max(step, (end - start) / MaxSamples);
    const int n = std::max(1, static_cast<int>(std::ceil((end - start) / step)));
    for (int i = 0; i <= n; ++i) {
        const double t = start + (end - start) * i / n;
        // The sine is subtracted because screen y grows downwards.
        out.push_back(TPointD{cx + a * std::cos(t), cy - b * std::sin(t)});
    }
}

void TMetafileSurface::EmitClippedPolyline(const std::vector<TPointD>& points) {
    std::vector<TPoint> run;
    // Each flush also forgets the file's current point, so the next LineTo writes its own move.
    auto flush = [&] {
        if (run.size() >= 2) EmitPolyline(run);
        run.clear();
        FFilePosKnown = false;
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        TPointD a = points[i - 1], b = points[i];
        if (!ClipSegment(a, b)) {
            flush();
            continue;
        }
        const TPoint pa{RoundInt(a.X), RoundInt(a.Y)}, pb{RoundInt(b.X), RoundInt(b.Y)};
        // A segment joins the run only if its rounded, clipped start equals the run's end. A cut
        // or dropped segment starts a new run.
        if (run.empty() || !(run.back() == pa)) {
            flush();
            run.push_back(pa);
        }
        run.push_back(pb);
        // A full run is written, and its last point starts the next one, so the line stays joined.
        if (run.size() >= 8000) {
            const TPoint last = run.back();
            flush();
            run.push_back(last);
        }
    }
    flush();
}

// Sutherland-Hodgman against the clip area; edges along its border lie in the margin,
// outside the picture's own clip rectangle.
void TMetafileSurface::EmitClippedPolygon(std::vector<TPointD> points) {
    // The polygon is cut against the left, right, top and bottom bounds in turn. The cut is only
    // called where an edge crosses a bound, so its divisor is never zero.
    const double bounds[4] = {-double(FMargin), double(FFrame.Width + FMargin), -double(FMargin),
                              double(FFrame.Height + FMargin)};
    for (int edge = 0; edge < 4 && !points.empty(); ++edge) {
        auto inside = [&](const TPointD& p) {
            switch (edge) {
            case 0:
                return p.X >= bounds[0];
            case 1:
                return p.X <= bounds[1];
            case 2:
                return p.Y >= bounds[2];
            default:
                return p.Y <= bounds[3];
            }
        };
        auto cut = [&](const TPointD& p, const TPointD& q) {
            double t;
            if (edge < 2)
                t = (bounds[edge] - p.X) / (q.X - p.X);
            else
                t = (bounds[edge] - p.Y) / (q.Y - p.Y);
            return TPointD{p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y)};
        };
        std::vector<TPointD> next;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const TPointD& p = points[i];
            const TPointD& q = points[(i + 1) % points.size()];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next.push_back(p);
            if (pin != qin) next.push_back(cut(p, q));
        }
        points.swap(next);
    }
    if (points.size() < 3) return;
    std::vector<TPoint> out;
    for (const TPointD& p : points) {
        const TPoint ip{RoundInt(p.X), RoundInt(p.Y)};
        // Rounding can join neighbours; repeated points are dropped. A polygon left with fewer
        // than 3 or more than 16000 points is not written.
        if (out.empty() || !(out.back() == ip)) out.push_back(ip);
    }
    if (out.size() >= 3 && out.size() <= 16000) EmitPolygon(out);
}

void TMetafileSurface::Ellipse(int x1, int y1, int x2, int y2) {
    if (Finished) return;
    long long l = Tx(std::min(x1, x2)), r = Tx(std::max(x1, x2));
    long long t = Ty(std::min(y1, y2)), b = Ty(std::max(y1, y2));
    if (r - l < 1 || b - t < 1) return;
    if (r < -FMargin || l > FFrame.Width + FMargin || b < -FMargin || t > FFrame.Height + FMargin)
        return;
    if (BoxFits(l, t, r, b)) {
        SelectBrushForDrawing();
        EmitEllipse(int(l), int(t), int(r), int(b));
        return;
    }
    // The curve spans l .. r - 1: l = 0, r = 11 gives a = 5 and cx = 5, so x runs from 0 to 10.
    const double a = (double(r) - double(l) - 1) / 2, bb = (double(b) - double(t) - 1) / 2;
    const double cx = double(l) + a, cy = double(t) + bb;
    std::vector<TPointD> pts;
    SampleCurve(cx, cy, a, bb, 0, TwoPi, true, pts);
    // This uses the same test as SampleCurve. When the centre is far, only the visible arc was
    // sampled.
    const bool centreNear = cx >= -FMargin - 1 && cx <= FFrame.Width + FMargin + 1 &&
                            cy >= -FMargin - 1 && cy <= FFrame.Height + FMargin + 1;
    if (!FCutAtFrame) {
        // Seen from afar, the ellipse within the clip area is the pie over the angles the
        // area covers; its edges along the margin lie outside the picture's clip.
        if (!centreNear) pts.push_back(TPointD{cx, cy});
        EmitClippedPolygon(std::move(pts));
        return;
    }
    // Cut at the frame: the inside without outline, then the visible part of the curve.
    std::vector<TPointD> fill = pts;
    if (!centreNear) fill.push_back(TPointD{cx, cy});
    FillWithoutOutline(std::move(fill));
    if (FPen.Style == psClear) return;
    SelectPenForDrawing();
    // Only a whole sampled ellipse is closed. A far centre gives an open arc.
    if (centreNear && !pts.empty()) pts.push_back(pts.front());
    EmitClippedPolyline(pts);
}

void TMetafileSurface::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    // An arc has no fill, so a clear pen draws nothing.
    if (Finished || FPen.Style == psClear) return;
    long long l = Tx(std::min(x1, x2)), r = Tx(std::max(x1, x2));
    long long t = Ty(std::min(y1, y2)), b = Ty(std::max(y1, y2));
    if (r - l < 1 || b - t < 1) return;
    if (r < -FMargin || l > FFrame.Width + FMargin || b < -FMargin || t > FFrame.Height + FMargin)
        return;
    const long long sx = Tx(x3), sy = Ty(y3), ex = Tx(x4), ey = Ty(y4);
    const double a = (double(r) - double(l) - 1) / 2, bb = (double(b) - double(t) - 1) / 2;
    const double cx = double(l) + a, cy = double(t) + bb;
    SelectPenForDrawing();
    // The radial points only give directions: bring them close to the centre when far.
    auto nearPoint = [&](long long px, long long py) {
        // A far point moves onto its own ray at max(a, bb) + 2 from the centre. With centre (50,
        // 50) and a = bb = 10, (1050, 50) becomes (62, 50). The second BoxFits checks that grown
        // box.
        const double dx = double(px) - cx, dy = double(py) - cy;
        const double len = std::hypot(dx, dy);
        const double want = std::max(a, bb) + 2;
        if (len <= want) return TPoint{RoundInt(cx + dx), RoundInt(cy + dy)};
        return TPoint{RoundInt(cx + dx / len * want), RoundInt(cy + dy / len * want)};
    };
    if (BoxFits(l, t, r, b) &&
        BoxFits(static_cast<long long>(cx - a - 2), static_cast<long long>(cy - bb - 2),
                static_cast<long long>(cx + a + 2), static_cast<long long>(cy + bb + 2))) {
        const TPoint s = nearPoint(sx, sy), e = nearPoint(ex, ey);
        EmitArc(int(l), int(t), int(r), int(b), s.X, s.Y, e.X, e.Y);
        FFilePosKnown = false;
        return;
    }
    const double from = RayAngle(double(sx) - cx, double(sy) - cy, a, bb);
    // The span falls in (0, 2pi], counter-clockwise on screen, and equal ends give a full turn.
    // From 1.0 to 0.5 gives -0.5 + 2pi ≈ 5.78.
    double span = std::fmod(RayAngle(double(ex) - cx, double(ey) - cy, a, bb) - from, TwoPi);
    if (span <= 0) span += TwoPi;
    std::vector<TPointD> pts;
    SampleCurve(cx, cy, a, bb, from, span, false, pts);
    EmitClippedPolyline(pts);
    FFilePosKnown = false;
}

void TMetafileSurface::TextOut(int x, int y, const std::string& utf8) {
    if (Finished || utf8.empty()) return;
    const long long fx = Tx(x), fy = Ty(y);
    // Text may begin before the frame and reach into it; cut at the frame, only as far as
    // the frame's margin, which every format can hold.
    const long long reach = FCutAtFrame ? Margin : CoordLimit;
    if (fx < -reach || fx > FFrame.Width + FMargin || fy < -reach || fy > FFrame.Height + FMargin)
        return;
    if (!FFontSelected || !(FFont == FFontInFile)) {
        EmitFont(FFont);
        FFontInFile = FFont;
        FFontSelected = true;
    }
    if (!FTextColorSet || FFont.Color != FTextColorInFile) {
        EmitTextColor(FFont.Color);
        FTextColorInFile = FFont.Color;
        FTextColorSet = true;
    }
    // The text background is the brush colour.
    FTextBack = FBrushColor;
    // While text is transparent, a colour change writes nothing.
    if (FOpaqueText != FOpaqueInFile || (FOpaqueText && FTextBack != FTextBackInFile)) {
        EmitTextBackground(FOpaqueText, FTextBack);
        FOpaqueInFile = FOpaqueText;
        FTextBackInFile = FTextBack;
    }
    // Each character's advance, so that a reader lays the text out as the screen does.
    std::vector<int> advances;
    std::size_t i = 0;
    int before = 0;
    std::string prefix;
    // Each step takes a lead byte and its continuation bytes. Its advance is the growth of the
    // prefix's width: extents 7 then 15 for "ab" give 7 and 8, and a shrink gives 0.
    while (i < utf8.size()) {
        std::size_t len = 1;
        while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xC0) == 0x80)
            ++len;
        prefix.append(utf8, i, len);
        const int now = TextExtent(prefix).Cx;
        advances.push_back(std::max(0, now - before));
        before = now;
        i += len;
    }
    EmitText(int(fx), int(fy), utf8, advances);
}

TSize TMetafileSurface::TextExtent(const std::string& utf8) {
    // Without a measure the width is estimated at 0.6 of the pixel height per code point: height
    // 16 and "Maß" give 28.8, rounded to 29.
    if (FMeasure) return FMeasure(FFont, utf8);
    const int h = FontPixelHeight();
    return TSize{RoundInt(0.6 * h * double(CodePoints(utf8))), h};
}

TRect TMetafileSurface::ClipBox() const {
    // The box starts at the frame's Left and Top, and the margin is not part of it.
    return TRect{FFrame.Left, FFrame.Top, FFrame.Left + FFrame.Width, FFrame.Top + FFrame.Height};
}
