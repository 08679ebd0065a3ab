// TMainWindow: the main window's shell on top of its layers: start-up and the command line,
// menus, tool pages and status line, showing and closing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "ui/window/commands.h"
#include "ui/window/icons.h"
#include "ui/window/touch.h"
#include "ui/window/widgets.h"

class QAction;
class TSpeedButton;

// Where the program was started from and with what.
struct TStartInfo {
    std::string ExePath;           // the executable, full path
    std::string WorkDir;           // the current directory
    std::vector<std::string> Args; // the arguments after the program name
    // The reader for drawing files named on the command line (see LoadDrawingFile);
    // empty: the window's own.
    std::function<int(const std::string& path)> LoadDrawingFile;
    // The reader for the macro files the settings file lists (see LoadMacroFile); empty:
    // the macro commands' own.
    std::function<int(const std::string& path)> LoadMacroFile;
    // The settings file to use instead of the one the program looks for (tests).
    std::string SettingsPath;
    // The folder of the crash recovery files; "" keeps none (tests).
    std::string RecoveryFolder;
};

class TMainWindow : public TTouchInput {
    Q_OBJECT
public:
    TMainWindow(TContext& ctx, TPlatform& platform, const TStartInfo& start,
                QWidget* parent = nullptr);
    ~TMainWindow() override;
    TMainWindow(const TMainWindow&) = delete;
    TMainWindow& operator=(const TMainWindow&) = delete;

    bool AskSaveChanges() override;
    void UpdateCaption() override;
    void FormShow();
    void FormResize(int width, int height);

    // The seams the command families fill in are the host's (LoadDrawingFile and the rest).

protected:
    // After the command families are in place: enables the commands, keeps the command
    // line for the first show, sets caption and hint.
    void FinishCreate();
    const TSettingsLocation& SettingsLocation() const { return FSettingsLocation; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate(const TStartInfo& start);
    void BuildMenus();
    void BuildSpeedBar();
    void BuildStatusBar();
    void LocateFiles(const TStartInfo& start);
    void ProcessCommandLine(const std::vector<std::string>& args);
    void LoadNamedDrawing(const std::string& arg);
    void MenuClick(QAction* item);
    void ButtonClick(TSpeedButton* button);

    bool FShownOnce = false;
    bool FProfileApplied = false;
    TSettingsLocation FSettingsLocation;
    // Command-line arguments waiting for the first FormShow, and until FinishCreate.
    std::vector<std::string> FStartArgs;
    // Command-line arguments waiting for the first FormShow.
    std::vector<std::string> FPendingArgs;
    // Set by a recovered drawing: the drawings named on the command line are not loaded.
    bool FRecovered = false;
};
