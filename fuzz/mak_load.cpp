// Fuzz target: a macro file made of any bytes reads or fails with the reader's result code,
// never allocating for a count the file cannot hold; what it reads writes back and reads
// again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/stream.h"
#include "macros/makro.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMakro macro;
    const int result = ReadMacroBytes(data, size, "fuzz.MAK", macro);
    if (result == mlNotAMacroFile || result == mlCommandExpected) return 0;
    if (result != mlLoaded) __builtin_trap();
    // A command record takes 16 bytes at least.
    if (static_cast<std::size_t>(macro.Count()) * 16 > size) __builtin_trap();

    std::vector<std::uint8_t> first;
    try {
        first = MacroFileBytes(macro);
    } catch (const EStreamError&) {
        // Only a count whose successor does not fit 16 bits is refused, and a file that
        // holds that many commands is far beyond what the fuzzer makes.
        __builtin_trap();
    }
    TMakro again;
    if (ReadMacroBytes(first.data(), first.size(), "fuzz.MAK", again) != mlLoaded) __builtin_trap();
    if (again.Count() != macro.Count() || again.Name != macro.Name ||
        again.Description != macro.Description || again.ErrorCode != macro.ErrorCode)
        __builtin_trap();
    if (MacroFileBytes(again) != first) __builtin_trap();

    // Copies own their terms.
    TMakro copy = again;
    if (MacroFileBytes(copy) != first) __builtin_trap();
    DumpMacro(again);
    return 0;
}
