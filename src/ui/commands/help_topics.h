// The help topics the window opens: by tab, and every context number the program uses.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/window/commands.h"

class QMenuBar;
class QWidget;

// The tab set's help context after a change to tab 0-3.
inline constexpr std::int32_t TabHelpContexts[4] = {cmMainHelp, cmConstrHelp, cmName,
                                                    cmMeasureHelp};
// The topic F1 opens when nothing under the pointer names one, by the selected tab;
// without a selected tab the "Form & Farbe" topic.
inline constexpr std::int32_t TabHelpFallbacks[4] = {cmMainHelp, cmConstrHelp, cmEdit,
                                                     cmMeasureHelp};
inline constexpr std::int32_t NoTabHelpFallback = cmFormHelp;

// Every context number that `window` (the main window) can open: its menu items, its
// tool buttons, the tool table's commands (which F1 names while they run), the tabs'
// contexts and those of the dialogs and tool windows, sorted and without repeats.
std::vector<std::int32_t> HelpContextsInUse(const QWidget& window);

// F1 on a highlighted menu item opens the topic of its command (its help-context number),
// as the status line's hint does for the tool buttons. Items without a command pass F1 on.
void InstallMenuHelpKey(QMenuBar& bar, std::function<void(std::int32_t)> show);
