// Reading the memory figures: /proc/meminfo, /proc/self/status and the allocator's statistics.
#include "platform/memory_status.h"

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
// The number after "key:" on its own line (values are in kB), or -1.
std::int64_t Field(const std::string& text, const char* key) {
    const std::string k = std::string(key) + ":";
    std::size_t pos = 0;
    while ((pos = text.find(k, pos)) != std::string::npos) {
        // A match must begin a line, so the key is never found as the tail of a longer name.
        if (pos == 0 || text[pos - 1] == '\n') {
            const char* start = text.c_str() + pos + k.size();
            char* end = nullptr;
            // strtoll skips the blanks after the colon and stops at the unit: "MemTotal:    16384
            // kB" gives 16384.
            const long long v = std::strtoll(start, &end, 10);
            // Only the first match at a line start counts; a value that is not a number, or is
            // negative, gives -1 without a further search.
            if (end != start && v >= 0) return v;
            return -1;
        }
        pos += k.size();
    }
    return -1;
}

std::string ReadText(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    // A file that cannot be opened gives empty text, so every field read from it stays -1.
    if (in) text << in.rdbuf();
    return text.str();
}
} // namespace

bool ParseMemInfo(const std::string& text, TMemoryStatus& status) {
    status.TotalPhys = Field(text, "MemTotal");
    status.AvailPhys = Field(text, "MemAvailable");
    if (status.AvailPhys < 0) status.AvailPhys = Field(text, "MemFree");
    status.TotalSwap = Field(text, "SwapTotal");
    status.FreeSwap = Field(text, "SwapFree");
    status.LoadPercent = -1;
    // For example, 16000 total and 4000 available give (12000 * 100) / 16000 = 75 percent; the
    // product is taken in 64 bits.
    if (status.TotalPhys > 0 && status.AvailPhys >= 0 && status.AvailPhys <= status.TotalPhys)
        status.LoadPercent =
            static_cast<int>((status.TotalPhys - status.AvailPhys) * 100 / status.TotalPhys);
    // True when at least one of the four figures was found.
    return status.TotalPhys >= 0 || status.AvailPhys >= 0 || status.TotalSwap >= 0 ||
           status.FreeSwap >= 0;
}

bool ParseProcStatus(const std::string& text, TMemoryStatus& status) {
    status.Reserved = Field(text, "VmSize");
    return status.Reserved >= 0;
}

TMemoryStatus ReadMemoryStatus() {
    TMemoryStatus status;
    ParseMemInfo(ReadText("/proc/meminfo"), status);
    ParseProcStatus(ReadText("/proc/self/status"), status);
    const struct mallinfo2 heap = mallinfo2();
    // Small blocks from the arenas plus the large ones the allocator maps on their own.
    status.Heap = static_cast<std::int64_t>((heap.uordblks + heap.hblkhd) / 1024);
    return status;
}
