// Conversion between the program's UTF-8 strings and the Windows-1252 bytes of its files.
#pragma once

#include <string>

// Every character Windows-1252 cannot hold becomes '?', and so does every byte of an
// invalid UTF-8 sequence (one '?' for each maximal invalid part, as Unicode recommends).
// The code points U+0081, U+008D, U+008F, U+0090 and U+009D go back to their bytes, so
// that text read with Cp1252ToUtf8 is written back unchanged.
std::string Utf8ToCp1252(const std::string& utf8);

// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become
// the C1 control characters of the same value rather than U+FFFD: the conversion then
// loses nothing, and a string from a file survives a load and a save byte for byte.
std::string Cp1252ToUtf8(const std::string& bytes);
