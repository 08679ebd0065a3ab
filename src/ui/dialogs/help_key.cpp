// F1 in the dialogs and tool windows: an event filter that opens the window's help topic.
#include "ui/dialogs/help_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kHelpContextProperty = "HelpContext";

// Answers F1 in the window or any of its controls; everything else goes on as before.
class THelpKeyFilter : public QObject {
public:
    THelpKeyFilter(QWidget& window, std::int32_t context, std::function<void(std::int32_t)> show)
        : QObject(&window), FContext(context), FShow(std::move(show)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && FShow) {
            FShow(FContext);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::int32_t FContext;
    std::function<void(std::int32_t)> FShow;
};
} // namespace

void InstallHelpKey(QWidget& window, std::int32_t context, std::function<void(std::int32_t)> show) {
    window.setProperty(kHelpContextProperty, context);
    auto* filter = new THelpKeyFilter(window, context, std::move(show));
    window.installEventFilter(filter);
    // Edit fields take F1 for themselves and pass nothing on; the filter sees it first.
    for (QWidget* control : window.findChildren<QWidget*>())
        control->installEventFilter(filter);
}

std::int32_t HelpContextOf(const QWidget& window) {
    const QVariant v = window.property(kHelpContextProperty);
    return v.isValid() ? v.toInt() : 0;
}
