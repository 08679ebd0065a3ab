// TAnimationCommands: the animation of a point bound to a segment, line or circle.
#include "ui/commands/animation_commands.h"

#include "document/geoobjliste.h"
#include "objects/loci.h"
#include "objects/points.h"
#include "platform/platform.h"
#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/animation_win.h"
#include "ui/dialogs/help_key.h"
#include "ui/window/widgets.h"

namespace {
// The status hint of drag mode, shown while the point runs: the drawing can be dragged
// whenever the animation stands.
constexpr int kHintDragMode = 0;
} // namespace

TAnimationCommands::TAnimationCommands(TCommandHost& window)
    : QObject(&window), W(window), FWin(new TAnimationWin(window)) {
    setObjectName("AnimationCommands");
    InstallHelpKey(*FWin, DialogHelp::AnimationWin,
                   [this](std::int32_t context) { W.ShowHelp(context); });
    FTimer.setInterval(kInterval);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TAnimationCommands::Tick);
    FWin->OnPause = [this](bool paused) { Pause(paused); };
    FWin->OnEnd = [this] {
        if (W.Animating) W.EndCommand();
    };
    W.RegisterCommand(cmAnimate, [this](QObject* sender) { PunktAnimierenClick(sender); });
    W.RegisterAction(cmAnimate, [this] { PointTaken(); });
    W.StopAnimation = [this](bool keep) { Stop(keep); };
}

void TAnimationCommands::PunktAnimierenClick(QObject* sender) {
    W.SetCommand(cmAnimate, sender);
}

void TAnimationCommands::PointTaken() {
    TGeoObjListe& doc = W.Doc();
    const std::int32_t n = W.Inputs[1];
    // The press that picked the point began a drag for a locus recording that waits for
    // one; the point's run takes its place.
    const bool recording = W.Ctx().LocusState == lsDragging;
    if (!FAnimation.Start(doc, n, W.Ctx().World.ClipRect)) {
        W.Platform().MessageBox(CommandTexts::AnimateOnlyBound, TMsgType::Information,
                                TMsgButtons::Ok);
        if (recording) W.Ctx().LocusState = lsAwaitDrag;
        // The command waits for another point; its button stays down.
        TSpeedButton* button = W.ToolButton;
        W.SetCommand(cmAnimate, nullptr);
        W.ToolButton = button;
        return;
    }
    FWasModified = W.Modified;
    FUserMoves = W.UserMoves;
    FDots = LocusDots();
    W.Animating = true;
    W.AnimationMoving = true;
    // Drag mode while it runs: when it stands, the user may drag.
    W.Command = cmDrag;
    W.InputsTaken = 0;
    // The press that picked the point must not drag it when the pointer moves before the
    // release.
    W.Candidates.clear();
    W.ShowHint(kHintDragMode);
    doc.PrepareDrag(n);
    RememberPlace();
    FWin->ShowRunning();
    FTimer.start();
}

void TAnimationCommands::Tick() {
    if (!W.Animating || !W.AnimationMoving) return;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!FAnimation.Step(FWin->PixelsPerStep(), W.Ctx().World.ClipRect, x, y)) {
        // The point was removed or released: nothing is left to run.
        W.EndCommand();
        return;
    }
    W.DragTo(FAnimation.Num(), x, y);
    RememberPlace();
}

void TAnimationCommands::Pause(bool paused) {
    if (!W.Animating) return;
    W.AnimationMoving = !paused;
    if (paused) {
        FTimer.stop();
        W.EndDragSteps();
        return;
    }
    // A drag while it stood built another plan.
    W.Doc().PrepareDrag(FAnimation.Num());
    FTimer.start();
}

void TAnimationCommands::RememberPlace() {
    if (const TGPoint* p = AsPoint(W.Doc().FindByNum(FAnimation.Num()))) {
        FLastX = p->X;
        FLastY = p->Y;
    }
}

std::size_t TAnimationCommands::LocusDots() const {
    const TGeoObjListe& doc = W.Doc();
    std::size_t dots = 0;
    for (int i = 0; i < doc.Count(); ++i)
        if (doc.At(i)->ObjType == otLocLine)
            dots += static_cast<const TGLocLine*>(doc.At(i))->Points.size();
    return dots;
}

void TAnimationCommands::Stop(bool keep) {
    if (!W.Animating) return;
    W.Animating = false;
    W.AnimationMoving = false;
    FTimer.stop();
    FWin->hide();
    if (!keep && FAnimation.Running()) {
        TGeoObjListe& doc = W.Doc();
        const TGPoint* p = AsPoint(doc.FindByNum(FAnimation.Num()));
        if (p && p->X == FLastX && p->Y == FLastY) {
            // The way back records nothing.
            if (W.Ctx().LocusState == lsDragging) W.Ctx().LocusState = lsAwaitDrag;
            std::int32_t x = 0;
            std::int32_t y = 0;
            FAnimation.StartTarget(x, y);
            W.DragTo(FAnimation.Num(), x, y);
            FAnimation.RestoreStart();
        }
        // The run itself changes nothing the file keeps, unless loci recorded it.
        const bool recorded = LocusDots() > FDots;
        if (W.UserMoves == FUserMoves) W.Modified = FWasModified;
        // Loci recorded during the run are one step of their own.
        if (recorded) W.NoteChange(TStepKind::Locus);
        // A run that recorded nothing ends where it began: it leaves no step.
        W.CommitStep();
        // As at the release of a drag: loci marked for deletion go.
        if (W.Ctx().Params.Ortslinien_löschen && doc.LociToDelete) doc.DeleteMarkedLoci();
        W.EndDragSteps();
        W.Repaint();
    }
    FAnimation.Stop();
}
