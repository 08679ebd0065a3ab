// Menu profiles: keys, applying, editing and the built-in profiles.
#include "settings/profiles.h"

#include <set>

#include "settings/settings_texts.h"

// The rows of the profile editor's check list, in the order SaveProfile writes them. Each entry is
// a command number of three digits followed by a blank, so entries can be joined into a line
// without a separator. LoadProfile marks a row as checked when its entry text occurs in the
// profile's lines.
const std::array<TProfileRow, kProfileRows> ProfileRows = {{
    {"Zeichnung laden", "102 "},
    {"Zeichnung speichern", "103 "},
    {"Zeichnung speichern unter", "104 "},
    {"Drucker-Optionen", "105 "},
    {"Drucken", "106 "},
    {"Zeichnung vergrößern", "115 "},
    {"Zeichnung verkleinern", "116 "},
    {"Zeichenblatt verschieben", "117 "},
    {"Zeichnung ganz löschen", "118 "},
    {"Punkt auf einer Linie erzeugen", "109 "},
    {"Punkt mit Koordinaten (x|y) erzeugen", "149 "},
    {"Gerade aufziehen", "126 "},
    {"Kreislinie aufziehen", "127 "},
    {"Dreieck erzeugen", "125 "},
    {"N-Eck erzeugen", "131 "},
    {"Symmetrischen Punkt konstruieren", "134 "},
    {"Mittelpunkt konstruieren", "133 "},
    {"Mittelsenkrechte konstruieren", "135 "},
    {"Winkelhalbierende konstruieren", "136 "},
    {"Parallele konstruieren", "137 "},
    {"Lot / Senkrechte konstruieren", "138 "},
    {"Gerade in bestimmtem Winkel antragen", "139 "},
    {"Strecke bestimmter Länge zeichnen", "128 "},
    {"Kreis mit bestimmtem Radius zeichnen", "129 "},
    {"Abstände messen", "156 "},
    {"Winkelbogen zeichnen", "154 "},
    {"Winkelweite messen", "155 "},
    {"Term(e) eingeben", "157 "},
    {"Koordinatensystem ändern", "241 "},
    {"Punkt fixieren", "242 "},
    {"Punkt auf Gitterpunkt schieben", "244 "},
    {"Punktfixierung aufheben", "243 "},
    {"Neues Makro erstellen", "141 "},
    {"Makrobeschreibung editieren", "147 "},
    {"Vorhandenes Makro löschen", "142 "},
    {"Makro laden", "143 "},
    {"Makro speichern", "144 "},
    {"Ortslinie aufzeichnen", "158 "},
    {"Ortslinien löschen", "159 "},
    {"Punkt an Linie binden", "152 "},
    {"Bindung eines Punktes lösen", "153 "},
    {"Punkt animieren", "160 "},
    {"Konstruktionstext zeigen", "092 "},
    {"Menükonfiguration wählen", "091 "},
    {"Einstellungen ändern", "231 "},
}};

namespace {

// Maps a profile key such as "P07" to the profile's display name.
constexpr const char* kNames = "PROFILNAMEN";
// Holds the command numbers of each profile under the line keys key + "01", key + "02", and so on.
constexpr const char* kLines = "PROFILE";

// Tests only the ASCII digits, whatever the locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Drops everything before the first digit. A text with no digit at all becomes empty, which ends
// ApplyProfile's inner loop.
void DropNonDigits(std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && !IsDigit(text[i]))
        ++i;
    text.erase(0, i);
}

} // namespace

// Builds the key from two decimal digits: 7 gives "P07" and 42 gives "P42". Index 0, the standard
// profile, has no key and gives an empty string, as does any index above 99.
std::string ProfileKey(int index) {
    if (index < 1 || index > kMaxProfileIndex) return {};
    const char key[4] = {'P', static_cast<char>('0' + index / 10),
                         static_cast<char>('0' + index % 10), '\0'};
    return key;
}

void ForEachProfileLine(const TIniFile& ini, const std::string& key,
                        const std::function<void(const std::string&, const std::string&)>& visit) {
    // For "P07" this is "P0701". Its character at index 4 is the one the walk counts up, so '1'
    // becomes '2', and so on.
    std::string lineKey = key + "01";
    std::set<std::string> seen;
    // The set holds folded keys, so a key that differs only in the form Fold removes still counts
    // as a repeat and ends the walk.
    while (seen.insert(TIniFile::Fold(lineKey)).second) {
        const std::string value = ini.ReadString(kLines, lineKey);
        if (value.empty()) return;
        visit(lineKey, value);
        // A key shorter than three characters gives a line key without a fifth character, so only
        // its first line is read.
        if (lineKey.size() < 5) return;
        lineKey[4] = static_cast<char>(lineKey[4] + 1);
    }
}

bool ApplyProfile(const TIniFile& ini, const std::string& key,
                  const std::function<void(int command)>& disable) {
    bool ok = true;
    bool stopped = false;
    // ForEachProfileLine offers no way to stop the walk, so once a bad number is found, `stopped`
    // makes the remaining lines be skipped.
    ForEachProfileLine(ini, key, [&](const std::string&, const std::string& value) {
        if (stopped) return;
        std::string text = value;
        DropNonDigits(text);
        // For the line "091 149", this calls disable(91) and then disable(149), and stops when the
        // text is empty.
        while (!text.empty()) {
            std::size_t n = 0;
            while (n < text.size() && IsDigit(text[n]))
                ++n;
            // Too many digits for an integer: the data are damaged.
            long long number = 0;
            // Accumulation halts once the value passes 0x7FFFFFFF, so the long long cannot
            // overflow. For example, "2147483648" reaches 2147483648 and makes the result false.
            for (std::size_t i = 0; i < n && number <= 0x7FFFFFFF; ++i)
                number = number * 10 + (text[i] - '0');
            if (number > 0x7FFFFFFF) {
                ok = false;
                stopped = true;
                return;
            }
            disable(static_cast<int>(number));
            text.erase(0, n);
            DropNonDigits(text);
        }
    });
    return ok;
}

std::vector<std::string> ProfileNames(const TIniFile& ini) {
    // Index 0 is the fixed text. The stored names follow in the key order ReadSection returns, and
    // empty names are left out.
    std::vector<std::string> names{SettingsTexts::StandardProfil};
    for (const std::string& key : ini.ReadSection(kNames)) {
        const std::string name = ini.ReadString(kNames, key);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

TProfileContent LoadProfile(const TIniFile& ini, const std::string& key) {
    TProfileContent content;
    content.Name = ini.ReadString(kNames, key);
    std::string joined;
    ForEachProfileLine(
        ini, key, [&](const std::string&, const std::string& value) { joined += value + " "; });
    for (std::size_t r = 0; r < kProfileRows; ++r)
        content.Checked[r] = joined.find(ProfileRows[r].Entry) != std::string::npos;
    return content;
}

void SaveProfile(TIniFile& ini, const std::string& key, const TProfileContent& content) {
    ini.WriteString(kNames, key, content.Name);
    std::string lineKey = key + "01";
    std::set<std::string> written;
    std::size_t row = 0;
    do {
        std::string line;
        // A line closes at 40 characters, which is ten entries of four characters each. With all
        // 45 rows checked, this gives five lines holding 10, 10, 10, 10 and 5 entries.
        while (row < kProfileRows && line.size() < 40) {
            if (content.Checked[row]) line += ProfileRows[row].Entry;
            ++row;
        }
        // The do/while always writes at least the first line. With nothing checked, that line is
        // empty, and an empty line ends any later walk.
        ini.WriteString(kLines, lineKey, line);
        written.insert(TIniFile::Fold(lineKey));
        lineKey[4] = static_cast<char>(lineKey[4] + 1);
    } while (row < kProfileRows);
    // Old lines of a longer former version; a key that counted round to the new lines ends it.
    while (written.insert(TIniFile::Fold(lineKey)).second &&
           !ini.ReadString(kLines, lineKey).empty()) {
        ini.DeleteKey(kLines, lineKey);
        lineKey[4] = static_cast<char>(lineKey[4] + 1);
    }
}

void DeleteProfile(TIniFile& ini, const std::string& key) {
    ini.DeleteKey(kNames, key);
    std::vector<std::string> lines;
    // The keys are collected first and deleted afterwards, so the walk never reads a section it is
    // changing.
    ForEachProfileLine(ini, key, [&](const std::string& lineKey, const std::string&) {
        lines.push_back(lineKey);
    });
    for (const std::string& lineKey : lines)
        ini.DeleteKey(kLines, lineKey);
    // The empty line that ended the walk (a profile saved with a short last line) goes too.
    std::string next = key + "01";
    // The line that ended the walk is the key after the last one visited, or key + "01" when no
    // line was visited at all.
    if (!lines.empty()) {
        next = lines.back();
        next[4] = static_cast<char>(next[4] + 1);
    }
    // Only an existing key that holds an empty value is removed. A missing key is left alone.
    if (ini.HasKey(kLines, next) && ini.ReadString(kLines, next).empty())
        ini.DeleteKey(kLines, next);
}

void WriteDefaultProfiles(TIniFile& ini) {
    // The "verriegelt" profiles (P01, P02) differ from P03 and P04 by 091, "Menükonfiguration
    // wählen", so under them the profile chooser itself is switched off.
    ini.WriteString(kNames, "P01", "Nur Zirkel und Lineal, verriegelt");
    ini.WriteString(kNames, "P02", "Nur affine Objekte, verriegelt");
    ini.WriteString(kNames, "P03", "Nur Zirkel und Lineal");
    ini.WriteString(kNames, "P04", "Nur affine Objekte");
    // Each line holds at most ten entries, the same split SaveProfile makes.
    ini.WriteString(kLines, "P0101", "091 149 133 134 128 135 136 137 138 139");
    ini.WriteString(kLines, "P0102", "129 154 241 242 243 244 155 156 157");
    ini.WriteString(kLines, "P0201", "091 149 128 139 129 154 241 242 243 244");
    ini.WriteString(kLines, "P0202", "155 156 157");
    ini.WriteString(kLines, "P0301", "149 133 134 128 135 136 137 138 139");
    ini.WriteString(kLines, "P0302", "129 154 241 242 243 244 155 156 157");
    ini.WriteString(kLines, "P0401", "149 128 139 129 154 241 242 243 244");
    ini.WriteString(kLines, "P0402", "155 156 157");
}
