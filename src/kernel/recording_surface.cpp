// A drawing surface that keeps every call, so tests can check exactly what was drawn.
#include "kernel/recording_surface.h"

#include <utility>

// Each record snapshots the pen, brush, font, XOR and opaque-text state held at the moment of the
// call. The setters update their field before calling Add, so a SetPen record already carries the
// pen it selects.
void TRecordingSurface::Add(TDrawKind kind, std::vector<int> ints, std::string text) {
    TDrawRecord r;
    r.Kind = kind;
    r.Ints = std::move(ints);
    r.Text = std::move(text);
    r.Pen = Pen;
    r.Brush = Brush;
    r.Font = Font;
    r.Xor = Xor;
    r.OpaqueText = Opaque;
    Records.push_back(std::move(r));
}

void TRecordingSurface::SetPen(int style, TColor color, int width) {
    Pen = TPenSpec{style, color, width};
    Add(TDrawKind::SetPen, {style, static_cast<int>(color), width});
}

// The colour is recorded as an int cast of TColor, next to the style, in the order the TDrawRecord
// comment gives.
void TRecordingSurface::SetBrush(int style, TColor color) {
    Brush = TBrushSpec{style, color};
    Add(TDrawKind::SetBrush, {style, static_cast<int>(color)});
}

void TRecordingSurface::SetXorMode(bool on) {
    Xor = on;
    Add(TDrawKind::SetXorMode, {on ? 1 : 0});
}

void TRecordingSurface::SetFont(const TFontSpec& font) {
    Font = font;
    Add(TDrawKind::SetFont, {font.Size}, font.Name);
}

// MoveTo and LineTo both move the pen position, and Segments relies on that same pairing when it
// rebuilds lines from the records.
void TRecordingSurface::MoveTo(int x, int y) {
    Position = TPoint{x, y};
    Add(TDrawKind::MoveTo, {x, y});
}

void TRecordingSurface::LineTo(int x, int y) {
    Position = TPoint{x, y};
    Add(TDrawKind::LineTo, {x, y});
}

void TRecordingSurface::Rectangle(int x1, int y1, int x2, int y2) {
    Add(TDrawKind::Rectangle, {x1, y1, x2, y2});
}

void TRecordingSurface::Ellipse(int x1, int y1, int x2, int y2) {
    Add(TDrawKind::Ellipse, {x1, y1, x2, y2});
}

void TRecordingSurface::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Add(TDrawKind::Arc, {x1, y1, x2, y2, x3, y3, x4, y4});
}

void TRecordingSurface::TextOut(int x, int y, const std::string& utf8) {
    Add(TDrawKind::TextOut, {x, y}, utf8);
}

void TRecordingSurface::SetTextOpaque(bool on) {
    Opaque = on;
    Add(TDrawKind::SetTextOpaque, {on ? 1 : 0});
}

// Code points are counted by skipping UTF-8 continuation bytes, whose top two bits are 10. For "é"
// (C3 A9) that is 1 character, giving 7 by 13; "ab" gives 14 by 13; an empty text gives 0 by 13.
// The call is recorded with no integers.
TSize TRecordingSurface::TextExtent(const std::string& utf8) {
    int chars = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    Add(TDrawKind::TextExtent, {}, utf8);
    return TSize{7 * chars, 13};
}

// Copies of the matching records, in recorded order; nothing matches after Clear.
std::vector<TDrawRecord> TRecordingSurface::OfKind(TDrawKind kind) const {
    std::vector<TDrawRecord> result;
    for (const TDrawRecord& r : Records)
        if (r.Kind == kind) result.push_back(r);
    return result;
}

std::size_t TRecordingSurface::Count(TDrawKind kind) const {
    std::size_t n = 0;
    for (const TDrawRecord& r : Records)
        if (r.Kind == kind) ++n;
    return n;
}

// Setters, MoveTo and TextExtent are left out because they put nothing on the surface.
std::vector<TDrawRecord> TRecordingSurface::Shapes() const {
    std::vector<TDrawRecord> result;
    for (const TDrawRecord& r : Records) {
        switch (r.Kind) {
        case TDrawKind::LineTo:
        case TDrawKind::Rectangle:
        case TDrawKind::Ellipse:
        case TDrawKind::Arc:
        case TDrawKind::TextOut:
            result.push_back(r);
            break;
        default:
            break;
        }
    }
    return result;
}

// The start point comes only from earlier MoveTo/LineTo records, not from Position. Before any
// MoveTo, and so after Clear, the first LineTo starts at a default-constructed TPoint. Every
// MoveTo and LineTo record made by Add has two integers, so Ints[0] and Ints[1] exist.
std::vector<TDrawnSegment> TRecordingSurface::Segments() const {
    std::vector<TDrawnSegment> result;
    TPoint at;
    for (const TDrawRecord& r : Records) {
        if (r.Kind == TDrawKind::MoveTo) {
            at = TPoint{r.Ints[0], r.Ints[1]};
        } else if (r.Kind == TDrawKind::LineTo) {
            const TPoint to{r.Ints[0], r.Ints[1]};
            result.push_back(TDrawnSegment{at, to});
            at = to;
        }
    }
    return result;
}
