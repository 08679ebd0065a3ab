// TWmfWriter: the records of a placeable Windows metafile, each parameter 16 bits.
#include "io/wmf_writer.h"

#include <algorithm>
#include <cmath>

#include "kernel/cp1252.h"

namespace {
// Writes little-endian 16 bits. A negative value keeps its two's complement, so -1 gives the bytes
// FF FF, and anything beyond 16 bits loses its high part.
void Put16(std::vector<std::uint8_t>& out, std::int32_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<std::uint8_t>(u & 0xFF));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
}
// Writes little-endian 32 bits, low byte first, as the metafile stores its sizes and colours.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// Every coordinate the base class hands in is already within ±CoordLimit; this only guards.
std::int32_t S16(int v) {
    return std::clamp(v, -32768, 32767);
}

enum : std::uint16_t {
    MetaSetBkColor = 0x0201,
    MetaSetBkMode = 0x0102,
    MetaSetMapMode = 0x0103,
    MetaSetRop2 = 0x0104,
    MetaSetTextAlign = 0x012E,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaIntersectClipRect = 0x0416,
    MetaSelectObject = 0x012D,
    MetaDeleteObject = 0x01F0,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaMoveTo = 0x0214,
    MetaLineTo = 0x0213,
    MetaRectangle = 0x041B,
    MetaEllipse = 0x0418,
    MetaArc = 0x0817,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaExtTextOut = 0x0A32,
    MetaEof = 0x0000,
};
} // namespace

// FScale must be set before EmitPrologue, because the window extent and clip rectangle it writes
// are scaled by L.
TWmfWriter::TWmfWriter(const TMetafileFrame& frame, TTextMeasure measure)
    : TMetafileSurface(frame, std::move(measure), true), FScale(ChooseScale(Frame())) {
    EmitPrologue();
}

// Example: at 96 dots per inch PixelsPerCm is 37.795, and with scale 4 that gives 37.795 × 2.54 ×
// 4 = 384 units per inch. The clamp keeps the value inside the header's 16-bit field.
int TWmfWriter::UnitsPerInch() const {
    return std::clamp(static_cast<int>(std::nearbyint(Frame().PixelsPerCm * 2.54 * FScale)), 1,
                      32767);
}

int TWmfWriter::ChooseScale(const TMetafileFrame& f) {
    // Logical units finer than a pixel where 16 bits allow it: the whole units per inch
    // then give the picture its size to a small fraction of a per cent.
    const int side = std::max(f.Width, f.Height) + 2 * Margin;
    // Example: a side of 4100 at scale 8 gives 32800, which is over 32000, so scale 4 is taken
    // (16400). A side above 16000 leaves scale 1.
    for (const int scale : {8, 4, 2})
        if (static_cast<long long>(side) * scale <= 32000) return scale;
    return 1;
}

// A frame value times the scale, clamped into 16 bits.
std::int32_t TWmfWriter::L(int v) const {
    return S16(v * FScale);
}

void TWmfWriter::Record(std::uint16_t function, const std::vector<std::int32_t>& words16) {
    std::vector<std::uint8_t> params;
    for (const std::int32_t w : words16)
        Put16(params, w);
    RecordBytes(function, params);
}

void TWmfWriter::RecordBytes(std::uint16_t function, const std::vector<std::uint8_t>& params) {
    // The record size is counted in 16-bit words: two for the size itself, one for the function,
    // and the parameters rounded up. For example, 5 parameter bytes give 3 + 3 = 6 words, plus a
    // zero pad byte so every record ends on a word boundary.
    const std::uint32_t words = 3 + static_cast<std::uint32_t>((params.size() + 1) / 2);
    Put32(FBody, words);
    Put16(FBody, function);
    FBody.insert(FBody.end(), params.begin(), params.end());
    if (params.size() % 2) FBody.push_back(0);
    // The largest record is kept for the maximum-record field of the metafile header.
    FMaxRecordWords = std::max(FMaxRecordWords, words);
}

void TWmfWriter::EmitPrologue() {
    const TMetafileFrame& f = Frame();
    const int w = std::clamp(f.Width, 1, MaxSide), h = std::clamp(f.Height, 1, MaxSide);
    Record(MetaSetMapMode, {8}); // anisotropic: the window maps onto the placeable box
    Record(MetaSetWindowOrg, {0, 0});
    // Records list a point's y before its x, so the height comes first. The clip rectangle is
    // likewise bottom, right, top, left.
    Record(MetaSetWindowExt, {L(h), L(w)});
    Record(MetaIntersectClipRect, {L(h), L(w), 0, 0});
    Record(MetaSetBkMode, {1});    // transparent
    Record(MetaSetTextAlign, {0}); // top left, current position not updated
}

void TWmfWriter::SelectNew(int kind, std::uint16_t function,
                           const std::vector<std::uint8_t>& params) {
    // Before each call, every one of the three kinds holds at most one slot. So at most three of
    // the four slots are taken, and the search always finds a free one.
    int slot = 0;
    while (slot < 4 && FSlotUsed[slot])
        ++slot;
    // The new object is created and selected before the old one of its kind is deleted. Example:
    // pen in 0, brush in 1, font in 2; a new pen takes slot 3, slot 0 is freed, and the next new
    // object reuses 0.
    RecordBytes(function, params);
    FSlotUsed[slot] = true;
    Record(MetaSelectObject, {slot});
    if (FSelected[kind] >= 0) {
        Record(MetaDeleteObject, {FSelected[kind]});
        FSlotUsed[FSelected[kind]] = false;
    }
    FSelected[kind] = slot;
}

void TWmfWriter::EmitPen(int style, TColor color, int width) {
    std::vector<std::uint8_t> p;
    // Every style other than solid, dash and dot is written as 5.
    const int gdiStyle = (style == psSolid || style == psDash || style == psDot) ? style : 5;
    Put16(p, gdiStyle);
    // In logical units, so that a factor of 1.5 keeps its half pixel.
    Put16(p, S16(static_cast<int>(std::lround(PenWidthOnPaper(width) * FScale))));
    Put16(p, 0);
    // Only the low 24 bits of the colour are written, so the top byte is always zero.
    Put32(p, color & 0xFFFFFFu);
    SelectNew(0, MetaCreatePenIndirect, p);
}

void TWmfWriter::EmitBrush(int style, TColor color) {
    std::vector<std::uint8_t> p;
    // The brush style is 0 for solid and 1 otherwise, followed by the colour and a zero hatch.
    Put16(p, style == bsSolid ? 0 : 1);
    Put32(p, color & 0xFFFFFFu);
    Put16(p, 0);
    SelectNew(1, MetaCreateBrushIndirect, p);
}

void TWmfWriter::EmitFont(const TFontSpec& font) {
    std::vector<std::uint8_t> p;
    Put16(p, -L(FontPixelHeight())); // negative: the character height without leading
    Put16(p, 0);
    Put16(p, 0);
    Put16(p, 0);
    Put16(p, font.Bold ? 700 : 400);
    p.push_back(font.Italic ? 1 : 0);
    p.push_back(font.Underline ? 1 : 0);
    p.push_back(0); // strike-out
    p.push_back(0); // ANSI character set: the text is Windows-1252
    p.push_back(0);
    p.push_back(0);
    p.push_back(0);
    p.push_back(0);
    // The face name is cut to 31 bytes, so the 32-byte field always ends with a zero.
    std::string face = Utf8ToCp1252(font.Name).substr(0, 31);
    for (std::size_t i = 0; i < 32; ++i)
        p.push_back(i < face.size() ? static_cast<std::uint8_t>(face[i]) : 0);
    SelectNew(2, MetaCreateFontIndirect, p);
}

void TWmfWriter::EmitRop(bool xorMode) {
    // ROP 7 is written in xor mode and 13 otherwise.
    Record(MetaSetRop2, {xorMode ? 7 : 13});
}

void TWmfWriter::EmitTextBackground(bool opaque, TColor color) {
    // The background colour is set only for opaque text; transparent text just switches the mode
    // back to 1.
    if (opaque) {
        std::vector<std::uint8_t> p;
        Put32(p, color & 0xFFFFFFu);
        RecordBytes(MetaSetBkColor, p);
    }
    Record(MetaSetBkMode, {opaque ? 2 : 1});
}

void TWmfWriter::EmitTextColor(TColor color) {
    std::vector<std::uint8_t> p;
    Put32(p, color & 0xFFFFFFu);
    RecordBytes(MetaSetTextColor, p);
}

void TWmfWriter::EmitMoveTo(int x, int y) {
    Record(MetaMoveTo, {L(y), L(x)});
}

void TWmfWriter::EmitLineTo(int x, int y) {
    Record(MetaLineTo, {L(y), L(x)});
}

void TWmfWriter::EmitRectangle(int x1, int y1, int x2, int y2) {
    Record(MetaRectangle, {L(y2), L(x2), L(y1), L(x1)});
}

void TWmfWriter::EmitEllipse(int x1, int y1, int x2, int y2) {
    Record(MetaEllipse, {L(y2), L(x2), L(y1), L(x1)});
}

void TWmfWriter::EmitArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Record(MetaArc, {L(y4), L(x4), L(y3), L(x3), L(y2), L(x2), L(y1), L(x1)});
}

void TWmfWriter::EmitPolyline(const std::vector<TPoint>& points) {
    // As lines: some readers fill a polyline with the brush.
    if (points.empty()) return;
    // An empty list writes nothing, and a single point only moves.
    EmitMoveTo(points[0].X, points[0].Y);
    for (std::size_t i = 1; i < points.size(); ++i)
        EmitLineTo(points[i].X, points[i].Y);
}

void TWmfWriter::EmitPolygon(const std::vector<TPoint>& points) {
    // The point count comes first, then each point as x then y, unlike the single-point records.
    std::vector<std::int32_t> w{static_cast<std::int32_t>(points.size())};
    for (const TPoint& p : points) {
        w.push_back(L(p.X));
        w.push_back(L(p.Y));
    }
    Record(MetaPolygon, w);
}

void TWmfWriter::EmitText(int x, int y, const std::string& utf8, const std::vector<int>& advances) {
    // One byte per character in Windows-1252, so the advances line up with the bytes.
    std::string bytes = Utf8ToCp1252(utf8);
    // The text is cut to 8000 bytes so that its length and the record size stay within their
    // counts.
    if (bytes.size() > 8000) bytes.resize(8000);
    std::vector<std::uint8_t> p;
    Put16(p, L(y));
    Put16(p, L(x));
    Put16(p, static_cast<std::int32_t>(bytes.size()));
    Put16(p, 0); // no options, so no rectangle follows
    p.insert(p.end(), bytes.begin(), bytes.end());
    if (bytes.size() % 2) p.push_back(0);
    // Advances are written only when there is one per byte; otherwise none follow the string.
    if (advances.size() == bytes.size())
        for (const int a : advances)
            Put16(p, L(a));
    RecordBytes(MetaExtTextOut, p);
}

std::vector<std::uint8_t> TWmfWriter::Finish() {
    // The end record is added once, so a second call to Finish returns the same bytes.
    if (!Finished) {
        Record(MetaEof, {});
        Finished = true;
    }
    const TMetafileFrame& f = Frame();
    std::vector<std::uint8_t> out;
    // The placeable header: key, handle, box, units per inch, reserved, checksum.
    std::vector<std::uint8_t> ph;
    Put32(ph, 0x9AC6CDD7u);
    Put16(ph, 0);
    Put16(ph, 0);
    Put16(ph, 0);
    Put16(ph, L(f.Width));
    Put16(ph, L(f.Height));
    Put16(ph, UnitsPerInch());
    Put32(ph, 0);
    std::uint16_t sum = 0;
    // The checksum is the XOR of the ten 16-bit words before it: the key in two halves, the
    // handle, the four box values, the units per inch and the reserved field in two halves.
    for (std::size_t i = 0; i + 1 < ph.size(); i += 2)
        sum ^= static_cast<std::uint16_t>(ph[i] | (ph[i + 1] << 8));
    Put16(ph, sum);
    out.insert(out.end(), ph.begin(), ph.end());
    // The metafile header: memory metafile, 9 words, version 3.0.
    const std::uint32_t totalWords = 9 + static_cast<std::uint32_t>(FBody.size() / 2);
    Put16(out, 1);
    Put16(out, 9);
    Put16(out, 0x0300);
    Put32(out, totalWords);
    Put16(out, 4); // object slots: pen, brush and font, and one while replacing
    Put32(out, FMaxRecordWords);
    Put16(out, 0);
    out.insert(out.end(), FBody.begin(), FBody.end());
    return out;
}
