// TKeyMoves: drag mode by keys: Tab chooses a draggable object, the arrow keys move it.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window/command_dispatch.h"

class TKeyMoves : public TCommandDispatch {
public:
    using TCommandDispatch::TCommandDispatch;

    // The objects Tab walks through: base points, then labels, measures and text boxes,
    // each in construction order.
    std::vector<std::int32_t> KeyChoices() const;
    void KeyChooseNext(bool backwards);
    void SetKeyChoice(std::int32_t n);
    // Moves the chosen object by an arrow key (virtual-key code 37-40); false when nothing
    // is chosen or the window is not in drag mode.
    bool KeyMove(int key, Qt::KeyboardModifiers shift);
    // "P3 (2,00 | 1,50)": the chosen object's name and position in coordinates.
    std::string KeyChoiceText() const;

private:
    void StartKeyRun(const TGeoObj& o);
    void ShowKeyChoice();
};
