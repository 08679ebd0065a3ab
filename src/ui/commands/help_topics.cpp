// Collecting the context numbers the window and its dialogs open in the help file.
#include "ui/commands/help_topics.h"

#include <QAction>
#include <QWidget>
#include <algorithm>

#include "ui/dialogs/help_key.h"
#include "ui/widgets.h"

std::vector<std::int32_t> HelpContextsInUse(const QWidget& window) {
    std::vector<std::int32_t> contexts;
    for (const QAction* item : window.findChildren<QAction*>()) {
        const int cmd = item->data().toInt();
        if (cmd > 0) contexts.push_back(cmd);
    }
    // The buttons of "Form & Farbe" hold style values, not commands.
    for (const TSpeedButton* button : window.findChildren<TSpeedButton*>())
        if (button->Group < 10 && button->LowTag() > 0) contexts.push_back(button->LowTag());
    for (const TToolDescriptor& row : InitialToolTable)
        contexts.push_back(row.Cmd);
    contexts.insert(contexts.end(), std::begin(TabHelpContexts), std::end(TabHelpContexts));
    contexts.insert(contexts.end(), std::begin(TabHelpFallbacks), std::end(TabHelpFallbacks));
    contexts.push_back(NoTabHelpFallback);
    contexts.insert(contexts.end(), DialogHelp::All().begin(), DialogHelp::All().end());
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w->isWindow() && HelpContextOf(*w) > 0) contexts.push_back(HelpContextOf(*w));
    std::sort(contexts.begin(), contexts.end());
    contexts.erase(std::unique(contexts.begin(), contexts.end()), contexts.end());
    return contexts;
}
