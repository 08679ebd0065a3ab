// Fuzz target: a settings file of any bytes is read without a hang, and every parameter
// afterwards lies in the range the options dialog allows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kernel/context.h"
#include "settings/ini_file.h"
#include "settings/parameters.h"
#include "settings/profiles.h"
#include "settings/settings_store.h"

namespace {

bool In(double v, TParamRange r) {
    return std::isfinite(v) && v >= r.Min && v <= r.Max;
}

void CheckRanges(const TParams& p) {
    constexpr double kDeg = 3.141592653589793 / 180.0;
    if (!In(p.ZoomFaktor, ParamRanges::ZoomFaktor) || !In(p.Punktgröße, ParamRanges::Punktgröße) ||
        !In(p.Fangbereich, ParamRanges::Fangbereich) ||
        !In(p.Winkelbogenradius, ParamRanges::Winkelbogenradius) ||
        !In(p.Winkelgenauigkeit / kDeg, {ParamRanges::Winkelgenauigkeit.Min * 0.999999,
                                         ParamRanges::Winkelgenauigkeit.Max * 1.000001}) ||
        !In(p.OL_Punktabstand, ParamRanges::OL_Punktabstand) ||
        !In(p.DruckerSkalierung, ParamRanges::DruckerSkalierung) ||
        !In(p.DruckerRandbreite, ParamRanges::DruckerRandbreite) ||
        !In(p.Linienstärke, ParamRanges::Linienstärke) ||
        !In(p.Schriftgröße, ParamRanges::Schriftgröße))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TIniFile ini;
    ini.Parse(data, size);
    TParams standard;
    ReadParameters(ini, "STANDARD", standard);
    CheckRanges(standard);
    {
        TParams p;
        ReadParameters(ini, "USER", p);
        CheckRanges(p);
        // What is written reads back the same.
        TIniFile out;
        WriteParameters(out, "USER", p);
        TIniFile back;
        back.Parse(out.Serialize());
        TParams q;
        if (!ReadParameters(back, "USER", q)) std::abort();
        if (q.Fangbereich != p.Fangbereich || q.Punktgröße != p.Punktgröße ||
            q.Profilnummer != p.Profilnummer || q.Winkelorientierung != p.Winkelorientierung ||
            q.Schriftgröße != p.Schriftgröße || std::fabs(q.Linienstärke - p.Linienstärke) > 1e-8)
            std::abort();
    }
    // The macro list with a reader that opens nothing; the list is finite.
    std::size_t opened = 0;
    LoadMacroList(
        ini,
        [&](const std::string&) {
            ++opened;
            return static_cast<int>(opened % 3);
        },
        [](const std::string&) {});
    if (opened > size) std::abort(); // every opened file needs a line of its own
    // The file written again parses to the same keys.
    const std::string text = ini.Serialize();
    TIniFile again;
    again.Parse(text);
    if (again.Serialize() != text) std::abort();
    return 0;
}
