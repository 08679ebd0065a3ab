// TAnimationWin: the small window of a running animation with its speed and its buttons.
#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class QSlider;
class TCommandHost;

// A window that does not block: "Tempo" with a slider, "Anhalten" (which becomes "Weiter"
// while the animation stands) and "Beenden". Esc and closing the window end the animation,
// as "Beenden" does; the main window keeps the keyboard.
class TAnimationWin : public QDialog {
    Q_OBJECT
public:
    explicit TAnimationWin(TCommandHost& window);

    // The slider's range; a step moves the point by a tenth of the value in pixels.
    static constexpr int kMinTempo = 1;
    static constexpr int kMaxTempo = 100;
    static constexpr int kStartTempo = 30;
    // Pixels per step at the slider's value.
    double PixelsPerStep() const;

    // Run by the buttons: "Anhalten"/"Weiter" toggles, "Beenden" ends.
    std::function<void(bool paused)> OnPause;
    std::function<void()> OnEnd;

    // Shows the window running (its button reads "Anhalten").
    void ShowRunning();
    bool Paused() const { return FPaused; }
    void SetPaused(bool paused);

    QSlider* Tempo() const { return FTempo; }
    QPushButton* PauseBtn() const { return FPause; }
    QPushButton* EndBtn() const { return FEnd; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TCommandHost& W;
    QSlider* FTempo;
    QPushButton* FPause;
    QPushButton* FEnd;
    bool FPaused = false;
    bool FPlaced = false;
};
