// TUndoSteps: the drawing's undo history as the window keeps it: which changes make one
// step, the captions of "Rückgängig" and "Wiederherstellen", and the crash recovery file.
#pragma once

#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>

#include "document/history.h"
#include "ui/window/command_table.h"

class TRecoveryFile;

class TUndoSteps : public TCommandTable {
public:
    using TCommandTable::TCommandTable;
    ~TUndoSteps() override;

    // See TCommandHost for when steps begin and end.
    void NoteChange(TStepKind kind = TStepKind::None) override;
    void CommitStep() override;
    void StartHistory(bool saved) override;
    void DrawingSaved() override;
    void SetHistorySideState(TSideState side) override;
    // Gives the drawing its coordinate system at indexes 0-4 when it has none (visible,
    // grid step 1, at the centre of the drawing area); no change by the user.
    void EnsureCoordSystem() override;

    THistory& History() const { return *FHistory; }
    // Captions and enabled state of the two items and their buttons.
    void UpdateUndoItems();
    // Crash recovery: the unsaved drawing goes to this run's recovery file (or the file goes
    // when nothing is unsaved); at once, or after the drag that runs now.
    void WriteRecoveryNow();
    // The recovery file of this run, or null when the program keeps none.
    const TRecoveryFile* Recovery() const { return FRecovery.get(); }
    // The folder of the recovery files ("" for none).
    const std::string& RecoveryFolder() const { return FRecoveryFolder; }
    // The caption of a step kind ("" for none).
    static const char* StepKindText(TStepKind kind);

protected:
    void ScheduleRecovery();
    TStepKind KindOfCommand(std::int32_t cmd) const;

    std::unique_ptr<THistory> FHistory;
    // A new history for the drawing FDoc holds now, with the side state.
    void MakeHistory();
    TSideState FSideState;
    // Changes noted since the last step, and the kind of the step they make.
    bool FChangePending = false;
    TStepKind FPendingKind = TStepKind::None;
    // The command whose click handler runs now (RunCommand), for the kind of its step.
    std::int32_t FRunningCmd = 0;
    // The left button is down in the drawing area: no step ends in the middle of a drag.
    bool FButtonDown = false;
    // Commits changes that no command end caught, once the event loop is idle again.
    QTimer FCommitTimer;
    // Crash recovery: the folder, this run's file, the timer that writes it at most two
    // seconds after a change, and a write held back by a drag.
    std::string FRecoveryFolder;
    std::unique_ptr<TRecoveryFile> FRecovery;
    QTimer FRecoveryTimer;
    bool FRecoveryDue = false;
};
