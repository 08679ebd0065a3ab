// TOkayButton: the "Fertig ?" window that ends an open-ended choice of objects.
#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class TCommandHost;

// A small window without blocking, always on top, with the one button "Okay, fertig !".
// The locus recording and the macro recording show it while the user picks objects; the
// button ends the locus choice or advances the macro recording, Esc ends the running
// command of the main window.
class TOkayButton : public QDialog {
    Q_OBJECT
public:
    explicit TOkayButton(TCommandHost& window);

    // Run by "Okay, fertig !": the locus choice of several points ends (locus state 2);
    // a macro recording goes on to its next state (macro state > 0). Left empty by a part
    // that is not there.
    std::function<void()> OnLocusChosen;
    std::function<void()> OnMacroNext;

    // Shows the window with a caption, leaving the keyboard with the main window.
    void ShowWithCaption(const char* caption);

    QPushButton* OkayBtn() const { return FOkay; }

    void OkayBtnClick();
    // Keys by their Windows virtual-key codes.
    void KeyDown(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The window has no close button; a close asked for by the desktop ends the command.
    void closeEvent(QCloseEvent* event) override;

private:
    TCommandHost& W;
    QPushButton* FOkay;
    bool FPlaced = false;
};
