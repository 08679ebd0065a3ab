// Reading back the EMF and WMF the writers make: every record's size, the objects and the
// coordinates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// What a walk over a metafile found. Ok is false (with the reason in Error) when a size,
// count, object slot or header field does not fit the file.
struct TMetafileSummary {
    bool Ok = false;
    std::string Error;
    int Records = 0;                    // every record, header and end included
    std::map<std::uint32_t, int> Kinds; // records by EMF type or WMF function
    int Width = 0;                      // picture size in logical units (pixels)
    int Height = 0;
    int Frame01mmX = 0; // physical size in hundredths of a millimetre
    int Frame01mmY = 0;
    std::string Description; // EMF: the description strings, joined by '|'
    // The smallest and largest coordinate of all drawing records (x and y alike).
    long long MinCoord = 0;
    long long MaxCoord = 0;
    int MaxObjectsAlive = 0;
};

TMetafileSummary WalkEmf(const std::uint8_t* data, std::size_t size);
TMetafileSummary WalkWmf(const std::uint8_t* data, std::size_t size);
