// TMyIniFile: locating, reading and safely writing the settings file; the macro list.
#include "settings/settings_store.h"

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/cp1252.h"
#include "kernel/safe_file.h"
#include "kernel/stream.h"
#include "kernel/utility.h"
#include "macros/macro_texts.h"
#include "settings/settings_texts.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Creates the folder and the ones above it that are missing.
void MakeFolders(const std::string& folder) {
    if (folder.empty() || Exists(folder)) return;
    const std::string parent = FolderOf(folder);
    if (parent != folder) MakeFolders(parent);
    ::mkdir(folder.c_str(), 0755);
}

std::string Fill(const char* text, const std::string& arg) {
    std::string s(text);
    const std::size_t at = s.find("%s");
    return at == std::string::npos ? s : s.substr(0, at) + arg + s.substr(at + 2);
}

// Before a macro path that the settings file holds as percent-encoded UTF-8. Older files
// never hold it: '<' and '>' cannot stand in a Windows file name, and no path of ours
// begins so.
constexpr const char* EncodedPathMarker = "<utf-8>";

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Whether the settings file holds the path as it is: Windows-1252 has every character, and
// neither the reader's trimming nor a line break can change it.
bool StoresPlainly(const std::string& path) {
    if (path.empty() || StartsWith(path, EncodedPathMarker)) return path.empty();
    if (path.find_first_of("\r\n") != std::string::npos) return false;
    const char first = path.front(), last = path.back();
    if (first == ' ' || first == '\t' || last == ' ' || last == '\t') return false;
    return Cp1252ToUtf8(Utf8ToCp1252(path)) == path;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string SettingsPathValue(const std::string& path) {
    if (StoresPlainly(path)) return path;
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out = EncodedPathMarker;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '%') {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::string PathFromSettingsValue(const std::string& value) {
    if (!StartsWith(value, EncodedPathMarker)) return value;
    std::string out;
    const std::size_t n = value.size();
    for (std::size_t i = std::char_traits<char>::length(EncodedPathMarker); i < n; ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        const int high = i + 2 < n ? HexDigit(value[i + 1]) : -1;
        const int low = i + 2 < n ? HexDigit(value[i + 2]) : -1;
        // A damaged value is taken as it stands: the file is then reported as not found.
        if (high < 0 || low < 0) return value;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderTakesNewFiles(const std::string& folder) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::string probe = Join(folder, ".vorlik-probe-" + std::to_string(::getpid()) + "-" +
                                                   std::to_string(attempt));
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.c_str());
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

TSettingsLocation
LocateSettingsFile(const std::string& exePath, const std::string& workDir,
                   const std::string& xdgConfigHome, const std::string& home,
                   const std::function<bool(const std::string&)>& folderWritable) {
    // "vorlik" -> "vorlik.ini"; an extension of the program's name is replaced.
    std::string name = exePath.substr(exePath.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    name += ".ini";
    const std::string inWorkDir = Join(workDir, name);
    const std::string exeFolder = FolderOf(exePath);
    const std::string beside = Join(exeFolder, name);
    std::string xdg = xdgConfigHome;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    if (xdg.empty() || xdg[0] != '/') xdg = home.empty() ? std::string() : Join(home, ".config");
    const std::string inXdg = xdg.empty() ? std::string() : Join(Join(xdg, "vorlik"), name);

    if (IsRegularFile(inWorkDir)) return {inWorkDir, false};
    if (IsRegularFile(beside)) return {beside, false};
    if (!inXdg.empty() && IsRegularFile(inXdg)) return {inXdg, false};
    const bool writable =
        folderWritable ? folderWritable(exeFolder) : FolderTakesNewFiles(exeFolder);
    if (writable || inXdg.empty()) return {beside, true};
    return {inXdg, true};
}

bool TMyIniFile::Load() {
    Parse(std::string());
    if (!IsRegularFile(FPath)) return false;
    const int fd = ::open(FPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    std::string bytes;
    char buf[65536];
    bool ok = true;
    // A settings file is a few kilobytes; a huge one is no settings file and is not read.
    constexpr std::size_t kMaxSize = 16u << 20;
    for (;;) {
        if (bytes.size() > kMaxSize) {
            ok = false;
            break;
        }
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (ok) Parse(bytes);
    return ok;
}

bool TMyIniFile::Save() {
    if (FPath.empty()) return false;
    const std::string bytes = Serialize();
    try {
        MakeFolders(FolderOf(FPath));
        WriteFileSafely(FPath, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const EStreamError&) {
        return false;
    }
    return true;
}

void LoadMacroList(const TIniFile& ini, const TMacroFileLoader& loader,
                   const std::function<void(const std::string&)>& error) {
    if (!loader) return; // without the macro reader the list stays in the file untouched
    std::string key = "Makro01";
    std::set<std::string> seen;
    while (seen.insert(TIniFile::Fold(key)).second) {
        const std::string path = PathFromSettingsValue(ini.ReadString("Makros", key));
        if (path.empty()) break;
        const int result = IsRegularFile(path) ? loader(path) : 2;
        if (result == 1 && error) error(Fill(MacroTexts::UnbekanntesFormat, path));
        if (result == 2 && error) error(Fill(MacroTexts::NichtGefunden, path));
        if (result == 3 && error) error(MacroTexts::MakroKommandoErwartet);
        IncrementKeyName(key);
    }
}

void WriteMacroList(TIniFile& ini, const std::vector<std::string>& fileNames) {
    ini.EraseSection("Makros");
    std::string key = "Makro01";
    for (const std::string& name : fileNames) {
        if (name.empty()) continue;
        ini.WriteString("Makros", key, SettingsPathValue(name));
        IncrementKeyName(key);
    }
}
