// The screen drawing surface: a QPainter on the backing image of the drawing area.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <string>
#include <vector>

#include "kernel/pen_query.h"
#include "kernel/surface.h"

// Colours are stored as 0x00BBGGRR; the top byte is ignored.
inline QColor QColorFromTColor(TColor c) {
    return QColor(int(c & 0xFFu), int((c >> 8) & 0xFFu), int((c >> 16) & 0xFFu));
}
inline TColor TColorFromQColor(const QColor& c) {
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

// The Qt font a font description stands for; sizes are clamped to 1 … 1000 points.
QFont QFontOf(const TFontSpec& font);

// Every incremental draw and erase of the drawing area lands in this image; the widget's
// paint event only copies it out. Drawing follows the classic conventions the objects
// were written for: no antialiasing (erasing by drawing again in the background colour
// must remove every pixel), boxes exclude their right and bottom edge, a thin line
// excludes its end pixel.
//
// Coordinates may be anywhere in the int range. Nothing far outside the image is handed
// to Qt: lines are cut to the image (grown by a small margin) keeping their dash phase,
// rectangles are clamped to it, and ellipses and arcs with a radius above
// ExactCurveRadius are drawn as fine polylines of their visible part only, exact to a
// fraction of a pixel (Qt's Bézier ellipses drift by several pixels at such radii).
// Text whose corner lies beyond ±TextCoordLimit is skipped; font sizes are clamped to
// 1 … MaxFontPoints points and pen widths to 0 … MaxPenWidth.
class TScreenSurface : public TSurface, public TPenQuery {
public:
    static constexpr int MaxImageSide = 32767; // Qt's raster engine paints no further
    static constexpr double ExactCurveRadius = 1000.0;
    static constexpr int TextCoordLimit = 1000000;
    static constexpr int MaxFontPoints = 1000;
    static constexpr int MaxPenWidth = 32767;

    // The image is Format_RGB32 (raster operations need it), filled with the background.
    // Sides are clamped to 1 … MaxImageSide.
    TScreenSurface(int width, int height, TColor background = 0xFFFFFF);
    ~TScreenSurface() override;
    TScreenSurface(const TScreenSurface&) = delete;
    TScreenSurface& operator=(const TScreenSurface&) = delete;

    void SetPen(int style, TColor color, int width) override;
    TPenSpec CurrentPen() const override { return TPenSpec{FPenStyle, FPenColor, FPenWidth}; }
    void SetBrush(int style, TColor color) override;
    void SetPenAndBrush(int penStyle, TColor penColor, int width, int brushStyle,
                        TColor brushColor) override;
    void SetXorMode(bool on) override;
    bool XorMode() const { return FXor; }
    void SetFont(const TFontSpec& font) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, const std::string& utf8) override;
    void SetTextOpaque(bool on) override { FOpaqueText = on; }
    TSize TextExtent(const std::string& utf8) override;
    TRect ClipBox() const override;

    // A new image size (the drawing area was resized). The old pixels stay at the top
    // left, the rest is filled with the last Clear colour; pen, brush, font, mode and
    // current position are kept. False (and nothing changed) when the image cannot be
    // allocated.
    bool Resize(int width, int height);
    // Fills the whole image, whatever the mode, and remembers the colour for Resize.
    void Clear(TColor color);
    // The backing image, for the paint event, bitmap export and the clipboard. Copying
    // it while the surface paints makes a deep copy (Qt does so for active devices).
    const QImage& Image() const { return FImage; }
    TPoint CurrentPosition() const { return FPos; }
    // The part of the image painted since the last call (everything a draw or an erase
    // touched, as one rectangle inside the image), and from now on nothing: the window
    // hands only this to the screen, so a move costs what changed, not the screen's size.
    QRect TakeChangedArea();

private:
    void BeginPainting();
    void ApplyPen();
    void ApplyBrush();
    void ApplyMode();
    void ApplyFontSpec();
    // Adds a painted box (in image pixels, before the pen's reach) to the changed area.
    void Touch(double left, double top, double right, double bottom);
    bool PenDraws() const;
    bool BrushFills() const;
    QRectF VisibleRect() const;
    double PenUnit() const;
    double PatternLength() const;
    void DrawWithDashOffset(double offsetPixels, const QPointF* points, int count);
    void StrokeCurvePart(double cx, double cy, double a, double b, double start, double span,
                         bool closed);
    void FillLargeEllipse(double cx, double cy, double a, double b);

    QImage FImage;
    QPainter FPainter;
    TColor FBackground;

    int FPenStyle = psSolid;
    TColor FPenColor = 0;
    int FPenWidth = 0;
    int FBrushStyle = bsSolid;
    TColor FBrushColor = 0xFFFFFF;
    bool FXor = false;
    bool FOpaqueText = false;
    TFontSpec FFontSpec;
    QFont FFont;
    QFontMetrics FMetrics;
    QPen FPen;
    TPoint FPos;

    // The changed area, empty when FChangedRight < FChangedLeft.
    double FChangedLeft = 0;
    double FChangedTop = 0;
    double FChangedRight = -1;
    double FChangedBottom = -1;

    // The last pens and brushes made, reused while a drag alternates between erasing in the
    // background colour and drawing: making a Qt pen or brush allocates.
    struct TCachedPen {
        int Style = -1;
        TColor Color = 0;
        int Width = -1;
        QPen Pen;
    };
    struct TCachedBrush {
        TColor Color = 0;
        bool Used = false;
        QBrush Brush;
    };
    static constexpr int PenCacheSize = 4;
    TCachedPen FPenCache[PenCacheSize];
    TCachedBrush FBrushCache[PenCacheSize];
    int FPenCacheNext = 0;
    int FBrushCacheNext = 0;

    // Reused between calls so that large curves allocate nothing once warmed up.
    std::vector<QPointF> FPoints;
};
