// The visible drawing area: its centre, the world circle and the clipping rectangle.
#pragma once

#include "kernel/surface.h"

class TWorld {
public:
    double CentreX = 0;
    double CentreY = 0;
    double Radius = 1;
    double RadiusSq = 1;
    TRect ClipRect{2, 2, -2, -2};

    TWorld() = default;
    explicit TWorld(const TRect& clientRect) { SetRect(clientRect); }

    // Called with the drawing area's client rectangle at start-up and after every resize.
    void SetRect(const TRect& r);
    // Strictly inside the circle that passes just outside the corners of the drawing area.
    bool InWorld(double x, double y) const {
        const double dx = x - CentreX;
        const double dy = y - CentreY;
        return dx * dx + dy * dy < RadiusSq;
    }
};
