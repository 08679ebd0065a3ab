// Fuzz target: applying, loading, saving and deleting menu profiles from a settings text of
// any bytes ends, and switches off only numbers that stand in the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/ini_file.h"
#include "settings/profiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TIniFile ini;
    ini.Parse(text);
    // The text also as the lines of one profile, as a teacher would type them.
    TIniFile lines;
    lines.Parse("[PROFILE]\nP0101=" + text);
    ProfileNames(ini);
    // The first built-in profile, the first user profile and one the input chooses.
    const int chosen = size > 0 ? 1 + data[0] % kMaxProfileIndex : 2;
    for (const int index : {1, kFixedProfiles, chosen}) {
        const std::string key = ProfileKey(index);
        for (const TIniFile* file : {&ini, &lines}) {
            std::size_t count = 0;
            ApplyProfile(*file, key, [&](int cmd) {
                // Every number comes from the text: its digits stand there.
                if (cmd < 0 || text.find(std::to_string(cmd)) == std::string::npos) std::abort();
                if (++count > size) std::abort();
            });
        }
        TProfileContent content = LoadProfile(ini, key);
        content.Checked[static_cast<std::size_t>(index) % kProfileRows] = true;
        SaveProfile(ini, key, content);
        const TProfileContent back = LoadProfile(ini, key);
        if (back.Checked != content.Checked) std::abort();
        DeleteProfile(ini, key);
        std::size_t left = 0;
        ApplyProfile(ini, key, [&](int) { ++left; });
        if (left != 0) std::abort();
    }
    return 0;
}
