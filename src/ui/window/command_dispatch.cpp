// TCommandDispatch: switching commands, taking their inputs, running their handlers and
// actions, ending them; undo and redo.
#include "ui/window/command_dispatch.h"

#include <QDialog>
#include <algorithm>

#include "document/geoobjliste.h"
#include "objects/lines.h"
#include "objects/loci.h"
#include "objects/points.h"
#include "platform/platform.h"
#include "platform/screen_surface.h"
#include "terms/comment.h"
#include "terms/labels.h"
#include "ui/commands/help_topics.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/window/texts.h"
#include "ui/window/widgets.h"

namespace {
// Commands that stay active after their action.
bool StaysActive(std::int32_t cmd) {
    switch (cmd) {
    case cmBlinkBase:
    case cmValueTerm:
    case cmEdit:
    case cmBaseLine:
    case cmBaseCircle:
    case cmPolygon:
    case cmTerms:
    case cmAnimate: // waits for another point after a wrong one
        return true;
    default:
        return false;
    }
}
} // namespace

// ---- running and switching commands -----------------------------------------------------

bool TCommandDispatch::RunCommand(std::int32_t cmd, QObject* sender) {
    const auto it = FHandlers.find(cmd);
    if (it == FHandlers.end()) return false;
    // Copy: the handler may replace the registration table's entry.
    const TClickHandler handler = it->second;
    const std::int32_t outer = FRunningCmd;
    FRunningCmd = cmd;
    handler(sender);
    FRunningCmd = outer;
    // A command that acted at once (zoom, undelete, a dialog) has made its step.
    if (outer == 0 && Command == cmDrag && !FButtonDown && FCtx.LocusState == 0 &&
        MacroState() == 0)
        CommitStep();
    Flush();
    return true;
}

void TCommandDispatch::SetCommand(std::int32_t cmd, QObject* sender) {
    EraseSelectionRect();
    // Keys choose and move in drag mode only.
    EndKeyChoice();
    TToolDescriptor* row = FindTool(Tools, cmd);
    if (!row) {
        FPlatform.MessageBox(UiTexts::UnknownCommand, TMsgType::Error, TMsgButtons::Ok);
    } else {
        // A macro recording or playback re-arms its own command; any other command ends it.
        if ((Command == cmMacroNew || Command == cmMacroPlay) && cmd != Command) EndCommand();
        if (Command != cmEdit && Command != cmPolygon && Command != cmMacroNew &&
            Command != cmMacroPlay && Command != cmLocus) {
            // A locus recording waiting for its drag runs in drag mode; another command
            // ends it as well.
            // The animation keeps a locus recording that waits for its drag: the running
            // point records the loci instead. A running animation ends like a command.
            const bool recordingWaits = FCtx.LocusState >= lsAwaitDrag && cmd != cmAnimate;
            if ((Command > 0 || recordingWaits || Animating) && cmd != Command) {
                EndCommand();
                if (Command > 0) {
                    // A sticky tool restarted itself in EndCommand; the new command replaces
                    // it, so its button goes up and its inputs stop blinking.
                    PopUp(ToolButton);
                    if (FObjectBlink.isActive()) {
                        FObjectBlink.stop();
                        FDoc->StopBlink();
                    }
                }
            }
            StartLastActive = FDoc->LastActive();
        }
        Command = cmd;
        auto* button = qobject_cast<TSpeedButton*>(sender);
        if (button) {
            PressDown(button);
            ToolButton = button;
            Sticky = (Sticky && cmd == PrevCommand) ||
                     (button->ClickModifiers.testFlag(Qt::ShiftModifier) && IsRepeatable(cmd));
        } else {
            ToolButton = nullptr;
        }
        if (cmd == cmMacroPlay && NextMacroStartObject) {
            // Macro playback asks for its next start object by kind.
            int ordinal = 1;
            const std::int32_t type = NextMacroStartObject(ordinal);
            row->Inputs[0] = type;
            MacroStartOrdinal = ordinal;
            ShowHint(type == 29 ? -1 : type == 37 ? -2 : type == 39 ? -3 : type == 49 ? -4 : -5);
        } else {
            ShowHint(row->Hint);
        }
        InputsNeeded = InputCount(*row);
        Candidates.clear();
        InputsTaken = 0;
        for (int i = 1; i <= 3; ++i)
            Inputs[i] = i <= InputsNeeded ? row->Inputs[i - 1] : 0;
        if (InputsNeeded > 1 || cmd == cmMacroPlay || cmd == cmPolygon) FObjectBlink.start();
    }
    if (FTabSet->TabIndex() == 2 && cmd != cmEdit) {
        const int tab = (cmd >= 121 && cmd <= 139) ? 1 : 0;
        FTabSet->SetTabIndex(tab);
        ShowPage(tab);
    }
    Flush();
}

void TCommandDispatch::EndCommand() {
    // First, while a locus recording it drove still runs: the point goes back.
    if (Animating && StopAnimation) StopAnimation(false);
    // Esc or the right button while a label, text box or measure is dragged: the drag ends
    // as the release would end it, or the display would go on following the pointer.
    if (Command == cmDragDisplay && DownNum > 0 && EndDisplayDrag)
        if (TGeoObj* o = FDoc->FindByNum(DownNum)) EndDisplayDrag(*o);
    if ((Command == cmBaseLine || Command == cmBaseCircle) && FRubberShown) {
        SetRubberPen();
        DrawRubberBand();
        FRubberShown = false;
    }
    if (FObjectBlink.isActive()) {
        FObjectBlink.stop();
        FDoc->StopBlink();
    }
    if (ToolButton) PopUp(ToolButton);
    // Whenever a locus recording ends (after its drag, or before it by Esc or another
    // command) it leaves no loci of one or two dots behind.
    const bool locusRecording = FCtx.LocusState > 0;
    if (locusRecording) {
        if (HideOkayButton) HideOkayButton();
        PopUp(Button("MakeTrace"));
        FCtx.LocusState = 0; // the loci are drawn in full again
        Repaint();
    }
    if (MacroState() > 0 || Command == cmMacroPlay) {
        if (MacroCommandEnded) MacroCommandEnded();
        FDoc->ClearSelection();
        if (HideOkayButton) HideOkayButton();
        Repaint();
    }
    PrevCommand = Command;
    Command = 0;
    FCtx.LocusState = 0;
    FCtx.MacroMode = 0;
    SetCursorShown(TCursorShown::Arrow);
    FCtx.Surface->SetXorMode(false);
    ShowHint(0);
    // A full redraw asked for while the command ran (a restyled or shown object) waits for
    // drag mode; the idle pass must come now, not only after the next drag.
    if (RedrawPending && !FIdleTimer.isActive()) FIdleTimer.start();
    if (PrevCommand == cmHide) {
        FDoc->HideGhosts();
        Repaint();
    } else if (PrevCommand == cmHistory) {
        StartLastActive = -1;
        Repaint();
    } else if (PrevCommand == cmLocus || locusRecording) {
        for (;;) {
            const std::int32_t last = FDoc->LastActive();
            if (last < 0 || last >= FDoc->Count()) break;
            TGeoObj* o = FDoc->At(last);
            if (o->ObjType != otLocLine || static_cast<TGLocLine*>(o)->Points.size() > 2) break;
            FDoc->DeleteWithDescendants(o);
        }
    }
    if (locusRecording) ReleaseLocusDots(*FDoc);
    if (CommandEnded) CommandEnded(PrevCommand);
    // Whatever the command changed is one step, before a sticky tool starts again.
    CommitStep();
    if (Sticky && ToolButton) {
        TSpeedButton* button = ToolButton;
        PressDown(button);
        // The click handler starts the command anew; SetCommand keeps Sticky because
        // the command equals PrevCommand.
        RunCommand(button->LowTag(), button);
    } else if (Sticky) {
        // Started from a menu item: there is nothing to restart.
        Sticky = false;
    }
    Flush();
}

void TCommandDispatch::DisableCommand(std::int32_t n) {
    FSwitchedOff.insert(n);
    for (QAction* item : FMenuItems)
        if (item->data().toInt() == n) item->setEnabled(false);
    for (TSpeedButton* b : FButtons)
        if (b->LowTag() == n) b->setEnabled(false);
}

void TCommandDispatch::EnableAllCommands() {
    FSwitchedOff.clear();
    // Items of commands that have no handler yet stay disabled: they would do nothing.
    for (QAction* item : FMenuItems) {
        const std::string name = item->objectName().toStdString();
        const bool helpItem = name == "Index1" || name == "HilfezumaktuellenBefehl1" ||
                              name == "HilfezurWindowsHilfe1" || name == "UeberVorlik1";
        item->setEnabled(helpItem || CommandAvailable(item->data().toInt()));
    }
    for (TSpeedButton* b : FButtons)
        b->setEnabled(b->Group >= 10 || CommandAvailable(b->LowTag()));
    UpdateUndoItems();
}

void TCommandDispatch::TabSet1Click(int index) {
    ShowPage(index);
    FTabSet->HelpContext = TabHelpContexts[index & 3];
    if (index == 2)
        SetCommand(cmEdit, nullptr);
    else
        EndCommand();
}

void TCommandDispatch::RegisterOwnCommands() {
    RegisterCommand(cmEnd, [this](QObject*) { close(); });
    auto tool = [this](std::int32_t cmd) {
        RegisterCommand(cmd, [this, cmd](QObject* sender) { SetCommand(cmd, sender); });
    };
    tool(cmPoint);
    tool(cmSegment);
    tool(cmBaseLine);
    tool(cmBaseCircle);
    for (std::int32_t help : {cmMainHelp, cmConstrHelp, cmFormHelp, cmMeasureHelp})
        RegisterCommand(help, [this](QObject*) { HelpCurrentCommandClick(); });
    RegisterCommand(cmHistUndo, [this](QObject*) { HistoryClick(true); });
    RegisterCommand(cmHistRedo, [this](QObject*) { HistoryClick(false); });
    for (std::int32_t topic : {cmHelpBasics, cmHelpWindow, cmHelpKeys})
        RegisterCommand(topic,
                        [this, topic](QObject*) { FPlatform.ShowHelpTopic(HelpPath, topic); });
}

// ---- the inputs of the running command --------------------------------------------------

void TCommandDispatch::FindCandidates(int x, int y) {
    Candidates.clear();
    FCandidateCodes.clear();
    const int next = std::min(InputsTaken + 1, 4);
    const int kind = (Command == cmDrag || Command == cmDragDisplay) ? 1 : Inputs[next];
    const double catchRadius = FCtx.Params.Fangbereich;
    for (int i = std::min(FDoc->LastActive(), FDoc->Count() - 1); i >= 0; --i) {
        TGeoObj* o = FDoc->At(i);
        if (!IsOfKind(kind, o->ObjType) || !o->IsDrawable()) continue;
        if (!(o->DistanceTo(x, y) < catchRadius)) continue;
        // Before the first entry that does not rank before it: candidates stay ordered by
        // rank, and among equal rank the older object (met later) comes first.
        std::size_t at = 0;
        while (at < FCandidateCodes.size() && RanksBefore(FCandidateCodes[at], o->ObjType))
            ++at;
        Candidates.insert(Candidates.begin() + static_cast<std::ptrdiff_t>(at), o->Num);
        FCandidateCodes.insert(FCandidateCodes.begin() + static_cast<std::ptrdiff_t>(at),
                               o->ObjType);
    }
}

void TCommandDispatch::ResolveAmbiguity() {
    if (Candidates.size() >= 2 && (Command == cmEdit || Command == cmHide)) {
        int smallest = 1000;
        for (std::int32_t code : FCandidateCodes)
            smallest = std::min(smallest, CategoryOf(code));
        int count = 0;
        std::size_t which = 0;
        for (std::size_t i = 0; i < FCandidateCodes.size(); ++i)
            if (CategoryOf(FCandidateCodes[i]) == smallest) {
                ++count;
                which = i;
            }
        if (count == 1) {
            const std::int32_t num = Candidates[which];
            const std::int32_t code = FCandidateCodes[which];
            Candidates.assign(1, num);
            FCandidateCodes.assign(1, code);
        }
    }
    if (Candidates.size() < 2) return;
    std::vector<std::string> names;
    names.reserve(Candidates.size());
    for (std::int32_t n : Candidates) {
        const TGeoObj* o = FDoc->FindByNum(n);
        names.push_back(o ? o->Name() : std::string());
    }
    FSelectDlg->FillObjects(names);
    const bool okay = FPlatform.ExecModal(*FSelectDlg) == QDialog::Accepted;
    const int chosen = FSelectDlg->SelectedIndex;
    if (okay && chosen >= 0 && chosen < static_cast<int>(Candidates.size())) {
        const auto at = static_cast<std::size_t>(chosen);
        std::rotate(Candidates.begin(), Candidates.begin() + static_cast<std::ptrdiff_t>(at),
                    Candidates.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        std::rotate(FCandidateCodes.begin(),
                    FCandidateCodes.begin() + static_cast<std::ptrdiff_t>(at),
                    FCandidateCodes.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    } else {
        Candidates[0] = 0; // none
        FCandidateCodes[0] = 0;
    }
}

void TCommandDispatch::TakeInput() {
    auto take = [this](std::int32_t n) {
        if (InputsTaken < 3) Inputs[++InputsTaken] = n;
    };
    if (Candidates.empty()) {
        const std::int32_t kind = Inputs[std::min(InputsTaken + 1, 4)];
        if (Command >= 121 && Command <= 139 && IsOfKind(kind, otPoint)) {
            auto* p = new TGPoint(*FDoc, true, DownX, DownY);
            FDoc->Append(p);
            take(p->Num);
            if (FObjectBlink.isActive()) p->StartBlink();
        }
        return;
    }
    ResolveAmbiguity();
    TGeoObj* o = Candidates[0] > 0 ? FDoc->FindByNum(Candidates[0]) : nullptr;
    if (!o) {
        Candidates.clear();
        FCandidateCodes.clear();
        UpdateCursor(DownShift);
        return;
    }
    const std::int32_t kind = Inputs[std::min(InputsTaken + 1, 4)];
    if (kind == 31 && (o->ObjType == otShortLine || o->ObjType == otFixLine)) {
        take(o->Parents[1]);
        take(o->Parents[2]);
    } else if (kind == 59 && o->ObjType == otAngle) {
        take(o->Parents[1]);
        take(o->Parents[2]);
        take(o->Parents[3]);
    } else {
        take(o->Num);
    }
    if (FObjectBlink.isActive()) o->StartBlink();
}

void TCommandDispatch::UpdateCursor(Qt::KeyboardModifiers shift) {
    switch (Command) {
    case cmDrag:
        if (!FCandidateCodes.empty())
            SetCursorShown(FCandidateCodes[0] >= 70 ? TCursorShown::Hand : TCursorShown::Pliers);
        else
            SetCursorShown(shift.testFlag(Qt::ShiftModifier) ? TCursorShown::Hand
                                                             : TCursorShown::Arrow);
        break;
    case cmDragDisplay:
    case cmMoveDrawing:
        SetCursorShown(TCursorShown::Hand);
        break;
    case cmHistory:
        break;
    default:
        SetCursorShown(Candidates.empty() ? TCursorShown::Cross : TCursorShown::CrossCircle);
        break;
    }
}

void TCommandDispatch::ExecuteCommand() {
    if (!RecordingOrPlayback() && FObjectBlink.isActive()) {
        FObjectBlink.stop();
        FDoc->StopBlink();
    }
    const int r = CheckInputs();
    if (r == 0) {
        const auto it = FActions.find(Command);
        if (it != FActions.end()) {
            const std::function<void()> action = it->second;
            action();
        } else if (Command != cmDrag && Command != cmBlinkBase) {
            FPlatform.MessageBox(UiTexts::NotYetAvailable, TMsgType::Information, TMsgButtons::Ok);
        }
    } else if (r >= 1 && r <= 4) {
        static const char* const messages[4] = {UiTexts::InputsNotDistinct, UiTexts::ObjectExists,
                                                UiTexts::InputInvalid, UiTexts::HiddenObjectShown};
        FPlatform.MessageBox(messages[r - 1], TMsgType::Error, TMsgButtons::Ok);
    }
    if (!StaysActive(Command) && !RecordingOrPlayback() && !Animating) EndCommand();
    // The style tool stays armed; each object it restyles is a step of its own.
    if (Command == cmEdit) CommitStep();
    Flush();
}

int TCommandDispatch::CheckInputs() {
    if (InputsTaken >= 2 && Inputs[1] == Inputs[2]) return 1;
    if (InputsTaken >= 3 && (Inputs[3] == Inputs[1] || Inputs[3] == Inputs[2])) return 1;
    for (int i = 1; i <= InputsTaken && i <= 3; ++i)
        if (!FDoc->FindByNum(Inputs[i])) return 3;
    if (!((Command >= 122 && Command <= 138) || Command == cmAngleArc ||
          Command == cmMeasureDistance))
        return 0;
    // A polygon's corners are existing points, not new objects: a point that hangs on
    // the corner (the free end of a segment of fixed length) must not refuse it, which
    // locked the tool in the same message at every click.
    if (Command == cmPolygon) return 0;
    const TToolDescriptor* row = FindTool(Tools, Command);
    if (!row) return 0;
    const std::int32_t t = row->Creates;
    TGeoObj* f = nullptr;
    if (!FDoc->FindDuplicate(t, Inputs[1], Inputs[2], Inputs[3], WorkX, std::string(), f) || !f)
        return 0;
    const bool removed = f->ListIndex() > FDoc->LastActive();
    if (f->ObjType == t) {
        if (removed) {
            FDoc->Restore(f);
            return 5;
        }
        if (!f->Has(gfVisible)) {
            f->SetVisible(true);
            return 4;
        }
        return 2;
    }
    if (removed) {
        FDoc->DeleteWithDescendants(f);
        return 0;
    }
    if (!f->Has(gfVisible)) {
        f->SetVisible(true);
        return 4;
    }
    return 2;
}

void TCommandDispatch::RegisterOwnActions() {
    RegisterAction(cmPoint, [this] {
        auto* p = new TGPoint(*FDoc, true, DownX, DownY);
        FDoc->Append(p);
    });
    RegisterAction(cmSegment, [this] {
        auto* s = new TGShortLine(*FDoc, Inputs[1], Inputs[2], true);
        FDoc->Append(s);
    });
    // The base line and base circle start their rubber band at the press; the band
    // follows the pointer and becomes the object at the release.
    auto startBand = [this] {
        WorkX = DownX;
        WorkY = DownY;
        WorkX2 = Command == cmBaseLine ? DownX : 0;
        WorkY2 = Command == cmBaseLine ? DownY : 0;
        FRubberShown = false;
        FCtx.Surface->SetXorMode(true);
    };
    RegisterAction(cmBaseLine, startBand);
    RegisterAction(cmBaseCircle, startBand);
}

// ---- the object chosen by keys ----------------------------------------------------------

TGeoObj* TCommandDispatch::KeyChosen() const {
    if (KeyChoice <= 0) return nullptr;
    TGeoObj* o = FDoc->FindActiveByNum(KeyChoice);
    return o && o->IsDrawable() ? o : nullptr;
}

void TCommandDispatch::EndKeyChoice() {
    EndKeyRun();
    if (KeyChoice == 0) return;
    if (TGeoObj* o = KeyChosen()) o->ClearFlag(gfSelected);
    KeyChoice = 0;
    FPaintBox->setAccessibleDescription(QString());
    ShowHint(HintIndex);
    Repaint();
}

void TCommandDispatch::EndKeyRun() {
    if (!FKeyRun) return;
    FKeyRun = false;
    EndStill();
    // As at the release of a drag: the locus recording ends, marked loci go.
    if (FCtx.LocusState == lsDragging) EndCommand();
    if (FCtx.Params.Ortslinien_löschen && FDoc->LociToDelete) {
        FDoc->DeleteMarkedLoci();
        Repaint();
    }
    // The whole run of key moves is one step.
    CommitStep();
}

// ---- undo, redo, another drawing --------------------------------------------------------

void TCommandDispatch::HistoryClick(bool undo) {
    // Not in the middle of a drag; a running tool ends first, with what it changed.
    if (FButtonDown || FSwitchedOff.count(undo ? cmHistUndo : cmHistRedo)) return;
    if (Command > 0 || FCtx.LocusState > 0 || MacroState() > 0) EndCommand();
    CommitStep();
    if (!(undo ? FHistory->Undo() : FHistory->Redo())) {
        FPlatform.Beep();
        return;
    }
    AfterHistoryMove();
}

void TCommandDispatch::AfterHistoryMove() {
    // Nothing may keep pointing at objects the step replaced.
    Candidates.clear();
    FCandidateCodes.clear();
    DownNum = -1;
    RedrawPending = false;
    Modified = FHistory->Working() ? !FHistory->AtSaved() : true;
    UpdateUndoItems();
    Repaint();
    if (RefreshTermWatch) RefreshTermWatch();
    ScheduleRecovery();
}

void TCommandDispatch::ReplaceDocument(std::unique_ptr<TGeoObjListe> doc) {
    if (!doc) return;
    // Nothing may keep pointing into the old drawing.
    FObjectBlink.stop();
    Candidates.clear();
    FCandidateCodes.clear();
    DownNum = -1;
    if (Animating && StopAnimation) StopAnimation(true);
    KeyChoice = 0;
    FKeyRun = false;
    FPaintBox->setAccessibleDescription(QString());
    FHistory.reset();
    FDoc = std::move(doc);
    InstallNameLabels(*FDoc);
    MakeHistory();
    FChangePending = false;
    FPendingKind = TStepKind::None;
    // Text boxes read from a file were measured without the screen's font.
    RemeasureTextBoxes(*FDoc);
}
