// TTouchInput: touch on the drawing area: one finger as the mouse, a long press as the right
// button, two fingers to zoom and move the drawing.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QTimer>

#include "ui/window/pointer_keys.h"

class QTouchEvent;

class TTouchInput : public TPointerKeys {
public:
    using TPointerKeys::TPointerKeys;

    // One finger acts as the left mouse button: a tap presses and releases, a finger that
    // moves presses where it came down and drags. Picking by touch uses a catch radius of
    // kTouchCatchFactor × Fangbereich. A finger held still for kLongPressMs acts as the
    // right button. Two fingers zoom about their centre and move the drawing.
    void FormTouch(QTouchEvent& event);
    static constexpr int kTouchCatchFactor = 3;
    static constexpr int kLongPressMs = 700;
    // How far a finger may wander before it counts as moving, in pixels.
    static constexpr int kTouchSlop = 8;
    // The long press: the timer fired while the finger stayed where it came down.
    void TouchHeld();
    QTimer& LongPressTimer() { return FLongPress; }

protected:
    // Touch: waiting to see whether a finger taps, drags or is held; dragging as the left
    // button; held (the right button was given); two fingers.
    enum class TTouchMode { None, Waiting, Pointer, LongPressed, Pinch };
    TTouchMode FTouchMode = TTouchMode::None;
    QTimer FLongPress;

private:
    void PinchTo(const QPointF& a, const QPointF& b);

    QPoint FTouchStart;
    QPoint FTouchLast;
    Qt::KeyboardModifiers FTouchMods;
    QPointF FPinchCentre;
    double FPinchDistance = 0;
};
