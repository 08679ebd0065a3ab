// TAreaView: the bottom of the main window, its drawing area: the document on the backing
// image, the still layer of a drag, the overlays, the idle flush, blinking and the cursor.
#pragma once

#include <QCursor>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/context.h"
#include "ui/commands/command_host.h"
#include "ui/window/widgets.h"

class QLabel;
class QRect;
class TGeoObj;
class TGeoObjListe;
class TPlatform;
class TScreenSurface;

// Cursor shown over the drawing area: the platform arrow or one of the window's own.
enum class TCursorShown { Arrow, Hand, Help, Cross, CrossCircle, Pliers };

// Knows the drawing and its picture only; the layers above decide what to draw when.
class TAreaView : public TCommandHost {
public:
    TAreaView(TContext& ctx, TPlatform& platform, QWidget* parent);
    ~TAreaView() override;
    TAreaView(const TAreaView&) = delete;
    TAreaView& operator=(const TAreaView&) = delete;

    // The whole drawing anew on a cleared image (the classic repaint).
    void Repaint() override;
    void EraseSelectionRect() override;
    void DragTo(std::int32_t n, std::int32_t x, std::int32_t y) override;
    void EndDragSteps() override { EndStill(); }

    void FormPaint();
    void FormIdle();
    void FormInvalidate();
    void ObjectBlinkTimer();

    TContext& Ctx() const override { return FCtx; }
    TGeoObjListe& Doc() const override { return *FDoc; }
    TPlatform& Platform() const override { return FPlatform; }
    TScreenSurface& Screen() const override { return *FScreen; }
    TPaintBox* PaintBox1() const override { return FPaintBox; }
    QLabel* StatusPanel(int i) const override { return FStatusPanels[i == 0 ? 0 : 1]; }
    QTimer& ObjectBlink() override { return FObjectBlink; }
    bool IdleRedrawScheduled() const { return FIdleTimer.isActive(); }
    TCursorShown CursorShown() const { return FCursorShown; }

protected:
    // Selection rectangle: red, 1 pixel, dashed, no fill, exclusive-or.
    static constexpr TColor kSelRectColor = 0x0000FF;

    // Repairs what erases left (the still layer of a drag, or a repaint of the damaged
    // area) and schedules the copy of the changed part of the backing image to the screen.
    void Flush();
    // Every object drawn anew inside `area` (logical pixels) only.
    void RepaintArea(const QRect& area);
    // Before a move of object n in a drag: the still layer of everything the move does not
    // change, made when the drag plan is known and whenever the plan changed.
    void PrepareStill(std::int32_t n);
    // After a move: a move that changed the drawing's structure (a locus marked for
    // deletion, which then neither erases nor draws itself) ends the still layer.
    void KeepStill();
    // After a drag: the still layer goes and the drawing is repainted in list order.
    void EndStill();
    void StartIdleRedraw();
    void DrawSelectionRect();
    void SetRubberPen();
    void DrawRubberBand();
    void SetCursorShown(TCursorShown kind);

    TContext& FCtx;
    TPlatform& FPlatform;
    std::unique_ptr<TScreenSurface> FScreen;
    std::unique_ptr<TGeoObjListe> FDoc;
    TPaintBox* FPaintBox = nullptr;
    QLabel* FStatusPanels[2] = {nullptr, nullptr};
    QTimer FObjectBlink;
    QTimer FIdleTimer;
    TCursorShown FCursorShown = TCursorShown::Arrow;
    QCursor FCursors[5];
    // A rubber band (base line or base circle) is on the screen.
    bool FRubberShown = false;
    // The still layer stands for a drag of this object at this structure version.
    std::int32_t FStillFor = 0;
    std::uint64_t FStillVersion = 0;
    // The drag plan's objects, sorted by address, while the still layer is made.
    std::vector<const TGeoObj*> FStillMoved;
};
