// TIniFile: parsing, lookup and writing of the sectioned settings text.
#include "settings/ini_file.h"

#include "kernel/cp1252.h"

namespace {

std::string Trim(const std::string& s) {
    // Only spaces and tabs are stripped; a string of blanks becomes empty.
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

} // namespace

std::string TIniFile::FoldBytes(const std::string& cp) {
    std::string f = cp;
    // Only ASCII a–z are upper-cased; bytes from 0x80 up stay as they are, so "ä" and "Ä" remain
    // different names.
    for (char& c : f)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return f;
}

std::string TIniFile::Fold(const std::string& utf8Name) {
    // Names are nearly always ASCII, which is the same in both encodings.
    for (const char c : utf8Name)
        if (static_cast<unsigned char>(c) >= 0x80) return FoldBytes(Utf8ToCp1252(utf8Name));
    return FoldBytes(utf8Name);
}

void TIniFile::Parse(const std::uint8_t* data, std::size_t size) {
    FSections.clear();
    FIndex.clear();
    // Parsing replaces the contents; nothing written before survives it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    TSection* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // A last line without '\n' is still read; pos then passes the end and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Strips the '\r' of CRLF line ends, so both line-end styles parse alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = Trim(line);
        // Only a line whose first non-blank character is ';' is a comment; a ';' inside a value
        // stays part of it.
        if (t.empty() || t[0] == ';') continue;
        if (t[0] == '[') {
            const std::size_t close = t.find(']');
            // Without ']' the rest of the line is the name ("[Foo" gives "Foo"); text after ']' is
            // dropped ("[A] x" gives "A").
            const std::string name =
                Trim(t.substr(1, close == std::string::npos ? t.size() - 1 : close - 1));
            // A repeated section header reopens the first section through SectionFor, so its keys
            // join that section, and a key already there keeps its first value.
            current = &SectionFor(name);
            continue;
        }
        const std::size_t eq = t.find('=');
        // Lines before any section or without '=' are dropped. Only the first '=' splits, so
        // "a=b=c" gives key "a" and value "b=c".
        if (!current || eq == std::string::npos) continue;
        const std::string key = Trim(t.substr(0, eq));
        if (key.empty()) continue;
        const std::string folded = FoldBytes(key);
        if (current->Index.count(folded)) continue; // the first value counts
        current->Index[folded] = current->Entries.size();
        // The key is stored with its spelling for Serialize; the index holds the folded form.
        current->Entries.push_back({key, Trim(t.substr(eq + 1)), false});
    }
}

TIniFile::TSection& TIniFile::SectionFor(const std::string& cpName) {
    // Finding an erased section brings it back, empty, at its old place. The reference points into
    // FSections and is invalidated when a later section is added.
    const std::string folded = FoldBytes(cpName);
    const auto it = FIndex.find(folded);
    if (it != FIndex.end()) {
        TSection& s = FSections[it->second];
        s.Deleted = false;
        return s;
    }
    FIndex[folded] = FSections.size();
    FSections.push_back({cpName, {}, {}, false});
    return FSections.back();
}

std::string TIniFile::Serialize() const {
    std::string out;
    for (const TSection& s : FSections) {
        if (s.Deleted) continue;
        // Sections are separated by a blank line and every line ends in CRLF, whatever the input
        // used; a section whose entries are all deleted still writes its header.
        if (!out.empty()) out += "\r\n";
        out += "[" + s.Name + "]\r\n";
        for (const TEntry& e : s.Entries)
            if (!e.Deleted) out += e.Key + "=" + e.Value + "\r\n";
    }
    return out;
}

const TIniFile::TEntry* TIniFile::Find(const std::string& section, const std::string& key) const {
    const auto s = FIndex.find(Fold(section));
    // A deleted section or entry reads as missing, exactly like an absent one.
    if (s == FIndex.end() || FSections[s->second].Deleted) return nullptr;
    const TSection& sec = FSections[s->second];
    const auto e = sec.Index.find(Fold(key));
    if (e == sec.Index.end() || sec.Entries[e->second].Deleted) return nullptr;
    return &sec.Entries[e->second];
}

bool TIniFile::HasKey(const std::string& section, const std::string& key) const {
    return Find(section, key) != nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    const TEntry* e = Find(section, key);
    // The stored value goes back to UTF-8; `def` is returned as given.
    return e ? Cp1252ToUtf8(e->Value) : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    TSection& sec = SectionFor(Utf8ToCp1252(section));
    std::string cpValue = Utf8ToCp1252(value);
    // A line break in a value would make a second line of its own.
    for (char& c : cpValue)
        if (c == '\r' || c == '\n') c = ' ';
    const std::string cpKey = Utf8ToCp1252(key);
    const std::string folded = FoldBytes(cpKey);
    const auto it = sec.Index.find(folded);
    // An existing key, deleted or not, takes the new value at its old position and keeps its first
    // spelling: writing "ZoomFaktor" over "Zoomfaktor" leaves "Zoomfaktor" in the file.
    if (it != sec.Index.end()) {
        TEntry& e = sec.Entries[it->second];
        e.Value = cpValue;
        e.Deleted = false;
        return;
    }
    sec.Index[folded] = sec.Entries.size();
    sec.Entries.push_back({cpKey, cpValue, false});
}

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
    const auto s = FIndex.find(Fold(section));
    // A missing section or key leaves everything unchanged.
    if (s == FIndex.end()) return;
    TSection& sec = FSections[s->second];
    const auto e = sec.Index.find(Fold(key));
    if (e == sec.Index.end()) return;
    // The entry stays in place (a later write brings it back there) but is not written.
    sec.Entries[e->second].Deleted = true;
}

void TIniFile::EraseSection(const std::string& section) {
    const auto s = FIndex.find(Fold(section));
    if (s == FIndex.end()) return;
    TSection& sec = FSections[s->second];
    // The section stays in FSections and FIndex so that stored positions remain valid; only the
    // flag hides it.
    sec.Entries.clear();
    sec.Index.clear();
    sec.Deleted = true;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> keys;
    const auto s = FIndex.find(Fold(section));
    if (s == FIndex.end() || FSections[s->second].Deleted) return keys;
    for (const TEntry& e : FSections[s->second].Entries)
        if (!e.Deleted) keys.push_back(Cp1252ToUtf8(e.Key));
    return keys;
}
