// The record walkers: they trust nothing in the bytes and stop at the first thing that does not
// fit.
#include "io/metafile_walker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Assembles four bytes as a little-endian value, one byte at a time, so neither the host's byte
// order nor the alignment of p matters; the caller must already have checked that four bytes are
// there.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::int32_t I32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(U32(p));
}
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::int16_t I16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(U16(p));
}

// Tracks the smallest and largest of every coordinate added, x and y alike. Until the first Add it
// holds 0 and 0, so a file with no drawing records reports MinCoord = MaxCoord = 0.
struct TCoords {
    bool Any = false;
    long long Min = 0, Max = 0;
    void Add(long long v) {
        // The first value sets both ends, so the starting zeros never widen the range: adding 5
        // and then 9 gives 5…9, not 0…9.
        if (!Any) {
            Min = Max = v;
            Any = true;
        }
        Min = std::min(Min, v);
        Max = std::max(Max, v);
    }
};

// The summary is taken by value, so whatever was filled in before the failure (size, description,
// counts so far) still reaches the caller, together with Ok false and the reason.
TMetafileSummary Fail(TMetafileSummary s, const std::string& why) {
    s.Ok = false;
    s.Error = why;
    return s;
}

// Each 16-bit unit becomes one char: NUL becomes the '|' separator, a unit below 0x80 is kept, and
// any other becomes '?'. For example, units "A", NUL, "B", NUL, NUL give "A|B" once the trailing
// separators are cut.
std::string Utf16ToAscii(const std::uint8_t* p, std::size_t units) {
    std::string out;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint16_t c = U16(p + 2 * i);
        out.push_back(c == 0 ? '|' : (c < 0x80 ? char(c) : '?'));
    }
    while (!out.empty() && out.back() == '|')
        out.pop_back();
    return out;
}
} // namespace

// Checks the header fields against the data's size and then steps from record to record. Each
// record's length is checked against what is left before any of its bytes are read. It counts
// kinds, follows object slots and gathers coordinates, and returns at the first mismatch.
TMetafileSummary WalkEmf(const std::uint8_t* d, std::size_t size) {
    TMetafileSummary s;
    if (size < 88) return Fail(s, "shorter than a header");
    if (U32(d) != 1) return Fail(s, "no header record");
    const std::uint32_t headerSize = U32(d + 4);
    // The header must be a whole number of 4-byte units and must lie inside the data, because a
    // description is accepted only if it lies inside this header.
    if (headerSize < 88 || headerSize % 4 || headerSize > size) return Fail(s, "header size");
    if (U32(d + 40) != 0x464D4520u) return Fail(s, "signature");
    // The header's byte count must equal the size exactly, so missing bytes and trailing bytes
    // both fail.
    if (U32(d + 48) != size) return Fail(s, "byte count");
    const std::uint32_t records = U32(d + 52);
    const std::uint16_t handles = U16(d + 56);
    const std::uint32_t nDesc = U32(d + 60), offDesc = U32(d + 64);
    // The bounds corners are inclusive, hence the +1: left 0 and right 99 give Width 100. The
    // frame corners are already in hundredths of a millimetre and are only subtracted.
    s.Width = I32(d + 16) - I32(d + 8) + 1;
    s.Height = I32(d + 20) - I32(d + 12) + 1;
    s.Frame01mmX = I32(d + 32) - I32(d + 24);
    s.Frame01mmY = I32(d + 36) - I32(d + 28);
    if (nDesc) {
        // The description must start past the fixed header fields, and its nDesc 2-byte units must
        // end inside the header. Dividing instead of multiplying keeps a huge nDesc from
        // overflowing.
        if (offDesc < 88 || offDesc > headerSize || nDesc > (headerSize - offDesc) / 2)
            return Fail(s, "description outside the header");
        s.Description = Utf16ToAscii(d + offDesc, nDesc);
    }
    // There is one flag per handle slot. Slot 0 is marked used at once, so nothing can be created
    // in it; with handles 0 every create, select or delete of a non-stock object fails.
    std::vector<bool> used(handles, false);
    if (handles) used[0] = true;
    int alive = 0;
    TCoords coords;
    std::size_t pos = 0;
    bool ended = false;
    // Each pass reads the record at pos and moves on by that record's own length, which is at
    // least 8, so the loop always advances.
    while (pos < size) {
        // An end record must take the last bytes of the file; anything after it fails.
        if (ended) return Fail(s, "records after the end");
        if (size - pos < 8) return Fail(s, "short record");
        const std::uint32_t type = U32(d + pos), len = U32(d + pos + 4);
        // Comparing len with size - pos, rather than pos + len with size, cannot overflow.
        if (len < 8 || len % 4 || len > size - pos) return Fail(s, "record size");
        const std::uint8_t* p = d + pos + 8;
        const std::size_t n = len - 8;
        ++s.Records;
        ++s.Kinds[type];
        auto need = [&](std::size_t bytes) { return n >= bytes; };
        switch (type) {
        case 1:
            // A header record is accepted only at offset 0, where the header checks above apply to
            // it.
            if (pos != 0) return Fail(s, "second header");
            break;
        case 14:
            ended = true;
            break;
        case 27: // move to
        case 54: // line to
            if (!need(8)) return Fail(s, "point record");
            coords.Add(I32(p));
            coords.Add(I32(p + 4));
            break;
        case 42: // ellipse
        case 43: // rectangle
        case 30: // clip
            if (!need(16)) return Fail(s, "box record");
            for (int i = 0; i < 4; ++i)
                coords.Add(I32(p + 4 * i));
            break;
        case 45: // arc
            if (!need(32)) return Fail(s, "arc record");
            for (int i = 0; i < 8; ++i)
                coords.Add(I32(p + 4 * i));
            break;
        case 3:   // polygon
        case 4: { // polyline
            // The record holds 16 bytes of bounds, then the count at offset 16, then count points
            // of 8 bytes each from offset 20. The count is checked by division, so count * 8
            // cannot overflow.
            if (!need(20)) return Fail(s, "poly record");
            const std::uint32_t count = U32(p + 16);
            if (count > (n - 20) / 8) return Fail(s, "point count");
            for (std::uint32_t i = 0; i < 2 * count; ++i)
                coords.Add(I32(p + 20 + 4 * i));
            break;
        }
        case 84: { // text
            if (!need(68)) return Fail(s, "text record");
            // Both offsets count from the record's start. 76, which is the 8 bytes of type and
            // size plus the 68 fixed bytes, is the first position past the fixed part. The string
            // needs chars 2-byte units and the advances, when present, chars 4-byte values before
            // len. Only the reference point at offsets 28 and 32 joins the coordinates.
            const std::uint32_t chars = U32(p + 36), off = U32(p + 40), offDx = U32(p + 64);
            if (off < 76 || off > len || chars > (len - off) / 2) return Fail(s, "text string");
            if (offDx && (offDx < 76 || offDx > len || chars > (len - offDx) / 4))
                return Fail(s, "text advances");
            coords.Add(I32(p + 28));
            coords.Add(I32(p + 32));
            break;
        }
        case 38:   // pen
        case 39:   // brush
        case 82: { // font
            if (!need(4)) return Fail(s, "object record");
            // Index 0 and indexes at or past the header's handle count are refused, and so is
            // creating in a slot already in use. alive counts live objects, and MaxObjectsAlive
            // keeps its peak.
            const std::uint32_t ih = U32(p);
            if (ih == 0 || ih >= handles) return Fail(s, "object index");
            if (used[ih]) return Fail(s, "object slot in use");
            used[ih] = true;
            s.MaxObjectsAlive = std::max(s.MaxObjectsAlive, ++alive);
            break;
        }
        case 37:   // select
        case 40: { // delete
            if (!need(4)) return Fail(s, "object record");
            const std::uint32_t ih = U32(p);
            // An index with the top bit set names a stock object, which has no slot and passes
            // unchecked.
            if (ih & 0x80000000u) break; // a stock object
            // Select and delete both need an existing object. Only a delete frees the slot, after
            // which it may be created again.
            if (ih == 0 || ih >= handles || !used[ih]) return Fail(s, "no such object");
            if (type == 40) {
                used[ih] = false;
                --alive;
            }
            break;
        }
        default:
            break;
        }
        pos += len;
    }
    if (!ended) return Fail(s, "no end record");
    // The header's record count must equal the records walked, with the header and the end record
    // included.
    if (records != static_cast<std::uint32_t>(s.Records)) return Fail(s, "record count");
    s.MinCoord = coords.Min;
    s.MaxCoord = coords.Max;
    s.Ok = true;
    return s;
}

// The data is a 22-byte placeable header, then an 18-byte metafile header, then records whose
// sizes are counted in 16-bit words.
TMetafileSummary WalkWmf(const std::uint8_t* d, std::size_t size) {
    TMetafileSummary s;
    if (size < 22 + 18) return Fail(s, "shorter than the headers");
    if (U32(d) != 0x9AC6CDD7u) return Fail(s, "no placeable header");
    std::uint16_t sum = 0;
    // The checksum is the XOR of the ten 16-bit words that come before it.
    for (int i = 0; i < 10; ++i)
        sum ^= U16(d + 2 * i);
    if (sum != U16(d + 20)) return Fail(s, "placeable checksum");
    const int inch = U16(d + 14);
    if (inch == 0) return Fail(s, "units per inch");
    s.Width = I16(d + 10) - I16(d + 6);
    s.Height = I16(d + 12) - I16(d + 8);
    // The physical size is the box in logical units times 2540 divided by the units per inch: 960
    // units at 96 per inch give 25400 hundredths of a millimetre. The check above rules out a
    // division by 0.
    s.Frame01mmX = static_cast<int>(std::nearbyint((I16(d + 10) - I16(d + 6)) * 2540.0 / inch));
    s.Frame01mmY = static_cast<int>(std::nearbyint((I16(d + 12) - I16(d + 8)) * 2540.0 / inch));
    const std::uint8_t* h = d + 22;
    // The metafile header must state 9 words, its own 18 bytes, and one of the two accepted
    // versions.
    if (U16(h + 2) != 9 || (U16(h + 4) != 0x0300 && U16(h + 4) != 0x0100))
        return Fail(s, "metafile header");
    // The size in words covers everything after the placeable header, so twice that size must
    // match the remaining bytes exactly.
    if (std::size_t(U32(h + 6)) * 2 != size - 22) return Fail(s, "size in words");
    const int objects = U16(h + 10);
    const std::uint32_t maxRecord = U32(h + 12);
    std::vector<bool> used(static_cast<std::size_t>(objects), false);
    int alive = 0;
    std::uint32_t largest = 0;
    TCoords coords;
    std::size_t pos = 22 + 18;
    bool ended = false;
    // Starts at 1 for the metafile header, which the loop never reaches; the placeable header is
    // not counted.
    s.Records = 1;
    while (pos < size) {
        if (ended) return Fail(s, "records after the end");
        if (size - pos < 6) return Fail(s, "short record");
        const std::uint32_t words = U32(d + pos);
        const std::uint16_t fn = U16(d + pos + 4);
        // A record's word count includes its own 3 words of size and function. Checking words
        // against the remaining bytes halved avoids overflow. The largest record is kept for the
        // header check at the end.
        if (words < 3 || words > (size - pos) / 2) return Fail(s, "record size");
        largest = std::max(largest, words);
        const std::uint8_t* p = d + pos + 6;
        const std::size_t n = (std::size_t(words) - 3) * 2;
        ++s.Records;
        ++s.Kinds[fn];
        auto need = [&](std::size_t bytes) { return n >= bytes; };
        auto addWords = [&](int count) {
            for (int i = 0; i < count; ++i)
                coords.Add(I16(p + 2 * i));
        };
        switch (fn) {
        case 0x0000:
            ended = true;
            break;
        case 0x020C: // window extent: the picture's size in logical units
            if (!need(4)) return Fail(s, "extent record");
            // The extent's parameters come height first, then width, and both must equal the
            // placeable box: a box 400 wide and 300 high needs 300, then 400.
            if (I16(p) != s.Height || I16(p + 2) != s.Width)
                return Fail(s, "window and box differ");
            break;
        case 0x0214: // move to
        case 0x0213: // line to
            if (!need(4)) return Fail(s, "point record");
            addWords(2);
            break;
        case 0x041B: // rectangle
        case 0x0418: // ellipse
        case 0x0416: // clip
            if (!need(8)) return Fail(s, "box record");
            addWords(4);
            break;
        case 0x0817: // arc
            if (!need(16)) return Fail(s, "arc record");
            addWords(8);
            break;
        case 0x0324:   // polygon
        case 0x0325: { // polyline
            if (!need(2)) return Fail(s, "poly record");
            const std::size_t count = U16(p);
            // After the count word come count points of two 16-bit words each. count is at most
            // 65535, so count * 4 cannot overflow.
            if (count * 4 > n - 2) return Fail(s, "point count");
            for (std::size_t i = 0; i < 2 * count; ++i)
                coords.Add(I16(p + 2 + 2 * i));
            break;
        }
        case 0x0A32: { // text
            if (!need(8)) return Fail(s, "text record");
            const std::size_t len = U16(p + 4);
            const std::uint16_t opts = U16(p + 6);
            // When either option bit of 0x0006 is set, an 8-byte rectangle sits between the 8
            // bytes of y, x, length and options and the string itself.
            const std::size_t rect = (opts & 0x0006) ? 8 : 0;
            if (8 + rect + len > n) return Fail(s, "text string");
            addWords(2);
            break;
        }
        case 0x02FA:   // pen
        case 0x02FB:   // font
        case 0x02FC: { // brush
            // A new object takes the lowest free slot.
            const auto slot = std::find(used.begin(), used.end(), false);
            // Creating an object fails when every slot the header declares is taken.
            if (slot == used.end()) return Fail(s, "no free object slot");
            *slot = true;
            s.MaxObjectsAlive = std::max(s.MaxObjectsAlive, ++alive);
            break;
        }
        case 0x012D:   // select
        case 0x01F0: { // delete
            if (!need(2)) return Fail(s, "object record");
            const int ix = U16(p);
            // WMF has no stock-object bit here: any index at or past the declared object count, or
            // naming a free slot, fails.
            if (ix >= objects || !used[static_cast<std::size_t>(ix)])
                return Fail(s, "no such object");
            if (fn == 0x01F0) {
                used[static_cast<std::size_t>(ix)] = false;
                --alive;
            }
            break;
        }
        default:
            break;
        }
        pos += std::size_t(words) * 2;
    }
    if (!ended) return Fail(s, "no end record");
    // The header's largest-record field must equal the largest record actually seen, in words,
    // with the end record included.
    if (largest != maxRecord) return Fail(s, "largest record");
    s.MinCoord = coords.Min;
    s.MaxCoord = coords.Max;
    s.Ok = true;
    return s;
}
