// Fuzz target: a drawing made of any bytes, written as TikZ; the output's braces, brackets and
// escapes must balance.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tikz_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!RunTikzSteps(data, size)) std::abort();
    return 0;
}
