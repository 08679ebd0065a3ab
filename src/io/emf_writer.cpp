// TEmfWriter: the records of an enhanced metafile, 32-bit little-endian throughout.
#include "io/emf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Writes the low 16 bits of v, low byte first.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Little-endian: byte i holds bits 8i to 8i+7.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) {
    Put32(out, static_cast<std::uint32_t>(v));
}
// Copies the float's bit pattern into an integer and writes it as a 32-bit word.
void PutF32(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    Put32(out, u);
}

// UTF-8 to UTF-16; every invalid sequence becomes U+FFFD.
std::u16string Utf16(const std::string& s) {
    std::u16string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xF4) {
            // The lead byte sets the length: 0xC2 to 0xDF two bytes, 0xE0 to 0xEF three, 0xF0 to
            // 0xF4 four; 0xC0 and 0xC1 are left out, so no two-byte form can be overlong.
            const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            // Keeps the lead byte's payload bits: for need 2 the mask is 0x1F, for 3 it is 0x0F,
            // for 4 it is 0x07.
            std::uint32_t v = c & (0xFFu >> (need + 1));
            std::size_t k = 1;
            // Stops at the first byte that is not a continuation byte or at the end of the string,
            // so k counts the bytes taken, lead included.
            for (; k < need && i + k < s.size(); ++k) {
                const unsigned char d = static_cast<unsigned char>(s[i + k]);
                if ((d & 0xC0) != 0x80) break;
                v = (v << 6) | (d & 0x3F);
            }
            // Takes the value only if the sequence is complete, not an overlong three- or
            // four-byte form, at most U+10FFFF (a 0xF4 lead can go past it) and not a surrogate.
            if (k == need && !(need == 3 && v < 0x800) && !(need == 4 && v < 0x10000) &&
                v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                cp = v;
                len = need;
            } else {
                // A broken sequence is skipped together with the continuation bytes already read:
                // E2 82 followed by 'A' gives one U+FFFD, then 'A'.
                len = std::max<std::size_t>(1, k);
            }
        }
        // Code points above the BMP become a pair: U+1F600 leaves 0xF600, giving 0xD83D and then
        // 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

enum : std::uint32_t {
    EmrHeader = 1,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrEof = 14,
    EmrSetMapMode = 17,
    EmrSetBkMode = 18,
    EmrSetRop2 = 20,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSetBkColor = 25,
    EmrMoveToEx = 27,
    EmrIntersectClipRect = 30,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrArc = 45,
    EmrLineTo = 54,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84,
};
constexpr std::uint32_t HeaderSize = 108; // with both header extensions
} // namespace

// The prologue records go first in the body; every later record follows them.
TEmfWriter::TEmfWriter(const TMetafileFrame& frame, TTextMeasure measure)
    : TMetafileSurface(frame, std::move(measure)) {
    EmitPrologue();
}

// Pixels divided by pixels per centimetre, times 1000, gives hundredths of a millimetre: 800 px at
// 40 px/cm is 20 cm, so 20000.
int TEmfWriter::FrameWidth01mm() const {
    return static_cast<int>(std::nearbyint(Frame().Width * 1000.0 / Frame().PixelsPerCm));
}

int TEmfWriter::FrameHeight01mm() const {
    return static_cast<int>(std::nearbyint(Frame().Height * 1000.0 / Frame().PixelsPerCm));
}

// Each record is its type, its size, then its parameters padded with zeros to a multiple of four.
// The size counts the 8 header bytes, so 10 parameter bytes give 12 padded and a size of 20.
// FRecords feeds the record count in the header.
void TEmfWriter::Record(std::uint32_t type, const std::vector<std::uint8_t>& params) {
    const std::size_t padded = (params.size() + 3) & ~std::size_t(3);
    Put32(FBody, type);
    Put32(FBody, static_cast<std::uint32_t>(8 + padded));
    FBody.insert(FBody.end(), params.begin(), params.end());
    FBody.resize(FBody.size() + (padded - params.size()), 0);
    ++FRecords;
}

void TEmfWriter::Record32(std::uint32_t type, const std::vector<std::int32_t>& values) {
    std::vector<std::uint8_t> p;
    for (const std::int32_t v : values)
        PutI32(p, v);
    Record(type, p);
}

void TEmfWriter::EmitPrologue() {
    const int w = Frame().Width, h = Frame().Height;
    Record32(EmrSetMapMode, {1}); // text: one logical unit is one pixel
    Record32(EmrIntersectClipRect, {0, 0, w, h});
    Record32(EmrSetBkMode, {1}); // transparent
    Record32(EmrSetTextAlign, {0});
}

// Takes the lowest free object slot from 1 to 4 and creates the object there. It selects the new
// object before deleting the old one of the same kind, so the object deleted is never the one
// selected. Kinds 0 to 2 are the pen, brush and font below. Each keeps one slot, so at most three
// slots are held when a new one is sought.
void TEmfWriter::SelectNew(int kind, std::uint32_t type, std::vector<std::uint8_t> params) {
    int slot = 1;
    while (slot < 5 && FSlotUsed[slot])
        ++slot;
    std::vector<std::uint8_t> p;
    Put32(p, static_cast<std::uint32_t>(slot));
    p.insert(p.end(), params.begin(), params.end());
    Record(type, p);
    FSlotUsed[slot] = true;
    Record32(EmrSelectObject, {slot});
    if (FSelected[kind] > 0) {
        Record32(EmrDeleteObject, {FSelected[kind]});
        FSlotUsed[FSelected[kind]] = false;
    }
    FSelected[kind] = slot;
}

void TEmfWriter::EmitPen(int style, TColor color, int width) {
    std::vector<std::uint8_t> p;
    // Solid, dash and dot pass through unchanged; any other style is written as 5.
    const int gdiStyle = (style == psSolid || style == psDash || style == psDot) ? style : 5;
    Put32(p, static_cast<std::uint32_t>(gdiStyle));
    // The paper width is rounded to a whole number. It is followed by an unused second coordinate
    // and the colour's low 24 bits.
    PutI32(p, static_cast<std::int32_t>(std::lround(PenWidthOnPaper(width))));
    PutI32(p, 0);
    Put32(p, color & 0xFFFFFFu);
    SelectNew(0, EmrCreatePen, p);
}

void TEmfWriter::EmitBrush(int style, TColor color) {
    std::vector<std::uint8_t> p;
    // A solid brush is written as 0 and every other style as 1, with a hatch of 0.
    Put32(p, style == bsSolid ? 0 : 1);
    Put32(p, color & 0xFFFFFFu);
    Put32(p, 0);
    SelectNew(1, EmrCreateBrushIndirect, p);
}

void TEmfWriter::EmitFont(const TFontSpec& font) {
    std::vector<std::uint8_t> p;
    // A negative height asks for that character height in pixels, as the map mode set in the
    // prologue makes one logical unit one pixel.
    PutI32(p, -FontPixelHeight());
    PutI32(p, 0);
    PutI32(p, 0);
    PutI32(p, 0);
    PutI32(p, font.Bold ? 700 : 400);
    p.push_back(font.Italic ? 1 : 0);
    p.push_back(font.Underline ? 1 : 0);
    p.push_back(0);
    p.push_back(1); // default character set: the text is Unicode
    p.push_back(0);
    p.push_back(0);
    p.push_back(0);
    p.push_back(0);
    // The face name gets at most 31 units in a 32-unit field filled with zeros, so it always ends
    // with a terminator.
    std::u16string face = Utf16(font.Name).substr(0, 31);
    for (std::size_t i = 0; i < 32; ++i)
        Put16(p, i < face.size() ? face[i] : 0);
    SelectNew(2, EmrExtCreateFontIndirectW, p);
}

void TEmfWriter::EmitRop(bool xorMode) {
    Record32(EmrSetRop2, {xorMode ? 7 : 13});
}

void TEmfWriter::EmitTextBackground(bool opaque, TColor color) {
    // The background colour is written only for opaque text; a transparent background keeps the
    // last one set.
    if (opaque) Record32(EmrSetBkColor, {static_cast<std::int32_t>(color & 0xFFFFFFu)});
    Record32(EmrSetBkMode, {opaque ? 2 : 1});
}

void TEmfWriter::EmitTextColor(TColor color) {
    Record32(EmrSetTextColor, {static_cast<std::int32_t>(color & 0xFFFFFFu)});
}

void TEmfWriter::EmitMoveTo(int x, int y) {
    Record32(EmrMoveToEx, {x, y});
}

void TEmfWriter::EmitLineTo(int x, int y) {
    Record32(EmrLineTo, {x, y});
}

void TEmfWriter::EmitRectangle(int x1, int y1, int x2, int y2) {
    Record32(EmrRectangle, {x1, y1, x2, y2});
}

void TEmfWriter::EmitEllipse(int x1, int y1, int x2, int y2) {
    Record32(EmrEllipse, {x1, y1, x2, y2});
}

void TEmfWriter::EmitArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Record32(EmrArc, {x1, y1, x2, y2, x3, y3, x4, y4});
}

// Callers pass at least one point. The record holds the bounding box first, then the count, then
// the points as x, y pairs.
void TEmfWriter::Poly(std::uint32_t type, const std::vector<TPoint>& points) {
    int l = points[0].X, r = l, t = points[0].Y, b = t;
    for (const TPoint& q : points) {
        l = std::min(l, q.X);
        r = std::max(r, q.X);
        t = std::min(t, q.Y);
        b = std::max(b, q.Y);
    }
    std::vector<std::int32_t> v{l, t, r, b, static_cast<std::int32_t>(points.size())};
    for (const TPoint& q : points) {
        v.push_back(q.X);
        v.push_back(q.Y);
    }
    Record32(type, v);
}

void TEmfWriter::EmitPolyline(const std::vector<TPoint>& points) {
    if (!points.empty()) Poly(EmrPolyline, points);
}

void TEmfWriter::EmitPolygon(const std::vector<TPoint>& points) {
    if (!points.empty()) Poly(EmrPolygon, points);
}

void TEmfWriter::EmitText(int x, int y, const std::string& utf8, const std::vector<int>& advances) {
    std::u16string text = Utf16(utf8);
    if (text.size() > 8000) text.resize(8000);
    // One advance per UTF-16 unit; the second half of a surrogate pair advances nothing.
    std::vector<int> dx;
    std::size_t cp = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        dx.push_back(low ? 0 : (cp < advances.size() ? advances[cp] : 0));
        if (!low) ++cp;
    }
    // The sum of the advances gives the right edge of the bounds; the height comes from the
    // measured text.
    int total = 0;
    for (const int d : dx)
        total += d;
    const int height = TextExtent(utf8).Cy;
    // The string begins after the 8-byte record header and 68 bytes of fields (28 of bounds, mode
    // and scales, then 40 for the text object), so at 76.
    const std::uint32_t stringOffset = 76;
    const std::uint32_t stringBytes = static_cast<std::uint32_t>(((text.size() * 2) + 3) & ~3u);
    std::vector<std::uint8_t> p;
    // Bounds, graphics mode (compatible), scales.
    PutI32(p, x);
    PutI32(p, y);
    PutI32(p, x + total);
    PutI32(p, y + height);
    Put32(p, 1);
    PutF32(p, 0.0f);
    PutF32(p, 0.0f);
    // The text object: reference point, characters, string offset, options, rectangle, dx.
    PutI32(p, x);
    PutI32(p, y);
    Put32(p, static_cast<std::uint32_t>(text.size()));
    Put32(p, stringOffset);
    Put32(p, 0);
    PutI32(p, 0);
    PutI32(p, 0);
    PutI32(p, -1);
    PutI32(p, -1);
    // The advances follow the padded string: 3 units take 6 bytes, padded to 8, so dx starts at
    // 84.
    Put32(p, stringOffset + stringBytes);
    for (const char16_t c : text)
        Put16(p, c);
    while (p.size() % 4)
        p.push_back(0);
    for (const int d : dx)
        PutI32(p, d);
    Record(EmrExtTextOutW, p);
}

std::vector<std::uint8_t> TEmfWriter::Finish() {
    // The end record is added only once, so a second call rebuilds the same header over the same
    // body.
    if (!Finished) {
        Record32(EmrEof, {0, 16, 20});
        Finished = true;
    }
    const TMetafileFrame& f = Frame();
    // The description is the creator, a terminator, the description and two terminators, counted
    // in UTF-16 units and padded to four bytes.
    std::u16string desc = Utf16(f.Creator);
    desc.push_back(0);
    desc += Utf16(f.Description);
    desc.push_back(0);
    desc.push_back(0);
    const std::uint32_t descBytes = static_cast<std::uint32_t>((desc.size() * 2 + 3) & ~3u);
    const std::uint32_t headerRecord = HeaderSize + descBytes;
    const std::uint32_t total = headerRecord + static_cast<std::uint32_t>(FBody.size());
    // Pixels per metre, at least 1; with the 1000 mm at 889 the reference device is one metre of
    // screen.
    const int refPixels = std::max(1, static_cast<int>(std::nearbyint(f.PixelsPerCm * 100)));
    std::vector<std::uint8_t> out;
    Put32(out, EmrHeader);
    Put32(out, headerRecord);
    // Bounds in pixels (inclusive), frame in hundredths of a millimetre (inclusive).
    PutI32(out, 0);
    PutI32(out, 0);
    PutI32(out, f.Width - 1);
    PutI32(out, f.Height - 1);
    PutI32(out, 0);
    PutI32(out, 0);
    PutI32(out, FrameWidth01mm());
    PutI32(out, FrameHeight01mm());
    Put32(out, 0x464D4520u); // " EMF"
    Put32(out, 0x00010000u);
    Put32(out, total);
    // The header record is counted along with the body's records.
    Put32(out, FRecords + 1);
    Put16(out, 5); // handles: the metafile and four object slots
    Put16(out, 0);
    Put32(out, static_cast<std::uint32_t>(desc.size()));
    Put32(out, HeaderSize);
    Put32(out, 0); // no palette
    // The reference device: a metre of screen, so one pixel keeps its size on paper.
    PutI32(out, refPixels);
    PutI32(out, refPixels);
    PutI32(out, 1000);
    PutI32(out, 1000);
    Put32(out, 0); // no pixel format
    Put32(out, 0);
    Put32(out, 0); // no OpenGL
    // The same metre, in micrometres.
    PutI32(out, 1000000);
    PutI32(out, 1000000);
    for (const char16_t c : desc)
        Put16(out, c);
    while (out.size() % 4)
        out.push_back(0);
    // The header goes in front of the body only here, once the total size and the record count are
    // known.
    out.insert(out.end(), FBody.begin(), FBody.end());
    return out;
}
