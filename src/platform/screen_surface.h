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
// The drawing font's size in points on a screen of `dpi` logical dots per inch for a text
// size of `points` (Schriftgröße): the whole pixels those points make at 96 dots per inch,
// as pictures and printouts measure them, so 13 points are 17 pixels on every screen.
int ScreenFontPoints(int points, double dpi);

// Every incremental draw and erase of the drawing area lands in this image; the widget's
// paint event only copies it out. Two looks:
//
// Classic: the conventions the objects were written for: no antialiasing (erasing by
// drawing again in the background colour must remove every pixel), boxes exclude their
// right and bottom edge, a thin line excludes its end pixel.
//
// Smooth (the window's and the picture export's): antialiased lines, curves and text at a
// device pixel ratio, coordinates staying logical pixels (shapes run through pixel centres,
// so a thin line is one logical pixel wide and sharp). Painting over in the background
// colour cannot take an antialiased shape away again, so an erase paints nothing: it
// records the shape's area as damaged. Outside a drag the window repaints the damaged area
// (Damage, BeginRepaint); during a drag a still layer (everything the drag does not move,
// painted once) is put back there, and what the move draws is kept and painted over it
// only when the move is complete (SettleMove), so no later erase of the same move takes it
// away again. Exclusive-or drawing becomes an overlay (selection rectangle, rubber bands)
// that the widget paints over the image: drawing an overlay shape a second time takes it
// away, as before.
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
    static constexpr double MaxRatio = 8.0;

    enum class TLook { Classic, Smooth };

    // The image is Format_RGB32 (raster operations need it), filled with the background.
    // Sides are logical pixels, clamped to 1 … MaxImageSide; the image holds ratio device
    // pixels per logical pixel (Smooth only; 1 … MaxRatio).
    TScreenSurface(int width, int height, TColor background = 0xFFFFFF, TLook look = TLook::Classic,
                   double ratio = 1.0);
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
    // allocated. A still layer is dropped.
    bool Resize(int width, int height);
    // Another device pixel ratio (Smooth only): the image is made anew, filled with the
    // background; the caller repaints. False when nothing changed.
    bool SetRatio(double ratio);
    double Ratio() const { return FRatio; }
    TLook Look() const { return FLook; }
    // Every pen's width is multiplied by this (1 … 4; Smooth only): thicker lines for a
    // projector.
    void SetLineFactor(double factor) override;
    double LineFactor() const { return FLineFactor; }
    // Fills the whole image, whatever the mode, and remembers the colour for Resize. Takes
    // the overlays away and forgets the damage.
    void Clear(TColor color);
    // The backing image, for the paint event, bitmap export and the clipboard. Copying
    // it while the surface paints makes a deep copy (Qt does so for active devices). Its
    // size is the logical size times the ratio.
    const QImage& Image() const { return FImage; }
    TPoint CurrentPosition() const { return FPos; }
    // The part of the image painted since the last call (everything a draw or an erase
    // touched, as one rectangle in logical pixels inside the image), and from now on
    // nothing: the window hands only this to the screen, so a move costs what changed, not
    // the screen's size.
    QRect TakeChangedArea();

    // ---- Smooth: repairing erases -------------------------------------------------------
    // The area (logical pixels) that erases outside a drag left to be repainted; empty if
    // none.
    QRect Damage() const;
    // A repaint of `area` (logical pixels): it is filled with the background, nothing
    // outside it changes, and every call until EndRepaint paints (an erase too). The
    // damage is forgotten.
    void BeginRepaint(const QRect& area);
    // Every call paints until EndRepaint, all over the image (after a Clear).
    void BeginRepaint();
    void EndRepaint();

    // ---- Smooth: the still layer of a drag -------------------------------------------------
    // Clears the image and paints every call until EndStill: the caller draws what the drag
    // does not move. EndStill keeps that picture as the still layer; from then on erases
    // put it back and draws wait for SettleMove (the caller draws the moved objects now).
    void BeginStill();
    void EndStill();
    bool HasStill() const { return FDeferring; }
    // Puts the still layer back where the calls since the last settle erased or drew, and
    // paints what they drew over it.
    void SettleMove();
    // Ends the drag's deferred drawing; the image keeps what it shows.
    void DropStill();

    // ---- Smooth: overlays --------------------------------------------------------------
    // Paints the overlay shapes over the image on the widget's painter (logical pixels).
    void PaintOverlays(QPainter& painter) const;
    bool HasOverlays() const { return !FOverlays.empty(); }

private:
    enum class TCmdKind : unsigned char { Line, Rect, Ellipse, Arc, Text };
    // A draw of the moved objects, kept until the move settles.
    struct TCmd {
        TCmdKind Kind;
        bool Opaque;
        int PenStyle;
        TColor PenColor;
        int PenWidth;
        int BrushStyle;
        TColor BrushColor;
        int Font;
        int A[8];
        std::size_t TextStart;
        std::size_t TextLength;
    };
    struct TOverlay {
        TCmdKind Kind;
        int PenStyle;
        TColor PenColor;
        int A[4];
        bool operator==(const TOverlay&) const = default;
    };

    // A small ellipse in one pen and brush, painted once and then copied: hundreds of equal
    // point marks are not rasterised one by one, and every path draws them alike.
    struct TSprite {
        int W = 0;
        int H = 0;
        int PenStyle = 0;
        TColor PenColor = 0;
        int PenWidth = 0;
        bool Fills = false;
        TColor BrushColor = 0;
        int Margin = 0;
        QImage Image;
    };
    static constexpr double MaxSpriteSide = 48;
    static constexpr std::size_t MaxSprites = 64;
    const TSprite* SpriteFor(int w, int h);

    bool Smooth() const { return FLook == TLook::Smooth; }
    // Smooth only: whether a call with the current pen, brush and font (for text) only
    // paints the background colour.
    bool PenErases() const;
    bool ShapeErases() const;
    bool TextErases() const;
    // Smooth: what a call does instead of painting (nothing left to paint when true).
    bool Intercept(TCmdKind kind, const int* a, int count, const std::string* text);
    void AddDamage(double left, double top, double right, double bottom);
    void ToggleOverlay(TCmdKind kind, const int* a);
    void Replay(const TCmd& c);
    void RestoreFromStill(const QRect& device);
    QRect DeviceRect(double left, double top, double right, double bottom) const;
    void MakeImage(int width, int height);

    void DoLineTo(int x0, int y0, int x, int y);
    void DoRectangle(int x1, int y1, int x2, int y2);
    void DoEllipse(int x1, int y1, int x2, int y2);
    void DoArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void DoTextOut(int x, int y, const QString& text);

    void BeginPainting();
    void ApplyPen();
    void ApplyBrush();
    void ApplyMode();
    void ApplyFontSpec();
    // Adds a painted box (in logical pixels, before the pen's reach) to the changed area.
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

    TLook FLook;
    double FRatio = 1.0;
    double FLineFactor = 1.0;
    int FWidth = 1; // logical
    int FHeight = 1;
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

    // Smooth: repair state.
    bool FRepainting = false; // every call paints
    bool FDeferring = false;  // a still layer stands
    QImage FStill;
    QRect FRepair;                   // logical; erases outside a drag
    std::vector<QRect> FDamage;      // device; erases and draws of the current move
    std::vector<TCmd> FCmds;         // the current move's draws
    std::string FTexts;              // their texts, one after another
    std::vector<TFontSpec> FFonts;   // their fonts; the last is the current one
    std::vector<TOverlay> FOverlays; // shown overlay shapes
    std::vector<TSprite> FSprites;
    std::size_t FLastSprite = 0;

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
