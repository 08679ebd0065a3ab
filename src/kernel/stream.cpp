// Byte streams and the little-endian stream primitives.
#include "kernel/stream.h"

#include <bit>
#include <cstring>
#include <limits>

#include "kernel/cp1252.h"
#include "kernel/texts.h"

// Read gets here when the window holds fewer than n bytes. The whole request then goes through
// ReadSome, and any short count becomes the end-of-file error.
void TStream::ReadRest(void* buffer, std::size_t n) {
    if (n == 0) return;
    if (ReadSome(buffer, n) != n) throw EStreamError(KernelTexts::UnerwartetesDateiende);
}

// ---------------------------------------------------------------- memory stream

TMemoryStream::TMemoryStream(const void* bytes, std::size_t n)
    : Data(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + n) {}

// Pos never exceeds Data.size(), because Seek refuses positions past the end, so a write either
// overwrites or extends. Example: size 10, Pos 8, writing 4 bytes overwrites 2 and grows the
// buffer to 12.
void TMemoryStream::Write(const void* buffer, std::size_t n) {
    if (n == 0) return;
    if (Pos + n > Data.size()) Data.resize(Pos + n);
    std::memcpy(Data.data() + Pos, buffer, n);
    Pos += n;
}

// Seeking to exactly Size() is allowed and places the stream at its end.
void TMemoryStream::Seek(std::uint64_t position) {
    if (position > Data.size()) throw EStreamError(KernelTexts::PositionUngueltig);
    Pos = static_cast<std::size_t>(position);
}

// At or past the end, available is 0 and the short count reaches ReadRest, which throws.
std::size_t TMemoryStream::ReadSome(void* buffer, std::size_t n) {
    const std::size_t available = Pos < Data.size() ? Data.size() - Pos : 0;
    const std::size_t count = n < available ? n : available;
    if (count > 0) std::memcpy(buffer, Data.data() + Pos, count);
    Pos += count;
    return count;
}

// ---------------------------------------------------------------- file stream

TFileStream::TFileStream(const std::string& fileName, TMode mode) : Mode(mode) {
    // FileSize is measured once, by seeking to the end and back, so that Size() and Remaining()
    // need no seek while reading.
    if (mode == TMode::OpenRead) {
        File = std::fopen(fileName.c_str(), "rb");
        if (!File)
            throw EStreamError(KernelTexts::WithArg(KernelTexts::DateiNichtOeffnen, fileName));
        // The size is known once, so Remaining() can bound list counts without seeking.
        if (std::fseek(File, 0, SEEK_END) != 0) {
            std::fclose(File);
            throw EStreamError(KernelTexts::WithArg(KernelTexts::DateiNichtOeffnen, fileName));
        }
        const long size = std::ftell(File);
        if (size < 0 || std::fseek(File, 0, SEEK_SET) != 0) {
            std::fclose(File);
            throw EStreamError(KernelTexts::WithArg(KernelTexts::DateiNichtOeffnen, fileName));
        }
        FileSize = static_cast<std::uint64_t>(size);
    } else {
        File = std::fopen(fileName.c_str(), "wb");
        if (!File)
            throw EStreamError(KernelTexts::WithArg(KernelTexts::DateiNichtAnlegen, fileName));
    }
}

TFileStream::~TFileStream() {
    if (File) std::fclose(File);
}

// File is cleared before closing, so a throw here leaves nothing for the destructor to close a
// second time. Closing a stream opened for reading never throws.
void TFileStream::Close() {
    if (!File) return;
    std::FILE* f = File;
    File = nullptr;
    const bool flushed = Mode != TMode::Create || std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    if (Mode == TMode::Create && !(flushed && closed))
        throw EStreamError(KernelTexts::FehlerBeimSchreiben);
}

// Any write on a stream opened for reading throws. FileSize follows the furthest position written,
// so Remaining() stays meaningful while writing.
void TFileStream::Write(const void* buffer, std::size_t n) {
    if (n == 0) return;
    if (!File || Mode != TMode::Create || std::fwrite(buffer, 1, n, File) != n)
        throw EStreamError(KernelTexts::FehlerBeimSchreiben);
    Pos += n;
    if (Pos > FileSize) FileSize = Pos;
}

// The long check comes before the cast because fseek takes a long offset.
void TFileStream::Seek(std::uint64_t position) {
    if (!File || position > FileSize ||
        position > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) ||
        std::fseek(File, static_cast<long>(position), SEEK_SET) != 0)
        throw EStreamError(KernelTexts::PositionUngueltig);
    Pos = position;
}

// A short count without ferror means end of file and is returned as is; the caller decides whether
// that is an error.
std::size_t TFileStream::ReadSome(void* buffer, std::size_t n) {
    if (!File || Mode != TMode::OpenRead) throw EStreamError(KernelTexts::FehlerBeimLesen);
    const std::size_t count = std::fread(buffer, 1, n, File);
    Pos += count;
    if (count < n && std::ferror(File)) throw EStreamError(KernelTexts::FehlerBeimLesen);
    return count;
}

// ---------------------------------------------------------------- primitives

namespace {

// Byte i holds bits 8i to 8i+7 of v. Example: N = 2 and v = 0x1234 write 34 12.
template <std::size_t N> void WriteLE(TStream& s, std::uint64_t v) {
    std::uint8_t b[N];
    for (std::size_t i = 0; i < N; ++i)
        b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    s.Write(b, N);
}

template <std::size_t N> std::uint64_t ReadLE(TStream& s) {
    std::uint8_t b[N];
    s.Read(b, N);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < N; ++i)
        v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    return v;
}

} // namespace

// Only the low 16 bits survive: 40000 is stored as 0x9C40 and reads back as -25536.
void WriteInt16(TStream& s, std::int32_t v) {
    WriteLE<2>(s, static_cast<std::uint16_t>(v));
}

// The cast through int16_t sign-extends the value: FF FF reads as -1 and FF 7F as 32767.
std::int32_t ReadInt16(TStream& s) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadLE<2>(s)));
}

void WriteInt32(TStream& s, std::int32_t v) {
    WriteLE<4>(s, static_cast<std::uint32_t>(v));
}

std::int32_t ReadInt32(TStream& s) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLE<4>(s)));
}

void WriteByte(TStream& s, std::uint8_t v) {
    s.Write(&v, 1);
}

std::uint8_t ReadByte(TStream& s) {
    std::uint8_t v = 0;
    s.Read(&v, 1);
    return v;
}

void WriteDouble(TStream& s, double v) {
    WriteLE<8>(s, std::bit_cast<std::uint64_t>(v));
}

double ReadDouble(TStream& s) {
    return std::bit_cast<double>(ReadLE<8>(s));
}

void WriteColor(TStream& s, TColor c) {
    WriteLE<4>(s, c);
}

TColor ReadColor(TStream& s) {
    return static_cast<TColor>(ReadLE<4>(s));
}

// The limit applies to the Windows-1252 bytes, not to the length of the UTF-8 text, so a text of
// two-byte UTF-8 characters may be longer than 65535 bytes and still fit.
void WriteStr(TStream& s, const std::string& utf8) {
    const std::string bytes = Utf8ToCp1252(utf8);
    if (bytes.size() > 0xFFFF) throw EStreamError(KernelTexts::TextZuLang);
    WriteLE<2>(s, bytes.size());
    s.Write(bytes.data(), bytes.size());
}

// The count is unsigned, so n lies in 0..65535. An empty text reads only the two count bytes.
std::string ReadStr(TStream& s) {
    const auto n = static_cast<std::size_t>(ReadLE<2>(s));
    // At most 65535 bytes, but a short stream should fail before allocating.
    if (n > s.Remaining()) throw EStreamError(KernelTexts::UnerwartetesDateiende);
    std::string bytes(n, '\0');
    s.Read(bytes.data(), n);
    return Cp1252ToUtf8(bytes);
}

// Example: count 1000 with 4 bytes per item and 3999 bytes remaining gives 3999 / 4 = 999, which
// is less than 1000, so the count is refused. A minimum of 0 bytes per item checks only the sign.
void CheckCount(TStream& s, std::int64_t count, std::size_t minBytesPerItem) {
    if (count < 0) throw EStreamError(KernelTexts::UngueltigeAnzahl);
    const std::uint64_t remaining = s.Remaining();
    // Compare by division so a large count cannot overflow the product.
    if (minBytesPerItem > 0 && static_cast<std::uint64_t>(count) > remaining / minBytesPerItem)
        throw EStreamError(KernelTexts::UngueltigeAnzahl);
}
