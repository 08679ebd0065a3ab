// TCoordLocusCommands: coordinate-system dialog, point fixing, binding, loci, history and the
// construction text.
#include "ui/commands/coord_locus_commands.h"

#include <QGuiApplication>
#include <QLabel>

#include "document/document_binding.h"
#include "document/geoobjliste.h"
#include "io/text_command.h"
#include "objects/coordpoint.h"
#include "objects/coordsys.h"
#include "objects/loci.h"
#include "platform/platform.h"
#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/construction_commands.h"
#include "ui/dialogs/constr_text_win.h"
#include "ui/dialogs/coord_dlg.h"
#include "ui/dialogs/help_key.h"
#include "ui/dialogs/okay_button.h"
#include "ui/window/widgets.h"

namespace {
// The status hint while the user is to drag a base point for the loci.
constexpr int kHintDragBasePoint = 21;
// The first object of a drawing after the coordinate system.
constexpr std::int32_t kFirstOwnObject = 5;
} // namespace

// The construction text window gets a generator rather than a text, so it asks for the text of the
// current document each time it needs it.
TCoordLocusCommands::TCoordLocusCommands(TCommandHost& window)
    : QObject(&window), W(window), FCoordDlg(new TCoordDlg(&window)),
      FTextWin(new TConstrTextWin(
          [&window] { return ConstructionText(window.Doc(), TTextFraming::Drawable); }, &window)) {
    setObjectName("CoordLocusCommands");
    auto help = [this](std::int32_t context) { W.ShowHelp(context); };
    InstallHelpKey(*FCoordDlg, DialogHelp::CoordDlg, help);
    InstallHelpKey(*FTextWin, DialogHelp::ConstrTextWin, help);

    W.RegisterCommand(cmCoordSystem, [this](QObject* sender) { Koordinatensystem1Click(sender); });
    // These five tools only arm their command on a click. Their actions are registered below.
    for (std::int32_t cmd : {cmFix, cmUnfix, cmGridFix, cmBind, cmRelease})
        Tool(cmd);
    W.RegisterCommand(cmLocus, [this](QObject* sender) { MakeTraceClick(sender); });
    W.RegisterCommand(cmEraseLoci, [this](QObject*) { EraseTraceClick(); });
    W.RegisterCommand(cmHistory, [this](QObject*) { Rckblende1Click(); });
    W.RegisterCommand(cmConstrText, [this](QObject*) { KonstruktionsText1Click(); });

    W.RegisterAction(cmFix, [this] { FixPoint(); });
    W.RegisterAction(cmUnfix, [this] { UnfixPoint(); });
    W.RegisterAction(cmGridFix, [this] { SnapToGrid(); });
    W.RegisterAction(cmBind, [this] { BindPoint(); });
    W.RegisterAction(cmRelease, [this] { ReleasePoint(); });
    W.RegisterAction(cmLocus, [this] { LocusPointTaken(); });

    // The window calls this hook to advance the history. NextHistoryStep checks on its own that
    // the history is running.
    W.HistoryNextStep = [this] { NextHistoryStep(); };
    // The locus hook is set only when the okay button window already exists while this constructor
    // runs.
    if (W.OkayButtonWindow) W.OkayButtonWindow->OnLocusChosen = [this] { LocusPointsChosen(); };
}

void TCoordLocusCommands::Tool(std::int32_t cmd) {
    W.RegisterCommand(cmd, [this, cmd](QObject* sender) { W.SetCommand(cmd, sender); });
}

// ---- the coordinate system ---------------------------------------------------------------

void TCoordLocusCommands::Koordinatensystem1Click(QObject* sender) {
    TGeoObjListe& doc = W.Doc();
    TGOrigin* origin = OriginOf(doc);
    // The dialog is shown only when there is an origin and at least three objects, because the
    // code reads the objects at positions 1 and 2 alongside the origin.
    if (origin && doc.Count() >= 3) {
        FCoordDlg->SetFrom(static_cast<std::uint16_t>(origin->Flags) >= 0x3100, origin->GridStep);
        if (W.Platform().ExecModal(*FCoordDlg) == QDialog::Accepted) {
            const bool visible = FCoordDlg->Visible();
            const std::int32_t step = FCoordDlg->GridStep();
            // The change test is made before anything is set, so accepting the dialog with
            // unchanged values does not mark the drawing as modified.
            const bool changed = origin->Has(gfVisible) != visible || origin->GridStep != step ||
                                 doc.At(1)->Has(gfVisible) != visible ||
                                 doc.At(2)->Has(gfVisible) != visible;
            origin->SetVisible(visible);
            origin->GridStep = step;
            doc.At(1)->SetVisible(visible);
            doc.At(2)->SetVisible(visible);
            if (changed) doc.SetModified();
        }
    }
    // The button is released and the view repainted even when the dialog was not shown or was
    // cancelled.
    if (auto* button = qobject_cast<TSpeedButton*>(sender)) button->setChecked(false);
    W.Repaint();
}

// ---- fixing, releasing and snapping points ------------------------------------------------

void TCoordLocusCommands::FixPoint() {
    TGeoObjListe& doc = W.Doc();
    // The object is compared before and after the conversion. When a different object stands under
    // the number afterwards, the conversion replaced it and the drawing counts as modified.
    const TGeoObj* before = doc.FindByNum(W.Inputs[1]);
    doc.ConvertToCoordPoint(W.Inputs[1]);
    if (doc.FindByNum(W.Inputs[1]) != before) doc.SetModified();
    W.Repaint();
}

void TCoordLocusCommands::UnfixPoint() {
    TGeoObjListe& doc = W.Doc();
    const TGeoObj* before = doc.FindByNum(W.Inputs[1]);
    doc.ConvertToFreePoint(W.Inputs[1]);
    if (doc.FindByNum(W.Inputs[1]) != before) doc.SetModified();
    W.Repaint();
}

void TCoordLocusCommands::SnapToGrid() {
    TGeoObjListe& doc = W.Doc();
    const std::int32_t n = W.Inputs[1];
    TGeoObj* o = doc.FindByNum(n);
    // A free point is first turned into a coordinate point and then looked up again, because the
    // conversion may put a new object under the same number.
    if (o && o->ObjType == otPoint) {
        doc.ConvertToCoordPoint(n);
        o = doc.FindByNum(n);
    }
    if (o && o->ObjType == otCoordPt) {
        auto* point = static_cast<TGCoordPt*>(o);
        // The grid point the user sees nearest, not merely whole units.
        const TGOrigin* origin = OriginOf(doc);
        point->RoundCoords(origin ? origin->ShownGridStep() : 1);
        // The descendants follow; the point itself keeps its rounded coordinates.
        doc.MoveAndUpdate(n, W.DownX, W.DownY);
        doc.SetModified();
    }
    W.Repaint();
}

// ---- binding ------------------------------------------------------------------------------

void TCoordLocusCommands::BindPoint() {
    const TBindResult result = BindPointToLine(W.Doc(), W.Inputs[1], W.Inputs[2]);
    // Only a successful binding marks the drawing and refreshes the term watch. Every result is
    // passed on to ReportBinding for its message.
    if (result == TBindResult::Bound) {
        W.Doc().SetModified();
        if (W.RefreshTermWatch) W.RefreshTermWatch();
    }
    ReportBinding(W, result);
    W.Repaint();
}

void TCoordLocusCommands::ReleasePoint() {
    if (ReleasePointBinding(W.Doc(), W.Inputs[1])) W.Doc().SetModified();
    W.Repaint();
}

// ---- loci ---------------------------------------------------------------------------------

void TCoordLocusCommands::MakeTraceClick(QObject* sender) {
    // Any running tool ends without restarting before the locus tool starts.
    W.Sticky = false;
    W.EndCommand();
    const auto* button = qobject_cast<TSpeedButton*>(sender);
    // A speed button's recorded click modifiers take precedence. Any other sender uses the
    // modifiers held at this moment.
    const Qt::KeyboardModifiers mods =
        button ? button->ClickModifiers : QGuiApplication::keyboardModifiers();
    // Shift lets several points be chosen, and the okay button window ends the choice.
    if (mods.testFlag(Qt::ShiftModifier)) {
        if (W.OkayButtonWindow) W.OkayButtonWindow->ShowWithCaption(CommandTexts::LocusAllPoints);
        W.Ctx().LocusState = lsSeveralPoints;
    } else {
        W.Ctx().LocusState = lsOnePoint;
    }
    W.SetCommand(cmLocus, sender);
}

void TCoordLocusCommands::LocusPointTaken() {
    TGeoObjListe& doc = W.Doc();
    const std::int32_t n = W.Inputs[1];
    TGeoObj* point = doc.FindByNum(n);
    if (!point) return;
    // A locus line is appended for each point taken. A point chosen twice therefore gets two.
    doc.Append(new TGLocLine(doc, n));
    // The chosen points blink until the recording ends.
    if (!W.ObjectBlink().isActive()) W.ObjectBlink().start();
    // The window-wide blink timer starts only when it is not already running, and the point only
    // when it is not already blinking.
    if (!point->Has(gfBlink)) point->StartBlink();
    if (W.Ctx().LocusState == lsSeveralPoints) {
        if (W.OkayButtonWindow) W.OkayButtonWindow->ShowWithCaption(CommandTexts::LocusAllPoints);
        // Re-armed for the next point; the button stays down.
        TSpeedButton* button = W.ToolButton;
        W.SetCommand(cmLocus, nullptr);
        W.ToolButton = button;
    } else {
        LocusPointsChosen();
    }
}

void TCoordLocusCommands::LocusPointsChosen() {
    // A late call from the okay button, after the locus tool has ended, does nothing.
    if (W.Command != cmLocus) return;
    // The state, the hidden okay window and the stopped blinking together end the choosing phase
    // before the drag is armed.
    W.Ctx().LocusState = lsAwaitDrag;
    if (W.OkayButtonWindow) W.OkayButtonWindow->hide();
    W.ObjectBlink().stop();
    W.Doc().StopBlink();
    TSpeedButton* button = W.ToolButton;
    W.SetCommand(cmLocus, nullptr);
    W.ToolButton = button;
    W.ShowHint(kHintDragBasePoint);
    W.PrevCommand = cmLocus;
    W.Command = cmDrag;
    // The press that chose the last point must not drag it when the pointer moves before
    // the release.
    W.Candidates.clear();
    // Room for every dot now, so that the drag never allocates.
    ReserveLocusDots(W.Doc());
    W.Repaint();
}

void TCoordLocusCommands::EraseTraceClick() {
    W.Doc().DeleteLoci();
    W.Repaint();
}

// ---- the construction history ---------------------------------------------------------------

void TCoordLocusCommands::Rckblende1Click() {
    // A running tool ends before the history starts.
    if (W.Command > 0) W.EndCommand();
    TGeoObjListe& doc = W.Doc();
    // A drawing counts as empty unless its last active object lies beyond the first own object.
    if (doc.LastActive() < kFirstOwnObject + 1) {
        W.Platform().MessageBox(CommandTexts::HistoryEmpty, TMsgType::Information, TMsgButtons::Ok);
        return;
    }
    W.Command = cmHistory;
    // The history takes no inputs, so the input count, the input list and the candidates are
    // cleared.
    W.InputsNeeded = 0;
    W.InputsTaken = 0;
    for (std::int32_t& input : W.Inputs)
        input = 0;
    W.Candidates.clear();
    // The first step shown is the first own object.
    W.StartLastActive = kFirstOwnObject;
    ShowHistoryStep();
}

void TCoordLocusCommands::NextHistoryStep() {
    if (W.Command != cmHistory) return;
    TGeoObjListe& doc = W.Doc();
    const std::int32_t last = doc.LastActive();
    // Hidden steps are skipped; the last object is never a step of its own.
    ++W.StartLastActive;
    while (W.StartLastActive < last - 1 && !doc.At(W.StartLastActive)->IsDrawable())
        ++W.StartLastActive;
    if (W.StartLastActive < last) {
        ShowHistoryStep();
    } else {
        W.Platform().Beep();
        W.EndCommand();
    }
}

void TCoordLocusCommands::ShowHistoryStep() {
    TGeoObj* o = W.Doc().At(W.StartLastActive);
    // The hint index is set directly, and the status text written below is the object's
    // description after the history prefix.
    W.HintIndex = 22;
    W.StatusPanel(1)->setText(
        QString::fromStdString(std::string(CommandTexts::HistoryPrefix) + o->Describe()));
    W.Repaint();
}

// ---- the construction text ------------------------------------------------------------------

void TCoordLocusCommands::KonstruktionsText1Click() {
    if (W.Command > 0) W.EndCommand();
    W.Command = cmConstrText;
    W.EraseSelectionRect();
    // The window is modal, so the command stays at cmConstrText until it closes and is then ended.
    W.Platform().ExecModal(*FTextWin);
    W.EndCommand();
}
