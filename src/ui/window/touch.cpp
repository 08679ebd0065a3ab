// Touch on the drawing area: one finger as the mouse, a long press as the right button, two
// fingers to zoom and move the drawing.
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "document/geoobjliste.h"
#include "ui/window/touch.h"
#include "ui/window/widgets.h"

namespace {

// A finger covers more than a mouse pointer: while a touch picks, the catch radius grows.
class TTouchCatch {
public:
    explicit TTouchCatch(int& radius) : FRadius(radius), FOld(radius) {
        FRadius = FOld * TTouchInput::kTouchCatchFactor;
    }
    ~TTouchCatch() { FRadius = FOld; }
    TTouchCatch(const TTouchCatch&) = delete;
    TTouchCatch& operator=(const TTouchCatch&) = delete;

private:
    int& FRadius;
    int FOld;
};

QPoint Rounded(const QPointF& p) {
    return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

} // namespace

void TTouchInput::FormTouch(QTouchEvent& event) {
    // The fingers on the area now (a released one is still listed in its last event).
    QList<QPointF> down;
    for (const QEventPoint& p : event.points())
        if (p.state() != QEventPoint::Released) down.push_back(p.position());
    const bool ended = event.type() == QEvent::TouchEnd || event.type() == QEvent::TouchCancel;
    FTouchMods = event.modifiers();

    if (down.size() >= 2 && !ended) {
        if (FTouchMode != TTouchMode::Pinch) {
            FLongPress.stop();
            // A finger that was already dragging lets go where it is.
            if (FTouchMode == TTouchMode::Pointer) {
                FormMouseUp(Qt::LeftButton, FTouchMods, FTouchLast.x(), FTouchLast.y());
            }
            FTouchMode = TTouchMode::Pinch;
            FPinchCentre = (down[0] + down[1]) / 2;
            FPinchDistance = std::hypot(down[0].x() - down[1].x(), down[0].y() - down[1].y());
            return;
        }
        PinchTo(down[0], down[1]);
        return;
    }

    if (FTouchMode == TTouchMode::Pinch) {
        // Until every finger is lifted the rest of the gesture belongs to the pinch.
        if (ended || down.isEmpty()) {
            FTouchMode = TTouchMode::None;
            // The whole pinch is one step.
            CommitStep();
        }
        return;
    }

    const QPoint at = down.isEmpty() ? FTouchLast : Rounded(down[0]);
    if (!down.isEmpty()) FTouchLast = at;
    switch (event.type()) {
    case QEvent::TouchBegin:
        FTouchMode = TTouchMode::Waiting;
        FTouchStart = at;
        FTouchLast = at;
        FLongPress.start();
        break;
    case QEvent::TouchUpdate:
        if (FTouchMode == TTouchMode::Waiting &&
            std::hypot(at.x() - FTouchStart.x(), at.y() - FTouchStart.y()) > kTouchSlop) {
            // The finger moves: it pressed where it came down and now drags.
            FLongPress.stop();
            FTouchMode = TTouchMode::Pointer;
            {
                TTouchCatch wide(FCtx.Params.Fangbereich);
                FormMouseDown(Qt::LeftButton, FTouchMods, FTouchStart.x(), FTouchStart.y());
            }
        }
        if (FTouchMode == TTouchMode::Pointer)
            FormMouseMove(Qt::LeftButton, FTouchMods, at.x(), at.y());
        break;
    case QEvent::TouchEnd:
        FLongPress.stop();
        if (FTouchMode == TTouchMode::Waiting) {
            // A tap: press and release where the finger came down.
            {
                TTouchCatch wide(FCtx.Params.Fangbereich);
                FormMouseDown(Qt::LeftButton, FTouchMods, FTouchStart.x(), FTouchStart.y());
            }
            FormMouseUp(Qt::LeftButton, FTouchMods, FTouchStart.x(), FTouchStart.y());
        } else if (FTouchMode == TTouchMode::Pointer) {
            FormMouseUp(Qt::LeftButton, FTouchMods, at.x(), at.y());
        }
        FTouchMode = TTouchMode::None;
        break;
    case QEvent::TouchCancel:
        FLongPress.stop();
        if (FTouchMode == TTouchMode::Pointer)
            FormMouseUp(Qt::LeftButton, FTouchMods, FTouchLast.x(), FTouchLast.y());
        FTouchMode = TTouchMode::None;
        break;
    default:
        break;
    }
}

void TTouchInput::TouchHeld() {
    if (FTouchMode != TTouchMode::Waiting) return;
    // Held still: the right button, where the finger is.
    FTouchMode = TTouchMode::LongPressed;
    {
        TTouchCatch wide(FCtx.Params.Fangbereich);
        FormMouseDown(Qt::RightButton, FTouchMods, FTouchStart.x(), FTouchStart.y());
    }
    FormMouseUp(Qt::RightButton, FTouchMods, FTouchStart.x(), FTouchStart.y());
}

void TTouchInput::PinchTo(const QPointF& a, const QPointF& b) {
    const QPointF centre = (a + b) / 2;
    const double distance = std::hypot(a.x() - b.x(), a.y() - b.y());
    const QPointF shift = centre - FPinchCentre;
    // Fingers too close together give no reliable scale; they still move the drawing.
    double factor =
        FPinchDistance > kTouchSlop && distance > kTouchSlop ? distance / FPinchDistance : 1.0;
    factor = std::clamp(factor, 0.5, 2.0);
    if (shift.isNull() && factor == 1.0) return;
    // The whole drawing moves: a still layer of a drag before it no longer fits.
    EndStill();
    if (!shift.isNull()) FDoc->TranslateAll(shift.x(), shift.y());
    if (factor != 1.0) FDoc->ZoomAbout(centre.x(), centre.y(), factor);
    FPinchCentre = centre;
    if (factor != 1.0) FPinchDistance = distance;
    // Every stored position changed.
    NoteChange(factor > 1.0 ? TStepKind::ZoomIn
                            : (factor < 1.0 ? TStepKind::ZoomOut : TStepKind::MoveDrawing));
    ++UserMoves;
    if (RefreshTermWatch) RefreshTermWatch();
    Repaint();
}
