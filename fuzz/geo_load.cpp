// Fuzz target: a drawing file made of any bytes must load or fail cleanly, and stay usable.
#include <cstddef>
#include <cstdint>

#include "geo_load_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RunGeoLoadSteps(data, size);
    return 0;
}
