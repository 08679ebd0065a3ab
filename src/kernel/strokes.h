// Stroke routines: lines, circles and frames, with internal clipping and internal dash patterns.
#pragma once

#include "kernel/context.h"

// All routines draw on *ctx.Surface with the pen and brush the caller selected. Where the
// program draws dashes itself it switches the pen to solid, keeping colour and width; that
// needs a surface that also implements TPenQuery (kernel/pen_query.h).

// A line from P1 to P2, cut to the world's ClipRect first when Internes_Clipping is on.
void DrawLineClipped(const TContext& ctx, double x1, double y1, double x2, double y2);
// A line in the object's pen style (0 solid, 1 dashed, 2 dotted, others alike); with external
// output and the internal line style active, dashes of the program's own pattern.
void DrawStyledLine(const TContext& ctx, int style, bool external, double x1, double y1, double x2,
                    double y2);
// A circle (ellipse) around (cx, cy); with external output and the internal curve style active,
// dashed arcs of the program's own pattern.
void DrawStyledCircle(const TContext& ctx, int style, bool external, double cx, double cy,
                      double rx, double ry);
// A frame from (x1, y1) to (x2, y2); with the internal line style, four styled lines.
void DrawStyledRect(const TContext& ctx, int style, bool external, double x1, double y1, double x2,
                    double y2);
