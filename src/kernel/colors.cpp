// The nearest-colour lookup in the colour table.
#include "kernel/colors.h"

#include <cstdlib>

namespace {

// Example: 0x808080 is 384 away from black and 192 away from light grey 0xC0C0C0, so grey maps to
// index 1.
int ByteDistance(TColor a, TColor b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum +=
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

} // namespace

int ColorIndexOf(TColor color) {
    int best = 0;
    int bestDistance = ByteDistance(color, ColorTable[0]);
    // Entry 0 is the starting best, so each later index must be strictly closer to replace it.
    for (int i = 1; i < 9; ++i) {
        const int d = ByteDistance(color, ColorTable[i]);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

TColor ColorOfIndex(int index) {
    return index >= 0 && index < 9 ? ColorTable[index] : ColorTable[0];
}
