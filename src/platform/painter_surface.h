// TPainterSurface: the drawing on any QPainter (SVG, PDF, printer), cut and moved like a metafile.
#pragma once

#include <QFont>
#include <QPainter>

#include "io/metafile_surface.h"

// Shares the metafile writers' frame, cutting and lazy objects, and paints each record
// with the painter instead of writing it; the painter's own transform scales the frame's
// pixels to the device. Lines are antialiased: this is paper, not the screen.
class TPainterSurface : public TMetafileSurface {
public:
    TPainterSurface(QPainter& painter, const TMetafileFrame& frame);
    // Nothing to close: the painter's device holds the picture.
    std::vector<std::uint8_t> Finish() override;

protected:
    void EmitPen(int style, TColor color, int width) override;
    void EmitBrush(int style, TColor color) override;
    void EmitFont(const TFontSpec& font) override;
    void EmitRop(bool xorMode) override;
    void EmitTextBackground(bool opaque, TColor color) override;
    void EmitTextColor(TColor color) override;
    void EmitMoveTo(int x, int y) override;
    void EmitLineTo(int x, int y) override;
    void EmitRectangle(int x1, int y1, int x2, int y2) override;
    void EmitEllipse(int x1, int y1, int x2, int y2) override;
    void EmitArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void EmitPolyline(const std::vector<TPoint>& points) override;
    void EmitPolygon(const std::vector<TPoint>& points) override;
    void EmitText(int x, int y, const std::string& utf8, const std::vector<int>& advances) override;
    void EmitPrologue() override;

private:
    QPainter& P;
    QPen FPen;
    QBrush FBrush;
    QFont FFont;
    QColor FTextColor;
    bool FOpaque = false;
    QColor FBack;
    QPoint FPos;
};

// Text measured as the screen surface measures it, for the metafile writers.
TTextMeasure QtTextMeasure();
