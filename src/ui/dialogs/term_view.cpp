// The term watch window: two read-only fields, kept fully on the screen when shown.
#include "ui/dialogs/term_view.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "kernel/context.h"
#include "ui/commands/command_texts.h"

namespace {
// The fields' minimum width at the factory text size; SetTextSize scales it.
constexpr int kFieldWidth = 160;
// The text size at which the fields keep the window's own font.
const int kFactoryPoints = TParams{}.Schriftgröße;
} // namespace

// FTextSize starts at the factory size, so a first SetTextSize with that size changes nothing.
TTermView::TTermView(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FTextSize(kFactoryPoints) {
    setObjectName("TermView");
    setWindowTitle(QString::fromUtf8(CommandTexts::TermViewCaption));
    auto* layout = new QVBoxLayout(this);
    FVal1 = new QLineEdit(this);
    FVal1->setObjectName("TermVal1");
    // The names are the input dialog's labels, so a screen reader says which term a value belongs
    // to.
    FVal1->setAccessibleName(QString::fromUtf8(CommandTexts::TermLabel1));
    FVal2 = new QLineEdit(this);
    FVal2->setObjectName("TermVal2");
    FVal2->setAccessibleName(QString::fromUtf8(CommandTexts::TermLabel2));
    for (QLineEdit* field : {FVal1, FVal2}) {
        field->setReadOnly(true);
        field->setMinimumWidth(kFieldWidth);
        layout->addWidget(field);
    }
}

void TTermView::SetTextSize(int points) {
    // A non-positive size would give a zero or negative scale, so it is ignored.
    if (points == FTextSize || points <= 0) return;
    FTextSize = points;
    // For a size twice the factory size, scale is 2 and the fields are at least 320 pixels wide.
    const double scale = double(points) / kFactoryPoints;
    // Starts from the window's font, which is left unchanged, so repeated calls do not compound
    // the scaling.
    QFont f = font();
    // A font set in pixels has no point size (pointSizeF is not positive), so its pixel size is
    // scaled instead, at least 1.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * scale);
    else
        f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * scale))));
    for (QLineEdit* field : {FVal1, FVal2}) {
        field->setFont(f);
        field->setMinimumWidth(int(std::lround(kFieldWidth * scale)));
    }
    // The window takes the size the larger or smaller fields now need.
    adjustSize();
}

void TTermView::ShowValues(const std::string& value1, const std::string& value2) {
    const QString t1 = QString::fromStdString(value1);
    const QString t2 = QString::fromStdString(value2);
    // setText would reset the caret and any selection a user made to copy a value.
    if (FVal1->text() != t1) FVal1->setText(t1);
    if (FVal2->text() != t2) FVal2->setText(t2);
}

void TTermView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TTermView::FormShow() {
    // A window not yet placed may have no screen; with no screen at all it stays where it is.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    // The whole screen, including any task bar area.
    const QRect area = s->geometry();
    QRect frame = frameGeometry();
    int x = frame.left();
    int y = frame.top();
    if (x < area.left()) x = area.left();
    if (y < area.top()) y = area.top();
    // QRect::right() is left + width - 1, hence the +1: on a screen from 0 to 1919, a 300-wide
    // frame at 1800 ends past 1920 and moves to 1620.
    if (x + frame.width() > area.right() + 1) x = area.right() + 1 - frame.width();
    if (y + frame.height() > area.bottom() + 1) y = area.bottom() + 1 - frame.height();
    // The left and top checks run first, so a frame larger than the screen ends with its right or
    // bottom edge on the screen's edge.
    if (x != frame.left() || y != frame.top()) move(x, y);
}
