// The nine colours objects can have and the nearest-colour lookup.
#pragma once

#include "kernel/surface.h"

// Index 0-8, as 0x00BBGGRR: black, light grey, red, blue, yellow, magenta, brown,
// green, white. Drawings store a colour as its index into this table.
inline constexpr TColor ColorTable[9] = {0x000000, 0xC0C0C0, 0x0000FF, 0xFF0000, 0x00FFFF,
                                         0xFF00FF, 0x003F7F, 0x00FF00, 0xFFFFFF};

// The index whose entry has the smallest sum of absolute differences of the three
// colour bytes; on a tie the lower index wins.
int ColorIndexOf(TColor color);

// The table entry for a stored index; an index outside 0-8 (a damaged file) gives black.
TColor ColorOfIndex(int index);
