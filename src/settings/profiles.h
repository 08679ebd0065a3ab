// Menu profiles: named sets of commands switched off, kept in the settings file.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "settings/ini_file.h"

// One row of the editor's check list: the caption and the entry stored for it.
struct TProfileRow {
    const char* Caption;
    const char* Entry; // three digits and a blank
};
inline constexpr std::size_t kProfileRows = 45;
extern const std::array<TProfileRow, kProfileRows> ProfileRows;

// Profiles 0 (everything on) to 4 (the built-in ones) can be neither edited nor deleted.
inline constexpr int kFixedProfiles = 5;
inline constexpr int kMaxProfileIndex = 99;

// "P01" … "P99"; empty for 0 and for indexes that have no key.
std::string ProfileKey(int index);

// Switches off the commands of profile `key`, in the order they stand in its lines.
// Returns false when a number has too many digits (the caller reports the format error);
// the commands switched off before stay off.
bool ApplyProfile(const TIniFile& ini, const std::string& key,
                  const std::function<void(int command)>& disable);

// The display names of the profiles, index 0 ("Standard  ( … )") first.
std::vector<std::string> ProfileNames(const TIniFile& ini);

// The name of profile `key` and which rows of the check list it switches off.
struct TProfileContent {
    std::string Name;
    std::array<bool, kProfileRows> Checked{};
};
TProfileContent LoadProfile(const TIniFile& ini, const std::string& key);
// Writes the name and the lines (ten entries a line) and removes old surplus lines.
void SaveProfile(TIniFile& ini, const std::string& key, const TProfileContent& content);
void DeleteProfile(TIniFile& ini, const std::string& key);
// The four built-in profiles P01 … P04.
void WriteDefaultProfiles(TIniFile& ini);

// The line keys of a profile: key + "01", then the fifth character counts up. The walk
// stops at the first empty line, and at the first key that would repeat (a character
// that counts past its end wraps around), so no file can make it endless.
void ForEachProfileLine(
    const TIniFile& ini, const std::string& key,
    const std::function<void(const std::string& lineKey, const std::string& value)>& visit);
