// A drawing surface that keeps every call, so tests can check exactly what was drawn.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kernel/pen_query.h"
#include "kernel/surface.h"

enum class TDrawKind {
    SetPen,
    SetBrush,
    SetXorMode,
    SetFont,
    MoveTo,
    LineTo,
    Rectangle,
    Ellipse,
    Arc,
    TextOut,
    TextExtent,
    SetTextOpaque,
};

struct TBrushSpec {
    int Style = bsSolid;
    TColor Color = 0xFFFFFF;
    bool operator==(const TBrushSpec&) const = default;
};

// One call with its arguments and the attributes in force once it was made.
struct TDrawRecord {
    TDrawKind Kind = TDrawKind::MoveTo;
    // The integer arguments in the order of the call (SetPen: style, colour, width;
    // SetBrush: style, colour; SetXorMode: 0 or 1).
    std::vector<int> Ints;
    // TextOut and TextExtent: the text; SetFont: the font name.
    std::string Text;
    TPenSpec Pen;
    TBrushSpec Brush;
    TFontSpec Font;
    bool Xor = false;
    bool OpaqueText = false;
};

// A line drawn by MoveTo/LineTo, from the current position to the LineTo point.
struct TDrawnSegment {
    TPoint From;
    TPoint To;
    bool operator==(const TDrawnSegment&) const = default;
};

class TRecordingSurface : public TSurface, public TPenQuery {
public:
    std::vector<TDrawRecord> Records;

    TRecordingSurface() = default;
    explicit TRecordingSurface(const TRect& clipBox) : Clip(clipBox) {}

    void SetPen(int style, TColor color, int width) override;
    void SetBrush(int style, TColor color) override;
    void SetXorMode(bool on) override;
    void SetFont(const TFontSpec& font) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, const std::string& utf8) override;
    void SetTextOpaque(bool on) override;
    // 7 pixels per character (code point) by 13 pixels.
    TSize TextExtent(const std::string& utf8) override;
    TRect ClipBox() const override { return Clip; }
    TPenSpec CurrentPen() const override { return Pen; }

    void SetClipBox(const TRect& r) { Clip = r; }
    const TBrushSpec& CurrentBrush() const { return Brush; }
    const TFontSpec& CurrentFont() const { return Font; }
    bool XorMode() const { return Xor; }
    bool TextOpaque() const { return Opaque; }
    TPoint PenPosition() const { return Position; }

    // Forgets the records; the selected attributes and the pen position stay.
    void Clear() { Records.clear(); }
    std::vector<TDrawRecord> OfKind(TDrawKind kind) const;
    std::size_t Count(TDrawKind kind) const;
    // The records that put something on the surface (lines, shapes, text), in order.
    std::vector<TDrawRecord> Shapes() const;
    // Every LineTo as the segment it draws from the pen position before it.
    std::vector<TDrawnSegment> Segments() const;

private:
    TRect Clip{0, 0, 800, 600};
    TPenSpec Pen;
    TBrushSpec Brush;
    TFontSpec Font;
    bool Xor = false;
    bool Opaque = false;
    TPoint Position;

    void Add(TDrawKind kind, std::vector<int> ints, std::string text = {});
};
