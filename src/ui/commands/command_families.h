// Every family of commands, installed on a window: each registers its commands and actions.
#pragma once

#include "settings/settings_store.h"

class TCommandHost;

// Creates the command families as children of `host`, in the order their seams need:
// the settings last, as they reopen the macro files through the macro commands' seam.
void InstallCommandFamilies(TCommandHost& host, const TSettingsLocation& settings);
