// THauptfenster: the program's main window, the window together with every family of commands.
#pragma once

#include "ui/commands/command_families.h"
#include "ui/window/main_window.h"

// Tests, benchmarks and main() create this; TMainWindow alone has no commands but its own.
class THauptfenster : public TMainWindow {
    Q_OBJECT
public:
    THauptfenster(TContext& ctx, TPlatform& platform, const TStartInfo& start,
                  QWidget* parent = nullptr)
        : TMainWindow(ctx, platform, start, parent) {
        // The commands register with the window, which then knows them by number only.
        InstallCommandFamilies(*this, SettingsLocation());
        FinishCreate();
    }
};
