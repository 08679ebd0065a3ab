// MathLib: the numeric routines every construction object computes itself with.
#pragma once

#include <stdexcept>

#include "kernel/surface.h"

// Tolerance of every zero, degeneracy and coincidence test of the geometry.
inline constexpr double Eps = 1e-10;
// What a hit test reports when the point cannot hit the object at all.
inline constexpr double FarDistance = 10000.0;

inline constexpr double Pi = 3.141592653589793;
inline constexpr double PiHalf = 1.5707963267948966;
inline constexpr double ThreePiHalf = 4.71238898038469;
inline constexpr double TwoPi = 6.283185307179586;

// The messages of the floating-point errors raised here.
namespace MathTexts {
inline constexpr const char* ArcSinArgument = "Unzulässiges Argument der arcSin - Funktion !!";
inline constexpr const char* ArcCosArgument = "Unzulässiges Argument der arcCos - Funktion !!";
inline constexpr const char* InvalidOperation = "Ungültige Gleitkommaoperation";
inline constexpr const char* DivisionByZero = "Gleitkommadivision durch Null";
} // namespace MathTexts

// An invalid floating-point operation (argument out of range, root of a negative number).
class EInvalidOp : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point division by zero.
class EZeroDivide : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Nearest integer, halves to even; NaN gives 0 and values beyond the int range saturate.
// Inline and without a branch on the fraction: every pointer move rounds thousands of
// coordinates, and a test of the fraction mispredicts on coordinates that move. Adding and
// taking away 1.5 * 2^52 leaves a number whose last place is the unit, so the addition
// itself rounds, to the nearest and halves to even in the processor's rounding mode, which
// the program never changes.
// RoundHalfEvenInRange is the same for a number the caller has already found finite and
// inside the int range, without testing again.
inline int RoundHalfEvenInRange(double x) {
    constexpr double shift = 6755399441055744.0; // 1.5 * 2^52
    // Without fast-math the compiler keeps both operations as written.
    return static_cast<int>((x + shift) - shift);
}
inline int RoundHalfEven(double x) {
    if (x != x) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return RoundHalfEvenInRange(x);
}

// Throws EInvalidOp for |x| > 1 (and for NaN).
double ArcSin(double x);
double ArcCos(double x);
double DegToRad(double degrees);
double RadToDeg(double radians);
// Direction of the device vector counted counter-clockwise on the screen, in [0, 2π).
double VectorAngle(double dx, double dy);
// base^exponent; throws EInvalidOp or EZeroDivide where the floating-point unit would.
double Power(double base, double exponent);
// The same without raising, for callers that must not allocate (an exception does): the
// fault Power would raise, and the result (0 on a fault).
enum class TPowerFault { None, InvalidOp, ZeroDivide };
TPowerFault PowerChecked(double base, double exponent, double& result);

// Foot F of the perpendicular from P on the line P1P2; F is written only when ok.
void PerpendicularFoot(double x1, double y1, double x2, double y2, double px, double py, double& fx,
                       double& fy, bool& ok);
// Intersections of the line P1P2 with the circle (M, r). Walking from P2 towards P1, S2 comes
// first and S1 second; a tangent gives S1 only.
void IntersectLineCircle(double mx, double my, double r, double x1, double y1, double x2, double y2,
                         double& s1x, double& s1y, double& s2x, double& s2y, bool& ok1, bool& ok2);
// Intersections of two circles: S1 lies right of the directed line M1→M2 as seen on the screen.
void IntersectCircles(double m1x, double m1y, double r1, double m2x, double m2y, double r2,
                      double& s1x, double& s1y, double& s2x, double& s2y, bool& ok1, bool& ok2);
// Distance of P from the line P1P2, FarDistance when P1 and P2 coincide.
double DistancePointLine(double x1, double y1, double x2, double y2, double px, double py);
// Whether the lines P1P2 and P3P4 run parallel, relative to the size of the direction products.
bool AreParallel(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4);
// Where the segment P1P2 crosses the border of r: entry E (nearer P1) and exit X.
void ClipSegmentToRect(const TRect& r, double x1, double y1, double x2, double y2, double& ex,
                       double& ey, double& xx, double& xy, bool& hasEntry, bool& hasExit);
// Moves the inner point I to within 7 pixels (Manhattan) outside r along the line to the far
// point O.
void BisectToRect(const TRect& r, double ox, double oy, double& ix, double& iy);
