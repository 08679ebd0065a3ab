// TSettingsCommands: the settings file at start and exit, "Einstellungen..." and the menu profiles.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "settings/settings_store.h"

class TCommandHost;
class TMenuCfgDlg;
class TOptionsDlg;

// Owns the settings store for the whole run. Created during start-up: it reads the user
// set (or writes the factory file at the first start) and reopens the macro files; the
// window calls SaveAtExit (through its seam) when it goes. Registers the commands 231 (options) and
// 91 (profile chooser). Owned by the window as its child.
class TSettingsCommands : public QObject {
    Q_OBJECT
public:
    TSettingsCommands(TCommandHost& window, const TSettingsLocation& location);

    TMyIniFile& Ini() { return FIni; }
    TOptionsDlg* OptionsDlg() const { return FOptions; }
    TMenuCfgDlg* MenuCfgDlg() const { return FChooser; }

    // A "/C" switch: the profile number goes into the file for this run only.
    void WriteCommandLineProfile(int number);
    // After the command line: the file's active profile switches its commands off.
    void ApplyStartProfile();
    // Makes `index` the active profile: everything on, then its commands off.
    void ChooseProfile(int index);
    // The user set and the macro list go into the file.
    void SaveAtExit();
    // Linienstärke and Schriftgröße reach the drawing area (and the term values); what they
    // change is drawn anew, text boxes measured anew.
    void ApplyDisplayParams();

private:
    void ApplyProfileNumber(int index);

    TCommandHost& W;
    TMyIniFile FIni;
    TOptionsDlg* FOptions = nullptr;
    TMenuCfgDlg* FChooser = nullptr;
};
