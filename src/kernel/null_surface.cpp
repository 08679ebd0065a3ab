// A drawing surface that draws nothing and only counts the calls, for benchmarks.
#include "kernel/null_surface.h"

void TNullSurface::SetPen(int style, TColor color, int width) {
    ++FPens;
    Pen = TPenSpec{style, color, width};
}

void TNullSurface::SetPenAndBrush(int penStyle, TColor penColor, int width, int, TColor) {
    ++FPens;
    ++FBrushes;
    Pen = TPenSpec{penStyle, penColor, width};
}

TSize TNullSurface::TextExtent(const std::string& utf8) {
    ++FOthers;
    int chars = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return TSize{7 * chars, 13};
}
