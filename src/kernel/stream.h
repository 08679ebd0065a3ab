// Byte streams and the little-endian primitives every stored structure is written with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/surface.h"

// The one error type of all stream readers and writers; what() is the German message.
class EStreamError : public std::runtime_error {
public:
    explicit EStreamError(const std::string& message) : std::runtime_error(message) {}
};

// A positioned byte stream. Reading fewer bytes than asked for is an error, so a
// record that ends early fails the load like a record with a wrong tag.
class TStream {
public:
    virtual ~TStream() = default;

    // Reads exactly n bytes or throws EStreamError ("Unerwartetes Dateiende!").
    void Read(void* buffer, std::size_t n) {
        if (n <= static_cast<std::size_t>(FWindowEnd - FWindow)) {
            if (n != 0) std::memcpy(buffer, FWindow, n);
            FWindow += n;
            return;
        }
        ReadRest(buffer, n);
    }
    virtual void Write(const void* buffer, std::size_t n) = 0;
    virtual std::uint64_t Position() const = 0;
    virtual std::uint64_t Size() const = 0;
    // Moves the read/write place; positions beyond the end are refused.
    virtual void Seek(std::uint64_t position) = 0;
    std::uint64_t Remaining() const {
        const std::uint64_t pos = Position();
        const std::uint64_t size = Size();
        return pos < size ? size - pos : 0;
    }

protected:
    // Reads up to n bytes and returns how many were read.
    virtual std::size_t ReadSome(void* buffer, std::size_t n) = 0;
    // A reader of bytes in memory may show the bytes still to read here: small reads then take
    // them without a call (a record holds many fields of two to eight bytes). Empty otherwise.
    const std::uint8_t* FWindow = nullptr;
    const std::uint8_t* FWindowEnd = nullptr;

private:
    void ReadRest(void* buffer, std::size_t n);
};

// A growable buffer in memory; writing past the end extends it.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : Data(std::move(bytes)) {}
    TMemoryStream(const void* bytes, std::size_t n);

    void Write(const void* buffer, std::size_t n) override;
    std::uint64_t Position() const override { return Pos; }
    std::uint64_t Size() const override { return Data.size(); }
    void Seek(std::uint64_t position) override;

    const std::vector<std::uint8_t>& Bytes() const { return Data; }

protected:
    std::size_t ReadSome(void* buffer, std::size_t n) override;

private:
    std::vector<std::uint8_t> Data;
    std::size_t Pos = 0;
};

// A file on disk, opened either for reading or created (or emptied) for writing.
class TFileStream : public TStream {
public:
    enum class TMode { OpenRead, Create };

    // Throws EStreamError when the file cannot be opened or created.
    TFileStream(const std::string& fileName, TMode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    void Write(const void* buffer, std::size_t n) override;
    std::uint64_t Position() const override { return Pos; }
    std::uint64_t Size() const override { return FileSize; }
    void Seek(std::uint64_t position) override;

    // Flushes and closes; throws EStreamError when the data could not be written
    // completely. The destructor closes silently, so a writer calls this.
    void Close();

protected:
    std::size_t ReadSome(void* buffer, std::size_t n) override;

private:
    std::FILE* File = nullptr;
    TMode Mode;
    std::uint64_t Pos = 0;
    std::uint64_t FileSize = 0;
};

// The low 16 bits of v, little-endian.
void WriteInt16(TStream& s, std::int32_t v);
// Two bytes, little-endian, sign-extended: 00 80 reads as -32768.
std::int32_t ReadInt16(TStream& s);
void WriteInt32(TStream& s, std::int32_t v);
std::int32_t ReadInt32(TStream& s);
void WriteByte(TStream& s, std::uint8_t v);
std::uint8_t ReadByte(TStream& s);
// The 8 raw bytes of an IEEE 754 binary64, little-endian.
void WriteDouble(TStream& s, double v);
double ReadDouble(TStream& s);
// The 4 raw bytes of 0x00BBGGRR, little-endian.
void WriteColor(TStream& s, TColor c);
TColor ReadColor(TStream& s);

// An unsigned 16-bit count, then the Windows-1252 bytes of the UTF-8 text. A text
// whose encoded form exceeds 65535 bytes throws instead of writing a wrong count.
void WriteStr(TStream& s, const std::string& utf8);
// The count and the bytes, converted from Windows-1252 to UTF-8.
std::string ReadStr(TStream& s);

// Refuses a stored list count that is negative or that the rest of the stream cannot
// hold, given the smallest size of one item; a hostile file cannot make us allocate.
void CheckCount(TStream& s, std::int64_t count, std::size_t minBytesPerItem);
