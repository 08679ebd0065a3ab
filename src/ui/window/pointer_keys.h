// TPointerKeys: the pointer on the drawing area and the keyboard: presses, moves and
// releases become inputs, drags, selection rectangles and rubber bands; keys run commands.
#pragma once

#include <QtGlobal>

#include "ui/window/key_moves.h"

class QKeyEvent;
class TSysMemWin;

class TPointerKeys : public TKeyMoves {
public:
    using TKeyMoves::TKeyMoves;

    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormDblClick();
    // Keys by their Windows virtual-key codes (letters upper case, 96-105 the keypad digits).
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    // A key's command: run unless a profile switched it off (then the beep).
    void RunEnabledCommand(std::int32_t cmd);
    static int VirtualKeyOf(const QKeyEvent& event);

    TSysMemWin* SysMemWin() const { return FSysMemWin; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    TSysMemWin* FSysMemWin = nullptr;

private:
    void FinishRubberBand(int x, int y);
    void ShowPosition(int x, int y);

    // The text of status panel 0, to leave the label alone when it does not change.
    char FPositionText[96] = "0,00 : 0,00";
};
