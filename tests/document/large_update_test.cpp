// Tests that the update after a move in a large drawing (beyond the caches) keeps its order.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/null_surface.h"
#include "objects/points.h"

namespace {

// A point with any parents that notes every Refresh (as its number relative to the first
// node of its construction).
class TLoggedNode : public TGPoint {
public:
    TLoggedNode(TGeoObjListe& doc, std::initializer_list<std::int32_t> parents,
                std::vector<std::int32_t>& log, std::int32_t base)
        : TGPoint(doc, true, 10, 10), Log(&log), Base(base) {
        for (const std::int32_t p : parents)
            AddParent(p);
    }
    void Recompute() override {}
    void Refresh() override {
        Log->push_back(Num - Base);
        TGPoint::Refresh();
    }
    std::vector<std::int32_t>* Log;
    std::int32_t Base;
};

// Builds a small construction after `padding` unrelated points, drags its root and returns
// the refresh order.
std::vector<std::int32_t> RefreshOrder(int padding) {
    TContext ctx;
    TNullSurface surface;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    ctx.Surface = &surface;
    TGeoObjListe doc(ctx);
    for (int i = 0; i < padding; ++i)
        doc.Append(new TGPoint(doc, true, 20, 20));
    std::vector<std::int32_t> log;
    const std::int32_t base = doc.NextNum;
    auto add = [&](std::initializer_list<std::int32_t> parents) {
        auto* o = new TLoggedNode(doc, parents, log, base);
        doc.Append(o);
        return o->Num;
    };
    const std::int32_t a = add({});
    const std::int32_t b = add({a});
    const std::int32_t c = add({a});
    const std::int32_t d = add({b, c}); // two marked parents
    const std::int32_t e = add({d});
    add({a, e}); // reached from a first, refreshed only after e
    add({});     // unrelated
    add({c, a});
    doc.MoveAndUpdate(a, 30, 40);
    for (int i = 0; i < doc.Count(); ++i)
        EXPECT_FALSE(doc.At(i)->Has(gfMarked));
    return log;
}

TEST(LargeDrawingUpdate, RefreshesInTheSameOrderAsASmallDrawing) {
    const std::vector<std::int32_t> expected{0, 1, 2, 3, 4, 5, 7};
    EXPECT_EQ(RefreshOrder(0), expected);
    EXPECT_EQ(RefreshOrder(20000), expected);
}

} // namespace
