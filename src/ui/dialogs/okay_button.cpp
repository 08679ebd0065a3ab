// TOkayButton: the "Fertig ?" window of the locus and macro recordings.
#include "ui/dialogs/okay_button.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/window/widgets.h"

TOkayButton::TOkayButton(TCommandHost& window)
    : QDialog(&window,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      W(window) {
    setObjectName("OkayButton");
    setWindowTitle(QString::fromUtf8(CommandTexts::OkayCaption));
    setModal(false);
    // The user goes on clicking in the drawing; the main window keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    FOkay = new QPushButton(QString::fromUtf8(CommandTexts::OkayFertig), this);
    FOkay->setObjectName("OkayBtn");
    FOkay->setAutoDefault(false);
    layout->addWidget(FOkay);
    connect(FOkay, &QPushButton::clicked, this, &TOkayButton::OkayBtnClick);
}

void TOkayButton::ShowWithCaption(const char* caption) {
    // The window keeps itself wide enough for the caption, which tells what to pick.
    setWindowTitle(QString::fromUtf8(caption));
    if (!FPlaced) adjustSize();
    if (!FPlaced) {
        // At first near the top right corner of the drawing area, out of the way; the
        // user may move it anywhere afterwards.
        const QWidget* area = W.PaintBox1();
        const QPoint corner = area->mapToGlobal(QPoint(area->width(), 0));
        move(corner.x() - width() - 24, corner.y() + 24);
        FPlaced = true;
    }
    show();
    raise();
}

void TOkayButton::OkayBtnClick() {
    if (W.LocusState() == 2) {
        if (OnLocusChosen) OnLocusChosen();
    } else if (W.MacroState() > 0) {
        if (OnMacroNext) OnMacroNext();
    }
}

void TOkayButton::KeyDown(int key) {
    if (key == 27) W.EndCommand();
}

void TOkayButton::keyPressEvent(QKeyEvent* event) {
    // Esc must end the command, not merely close this window as a dialog's Esc would.
    if (event->key() == Qt::Key_Escape) {
        KeyDown(27);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOkayButton::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (W.RecordingOrPlayback()) W.EndCommand();
    hide();
}
