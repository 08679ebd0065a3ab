// Pen and brush records and their lists.
#include "kernel/pens.h"

#include "kernel/colors.h"
#include "kernel/records.h"
#include "kernel/texts.h"

namespace {

// The smallest stored pen and brush, tag included; bounds the counts a file may claim.
constexpr std::size_t PenRecordBytes = 2 + 2 + 2 + 2 + 4;
// Ten bytes for a brush: tag 2, style 2, colour 4, hatch 2; a pen's 12 are tag, style, two widths
// and colour.
constexpr std::size_t BrushRecordBytes = 2 + 2 + 4 + 2;

} // namespace

TStift::TStift(TStream& s) {
    // The tag is checked before any field is set, so a wrong tag leaves nothing half-read behind
    // the exception.
    if (ReadInt16(s) != tagPen) throw EStreamError(KernelTexts::StiftDatenErwartet);
    Style = ReadInt16(s);
    WidthX = ReadInt16(s);
    WidthY = ReadInt16(s);
    Color = ReadColor(s);
}

void TStift::SaveToStream(TStream& s) const {
    // The field order must match the stream constructor above, or a saved file no longer loads.
    WriteInt16(s, tagPen);
    WriteInt16(s, Style);
    WriteInt16(s, WidthX);
    WriteInt16(s, WidthY);
    WriteColor(s, Color);
}

TPinsel::TPinsel(TStream& s) {
    // Unlike the pen, the colour comes before the last int16 field.
    if (ReadInt16(s) != tagBrush) throw EStreamError(KernelTexts::PinselDatenErwartet);
    Style = ReadInt16(s);
    Color = ReadColor(s);
    Hatch = ReadInt16(s);
}

void TPinsel::SaveToStream(TStream& s) const {
    WriteInt16(s, tagBrush);
    WriteInt16(s, Style);
    WriteColor(s, Color);
    WriteInt16(s, Hatch);
}

// ---------------------------------------------------------------- pen list

TStiftListe::TStiftListe() {
    Items = {TStift(psSolid, ColorTable[0], 0, 0), TStift(psDash, ColorTable[1], 0, 0),
             TStift(psDash, ColorTable[7], 3, 3), TStift(psSolid, ColorTable[3], 3, 3)};
}

TStiftListe::TStiftListe(TStream& s) {
    const std::int32_t count = ReadListHeader(s);
    // A count of zero or below yields an empty list, not the four standard brushes the default
    // constructor gives.
    if (count <= 0) return;
    // The count is checked against the smallest record size before reserve, so a claimed count the
    // stream cannot hold is caught before any memory is reserved.
    CheckCount(s, count, PenRecordBytes);
    Items.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        Items.emplace_back(s);
}

std::int32_t TStiftListe::FindOrAddPen(std::int32_t style, int colorIndex, std::int32_t widthX,
                                       std::int32_t widthY) {
    // Pens are matched by colour value, so two indices with the same colour share one pen.
    const TColor color = ColorOfIndex(colorIndex);
    // The style is stored in 16 bits, so it is compared as such.
    const auto style16 = static_cast<std::int16_t>(style);
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const TStift& p = Items[i];
        // Only the style is cut to 16 bits: style 65536 becomes 0 and matches a stored solid pen,
        // while the widths compare in full.
        if (static_cast<std::int16_t>(p.Style) == style16 && p.Color == color &&
            p.WidthX == widthX && p.WidthY == widthY)
            return static_cast<std::int32_t>(i + 1);
    }
    Items.emplace_back(style, color, widthX, widthY);
    // The new pen's position is the new size, e.g. 5 after the four standard pens.
    return static_cast<std::int32_t>(Items.size());
}

void TStiftListe::SaveToStream(TStream& s) const {
    WriteListHeader(s, Count());
    for (const TStift& p : Items)
        p.SaveToStream(s);
}

// ---------------------------------------------------------------- brush list

TPinselListe::TPinselListe() {
    Items = {TPinsel(bsSolid, ColorTable[0], 0), TPinsel(bsSolid, ColorTable[1], 0),
             TPinsel(bsSolid, ColorTable[7], 0), TPinsel(bsSolid, ColorTable[3], 0)};
}

TPinselListe::TPinselListe(TStream& s) {
    const std::int32_t count = ReadListHeader(s);
    if (count <= 0) return;
    CheckCount(s, count, BrushRecordBytes);
    Items.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        Items.emplace_back(s);
}

std::int32_t TPinselListe::FindOrAddBrush(std::int32_t style, int colorIndex, std::int32_t hatch) {
    const TColor color = ColorOfIndex(colorIndex);
    for (std::size_t i = 0; i < Items.size(); ++i) {
        const TPinsel& b = Items[i];
        // Here the style is compared in full 32 bits, unlike FindOrAddPen.
        if (b.Style == style && b.Color == color && b.Hatch == hatch)
            return static_cast<std::int32_t>(i + 1);
    }
    Items.emplace_back(style, color, hatch);
    return static_cast<std::int32_t>(Items.size());
}

void TPinselListe::SaveToStream(TStream& s) const {
    WriteListHeader(s, Count());
    for (const TPinsel& b : Items)
        b.SaveToStream(s);
}
