// TUndoSteps: which changes make one undo step, the undo items' captions, crash recovery.
#include "ui/window/undo_steps.h"

#include <QAction>

#include "document/geoobjliste.h"
#include "io/geo_records.h"
#include "io/recovery.h"
#include "ui/window/texts.h"
#include "ui/window/widgets.h"

TUndoSteps::~TUndoSteps() = default;

// Maps a command to the kind its changes are recorded under. The explicit cases come first; the
// default then treats every command from cmPoint through cmAngleLine, by numeric value, plus
// cmPointOnLine, cmCoordPoint and cmAngleArc, as Construct, so a new constructing command outside
// that range needs its own test here. Anything else gives None.
TStepKind TUndoSteps::KindOfCommand(std::int32_t cmd) const {
    switch (cmd) {
    case cmDrag:
    case cmDragDisplay:
        return TStepKind::Drag;
    case cmMoveDrawing:
        return TStepKind::MoveDrawing;
    case cmErase:
        return TStepKind::Delete;
    case cmUndo:
        return TStepKind::UndoStep;
    case cmUndoUndo:
        return TStepKind::Undelete;
    case cmHide:
        return TStepKind::HideShow;
    case cmName:
        return TStepKind::Rename;
    case cmEdit:
        return TStepKind::Style;
    case cmTextBox:
    case cmTextEdited:
        return TStepKind::TextBox;
    case cmTerms:
    case cmValueTerm:
        return TStepKind::Term;
    case cmCoordSystem:
        return TStepKind::CoordSystem;
    case cmFix:
        return TStepKind::Fix;
    case cmUnfix:
        return TStepKind::Unfix;
    case cmGridFix:
        return TStepKind::GridFix;
    case cmBind:
        return TStepKind::Bind;
    case cmRelease:
        return TStepKind::Release;
    case cmLocus:
        return TStepKind::Locus;
    case cmEraseLoci:
        return TStepKind::EraseLoci;
    case cmZoomIn:
        return TStepKind::ZoomIn;
    case cmZoomOut:
        return TStepKind::ZoomOut;
    case cmClearDrawing:
        return TStepKind::Clear;
    case cmMacroPlay:
        return TStepKind::Macro;
    case cmMeasureDistance:
    case cmMeasureAngle:
    case cmDistanceCtrl:
        return TStepKind::Measure;
    default:
        if ((cmd >= cmPoint && cmd <= cmAngleLine) || cmd == cmPointOnLine || cmd == cmCoordPoint ||
            cmd == cmAngleArc)
            return TStepKind::Construct;
        return TStepKind::None;
    }
}

// Gives the text that follows KindSeparator in the undo captions. None gives an empty string,
// which UpdateUndoItems never appends because it skips that kind; with no default label, a kind
// left out of the switch also falls to the empty string.
const char* TUndoSteps::StepKindText(TStepKind kind) {
    switch (kind) {
    case TStepKind::Construct:
        return UiTexts::StepKonstruieren;
    case TStepKind::Drag:
        return UiTexts::StepZiehen;
    case TStepKind::MoveDrawing:
        return UiTexts::StepVerschieben;
    case TStepKind::Delete:
        return UiTexts::StepLoeschen;
    case TStepKind::UndoStep:
        return UiTexts::StepSchrittZurueck;
    case TStepKind::Undelete:
        return UiTexts::StepWiderrufen;
    case TStepKind::HideShow:
        return UiTexts::StepVerbergen;
    case TStepKind::Rename:
        return UiTexts::StepBenennen;
    case TStepKind::Style:
        return UiTexts::StepFormFarbe;
    case TStepKind::TextBox:
        return UiTexts::StepTextbox;
    case TStepKind::Term:
        return UiTexts::StepTerm;
    case TStepKind::CoordSystem:
        return UiTexts::StepKoordinatensystem;
    case TStepKind::Fix:
        return UiTexts::StepFixieren;
    case TStepKind::Unfix:
        return UiTexts::StepFixierungAufheben;
    case TStepKind::GridFix:
        return UiTexts::StepGitterpunkt;
    case TStepKind::Bind:
        return UiTexts::StepBinden;
    case TStepKind::Release:
        return UiTexts::StepBindungLoesen;
    case TStepKind::Locus:
        return UiTexts::StepOrtslinie;
    case TStepKind::EraseLoci:
        return UiTexts::StepOrtslinienLoeschen;
    case TStepKind::ZoomIn:
        return UiTexts::StepVergroessern;
    case TStepKind::ZoomOut:
        return UiTexts::StepVerkleinern;
    case TStepKind::Clear:
        return UiTexts::StepGanzLoeschen;
    case TStepKind::Macro:
        return UiTexts::StepMakro;
    case TStepKind::Measure:
        return UiTexts::StepMessen;
    case TStepKind::KeyMove:
        return UiTexts::StepTasten;
    case TStepKind::None:
        break;
    }
    return "";
}

// Marks the drawing modified and opens or extends the pending step. The first call of a step fixes
// its kind, and later calls leave it until CommitStep clears it; e.g. a pinch that first only
// moves and then zooms is recorded as MoveDrawing. With no explicit kind, the running command is
// used when FRunningCmd is positive, otherwise Command.
void TUndoSteps::NoteChange(TStepKind kind) {
    Modified = true;
    if (FPendingKind == TStepKind::None)
        FPendingKind =
            kind != TStepKind::None ? kind : KindOfCommand(FRunningCmd > 0 ? FRunningCmd : Command);
    // A drag's changes reach the recovery file after its release (CommitStep).
    if (!FButtonDown && !FRecoveryTimer.isActive() && !FRecoveryFolder.empty()) ScheduleRecovery();
    // Only the first change of a step starts the commit timer; further changes in the same step
    // return here.
    if (FChangePending) return;
    FChangePending = true;
    // A change that no end of a command catches becomes a step once the loop is idle; a
    // drag's becomes one at its release.
    if (!FButtonDown) FCommitTimer.start();
}

// Turns the pending changes into one history step; with nothing pending, or before a history
// exists, it does nothing. Modified then comes from the history: true unless the history is at its
// saved point, and always true when Working() is false.
void TUndoSteps::CommitStep() {
    if (!FChangePending || !FHistory) return;
    FChangePending = false;
    const TStepKind kind = FPendingKind;
    FPendingKind = TStepKind::None;
    FHistory->Commit(kind);
    Modified = FHistory->Working() ? !FHistory->AtSaved() : true;
    UpdateUndoItems();
    ScheduleRecovery();
}

// Begins a fresh history and drops any pending step; saved tells whether the drawing as it stands
// counts as saved. FHistory is used without a check, so MakeHistory must have run. The recovery
// file is written at once, which with saved true removes it instead.
void TUndoSteps::StartHistory(bool saved) {
    FChangePending = false;
    FPendingKind = TStepKind::None;
    FHistory->Reset(saved);
    Modified = !saved;
    UpdateUndoItems();
    WriteRecoveryNow();
}

// Commits a pending step first, so the saved mark lands after it; then, with Modified false,
// WriteRecoveryNow removes the recovery file unless a button is down.
void TUndoSteps::DrawingSaved() {
    CommitStep();
    FHistory->Saved();
    Modified = false;
    UpdateUndoItems();
    WriteRecoveryNow();
}

// Kept in FSideState as well, so a history made later by MakeHistory gets it too.
void TUndoSteps::SetHistorySideState(TSideState side) {
    FSideState = std::move(side);
    if (FHistory) FHistory->SetSideState(FSideState);
}

// The old history is destroyed before the new one is built over the same document and codec.
void TUndoSteps::MakeHistory() {
    FHistory.reset();
    FHistory = std::make_unique<THistory>(*FDoc, HistoryRecordCodec());
    FHistory->SetSideState(FSideState);
}

// Refreshes undo and redo in every menu action whose data equals the command and every button
// whose LowTag does. An item is enabled only if the history can step that way, the command is
// available and it is not in FSwitchedOff.
void TUndoSteps::UpdateUndoItems() {
    if (!FHistory) return;
    struct TItem {
        std::int32_t Cmd;
        const char* Caption;
        bool Can;
        TStepKind Kind;
    };
    const TItem items[2] = {
        {cmHistUndo, UiTexts::ItemRueckgaengig, FHistory->CanUndo(), FHistory->UndoKind()},
        {cmHistRedo, UiTexts::ItemWiederherstellen, FHistory->CanRedo(), FHistory->RedoKind()}};
    for (const TItem& item : items) {
        std::string caption = item.Caption;
        if (item.Can && item.Kind != TStepKind::None)
            caption += std::string(UiTexts::KindSeparator) + StepKindText(item.Kind);
        const bool enabled =
            item.Can && CommandAvailable(item.Cmd) && FSwitchedOff.count(item.Cmd) == 0;
        const QString text = QString::fromStdString(caption);
        for (QAction* a : FMenuItems)
            if (a->data().toInt() == item.Cmd) {
                a->setText(text);
                a->setEnabled(enabled);
            }
        for (TSpeedButton* b : FButtons)
            if (b->LowTag() == item.Cmd) {
                b->setToolTip(text);
                b->setEnabled(enabled);
            }
    }
}

// A running timer is not restarted, so a burst of changes is written once, when the interval
// started by the first change runs out.
void TUndoSteps::ScheduleRecovery() {
    if (FRecoveryFolder.empty()) return;
    if (!FRecoveryTimer.isActive()) FRecoveryTimer.start();
}

// Writes at once instead of waiting. While a button is down it only sets FRecoveryDue; an
// unmodified drawing removes any existing recovery file instead of writing one; the file object is
// created the first time it is needed.
void TUndoSteps::WriteRecoveryNow() {
    if (FRecoveryFolder.empty()) return;
    FRecoveryTimer.stop();
    // Never in the middle of a drag: it is written when the button comes up.
    if (FButtonDown) {
        FRecoveryDue = true;
        return;
    }
    FRecoveryDue = false;
    if (!Modified) {
        if (FRecovery) FRecovery->Remove();
        return;
    }
    if (!FRecovery) FRecovery = std::make_unique<TRecoveryFile>(FRecoveryFolder);
    FRecovery->Write(*FDoc, FileName, &WatchHooks);
}

// Adds a coordinate system when needed without counting it as a user change: the modified flag,
// the pending flag and the pending kind are saved and restored around the call, and the history is
// told to Absorb the change instead of committing a step.
void TUndoSteps::EnsureCoordSystem() {
    const bool wasModified = Modified;
    const bool wasPending = FChangePending;
    const TStepKind pendingKind = FPendingKind;
    FDoc->EnsureCoordSystem(1, true, FCtx.World.CentreX, FCtx.World.CentreY);
    // The coordinate system is no change by the user.
    Modified = wasModified;
    FChangePending = wasPending;
    FPendingKind = pendingKind;
    FHistory->Absorb();
    UpdateUndoItems();
}
