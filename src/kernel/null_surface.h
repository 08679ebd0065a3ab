// A drawing surface that draws nothing and only counts the calls, for benchmarks.
#pragma once

#include <cstdint>

#include "kernel/pen_query.h"
#include "kernel/surface.h"

class TNullSurface : public TSurface, public TPenQuery {
public:
    // Every call, attribute changes and queries included.
    std::uint64_t Calls = 0;

private:
    // Keeps the two counters apart: side by side, the compiler adds to both with one 16-byte
    // load and store, and that load waits until the 8-byte store of the call before it has
    // left the processor (no store forwarding), which the benchmarks would count as the
    // engine's time.
    TPenSpec Pen;

public:
    // The calls that would put something on a real surface: LineTo, shapes, text.
    std::uint64_t Shapes = 0;

    TNullSurface() = default;
    explicit TNullSurface(const TRect& clipBox) : Clip(clipBox) {}

    void SetPen(int style, TColor color, int width) override;
    void SetBrush(int, TColor) override { ++Calls; }
    void SetXorMode(bool) override { ++Calls; }
    void SetFont(const TFontSpec&) override { ++Calls; }
    void MoveTo(int, int) override { ++Calls; }
    void LineTo(int, int) override { Count(); }
    void Rectangle(int, int, int, int) override { Count(); }
    void Ellipse(int, int, int, int) override { Count(); }
    void Arc(int, int, int, int, int, int, int, int) override { Count(); }
    void TextOut(int, int, const std::string&) override { Count(); }
    void SetTextOpaque(bool) override { ++Calls; }
    // 7 pixels per character (code point) by 13 pixels, like the recording surface.
    TSize TextExtent(const std::string& utf8) override;
    TRect ClipBox() const override { return Clip; }
    TPenSpec CurrentPen() const override { return Pen; }

    void SetClipBox(const TRect& r) { Clip = r; }
    void Reset() {
        Calls = 0;
        Shapes = 0;
    }

private:
    TRect Clip{0, 0, 800, 600};

    void Count() {
        ++Calls;
        ++Shapes;
    }
};
