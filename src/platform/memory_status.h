// The memory figures of the free-memory window, read from the kernel's status files and the heap.
#pragma once

#include <cstdint>
#include <string>

// Sizes in kB; -1 where the system gave no figure.
struct TMemoryStatus {
    int LoadPercent = -1;        // share of physical memory in use
    std::int64_t TotalPhys = -1; // MemTotal
    std::int64_t AvailPhys = -1; // MemAvailable (MemFree on old kernels)
    std::int64_t TotalSwap = -1; // SwapTotal
    std::int64_t FreeSwap = -1;  // SwapFree
    std::int64_t Reserved = -1;  // the process's virtual address space (VmSize)
    std::int64_t Heap = -1;      // bytes handed out by the heap, in kB
};

// Fills the system figures from the text of /proc/meminfo; false when none was found.
bool ParseMemInfo(const std::string& text, TMemoryStatus& status);
// Fills `Reserved` from the text of /proc/self/status; false when VmSize is missing.
bool ParseProcStatus(const std::string& text, TMemoryStatus& status);
// Reads everything afresh.
TMemoryStatus ReadMemoryStatus();
