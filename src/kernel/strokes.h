// Stroke routines: lines, circles and frames, with internal clipping and internal dash patterns.
#pragma once

#include <cmath>

#include "kernel/context.h"
#include "kernel/mathlib.h"

// All routines draw on *ctx.Surface with the pen and brush the caller selected. Where the
// program draws dashes itself it switches the pen to solid, keeping colour and width; that
// needs a surface that also implements TPenQuery (kernel/pen_query.h).

// A line from P1 to P2, cut to the world's ClipRect first when Internes_Clipping is on.
void DrawLineClipped(const TContext& ctx, double x1, double y1, double x2, double y2);
// A line in the object's pen style (0 solid, 1 dashed, 2 dotted, others alike); with external
// output and the internal line style active, dashes of the program's own pattern.
void DrawStyledLine(const TContext& ctx, int style, bool external, double x1, double y1, double x2,
                    double y2);
// |cx| + |cy| + |rx| + |ry| from here on cannot be handed to a 32-bit surface.
inline constexpr double StrokeSurfaceLimit = 2147478647.0;

// The dashed arcs of DrawStyledCircle, in the box left … bottom already rounded.
void DrawDashedCircle(const TContext& ctx, int style, int left, int top, int right, int bottom,
                      double cx, double cy, double rx, double ry);

// A circle (ellipse) around (cx, cy); with external output and the internal curve style active,
// dashed arcs of the program's own pattern. Inline: every circle a drag moves is erased and
// drawn here.
inline void DrawStyledCircle(const TContext& ctx, int style, bool external, double cx, double cy,
                             double rx, double ry) {
    // The negated test also refuses NaN and infinite input.
    if (!(std::fabs(cx) + std::fabs(cy) + std::fabs(rx) + std::fabs(ry) < StrokeSurfaceLimit))
        return;
    // The test above keeps every corner finite and below the limit, far inside the int range.
    const int left = RoundHalfEvenInRange(cx - rx);
    const int top = RoundHalfEvenInRange(cy - ry);
    const int right = RoundHalfEvenInRange(cx + rx);
    const int bottom = RoundHalfEvenInRange(cy + ry);
    if (!external || !ctx.InternalCurveStyleActive || style == 0)
        ctx.Surface->Ellipse(left, top, right, bottom);
    else
        DrawDashedCircle(ctx, style, left, top, right, bottom, cx, cy, rx, ry);
}
// A frame from (x1, y1) to (x2, y2); with the internal line style, four styled lines.
void DrawStyledRect(const TContext& ctx, int style, bool external, double x1, double y1, double x2,
                    double y2);
