// Dialogs and tool windows wide enough for their captions.
#include "ui/dialogs/caption_fit.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace {

constexpr double kSmallestCaptionPoints = 11.0;
// The window's icon, up to four buttons (iconify, maximise, help, close) and the gaps
// between them and the caption.
constexpr int kTitleBarExtras = 120;

void FitCaption(QWidget& window) {
    int wanted = CaptionWidth(window.windowTitle());
    if (const QScreen* screen = window.screen())
        wanted = std::min(wanted, screen->availableGeometry().width());
    // An explicit minimum width replaces the layout's, so it includes it.
    if (const QLayout* layout = window.layout())
        wanted = std::max(wanted, layout->totalMinimumSize().width());
    if (window.minimumWidth() != wanted) window.setMinimumWidth(wanted);
}

class TCaptionFit : public QObject {
public:
    explicit TCaptionFit(QWidget& window) : QObject(&window), FWindow(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before the window is shown, so that it appears at its width at once.
        if (watched == &FWindow &&
            (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Show))
            FitCaption(FWindow);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& FWindow;
};

} // namespace

QFont CaptionFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    if (font.pointSizeF() < kSmallestCaptionPoints) font.setPointSizeF(kSmallestCaptionPoints);
    return font;
}

int CaptionWidth(const QString& caption) {
    return QFontMetrics(CaptionFont()).horizontalAdvance(caption) + kTitleBarExtras;
}

void KeepCaptionReadable(QWidget& window) {
    window.installEventFilter(new TCaptionFit(window));
    FitCaption(window);
}
