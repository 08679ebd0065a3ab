// Reading and writing the parameter sets, with the range checks that keep a hand-edited
// file from breaking the drawing.
#include "settings/parameters.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "kernel/utility.h"

namespace {

constexpr double kPi = 3.141592653589793;

bool InRange(double v, TParamRange r) {
    // Infinities and NaN fail before the comparison; both bounds are inclusive, and integer
    // arguments are converted to double.
    return std::isfinite(v) && v >= r.Min && v <= r.Max;
}

// A switch is on exactly when the stored integer is 1.
bool ReadSwitch(const TIniFile& ini, const std::string& sec, const char* key, bool missing) {
    // A present key that is not an integer reads as `missing`; any integer other than 1, such as 2
    // or -1, is off.
    if (!ini.HasKey(sec, key)) return missing;
    int v = 0;
    if (!ParseInteger(ini.ReadString(sec, key), v)) return missing;
    return v == 1;
}

int ReadInt(const TIniFile& ini, const std::string& sec, const char* key, int missing) {
    int v = 0;
    // No range is applied here; the callers check it.
    if (!ini.HasKey(sec, key) || !ParseInteger(ini.ReadString(sec, key), v)) return missing;
    return v;
}

// Number syntax without a limit on the exponent: text that fails the conversion only
// because it lies beyond the range of a double is a number that is not finite.
bool LooksNumeric(const std::string& text) {
    // Spaces may lead and trail, the sign is optional, and at least one digit must stand before or
    // after the separator ('.' or ','): ".5" and "5," pass, "." fails. An exponent needs digits,
    // so "1e999" passes and "1e" fails.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, ++digits;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        if (i == start) return false;
    }
    return text.find_first_not_of(' ', i) == std::string::npos;
}

// false: the text is no number (reading stops). A missing key or a value outside the
// range leaves `value` at `missing`.
bool ReadReal(const TIniFile& ini, const std::string& sec, const char* key, double missing,
              TParamRange range, double& value) {
    // Set first, so every return leaves the default unless a valid value replaces it.
    value = missing;
    if (!ini.HasKey(sec, key)) return true;
    const std::string text = ini.ReadString(sec, key);
    double v = 0;
    try {
        v = StrToFloatTolerant(text);
    } catch (const EConvertError&) {
        // When the conversion throws, only the number syntax decides: "1e400" returns true and
        // keeps the default, while "abc" returns false and ReadParameters stops.
        return LooksNumeric(text);
    }
    // A value out of range keeps the default but still returns true, so reading goes on.
    if (InRange(v, range)) value = v;
    return true;
}

} // namespace

std::string ParameterSection(const std::string& name) {
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Only "user" in any ASCII case selects USER; every other name, the empty one included,
    // selects STANDARD.
    return upper == "USER" ? "USER" : "STANDARD";
}

bool ParseInteger(const std::string& text, int& value) {
    // Only spaces are trimmed, not tabs; "  +12 " gives 12, while "" and "+" fail.
    const std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return false;
    const std::size_t e = text.find_last_not_of(' ') + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    // from_chars accepts '-' but not '+', so '+' is skipped here.
    if (*first == '+') ++first;
    if (first == last) return false;
    int v = 0;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    // Text beyond the int range fails through ec, trailing characters such as "12a" or "4.0" fail
    // through ptr, and `value` stays untouched on failure.
    if (ec != std::errc() || ptr != last) return false;
    value = v;
    return true;
}

std::string FormatGeneral(double value) {
    char buf[64];
    // Ten significant digits with trailing zeros removed: 0.1 + 0.2 prints as "0.3", 1.5 as "1.5".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 10);
    std::string s(buf, res.ptr);
    // "1e-05" -> "1E-5", "1e+10" -> "1E10".
    const std::size_t e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        std::string exp = s.substr(e + 1);
        std::string sign;
        if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
            if (exp[0] == '-') sign = "-";
            exp.erase(0, 1);
        }
        const std::size_t nz = exp.find_first_not_of('0');
        // An exponent of zeros only becomes "0".
        exp = nz == std::string::npos ? "0" : exp.substr(nz);
        s = mant + "E" + sign + exp;
    }
    for (char& c : s)
        if (c == '.') c = DecimalSeparator();
    return s;
}

bool ReadParameters(const TIniFile& ini, const std::string& name, TParams& p) {
    const std::string s = ParameterSection(name);
    // Switches and integers never stop the reading; only a real that is not a number returns
    // false, leaving p filled up to the fields read before it.
    p.Winkelorientierung = ReadSwitch(ini, s, "Winkelorientierung", true);
    p.Ortslinien_löschen = ReadSwitch(ini, s, "Ortslinien_löschen", true);
    p.RechterWinkelPunkt = ReadSwitch(ini, s, "RechterWinkelPunkt", false);
    p.Internes_Clipping = ReadSwitch(ini, s, "Internes_Clipping", false);
    p.Interner_Geradenstil = ReadSwitch(ini, s, "Interner_Geradenstil", false);
    p.Interner_Kurvenstil = ReadSwitch(ini, s, "Interner_Kurvenstil", false);
    double v = 0;
    // The key is written as "Zoomfaktor"; Fold makes the two spellings one key.
    if (!ReadReal(ini, s, "ZoomFaktor", 1.5, ParamRanges::ZoomFaktor, v)) return false;
    p.ZoomFaktor = v;
    // Punktgröße is written as a real but read as an integer.
    const int size = ReadInt(ini, s, "Punktgröße", 4);
    // A text that is not an integer, such as "4.5" or "4,0", falls back to 4; an integral size is
    // written as "4" and reads back.
    p.Punktgröße = InRange(size, ParamRanges::Punktgröße) ? size : 4;
    const int radius = ReadInt(ini, s, "Fangbereich", 5);
    p.Fangbereich = InRange(radius, ParamRanges::Fangbereich) ? radius : 5;
    if (!ReadReal(ini, s, "Winkelbogenradius", 30.0, ParamRanges::Winkelbogenradius, v))
        return false;
    p.Winkelbogenradius = v;
    if (!ReadReal(ini, s, "Winkelgenauigkeit", 0.5, ParamRanges::Winkelgenauigkeit, v))
        return false;
    // The file holds degrees, p holds radians: 0.5 gives about 0.0087266.
    p.Winkelgenauigkeit = v * kPi / 180.0;
    if (!ReadReal(ini, s, "OL_Punktabstand", 5.0, ParamRanges::OL_Punktabstand, v)) return false;
    p.OL_Punktabstand = v;
    if (!ReadReal(ini, s, "DruckerSkalierung", 1.0, ParamRanges::DruckerSkalierung, v))
        return false;
    p.DruckerSkalierung = v;
    if (!ReadReal(ini, s, "DruckerRandbreite", 0.0, ParamRanges::DruckerRandbreite, v))
        return false;
    p.DruckerRandbreite = v;
    p.Koordsystem_sichtbar = ReadSwitch(ini, s, "Koordsystem_sichtbar", false);
    // Koordsystem_Typ and Profilnummer are taken without a range check.
    p.Koordsystem_Typ = ReadInt(ini, s, "Koordsystem_Typ", 1);
    p.Profilnummer = ReadInt(ini, s, "Profilnummer", 0);
    // The projector settings came later: last, so that a file without them reads as before.
    if (!ReadReal(ini, s, "Linienstärke", 1.0, ParamRanges::Linienstärke, v)) return false;
    p.Linienstärke = v;
    const int points = ReadInt(ini, s, "Schriftgröße", 13);
    p.Schriftgröße = InRange(points, ParamRanges::Schriftgröße) ? points : 13;
    // Later keys: a file without them prints and exports as before.
    p.DruckerEinpassen = ReadSwitch(ini, s, "DruckerEinpassen", false);
    p.PdfEinpassen = ReadSwitch(ini, s, "PdfEinpassen", false);
    p.TikzFolien = ReadSwitch(ini, s, "TikzFolien", false);
    return true;
}

void WriteParameters(TIniFile& ini, const std::string& name, const TParams& p) {
    const std::string s = ParameterSection(name);
    // All three helpers write to the one section; existing keys keep their place, and new ones are
    // appended to the section's end.
    auto sw = [&](const char* key, bool on) { ini.WriteString(s, key, on ? "1" : "0"); };
    auto real = [&](const char* key, double v) { ini.WriteString(s, key, FormatGeneral(v)); };
    auto integer = [&](const char* key, int v) { ini.WriteString(s, key, std::to_string(v)); };
    sw("Winkelorientierung", p.Winkelorientierung);
    sw("Ortslinien_löschen", p.Ortslinien_löschen);
    sw("RechterWinkelPunkt", p.RechterWinkelPunkt);
    sw("Internes_Clipping", p.Internes_Clipping);
    sw("Interner_Geradenstil", p.Interner_Geradenstil);
    sw("Interner_Kurvenstil", p.Interner_Kurvenstil);
    real("Zoomfaktor", p.ZoomFaktor);
    real("Punktgröße", p.Punktgröße);
    integer("Fangbereich", p.Fangbereich);
    real("Winkelbogenradius", p.Winkelbogenradius);
    // Converted back to degrees; ten digits restore a value such as 0.5 exactly.
    real("Winkelgenauigkeit", p.Winkelgenauigkeit * 180.0 / kPi);
    real("OL_Punktabstand", p.OL_Punktabstand);
    real("DruckerSkalierung", p.DruckerSkalierung);
    real("DruckerRandbreite", p.DruckerRandbreite);
    sw("Koordsystem_sichtbar", p.Koordsystem_sichtbar);
    integer("Koordsystem_Typ", p.Koordsystem_Typ);
    integer("Profilnummer", p.Profilnummer);
    real("Linienstärke", p.Linienstärke);
    integer("Schriftgröße", p.Schriftgröße);
    sw("DruckerEinpassen", p.DruckerEinpassen);
    sw("PdfEinpassen", p.PdfEinpassen);
    sw("TikzFolien", p.TikzFolien);
}
