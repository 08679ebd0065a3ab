// Collecting the context numbers the window and its dialogs open in the help file.
#include "ui/commands/help_topics.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>

#include "ui/dialogs/help_key.h"
#include "ui/window/widgets.h"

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

namespace {
// Watches the menus of the menu bar for F1.
class TMenuHelpFilter : public QObject {
public:
    TMenuHelpFilter(QMenuBar& bar, std::function<void(std::int32_t)> show)
        : QObject(&bar), FBar(bar), FShow(std::move(show)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        const QAction* item = menu ? menu->activeAction() : nullptr;
        // Items that run no command of the table (the macros' entries) name their topic in
        // the property "HelpContext".
        const QVariant own = item ? item->property("HelpContext") : QVariant();
        const std::int32_t cmd = own.isValid() ? own.toInt() : item ? item->data().toInt() : 0;
        if (cmd <= 0) return false;
        // The menu closes first, so the help window is not hidden behind it.
        menu->hide();
        FBar.setActiveAction(nullptr);
        FShow(cmd);
        return true;
    }

private:
    QMenuBar& FBar;
    std::function<void(std::int32_t)> FShow;
};
} // namespace

void InstallMenuHelpKey(QMenuBar& bar, std::function<void(std::int32_t)> show) {
    auto* filter = new TMenuHelpFilter(bar, std::move(show));
    for (QMenu* menu : bar.findChildren<QMenu*>())
        menu->installEventFilter(filter);
}
