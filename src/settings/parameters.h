// The display and interaction parameters in the settings file: the sets STANDARD and USER.
#pragma once

#include <string>

#include "kernel/context.h"
#include "kernel/mathlib.h"
#include "settings/ini_file.h"

// The limits the options dialog enforces; a value read from the file outside them (or not
// finite) counts as missing. Winkelgenauigkeit in degrees.
struct TParamRange {
    double Min;
    double Max;
};
namespace ParamRanges {
inline constexpr TParamRange ZoomFaktor{1, 10};
inline constexpr TParamRange Punktgröße{1, 10};
inline constexpr TParamRange Fangbereich{1, 10};
inline constexpr TParamRange Winkelbogenradius{5, 50};
inline constexpr TParamRange Winkelgenauigkeit{0.00001, 10};
inline constexpr TParamRange OL_Punktabstand{1, 20};
inline constexpr TParamRange DruckerSkalierung{0.1, 10};
inline constexpr TParamRange DruckerRandbreite{0, 50};
inline constexpr TParamRange Linienstärke{1, 4};
inline constexpr TParamRange Schriftgröße{6, 72};
} // namespace ParamRanges

// "USER" selects the user set (any case); every other name the factory set "STANDARD".
std::string ParameterSection(const std::string& name);

// Reads every parameter of the set in a fixed order. A key that is missing, out of range
// or not finite gives its missing value; a real that is no number stops the reading and
// returns false (the parameters read before it keep their new values).
bool ReadParameters(const TIniFile& ini, const std::string& section, TParams& params);
// Writes every parameter of the set (into memory; the store saves the file).
void WriteParameters(TIniFile& ini, const std::string& section, const TParams& params);

// A real in general format with at most 10 significant digits, no trailing zeros and
// the decimal comma: 1,5  30  0,5  1E-5.
std::string FormatGeneral(double value);
// Decimal integer text with optional sign and blanks around; false for anything else or
// a value outside int.
bool ParseInteger(const std::string& text, int& value);
