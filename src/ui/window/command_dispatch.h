// TCommandDispatch: switching commands: the running command, the inputs it takes from what
// lies under the pointer, running a command's handler and, once its inputs are checked,
// its action; ending it; undo and redo.
#pragma once

#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/window/undo_steps.h"

class QObject;
class TSelectDlg;

class TCommandDispatch : public TUndoSteps {
public:
    using TUndoSteps::TUndoSteps;

    Qt::MouseButton DownButton = Qt::NoButton;
    Qt::KeyboardModifiers DownShift;
    std::int32_t DownNum = -1;

    void SetCommand(std::int32_t cmd, QObject* sender) override;
    void EndCommand() override;
    // Runs a command's click handler as its menu item would; false when there is none.
    bool RunCommand(std::int32_t cmd, QObject* sender = nullptr);
    void DisableCommand(std::int32_t n) override;
    void EnableAllCommands() override;
    void TabSet1Click(int index) override;

    // ---- the inputs of the running command ----
    void FindCandidates(int x, int y);
    void ResolveAmbiguity();
    void TakeInput();
    void UpdateCursor(Qt::KeyboardModifiers shift) override;
    void ExecuteCommand();
    int CheckInputs();

    // ---- the object chosen by keys in drag mode (moving it is the next layer's) ----
    // The object chosen with Tab (shown selected), 0 for none.
    std::int32_t KeyChoice = 0;
    // The chosen object while it is active and drawn, else nullptr.
    TGeoObj* KeyChosen() const;
    // Esc, a command or another drawing: the chosen object is let go.
    void EndKeyChoice();
    // A run of key moves ends with any other key, a press or the end of the choice.
    void EndKeyRun();
    bool KeyRunActive() const { return FKeyRun; }

    // "Rückgängig" (undo) and "Wiederherstellen".
    void HistoryClick(bool undo);

    // Puts another drawing in place of the current one (new and loaded drawings); the old
    // one is freed.
    void ReplaceDocument(std::unique_ptr<TGeoObjListe> doc) override;
    TSelectDlg* SelectDlg() const override { return FSelectDlg; }

protected:
    // The window's own commands: ending the program, the help buttons and topics, undo and
    // redo, and the tools the window draws itself (point, segment, base line and circle).
    void RegisterOwnCommands();
    void RegisterOwnActions();
    void AfterHistoryMove();

    // Type codes of the candidates, in step with Candidates.
    std::vector<std::int32_t> FCandidateCodes;
    // Arrow keys have moved the chosen object since the last other key.
    bool FKeyRun = false;
    TSelectDlg* FSelectDlg = nullptr;
};
