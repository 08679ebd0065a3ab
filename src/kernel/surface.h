// The abstract drawing surface: everything objects draw with, in device pixels.
#pragma once

#include <cstdint>
#include <string>

using TColor = std::uint32_t; // 0x00BBGGRR

// Pen styles as stored in drawings: 0 solid, 1 dashed, 2 dotted; psClear draws nothing.
enum : int { psSolid = 0, psDash = 1, psDot = 2, psClear = 5 };

// Brush styles: a solid fill or no fill at all.
enum : int { bsSolid = 0, bsClear = 1 };

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int Cx = 0;
    int Cy = 0;
    bool operator==(const TSize&) const = default;
};

struct TFontSpec {
    std::string Name = "Arial";
    int Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = 0;
    bool operator==(const TFontSpec&) const = default;
};

class TSurface;

// Where a shape that a refresh moves stood before the refresh: a point's position (X, Y), a
// circle's centre and radius (X, Y, R), and whether it was shown there.
struct TFormerPlace {
    double X = 0;
    double Y = 0;
    double R = 0;
    bool Shown = false;
};

// A shape that a refresh moves (a point's mark, a circle): it erases itself at its former
// place and draws itself where it is now, on the surface it is handed.
class TMovingShape {
public:
    virtual void RepaintMoved(TSurface& s, const TFormerPlace& was) = 0;

protected:
    ~TMovingShape() = default;
};

// Every incremental draw and erase, the whole-drawing repaint, printing and export go
// through this interface. Coordinates are integer device pixels; y grows downwards.
class TSurface {
public:
    virtual ~TSurface() = default;

    virtual void SetPen(int style, TColor color, int width) = 0;
    virtual void SetBrush(int style, TColor color) = 0;
    // Both at once, as erasing and drawing an object set them before each shape: one call
    // instead of two on every refresh of a drag.
    virtual void SetPenAndBrush(int penStyle, TColor penColor, int width, int brushStyle,
                                TColor brushColor) {
        SetPen(penStyle, penColor, width);
        SetBrush(brushStyle, brushColor);
    }
    // A shape that a refresh moved from its former place (x, y, r; shown there or not), shown
    // now or not. One call for the erase and the draw, its arguments in registers; every
    // surface that draws lets the shape paint both, so it sees the same calls as from an erase
    // before the refresh and a draw after it.
    // (Not inline: a caller that guesses this version and inlines it needs a stack frame for
    // the place, on the refresh's path for every surface.)
    [[gnu::noinline]] virtual void MoveShape(TMovingShape& shape, double x, double y, double r,
                                             bool wasShown, bool) {
        shape.RepaintMoved(*this, TFormerPlace{x, y, r, wasShown});
    }
    // Every pen is this many times as wide as asked (Linienstärke, 1 … 4). Surfaces that make
    // pictures honour it; one that records calls keeps the widths the objects ask for.
    virtual void SetLineFactor(double) {}
    // Exclusive-or drawing for rubber bands and the selection rectangle.
    virtual void SetXorMode(bool on) = 0;
    virtual void SetFont(const TFontSpec& font) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Outline with the pen, inside with the brush; the box is [x1, x2) × [y1, y2).
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // The arc of the ellipse in the box, counter-clockwise as seen on the screen, from
    // the ray towards (x3, y3) to the ray towards (x4, y4).
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    // Text with its top-left corner at (x, y): on a transparent background, or, while the
    // text is opaque, on its cell filled with the current brush colour.
    virtual void TextOut(int x, int y, const std::string& utf8) = 0;
    // Switches opaque text on or off (off at the start).
    virtual void SetTextOpaque(bool on) = 0;
    virtual TSize TextExtent(const std::string& utf8) = 0;
    // The part of the surface that can be drawn on.
    virtual TRect ClipBox() const = 0;
};
