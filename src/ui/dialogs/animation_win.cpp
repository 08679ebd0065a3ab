// TAnimationWin: speed, pause and end of the animation of a bound point.
#include "ui/dialogs/animation_win.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/window/widgets.h"

TAnimationWin::TAnimationWin(TCommandHost& window)
    : QDialog(&window, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      W(window) {
    setObjectName("AnimationWin");
    setWindowTitle(QString::fromUtf8(CommandTexts::AnimationCaption));
    setModal(false);
    // The user watches the drawing and may press Esc there: the main window keeps the keys.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QString::fromUtf8(CommandTexts::AnimationTempo), this);
    FTempo = new QSlider(Qt::Horizontal, this);
    FTempo->setObjectName("Tempo");
    FTempo->setRange(kMinTempo, kMaxTempo);
    FTempo->setValue(kStartTempo);
    FTempo->setMinimumWidth(160);
    label->setBuddy(FTempo);
    row->addWidget(label);
    row->addWidget(FTempo, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    FPause = new QPushButton(QString::fromUtf8(CommandTexts::AnimationPause), this);
    FPause->setObjectName("PauseBtn");
    FPause->setAutoDefault(false);
    FEnd = new QPushButton(QString::fromUtf8(CommandTexts::AnimationEnd), this);
    FEnd->setObjectName("EndBtn");
    FEnd->setAutoDefault(false);
    buttons->addWidget(FPause);
    buttons->addWidget(FEnd);
    layout->addLayout(buttons);
    connect(FPause, &QPushButton::clicked, this, [this] {
        SetPaused(!FPaused);
        if (OnPause) OnPause(FPaused);
    });
    connect(FEnd, &QPushButton::clicked, this, [this] {
        if (OnEnd) OnEnd();
    });
}

double TAnimationWin::PixelsPerStep() const {
    return FTempo->value() / 10.0;
}

void TAnimationWin::SetPaused(bool paused) {
    FPaused = paused;
    FPause->setText(
        QString::fromUtf8(paused ? CommandTexts::AnimationResume : CommandTexts::AnimationPause));
}

void TAnimationWin::ShowRunning() {
    SetPaused(false);
    if (!FPlaced) {
        adjustSize();
        // Near the top right corner of the drawing area, out of the way; the user may move
        // it anywhere afterwards.
        const QWidget* area = W.PaintBox1();
        const QPoint corner = area->mapToGlobal(QPoint(area->width(), 0));
        move(corner.x() - width() - 24, corner.y() + 24);
        FPlaced = true;
    }
    show();
    raise();
}

void TAnimationWin::keyPressEvent(QKeyEvent* event) {
    // Esc ends the animation, not merely this window as a dialog's Esc would.
    if (event->key() == Qt::Key_Escape) {
        if (OnEnd) OnEnd();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAnimationWin::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (OnEnd) OnEnd();
    hide();
}
