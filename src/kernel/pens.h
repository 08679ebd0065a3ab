// Pen and brush records and the lists a drawing file stores them in.
#pragma once

#include <cstdint>
#include <vector>

#include "kernel/stream.h"
#include "kernel/surface.h"

// A pen: style 0 solid, 1 dashed, 2 dotted; both widths in pixels and always equal.
struct TStift {
    std::int32_t Style = psSolid;
    std::int32_t WidthX = 0;
    std::int32_t WidthY = 0;
    TColor Color = 0;

    TStift() = default;
    TStift(std::int32_t style, TColor color, std::int32_t widthX, std::int32_t widthY)
        : Style(style), WidthX(widthX), WidthY(widthY), Color(color) {}
    // Tag 150, then int16 style, int16 width x, int16 width y, 4 bytes colour;
    // another tag throws "Stift-Daten erwartet!".
    explicit TStift(TStream& s);

    void SaveToStream(TStream& s) const;
    bool operator==(const TStift&) const = default;
};

// A brush: style 0 solid, a colour and a hatch (always 0).
struct TPinsel {
    std::int32_t Style = bsSolid;
    TColor Color = 0;
    std::int32_t Hatch = 0;

    TPinsel() = default;
    TPinsel(std::int32_t style, TColor color, std::int32_t hatch)
        : Style(style), Color(color), Hatch(hatch) {}
    // Tag 151, then int16 style, 4 bytes colour, int16 hatch;
    // another tag throws "Pinsel-Daten erwartet!".
    explicit TPinsel(TStream& s);

    void SaveToStream(TStream& s) const;
    bool operator==(const TPinsel&) const = default;
};

// The pens of a drawing file; objects refer to a pen by its 1-based position.
// The list tag 147 is written and read by the file code, which decides on it.
class TStiftListe {
public:
    // The four standard pens: solid black width 0, dashed light grey width 0,
    // dashed green width 3, solid blue width 3.
    TStiftListe();
    // The list framing and the pen records that follow tag 147 (the tag already read).
    explicit TStiftListe(TStream& s);

    // The position of the first pen with these values, appending one if there is none.
    std::int32_t FindOrAddPen(std::int32_t style, int colorIndex, std::int32_t widthX,
                              std::int32_t widthY);
    // The list framing and every pen with its tag 150 (without the list tag 147).
    void SaveToStream(TStream& s) const;

    int Count() const { return static_cast<int>(Items.size()); }
    // 0-based, unlike the positions FindOrAddPen returns.
    const TStift& operator[](int index) const { return Items[static_cast<std::size_t>(index)]; }

private:
    std::vector<TStift> Items;
};

// The brushes of a drawing file; objects refer to a brush by its 1-based position.
// The list tag 148 is written and read by the file code, which decides on it.
class TPinselListe {
public:
    // Four solid brushes with hatch 0: black, light grey, green, blue.
    TPinselListe();
    // The list framing and the brush records that follow tag 148 (the tag already read).
    explicit TPinselListe(TStream& s);

    std::int32_t FindOrAddBrush(std::int32_t style, int colorIndex, std::int32_t hatch);
    // The list framing and every brush with its tag 151 (without the list tag 148).
    void SaveToStream(TStream& s) const;

    int Count() const { return static_cast<int>(Items.size()); }
    // 0-based, unlike the positions FindOrAddBrush returns.
    const TPinsel& operator[](int index) const { return Items[static_cast<std::size_t>(index)]; }

private:
    std::vector<TPinsel> Items;
};
