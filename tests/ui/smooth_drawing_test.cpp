// The smooth drawing area: a drag puts back the still layer and draws the moved objects over it
// with nothing left behind, after it the picture is a full repaint's; erases outside a drag are
// repaired to the same pixels; overlays never touch the image.
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "document/geoobjliste.h"
#include "generators/random_construction.h"
#include "objects/points.h"
#include "platform/screen_surface.h"
#include "ui_fixture.h"

namespace {

// The number of pixels in which two images differ, and the first of them.
struct TDifference {
    int Count = 0;
    QPoint First;
};

TDifference Compare(const QImage& a, const QImage& b) {
    TDifference d;
    if (a.size() != b.size()) {
        d.Count = -1;
        return d;
    }
    const QImage pa = a.convertToFormat(QImage::Format_RGB32);
    const QImage pb = b.convertToFormat(QImage::Format_RGB32);
    const std::size_t row = std::size_t(pa.width()) * 4;
    for (int y = 0; y < pa.height(); ++y) {
        if (std::memcmp(pa.constScanLine(y), pb.constScanLine(y), row) == 0) continue;
        for (int x = 0; x < pa.width(); ++x)
            if (pa.pixel(x, y) != pb.pixel(x, y) && d.Count++ == 0) d.First = QPoint(x, y);
    }
    return d;
}

class SmoothDrawing : public WindowTest {
protected:
    // What a full repaint shows now (the window's own picture is left as it was drawn).
    QImage FullRepaint() {
        const TScreenSurface& screen = Window->Screen();
        TScreenSurface fresh(Area()->width(), Area()->height(), Ctx.BackgroundColor,
                             TScreenSurface::TLook::Smooth, screen.Ratio());
        TSurface* was = Ctx.Surface;
        Ctx.Surface = &fresh;
        fresh.SetFont(Ctx.DrawingFont);
        fresh.BeginRepaint();
        Doc().DrawAll(Doc().LastActive());
        fresh.EndRepaint();
        Ctx.Surface = was;
        return fresh.Image().copy();
    }

    // What a drag shows: everything its plan leaves alone in list order, the moved objects
    // over it in the plan's order.
    QImage StillAndMoved() {
        const TScreenSurface& screen = Window->Screen();
        TScreenSurface fresh(Area()->width(), Area()->height(), Ctx.BackgroundColor,
                             TScreenSurface::TLook::Smooth, screen.Ratio());
        TSurface* was = Ctx.Surface;
        Ctx.Surface = &fresh;
        fresh.SetFont(Ctx.DrawingFont);
        fresh.BeginRepaint();
        const std::vector<TGeoObj*>& plan = Doc().DragPlan();
        for (int i = 0; i <= Doc().LastActive(); ++i)
            if (std::find(plan.begin(), plan.end(), Doc().At(i)) == plan.end()) Doc().At(i)->Draw();
        for (TGeoObj* o : plan)
            o->Draw();
        fresh.EndRepaint();
        Ctx.Surface = was;
        return fresh.Image().copy();
    }

    // Every look an object can have on the screen, given at random.
    static void GiveLooks(TGeoObjListe& doc, std::mt19937& random) {
        for (int i = 5; i <= doc.LastActive(); ++i) {
            TGeoObj* o = doc.At(i);
            switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0:
                o->SetFlag(gfSelected);
                break;
            case 1:
                o->SetFlag(gfDeleteMark);
                break;
            case 2:
                o->ClearFlag(gfVisible);
                o->SetFlag(gfGhost);
                break;
            case 3:
                o->ClearFlag(gfVisible);
                break;
            case 4:
                o->PenStyle = psDash;
                break;
            case 5:
                o->PenWidth = 3;
                break;
            default:
                break;
            }
        }
    }
};

TEST_F(SmoothDrawing, ADragLeavesExactlyWhatAFullRepaintGives) {
    int stillDrags = 0;
    int comparedMoves = 0;
    for (std::uint32_t seed = 1; seed <= 12 && !HasFailure(); ++seed) {
        Open();
        Window->Repaint();
        const TRandomConstruction made = random_construction(Doc(), seed, 50);
        std::mt19937 random(seed);
        const auto pick = [&random](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        GiveLooks(Doc(), random);
        Window->Repaint();
        Settle();
        for (int drag = 0; drag < 6 && !HasFailure(); ++drag) {
            const std::int32_t n =
                made.Draggable[std::size_t(pick(0, int(made.Draggable.size()) - 1))];
            const TGPoint* p = AsPoint(Doc().FindByNum(n));
            if (!p || !p->IsDrawable() || p->X < 0 || p->Y < 0 || p->X >= Area()->width() ||
                p->Y >= Area()->height())
                continue;
            int x = int(p->X);
            int y = int(p->Y);
            Press(x, y);
            const int moves = pick(2, 6);
            for (int move = 0; move < moves; ++move) {
                x = std::clamp(x + pick(-40, 40), 0, Area()->width() - 1);
                y = std::clamp(y + pick(-40, 40), 0, Area()->height() - 1);
                Move(x, y, Qt::LeftButton);
                if (!Window->Screen().HasStill()) continue;
                const QImage expected = StillAndMoved();
                const TDifference d = Compare(Window->Screen().Image(), expected);
                if (d.Count != 0) {
                    const int k = int(Window->Screen().Ratio());
                    const std::int32_t near = Doc().FindNearest(d.First.x() / k, d.First.y() / k);
                    const TGeoObj* o = Doc().FindByNum(near);
                    std::printf("nearest %d type %d flags %x in plan %d, dragged %d\n", near,
                                o ? o->ObjType : -1, o ? unsigned(o->Flags) : 0u,
                                o && std::find(Doc().DragPlan().begin(), Doc().DragPlan().end(),
                                               o) != Doc().DragPlan().end(),
                                Window->DownNum);
                    for (const TGeoObj* q : Doc().DragPlan())
                        std::printf("  plan %d type %d\n", q->Num, q->ObjType);
                    Window->Screen().Image().save(
                        QString::fromStdString(::testing::TempDir() + "drag_shown.png"));
                    expected.save(
                        QString::fromStdString(::testing::TempDir() + "drag_expected.png"));
                }
                EXPECT_EQ(d.Count, 0) << "seed " << seed << ", drag " << drag << ", move " << move
                                      << ", first at " << d.First.x() << ", " << d.First.y();
                ++comparedMoves;
            }
            stillDrags += Window->Screen().HasStill() ? 1 : 0;
            Release(x, y);
            Settle();
            EXPECT_FALSE(Window->Screen().HasStill());
            const TDifference d = Compare(Window->Screen().Image(), FullRepaint());
            EXPECT_EQ(d.Count, 0) << "after the release, seed " << seed << ", drag " << drag
                                  << ", first at " << d.First.x() << ", " << d.First.y();
        }
    }
    // Most drags ran on a still layer: the comparison saw the incremental picture.
    EXPECT_GT(stillDrags, 20);
    EXPECT_GT(comparedMoves, 60);
}

TEST_F(SmoothDrawing, ErasesOutsideADragAreRepairedToTheFullRepaint) {
    for (std::uint32_t seed = 1; seed <= 6 && !HasFailure(); ++seed) {
        Open();
        random_construction(Doc(), seed, 50);
        std::mt19937 random(seed + 100);
        GiveLooks(Doc(), random);
        Window->Repaint();
        Settle();
        for (int step = 0; step < 8 && !HasFailure(); ++step) {
            TGeoObj* o =
                Doc().At(std::uniform_int_distribution<int>(5, Doc().LastActive())(random));
            // Hidden, shown again, marked for deletion: each erases the old look first.
            if (std::uniform_int_distribution<int>(0, 1)(random) == 0)
                o->SetVisible(false);
            else
                o->MarkForDeletion(false);
            // Any pointer move flushes the drawing area.
            Move(1, 1);
            const TDifference d = Compare(Window->Screen().Image(), FullRepaint());
            EXPECT_EQ(d.Count, 0) << "seed " << seed << ", step " << step << ", first at "
                                  << d.First.x() << ", " << d.First.y();
        }
    }
}

TEST_F(SmoothDrawing, TheSelectionRectangleIsAnOverlayOverTheImage) {
    Window->Repaint();
    Settle();
    const QImage before = Window->Screen().Image().copy();
    Press(100, 100);
    Move(200, 180, Qt::LeftButton);
    EXPECT_TRUE(Window->Screen().HasOverlays());
    Move(250, 220, Qt::LeftButton);
    Release(250, 220);
    Settle();
    // The rectangle stays after the release, over the image, not in it.
    EXPECT_TRUE(Window->Screen().HasOverlays());
    EXPECT_EQ(Compare(Window->Screen().Image(), before).Count, 0);
    // The widget shows it: the rectangle's outline, dashed, a few hundred pixels.
    const QImage shown = Area()->grab().toImage();
    EXPECT_GT(Compare(shown, before).Count, 200);
    // The next click takes it away.
    Click(400, 400);
    Settle();
    EXPECT_FALSE(Window->Screen().HasOverlays());
    EXPECT_EQ(Compare(Window->Screen().Image(), before).Count, 0);
}

} // namespace
