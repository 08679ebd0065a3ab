// TAreaView: the backing image, the still layer of a drag, overlays, idle flush and blinking.
#include "ui/window/area_view.h"

#include <algorithm>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "platform/screen_surface.h"
#include "ui/window/widgets.h"

namespace {
// Rubber bands: grey, 1 pixel, dashed, exclusive-or.
constexpr TColor kRubberColor = 0x808080;
} // namespace

TAreaView::TAreaView(TContext& ctx, TPlatform& platform, QWidget* parent)
    : TCommandHost(parent), FCtx(ctx), FPlatform(platform) {}

TAreaView::~TAreaView() = default;

void TAreaView::Flush() {
    if (!FPaintBox || !FScreen) return;
    if (FScreen->HasStill()) FScreen->SettleMove();
    const QRect damage = FScreen->Damage();
    if (!damage.isEmpty()) RepaintArea(damage);
    // Only what was painted since the last flush goes to the screen.
    const QRect changed = FScreen->TakeChangedArea();
    if (!changed.isEmpty()) FPaintBox->update(changed);
}

void TAreaView::RepaintArea(const QRect& area) {
    FScreen->BeginRepaint(area);
    // A locus being recorded draws only its newest dots; a repaint needs all of them.
    const int locusState = FCtx.LocusState;
    FCtx.LocusState = 0;
    FDoc->DrawAll(Command == cmHistory ? StartLastActive : FDoc->LastActive());
    FCtx.LocusState = locusState;
    FScreen->EndRepaint();
}

void TAreaView::PrepareStill(std::int32_t n) {
    if (FScreen->HasStill()) {
        if (FStillFor == n && FStillVersion == FDoc->StructureVersion()) return;
        EndStill();
    }
    // A locus being recorded keeps its dots on the screen only: nothing draws them again.
    if (FCtx.LocusState != 0 || !FDoc->DragPlanReady(n) || Command == cmHistory) return;
    const std::vector<TGeoObj*>& plan = FDoc->DragPlan();
    FStillMoved.assign(plan.begin(), plan.end());
    std::sort(FStillMoved.begin(), FStillMoved.end());
    const bool xorWasOn = FScreen->XorMode();
    FScreen->SetXorMode(false);
    FScreen->BeginStill();
    const int last = std::min(FDoc->LastActive(), FDoc->Count() - 1);
    for (int i = 0; i <= last; ++i) {
        TGeoObj* o = FDoc->At(i);
        if (!std::binary_search(FStillMoved.begin(), FStillMoved.end(), o)) o->Draw();
    }
    FScreen->EndStill();
    // The moved objects over it, as every move will draw them.
    for (TGeoObj* o : plan)
        o->Draw();
    FScreen->SettleMove();
    FScreen->SetXorMode(xorWasOn);
    FStillFor = n;
    FStillVersion = FDoc->StructureVersion();
}

void TAreaView::KeepStill() {
    if (FScreen->HasStill() && FStillVersion != FDoc->StructureVersion()) EndStill();
}

void TAreaView::EndStill() {
    if (!FScreen->HasStill()) return;
    FScreen->DropStill();
    // The moved objects lay over everything while the drag lasted; the drawing's own order
    // comes back.
    Repaint();
}

void TAreaView::Repaint() {
    FormPaint();
}

void TAreaView::FormPaint() {
    FScreen->DropStill();
    FScreen->SetRatio(FPaintBox->devicePixelRatioF());
    // The repaint of an activation can come while a tool draws in exclusive-or mode (a
    // selection rectangle just pressed, a rubber band): the drawing itself is painted
    // plainly, and the tool's mode is given back afterwards.
    const bool xorWasOn = FScreen->XorMode();
    FScreen->SetXorMode(false);
    FScreen->Clear(FCtx.BackgroundColor);
    const std::int32_t limit = Command == cmHistory ? StartLastActive : FDoc->LastActive();
    FScreen->BeginRepaint();
    FDoc->DrawAll(limit);
    FScreen->EndRepaint();
    // A selection rectangle or rubber band on the screen stays there: an overlay, drawn
    // anew, so that drawing it once more still removes it.
    if (SelRectState >= 2 || FRubberShown) {
        FCtx.Surface->SetXorMode(true);
        if (SelRectState >= 2) {
            FCtx.Surface->SetPen(psDash, 0x0000FF, 1);
            FCtx.Surface->SetBrush(bsClear, 0);
            DrawSelectionRect();
        }
        if (FRubberShown) {
            SetRubberPen();
            DrawRubberBand();
        }
    }
    // The rubber-band tools keep drawing in exclusive-or mode until they end.
    FScreen->SetXorMode(xorWasOn || FRubberShown);
    Flush();
}

void TAreaView::StartIdleRedraw() {
    RedrawPending = true;
    if (!FIdleTimer.isActive()) FIdleTimer.start();
}

void TAreaView::FormIdle() {
    // Erases no longer destroy what lies around them: what they took is repaired when the
    // move is flushed, so the idle pass only hands it to the screen.
    if ((Command == cmDrag || Command == cmDragDisplay) && RedrawPending) {
        RedrawPending = false;
        Flush();
    }
}

void TAreaView::FormInvalidate() {
    SelRectState = 0;
    Repaint();
}

void TAreaView::ObjectBlinkTimer() {
    FDoc->BlinkStep();
    Flush();
}

void TAreaView::DrawSelectionRect() {
    FCtx.Surface->Rectangle(SelRect[0], SelRect[1], SelRect[2], SelRect[3]);
}

void TAreaView::EraseSelectionRect() {
    if (SelRectState != 3) return;
    FCtx.Surface->SetXorMode(true);
    FCtx.Surface->SetPen(psDash, kSelRectColor, 1);
    FCtx.Surface->SetBrush(bsClear, 0);
    DrawSelectionRect();
    FCtx.Surface->SetXorMode(false);
    SelRectState = 0;
    Flush();
}

void TAreaView::SetRubberPen() {
    FCtx.Surface->SetXorMode(true);
    FCtx.Surface->SetPen(psDash, kRubberColor, 1);
    FCtx.Surface->SetBrush(bsClear, 0);
}

void TAreaView::DrawRubberBand() {
    const int sx = RoundHalfEven(WorkX);
    const int sy = RoundHalfEven(WorkY);
    if (Command == cmBaseLine) {
        FCtx.Surface->MoveTo(sx, sy);
        FCtx.Surface->LineTo(RoundHalfEven(WorkX2), RoundHalfEven(WorkY2));
    } else {
        const int r = RoundHalfEven(WorkX2);
        FCtx.Surface->Ellipse(sx - r, sy - r, sx + r, sy + r);
    }
}

void TAreaView::DragTo(std::int32_t n, std::int32_t x, std::int32_t y) {
    PrepareStill(n);
    FDoc->MoveAndUpdate(n, x, y);
    KeepStill();
    if (RefreshTermWatch) RefreshTermWatch();
    StartIdleRedraw();
    Flush();
}

void TAreaView::SetCursorShown(TCursorShown kind) {
    if (kind == FCursorShown) return;
    FCursorShown = kind;
    if (kind == TCursorShown::Arrow)
        FPaintBox->unsetCursor();
    else
        FPaintBox->setCursor(FCursors[static_cast<int>(kind) - 1]);
}
