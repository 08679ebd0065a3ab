// Back to an edit field after a message about its text.
#include "ui/dialogs/field_error.h"

#include <QLineEdit>
#include <QList>
#include <algorithm>

void ReturnToField(QLineEdit& field, int errorPos) {
    QWidget* window = field.window();
    window->raise();
    window->activateWindow();
    field.setFocus(Qt::OtherFocusReason);
    if (errorPos <= 0) {
        field.selectAll();
        return;
    }
    // The parser counts characters, the field UTF-16 units.
    const QList<uint> chars = field.text().toUcs4();
    const qsizetype before = std::min<qsizetype>(chars.size(), errorPos - 1);
    const QString head =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), before);
    field.setCursorPosition(static_cast<int>(head.size()));
}
