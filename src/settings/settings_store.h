// TMyIniFile: the settings file on disk, where it is found and how it is saved and restored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/ini_file.h"

// A name that can be opened for reading without blocking: an existing regular file
// (a FIFO or a device named by a settings file or the command line would hang the start).
bool IsRegularFile(const std::string& path);

// Where the settings file lives and whether the program starts for the first time.
struct TSettingsLocation {
    std::string Path;
    bool FirstRun = false;
};

// The candidates in order: the program's name with ".ini" in the current directory,
// beside the program, and in $XDG_CONFIG_HOME/vorlik/ (default ~/.config/vorlik/). When
// none exists the file is to be created beside the program if that folder takes new
// files, else in the XDG folder. `folderWritable` decides that (empty: a probe file).
TSettingsLocation
LocateSettingsFile(const std::string& exePath, const std::string& workDir,
                   const std::string& xdgConfigHome, const std::string& home,
                   const std::function<bool(const std::string& folder)>& folderWritable = nullptr);

// True when a new file can be created in the folder (tried with a probe file).
bool FolderTakesNewFiles(const std::string& folder);

// The settings file, read once at start and kept in memory; Save writes it whole through
// the safe writer (folders on the way are created), so an interrupted save never leaves a
// half-written file.
class TMyIniFile : public TIniFile {
public:
    TMyIniFile() = default;
    explicit TMyIniFile(std::string path) : FPath(std::move(path)) {}
    const std::string& Path() const { return FPath; }
    // Reads the file; a missing, unreadable or huge (over 16 MB) file leaves the store empty
    // (false).
    bool Load();
    // false when the file could not be written; the old file is then unchanged.
    bool Save();

private:
    std::string FPath;
};

// A macro path as the settings file holds it, and back; the two are inverse for every path.
// A value without the marker is a path as it stands, as older files have it.
std::string SettingsPathValue(const std::string& path);
std::string PathFromSettingsValue(const std::string& value);

// The list of macro files reopened at the next start (section "Makros").
// The loader opens one macro file: 0 loaded, 1 unknown format, 2 not found, 3 a broken
// command record.
using TMacroFileLoader = std::function<int(const std::string& path)>;
// Opens each file of "Makro01", "Makro02", … while the value is not empty, reporting
// the failures through `error` and going on; a key that would repeat ends the list.
// A name that is no regular file counts as not found and is not opened.
void LoadMacroList(const TIniFile& ini, const TMacroFileLoader& loader,
                   const std::function<void(const std::string& message)>& error);
// Replaces the section by the file names, "Makro01" and on. A name the settings file cannot
// hold as it is (a character outside Windows-1252, a line break, a space at either end) is
// stored as percent-encoded UTF-8 behind a marker; LoadMacroList reads both forms.
void WriteMacroList(TIniFile& ini, const std::vector<std::string>& fileNames);
