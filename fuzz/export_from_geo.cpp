// Fuzz target: a drawing made of any bytes, written as EMF and WMF into memory; the walker re-reads
// every record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "export_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!RunExportSteps(data, size)) std::abort();
    return 0;
}
