// Every family of commands, installed on a window: each registers its commands and actions.
#include "ui/commands/command_families.h"

#include <QPointer>

#include "ui/commands/animation_commands.h"
#include "ui/commands/command_host.h"
#include "ui/commands/construction_commands.h"
#include "ui/commands/coord_locus_commands.h"
#include "ui/commands/display_commands.h"
#include "ui/commands/file_commands.h"
#include "ui/commands/macro_commands.h"
#include "ui/commands/print_export_commands.h"
#include "ui/commands/settings_commands.h"
#include "ui/commands/term_commands.h"
#include "ui/dialogs/okay_button.h"

void InstallCommandFamilies(TCommandHost& host, const TSettingsLocation& settings) {
    new TConstructionCommands(host);
    new TFileEditCommands(host);
    new TTermCommands(host);
    host.OkayButtonWindow = new TOkayButton(host);
    host.HideOkayButton = [button = QPointer<TOkayButton>(host.OkayButtonWindow)] {
        if (button) button->hide();
    };
    new TCoordLocusCommands(host);
    new TDisplayCommands(host);
    new TPrintExportCommands(host);
    new TMacroCommands(host);
    new TAnimationCommands(host);
    // Last: it reopens the macro files through the seam the macro commands set.
    new TSettingsCommands(host, settings);
}
