// MathLib: angle functions, power, and the constructions of lines and circles.
#include "kernel/mathlib.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// Nearest integral value, halves to even, independent of the floating-point rounding mode.
double RoundHalfEvenToDouble(double x) {
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff < 0.5) return f;
    if (diff > 0.5) return f + 1.0;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

bool InsideHalfOpen(const TRect& r, long long x, long long y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

double ArcSin(double x) {
    // The negated test also rejects NaN, which the floating-point unit reports as invalid.
    if (!(std::fabs(x) <= 1.0)) throw EInvalidOp(MathTexts::ArcSinArgument);
    if (x == 1.0) return PiHalf;
    if (x == -1.0) return -PiHalf;
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcCos(double x) {
    if (!(std::fabs(x) <= 1.0)) throw EInvalidOp(MathTexts::ArcCosArgument);
    if (std::fabs(x) < 0.999999) return PiHalf - std::atan(x / std::sqrt(1.0 - x * x));
    // Near ±1 the quotient loses all precision; the angle is taken as exactly 0 or π.
    return x > 0.0 ? 0.0 : Pi;
}

double DegToRad(double degrees) {
    return degrees * Pi / 180.0;
}

double RadToDeg(double radians) {
    return radians * 180.0 / Pi;
}

double VectorAngle(double dx, double dy) {
    if (std::fabs(dx) < Eps) return dy >= 0.0 ? ThreePiHalf : PiHalf;
    const double a = std::fabs(std::atan(dy / dx));
    if (dx >= 0.0) return dy > 0.0 ? TwoPi - a : a;
    return dy > 0.0 ? Pi + a : Pi - a;
}

TPowerFault PowerChecked(double base, double exponent, double& result) {
    result = 0.0;
    const double n = RoundHalfEvenToDouble(exponent);
    if (!(n >= static_cast<double>(INT_MIN) && n <= static_cast<double>(INT_MAX)))
        return TPowerFault::InvalidOp;
    if (std::fabs(exponent - n) < 1e-12) {
        std::uint64_t count = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(n)));
        double r = 1.0;
        if (count <= 64) {
            // Small exponents multiply step by step, as a pupil would check it.
            for (std::uint64_t k = 0; k < count; ++k)
                r *= base;
        } else {
            // Large ones square, so that a typed exponent cannot stall every pointer move.
            double factor = base;
            while (count != 0) {
                if (count & 1u) r *= factor;
                factor *= factor;
                count >>= 1;
            }
        }
        if (exponent < 0.0) {
            if (r == 0.0) return TPowerFault::ZeroDivide;
            r = 1.0 / r;
        }
        result = r;
        return TPowerFault::None;
    }
    if (base < 0.0) return TPowerFault::InvalidOp;
    if (base == 0.0) return TPowerFault::ZeroDivide;
    result = std::exp(exponent * std::log(base));
    return TPowerFault::None;
}

double Power(double base, double exponent) {
    double result;
    switch (PowerChecked(base, exponent, result)) {
    case TPowerFault::InvalidOp:
        throw EInvalidOp(MathTexts::InvalidOperation);
    case TPowerFault::ZeroDivide:
        throw EZeroDivide(MathTexts::DivisionByZero);
    case TPowerFault::None:
        break;
    }
    return result;
}

void PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                       double& fy, bool& ok) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double l = dx * dx + dy * dy;
    ok = l > Eps;
    if (!ok) return;
    const double t = ((px - x1) * dx + (py - y1) * dy) / l;
    fx = x1 + t * dx;
    fy = y1 + t * dy;
}

void IntersectLineCircle(double mx, double my, double r, double x1, double y1, double x2, double y2,
                         double& s1x, double& s1y, double& s2x, double& s2y, bool& ok1, bool& ok2) {
    ok1 = false;
    ok2 = false;
    // The direction runs from P2 to P1; the order of S1 and S2 depends on it.
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    const double l = dx * dx + dy * dy;
    if (l <= Eps) return;
    const double ex = x1 - mx;
    const double ey = y1 - my;
    const double b = 2.0 * (dx * ex + dy * ey);
    const double c = ex * ex + ey * ey - r * r;
    const double disc = b * b - 4.0 * l * c;
    if (disc < 0.0) return;
    if (disc > Eps) {
        const double root = std::sqrt(disc);
        const double t1 = (-b + root) / (2.0 * l);
        const double t2 = (-b - root) / (2.0 * l);
        s1x = x1 + t1 * dx;
        s1y = y1 + t1 * dy;
        s2x = x1 + t2 * dx;
        s2y = y1 + t2 * dy;
        ok1 = true;
        ok2 = true;
    } else if (disc >= 0.0) {
        const double t = -b / (2.0 * l);
        s1x = x1 + t * dx;
        s1y = y1 + t * dy;
        ok1 = true;
    }
}

void IntersectCircles(double m1x, double m1y, double r1, double m2x, double m2y, double r2,
                      double& s1x, double& s1y, double& s2x, double& s2y, bool& ok1, bool& ok2) {
    const double dx = m2x - m1x;
    const double dy = m2y - m1y;
    if (!(dx * dx + dy * dy > Eps)) {
        ok1 = false;
        ok2 = false;
        return;
    }
    // Every common point Q satisfies Q·d = k: the radical line.
    const double k = (r1 * r1 - r2 * r2 + (m2x * m2x + m2y * m2y) - (m1x * m1x + m1y * m1y)) / 2.0;
    double qx = 0.0;
    double qy = 0.0;
    if (std::fabs(dx) > std::fabs(dy))
        qx = k / dx;
    else
        qy = k / dy;
    IntersectLineCircle(m1x, m1y, r1, qx, qy, qx + dy, qy - dx, s1x, s1y, s2x, s2y, ok1, ok2);
}

double DistancePointLine(double x1, double y1, double x2, double y2, double px, double py) {
    const double nx = y1 - y2;
    const double ny = x2 - x1;
    const double norm = std::sqrt(nx * nx + ny * ny);
    if (norm < Eps) return FarDistance;
    return std::fabs((px - x1) * nx + (py - y1) * ny) / norm;
}

bool AreParallel(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4) {
    const double m = (x2 - x1) * (y4 - y3);
    const double o = (y2 - y1) * (x4 - x3);
    const double s = std::fabs(m) + std::fabs(o);
    if (s > Eps) return std::fabs(m - o) / s < Eps;
    return std::fabs(m - o) < Eps;
}

void ClipSegmentToRect(const TRect& r, double x1, double y1, double x2, double y2, double& ex,
                       double& ey, double& xx, double& xy, bool& hasEntry, bool& hasExit) {
    // Corners in the order top-right, top-left, bottom-left, bottom-right; edge i runs from
    // corner i to corner i + 1: top, left, bottom, right.
    const double cx[4] = {double(r.Right), double(r.Left), double(r.Left), double(r.Right)};
    const double cy[4] = {double(r.Top), double(r.Top), double(r.Bottom), double(r.Bottom)};
    double side[4];
    for (int i = 0; i < 4; ++i)
        side[i] = (cx[i] - x1) * (y2 - y1) + (cy[i] - y1) * (x1 - x2);

    bool entry = false;
    bool exit = false;
    double entryX = 0.0, entryY = 0.0, exitX = 0.0, exitY = 0.0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        if ((side[i] > 0.0) == (side[j] > 0.0)) continue;
        const double f = std::fabs(side[i]) / (std::fabs(side[i]) + std::fabs(side[j]));
        const double ix = cx[i] + f * (cx[j] - cx[i]);
        const double iy = cy[i] + f * (cy[j] - cy[i]);
        // Only a crossing strictly between the end points counts.
        if (!((ix - x1) * (ix - x2) + (iy - y1) * (iy - y2) < 0.0)) continue;
        if (!entry) {
            entry = true;
            entryX = ix;
            entryY = iy;
        } else {
            exit = true;
            exitX = ix;
            exitY = iy;
        }
    }
    if (entry && exit) {
        if ((entryX - x1) * (entryX - exitX) + (entryY - y1) * (entryY - exitY) > 0.0) {
            std::swap(entryX, exitX);
            std::swap(entryY, exitY);
        }
    } else if (entry && InsideHalfOpen(r, RoundHalfEven(x1), RoundHalfEven(y1))) {
        // The segment starts inside: its only crossing is where it leaves.
        entry = false;
        exit = true;
        exitX = entryX;
        exitY = entryY;
    }
    hasEntry = entry;
    hasExit = exit;
    if (entry) {
        ex = entryX;
        ey = entryY;
    }
    if (exit) {
        xx = exitX;
        xy = exitY;
    }
}

void BisectToRect(const TRect& r, double ox, double oy, double& ix, double& iy) {
    // 64-bit sums and differences: the rounded ends may lie anywhere in the int range.
    long long outerX = RoundHalfEven(ox);
    long long outerY = RoundHalfEven(oy);
    long long innerX = RoundHalfEven(ix);
    long long innerY = RoundHalfEven(iy);
    // Every round at least nearly halves the larger difference, so this ends after about
    // 2 × 32 rounds; the bound only guards against a broken invariant.
    for (int round = 0; round < 256; ++round) {
        if (std::llabs(innerX - outerX) + std::llabs(innerY - outerY) < 8) break;
        const long long mx = (outerX + innerX) / 2;
        const long long my = (outerY + innerY) / 2;
        if (InsideHalfOpen(r, mx, my)) {
            innerX = mx;
            innerY = my;
        } else {
            outerX = mx;
            outerY = my;
        }
    }
    ix = static_cast<double>(outerX);
    iy = static_cast<double>(outerY);
}
