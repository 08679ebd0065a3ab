// Lets a drawing surface tell which pen is selected, for strokes that must switch it to solid.
#pragma once

#include "kernel/surface.h"

struct TPenSpec {
    int Style = psSolid;
    TColor Color = 0;
    int Width = 1;
    bool operator==(const TPenSpec&) const = default;
};

// Implemented beside TSurface by every surface the internal dash patterns may draw on
// (printer and export surfaces above all); without it the dashes keep the selected pen.
class TPenQuery {
public:
    virtual ~TPenQuery() = default;
    virtual TPenSpec CurrentPen() const = 0;
};
