// The visible drawing area.
#include "kernel/world.h"

#include <cmath>

// Half of Right and Bottom give the centre; the +1 keeps the corners strictly inside: for 800 ×
// 600, RadiusSq = 160000 + 90000 + 1 = 250001.
void TWorld::SetRect(const TRect& r) {
    CentreX = r.Right * 0.5;
    CentreY = r.Bottom * 0.5;
    RadiusSq = CentreX * CentreX + CentreY * CentreY + 1;
    Radius = std::sqrt(RadiusSq);
    ClipRect = TRect{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
}
