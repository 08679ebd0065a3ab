// TCommandTable: the registered handlers and actions, tool buttons and menu items, tool
// pages, hints and help by context.
#include "ui/window/command_table.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QStackedWidget>

#include "platform/platform.h"
#include "ui/commands/help_topics.h"
#include "ui/window/widgets.h"

// Registering the same number again replaces the earlier handler; the map keeps one handler per
// command, and CommandAvailable only tests whether the key exists.
void TCommandTable::RegisterCommand(std::int32_t cmd, TClickHandler handler) {
    FHandlers[cmd] = std::move(handler);
}

void TCommandTable::RegisterAction(std::int32_t cmd, std::function<void()> action) {
    // As with handlers, a later registration for the same number overwrites the earlier action.
    FActions[cmd] = std::move(action);
}

TSpeedButton* TCommandTable::Button(const std::string& name) const {
    // Linear scan by Qt object name: the first button with that name wins, and nullptr comes back
    // when none matches.
    for (TSpeedButton* b : FButtons)
        if (b->objectName().toStdString() == name) return b;
    return nullptr;
}

QAction* TCommandTable::MenuItem(std::int32_t cmd) const {
    // Compares the integer held in each action's data, so an item whose data is unset or not
    // numeric compares as 0.
    for (QAction* item : FMenuItems)
        if (item->data().toInt() == cmd) return item;
    return nullptr;
}

QAction* TCommandTable::MenuItem(const std::string& name) const {
    for (QAction* item : FMenuItems)
        if (item->objectName().toStdString() == name) return item;
    return nullptr;
}

int TCommandTable::ChosenLineStyle() const {
    // Groups 10, 11 and 12 hold the style buttons; with no checked button in group 10 the line
    // style falls back to 3, while the point style and colour below fall back to 0.
    for (TSpeedButton* b : FButtons)
        if (b->Group == 10 && b->isChecked()) return b->LowTag();
    return 3;
}

int TCommandTable::ChosenPointStyle() const {
    for (TSpeedButton* b : FButtons)
        if (b->Group == 11 && b->isChecked()) return b->LowTag();
    return 0;
}

int TCommandTable::ChosenColor() const {
    for (TSpeedButton* b : FButtons)
        if (b->Group == 12 && b->isChecked()) return b->LowTag();
    return 0;
}

void TCommandTable::PressDown(TSpeedButton* button) {
    if (!button) return;
    // Group 0 means the button belongs to no group and is left unchanged; otherwise every other
    // button of the same group is unchecked first, so at most one button per group stays down.
    if (button->Group > 0) {
        for (TSpeedButton* b : FButtons)
            if (b != button && b->Group == button->Group) b->setChecked(false);
        button->setChecked(true);
    }
}

void TCommandTable::PopUp(TSpeedButton* button) {
    // Only groups 1 to 9 are released; the style groups 10 and above keep their checked button, so
    // a chosen style stays selected.
    if (button && button->Group > 0 && button->Group < 10) button->setChecked(false);
}

void TCommandTable::ShowPage(int index) {
    FSpeedBar->setCurrentIndex(index);
}

int TCommandTable::ToolPage() const {
    return FTabSet->TabIndex();
}

void TCommandTable::ShowToolPage(int index) {
    // Sets the tab first and then the stacked page with the same index, so the tab set and the
    // speed bar show the same page.
    FTabSet->SetTabIndex(index);
    ShowPage(index);
}

void TCommandTable::ShowHint(int i) {
    HintIndex = i;
    // The hint goes into the second status panel; negative indices yield the macro prompts
    // numbered from MacroStartOrdinal.
    FStatusPanels[1]->setText(QString::fromStdString(HintText(i, MacroStartOrdinal)));
}

std::int32_t TCommandTable::HelpContextAtCursor() const {
    return HelpContextAt(QCursor::pos());
}

std::int32_t TCommandTable::HelpContextAt(const QPoint& globalPos) const {
    // While Command is 11 or higher, that number is the help context wherever the point is.
    if (Command >= 11) return Command;
    const QPoint inBar = FSpeedBar->mapFromGlobal(globalPos);
    if (FSpeedBar->rect().contains(inBar)) {
        std::int32_t context = FTabSet->HelpContext;
        const int page = FSpeedBar->currentIndex();
        for (TSpeedButton* b : FButtons) {
            if (b->Page() != page || !b->isVisible()) continue;
            const int left = b->mapTo(FSpeedBar, QPoint(0, 0)).x();
            const int right = left + b->width();
            // The bounds are exclusive, so a point exactly on a button's edge keeps the tab set's
            // context; the loop does not stop, so among overlapping buttons the last one in
            // FButtons wins.
            if (left < inBar.x() && inBar.x() < right) context = b->LowTag();
        }
        return context;
    }
    const QPoint inTabs = FTabSet->mapFromGlobal(globalPos);
    if (FTabSet->rect().contains(inTabs)) return FTabSet->HelpContext;
    // Outside both widgets the result is 0, which ShowHelp then replaces by a tab fallback.
    return 0;
}

void TCommandTable::HelpCurrentCommandClick() {
    // During macro playback the macro help callback runs instead, but only when it is set (tests
    // true); otherwise help follows the cursor position.
    if (Command == cmMacroPlay && ShowMacroHelp) {
        ShowMacroHelp();
        return;
    }
    ShowHelp(HelpContextAtCursor());
}

void TCommandTable::ShowHelp(std::int32_t context) {
    if (context <= 0) {
        const int tab = FTabSet->TabIndex();
        // Context 0 with tab 2 shows TabHelpFallbacks[2]; a tab index outside 0 to 3, such as -1,
        // uses NoTabHelpFallback.
        context = (tab >= 0 && tab < 4) ? TabHelpFallbacks[tab] : NoTabHelpFallback;
    }
    FPlatform.ShowHelpTopic(HelpPath, context);
}
