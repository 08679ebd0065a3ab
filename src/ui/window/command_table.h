// TCommandTable: what the window offers: its menu items and tool buttons with the click
// handlers and actions registered for them, the tool pages, the status hints and the help.
#pragma once

#include <QPoint>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/window/area_view.h"

class QAction;
class QMenu;
class QStackedWidget;
class TSpeedButton;
class TTabSet;

// Learns of commands by number only: the command families register their handlers here.
class TCommandTable : public TAreaView {
public:
    using TAreaView::TAreaView;

    // The click handler of a command (menu item and tool button alike). A command without
    // a handler is not available yet: its items are shown disabled.
    void RegisterCommand(std::int32_t cmd, TClickHandler handler) override;
    bool CommandAvailable(std::int32_t cmd) const { return FHandlers.count(cmd) != 0; }
    // The action ExecuteCommand performs for a command once its inputs are checked.
    void RegisterAction(std::int32_t cmd, std::function<void()> action) override;
    // Whether a menu profile switched the command off: its keys must not run it either.
    bool CommandSwitchedOff(std::int32_t n) const { return FSwitchedOff.count(n) != 0; }

    TSpeedButton* Button(const std::string& name) const;
    const std::vector<TSpeedButton*>& Buttons() const { return FButtons; }
    // Menu items by help-context number (the first with that number), or by object name.
    QAction* MenuItem(std::int32_t cmd) const;
    QAction* MenuItem(const std::string& name) const;
    const std::vector<QMenu*>& Menus() const override { return FMenus; }
    TTabSet* TabSet1() const { return FTabSet; }
    QStackedWidget* SpeedBar() const { return FSpeedBar; }
    // The styles chosen on the "Form & Farbe" page: line style 1-4, point style 0-3, colour 0-7.
    int ChosenLineStyle() const override;
    int ChosenPointStyle() const override;
    int ChosenColor() const override;

    int ToolPage() const override;
    void ShowToolPage(int index) override;
    void ShowHint(int i) override;

    // Help: the topic for a context, or by the selected tab when context <= 0.
    void ShowHelp(std::int32_t context) override;
    void HelpCurrentCommandClick();
    std::int32_t HelpContextAtCursor() const;
    std::int32_t HelpContextAt(const QPoint& globalPos) const;

protected:
    void ShowPage(int index);
    void PressDown(TSpeedButton* button);
    void PopUp(TSpeedButton* button);

    TTabSet* FTabSet = nullptr;
    QStackedWidget* FSpeedBar = nullptr;
    std::vector<QMenu*> FMenus;
    std::vector<QAction*> FMenuItems;
    std::vector<TSpeedButton*> FButtons;
    std::map<std::int32_t, TClickHandler> FHandlers;
    std::set<std::int32_t> FSwitchedOff;
    std::map<std::int32_t, std::function<void()>> FActions;
};
