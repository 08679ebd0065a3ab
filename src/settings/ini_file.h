// TIniFile: a sectioned key/value text held in memory, read from and written as Windows-1252.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Section and key names compare without regard to case (ASCII letters), as the files
// written by older versions need: "Zoomfaktor" and "ZoomFaktor" are one key. Names and
// values are UTF-8 here; the bytes in the file are Windows-1252.
class TIniFile {
public:
    TIniFile() = default;

    // Replaces the contents by the parsed bytes. Lines before the first section and lines
    // without '=' are ignored; a section or key that occurs twice reads its first value.
    void Parse(const std::uint8_t* data, std::size_t size);
    void Parse(const std::string& bytes) {
        Parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    // The file's bytes: sections and keys in their order, one "key=value" a line.
    std::string Serialize() const;

    bool HasKey(const std::string& section, const std::string& key) const;
    // The value, or `def` when the section or key is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def = "") const;
    // Creates the section and the key where needed; a key keeps its place in the file.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void DeleteKey(const std::string& section, const std::string& key);
    void EraseSection(const std::string& section);
    // The keys of a section in file order.
    std::vector<std::string> ReadSection(const std::string& section) const;

    // The case-insensitive form of a name as the lookups use it (Windows-1252 bytes).
    static std::string Fold(const std::string& utf8Name);

private:
    struct TEntry {
        std::string Key;   // Windows-1252, as written
        std::string Value; // Windows-1252
        bool Deleted = false;
    };
    struct TSection {
        std::string Name; // Windows-1252
        std::vector<TEntry> Entries;
        std::map<std::string, std::size_t> Index; // folded key -> entry
        bool Deleted = false;
    };
    const TEntry* Find(const std::string& section, const std::string& key) const;
    TSection& SectionFor(const std::string& cpName);
    static std::string FoldBytes(const std::string& cp);

    std::vector<TSection> FSections;
    std::map<std::string, std::size_t> FIndex; // folded section name -> section
};
