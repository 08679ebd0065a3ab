// THauptfenster: the program's main window, the window together with every family of commands.
#include "ui/window/hauptfenster.h"

#include "ui/commands/command_families.h"

THauptfenster::THauptfenster(TContext& ctx, TPlatform& platform, const TStartInfo& start,
                             QWidget* parent)
    : TMainWindow(ctx, platform, start, parent) {
    // The commands register with the window, which then knows them by number only.
    InstallCommandFamilies(*this, SettingsLocation());
    FinishCreate();
}
