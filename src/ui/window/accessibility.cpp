// Accessible names for the window's and the dialogs' controls, taken from what the user sees.
#include "ui/window/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>
#include <QWidget>

namespace {

// A caption as a screen reader should say it: without the '&' of the mnemonic, without a
// trailing colon or ellipsis.
QString Spoken(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.trimmed();
}

// The label before `w` in the layout that holds it: in a grid, in the same row; in a row
// or column of widgets, the item just before it.
QString LayoutLabelFor(const QWidget& w, QLayout* layout) {
    if (!layout) return {};
    const int at = layout->indexOf(&w);
    if (at < 0) {
        for (int i = 0; i < layout->count(); ++i)
            if (QLayout* inner = layout->itemAt(i)->layout()) {
                const QString found = LayoutLabelFor(w, inner);
                if (!found.isEmpty()) return found;
            }
        return {};
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        for (int c = column - 1; c >= 0; --c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                if (const auto* label = qobject_cast<const QLabel*>(item->widget()))
                    return Spoken(label->text());
        return {};
    }
    if (at > 0)
        if (const auto* label = qobject_cast<const QLabel*>(layout->itemAt(at - 1)->widget()))
            return Spoken(label->text());
    return {};
}

// The label that names `w`: one whose buddy it is, else the label before it in its
// layout, else the label just before it among its siblings.
QString LabelFor(const QWidget& w) {
    const QWidget* top = w.window();
    for (const QLabel* label : top->findChildren<QLabel*>())
        if (label->buddy() == &w && !label->text().isEmpty()) return Spoken(label->text());
    if (w.parentWidget()) {
        const QString inLayout = LayoutLabelFor(w, w.parentWidget()->layout());
        if (!inLayout.isEmpty()) return inLayout;
    }
    const QWidget* parent = w.parentWidget();
    if (!parent) return {};
    const QObjectList& siblings = parent->children();
    const qsizetype at = siblings.indexOf(const_cast<QWidget*>(&w));
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (const auto* label = qobject_cast<const QLabel*>(siblings[i])) {
            if (!label->text().isEmpty()) return Spoken(label->text());
            continue;
        }
        if (qobject_cast<const QWidget*>(siblings[i])) break; // another control between
    }
    return {};
}

} // namespace

bool NeedsAccessibleName(const QWidget& w) {
    // Scroll bars and Qt's own helpers (a menu bar's overflow button) are spoken by what
    // they belong to.
    if (qobject_cast<const QScrollBar*>(&w) || w.objectName().startsWith(QLatin1String("qt_")))
        return false;
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
           qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QAbstractSlider*>(&w) || qobject_cast<const QAbstractItemView*>(&w);
}

namespace {

// The one field of a dialog besides its buttons is named by the dialog's title.
QString TitleForLoneField(const QWidget& w) {
    if (qobject_cast<const QAbstractButton*>(&w)) return {};
    const QWidget* top = w.window();
    if (top == &w) return {};
    int fields = 0;
    for (const QWidget* other : top->findChildren<QWidget*>())
        if (NeedsAccessibleName(*other) && !qobject_cast<const QAbstractButton*>(other)) ++fields;
    return fields == 1 ? Spoken(top->windowTitle()) : QString();
}

// Marks a name this code derived, so that it follows the captions when they change.
constexpr const char* kDerivedName = "vorlikDerivedName";

} // namespace

void NameForScreenReaders(QWidget* root) {
    if (!root) return;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // Controls that Qt makes inside others (a combo box's list, a scroll bar) are
        // named by their owners; a name given by the code that made a control stays.
        if (!NeedsAccessibleName(*w)) continue;
        if (!w->accessibleName().isEmpty() && !w->property(kDerivedName).toBool()) continue;
        QString name;
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            name = Spoken(button->text());
            if (!button->toolTip().isEmpty() && w->accessibleDescription().isEmpty())
                w->setAccessibleDescription(button->toolTip());
        }
        if (name.isEmpty()) name = LabelFor(*w);
        if (name.isEmpty()) name = Spoken(w->toolTip());
        if (name.isEmpty()) name = TitleForLoneField(*w);
        if (!name.isEmpty()) {
            w->setAccessibleName(name);
            w->setProperty(kDerivedName, true);
        }
    }
}

namespace {

class TAccessibleNamer final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) NameForScreenReaders(w);
        }
        return false;
    }
};

} // namespace

void InstallAccessibleNamer(QObject& application) {
    application.installEventFilter(new TAccessibleNamer(&application));
}
