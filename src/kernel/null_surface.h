// A drawing surface that draws nothing and only counts the calls, for benchmarks.
#pragma once

#include <cstdint>

#include "kernel/pen_query.h"
#include "kernel/surface.h"

class TNullSurface : public TSurface, public TPenQuery {
public:
    // Every call, attribute changes and queries included.
    std::uint64_t Calls() const { return FPens + FBrushes + FOthers + FShapes; }
    // The calls that would put something on a real surface: LineTo, shapes, text.
    std::uint64_t Shapes() const { return FShapes; }

    TNullSurface() = default;
    explicit TNullSurface(const TRect& clipBox) : Clip(clipBox) {}

    void SetPen(int style, TColor color, int width) override;
    void SetBrush(int, TColor) override { ++FBrushes; }
    void SetPenAndBrush(int penStyle, TColor penColor, int width, int, TColor) override;
    // Nothing to paint: the erase and the draw a real surface would make are counted.
    void MoveShape(TMovingShape&, double, double, double, bool wasShown, bool shown) override {
        FShapes += static_cast<unsigned>(wasShown) + static_cast<unsigned>(shown);
    }
    void SetXorMode(bool) override { ++FOthers; }
    void SetFont(const TFontSpec&) override { ++FOthers; }
    void MoveTo(int, int) override { ++FOthers; }
    void LineTo(int, int) override { Count(); }
    void Rectangle(int, int, int, int) override { Count(); }
    void Ellipse(int, int, int, int) override { Count(); }
    void Arc(int, int, int, int, int, int, int, int) override { Count(); }
    void TextOut(int, int, const std::string&) override { Count(); }
    void SetTextOpaque(bool) override { ++FOthers; }
    // 7 pixels per character (code point) by 13 pixels, like the recording surface.
    TSize TextExtent(const std::string& utf8) override;
    TRect ClipBox() const override { return Clip; }
    TPenSpec CurrentPen() const override { return Pen; }

    void SetClipBox(const TRect& r) { Clip = r; }
    void Reset() {
        FPens = 0;
        FBrushes = 0;
        FOthers = 0;
        FShapes = 0;
    }

private:
    TRect Clip{0, 0, 800, 600};
    TPenSpec Pen;
    // One counter for each kind of call: erasing and drawing an object alternate pen, brush
    // and shape, and with one counter for all every call would wait for the one before it
    // to have stored its count, time the benchmarks would count as the engine's.
    std::uint64_t FPens = 0;
    std::uint64_t FBrushes = 0;
    std::uint64_t FOthers = 0;
    std::uint64_t FShapes = 0;

    void Count() { ++FShapes; }
};
