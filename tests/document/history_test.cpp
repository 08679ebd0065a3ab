// The undo history as a law on random constructions of every class: any sequence of changes,
// undone, gives the file of the start byte for byte, and redone the file of the end; what a
// step costs; saving in between; the bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "document/document_binding.h"
#include "document/geoobjliste.h"
#include "document/history.h"
#include "generators/generators.h"
#include "generators/random_construction.h"
#include "io/geo_records.h"
#include "io/geofile.h"
#include "kernel/null_surface.h"
#include "kernel/stream.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "terms/measures.h"

namespace {

struct TDrawing {
    TContext Ctx;
    TNullSurface Surface;
    TGeoObjListe Doc{Ctx};
    TRandomConstruction Made;
    explicit TDrawing(std::uint32_t seed, int steps) {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        Ctx.Params.OL_Punktabstand = 3;
        Made = random_construction(Doc, seed, steps);
    }
};

// The file a save would write now (without freeing the removed objects).
std::vector<std::uint8_t> FileBytes(TGeoObjListe& doc) {
    TMemoryStream s;
    WriteDrawing(s, doc);
    return s.Bytes();
}

// Everything undo must bring back: the file, and what 204 could restore (the removed
// objects' records and the active boundary).
struct TState {
    std::vector<std::uint8_t> File;
    std::vector<std::uint8_t> Removed;
    std::int32_t LastActive = 0;
    int Count = 0;
};

TState StateOf(TGeoObjListe& doc) {
    TState s;
    s.File = FileBytes(doc);
    TMemoryStream removed;
    for (int i = doc.LastActive() + 1; i < doc.Count(); ++i) {
        // Pen and brush numbers are given anew by every save; they mean nothing before.
        TGeoObj& o = *doc.At(i);
        const std::int32_t pen = o.PenNum;
        const std::int32_t brush = o.BrushNum;
        o.PenNum = o.BrushNum = 0;
        SaveObject(removed, o);
        o.PenNum = pen;
        o.BrushNum = brush;
    }
    s.Removed = removed.Bytes();
    s.LastActive = doc.LastActive();
    s.Count = doc.Count();
    return s;
}

// A random active object from index 5 on, or null.
TGeoObj* AnyActive(TGeoObjListe& doc, std::mt19937& random) {
    if (doc.LastActive() < 5) return nullptr;
    const int i = std::uniform_int_distribution<int>(5, doc.LastActive())(random);
    return doc.At(i);
}

// One random change of the kinds the window makes; returns its step kind.
TStepKind RandomChange(TDrawing& d, std::mt19937& random, bool& saved) {
    TGeoObjListe& doc = d.Doc;
    const auto pick = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    saved = false;
    switch (pick(0, 17)) {
    case 0:
    case 1: { // a drag of a base object or a display, several moves
        const bool display = !d.Made.Displays.empty() && pick(0, 2) == 0;
        const auto& from = display ? d.Made.Displays : d.Made.Draggable;
        const std::int32_t n = from[static_cast<std::size_t>(pick(0, int(from.size()) - 1))];
        TGeoObj* o = doc.FindActiveByNum(n);
        if (!o) return TStepKind::None;
        int x = pick(100, 700);
        int y = pick(100, 500);
        auto* m = display ? dynamic_cast<TGMoveObj*>(o) : nullptr;
        if (m) m->StartDrag(x, y);
        doc.PrepareDrag(n);
        for (int k = pick(1, 5); k > 0; --k)
            doc.MoveAndUpdate(n, x += pick(-30, 30), y += pick(-30, 30));
        if (m) m->EndDrag();
        if (doc.LociToDelete) doc.DeleteMarkedLoci();
        return TStepKind::Drag;
    }
    case 2:
        if (TGeoObj* o = AnyActive(doc, random)) doc.RemoveWithDescendants(o);
        return TStepKind::Delete;
    case 3:
        if (doc.LastActive() >= 5) doc.RemoveWithDescendants(doc.At(doc.LastActive()));
        return TStepKind::UndoStep;
    case 4:
        if (doc.LastActive() < doc.Count() - 1) doc.Restore(doc.At(doc.LastActive() + 1));
        return TStepKind::Undelete;
    case 5:
        if (TGeoObj* o = AnyActive(doc, random); o && IsOfKind(69, o->ObjType)) {
            o->Rename("Q" + std::to_string(pick(1, 40)));
            o->SetNameVisible(pick(0, 1) == 0);
        }
        return TStepKind::Rename;
    case 6:
        if (TGeoObj* o = AnyActive(doc, random)) o->SetVisible(!o->IsDrawable());
        return TStepKind::HideShow;
    case 7:
        if (TGeoObj* o = AnyActive(doc, random)) {
            o->Erase();
            o->PenStyle = static_cast<std::uint8_t>(pick(0, 2));
            o->LineStyle = pick(1, 4);
            o->PenWidth = pick(1, 3);
            o->PointStyle = pick(0, 3);
            o->Color = ColorTable[pick(0, 7)];
            o->Draw();
        }
        return TStepKind::Style;
    case 8: { // constructing: a free point, a midpoint, a segment
        auto* p = new TGPoint(doc, true, pick(150, 650), pick(120, 480));
        doc.Append(p);
        const std::int32_t q =
            d.Made.Draggable[static_cast<std::size_t>(pick(0, int(d.Made.Draggable.size()) - 1))];
        if (doc.FindActiveByNum(q) && AsPoint(doc.FindByNum(q))) {
            doc.Append(new TGMiddlePt(doc, p->Num, q, true));
            doc.Append(new TGShortLine(doc, p->Num, q, true));
        }
        d.Made.Draggable.push_back(p->Num);
        return TStepKind::Construct;
    }
    case 9:
        if (TGeoObj* o = AnyActive(doc, random); o && pick(0, 2) == 0) doc.DeleteWithDescendants(o);
        return TStepKind::Delete;
    case 10:
        if (pick(0, 6) == 0) doc.ClearDocument();
        return TStepKind::Clear;
    case 11:
        doc.ZoomAbout(400, 300, pick(0, 1) ? 1.5 : 1 / 1.5);
        return TStepKind::ZoomIn;
    case 12:
        doc.TranslateAll(pick(-40, 40), pick(-40, 40));
        return TStepKind::MoveDrawing;
    case 13:
        if (TGeoObj* o = AnyActive(doc, random)) {
            if (o->ObjType == otPoint && o->Parents[1] == 0)
                doc.ConvertToCoordPoint(o->Num);
            else if (o->ObjType == otCoordPt)
                doc.ConvertToFreePoint(o->Num);
        }
        return TStepKind::Fix;
    case 14:
        doc.DeleteLoci();
        return TStepKind::EraseLoci;
    case 15:
        if (TGeoObj* p = AnyActive(doc, random); p && p->ObjType == otPoint) {
            if (TGeoObj* l = AnyActive(doc, random); l && IsOfKind(48, l->ObjType))
                BindPointToLine(doc, p->Num, l->Num);
            else
                ReleasePointBinding(doc, p->Num);
        }
        return TStepKind::Bind;
    case 16: // a save: the removed objects go, the file is written
        doc.PurgeRemoved();
        saved = true;
        return TStepKind::None;
    default:
        return TStepKind::None; // nothing changed
    }
}

// Runs one random sequence of changes with saves in between and checks the law, for the file
// and for what 204 could restore (the removed objects and the active boundary).
void CheckLaw(std::uint32_t seed, int objects, int changes) {
    TDrawing d(seed, objects);
    THistory history(d.Doc, HistoryRecordCodec());
    std::mt19937 random(seed * 2654435761u + 7);
    std::vector<TState> states{StateOf(d.Doc)};
    history.Absorb(); // writing the file gave the objects their pen numbers
    std::size_t savedAt = 0;
    for (int i = 0; i < changes; ++i) {
        bool saved = false;
        const TStepKind kind = RandomChange(d, random, saved);
        if (saved) {
            states.back() = StateOf(d.Doc);
            history.Saved();
            savedAt = states.size() - 1;
            continue;
        }
        if (history.Commit(kind)) {
            states.push_back(StateOf(d.Doc));
            history.Absorb();
        }
    }
    ASSERT_TRUE(history.Working()) << "seed " << seed;
    ASSERT_TRUE(d.Doc.CheckLinks()) << "seed " << seed;
    const auto check = [&](std::size_t at, const char* way) {
        const TState now = StateOf(d.Doc);
        history.Absorb();
        ASSERT_TRUE(now.File == states[at].File)
            << "seed " << seed << ", " << way << " to state " << at << " of " << states.size() - 1;
        ASSERT_EQ(now.LastActive, states[at].LastActive) << "seed " << seed << " " << way;
        ASSERT_EQ(now.Count, states[at].Count) << "seed " << seed << " " << way;
        ASSERT_TRUE(now.Removed == states[at].Removed)
            << "seed " << seed << ", " << way << " to " << at;
        ASSERT_EQ(history.AtSaved(), at == savedAt) << "seed " << seed << " " << way << " " << at;
        ASSERT_TRUE(d.Doc.CheckLinks()) << "seed " << seed;
        ASSERT_TRUE(d.Doc.CheckNames()) << "seed " << seed << " " << way << " to " << at;
    };
    for (std::size_t at = states.size() - 1; at > 0; --at) {
        ASSERT_TRUE(history.Undo());
        check(at - 1, "undo");
    }
    ASSERT_FALSE(history.CanUndo());
    for (std::size_t at = 1; at < states.size(); ++at) {
        ASSERT_TRUE(history.Redo());
        check(at, "redo");
    }
    ASSERT_FALSE(history.CanRedo());
}

TEST(HistoryLaw, UndoAllGivesTheFileOfTheStartAndRedoAllTheFileOfTheEnd) {
    for (std::uint32_t seed = 1; seed <= 1200 && !::testing::Test::HasFailure(); ++seed)
        CheckLaw(seed, 20 + static_cast<int>(seed % 40), 12 + static_cast<int>(seed % 20));
}

TEST(HistoryLaw, LongSequencesOnLargerDrawings) {
    for (std::uint32_t seed = 5001; seed <= 5024 && !::testing::Test::HasFailure(); ++seed)
        CheckLaw(seed, 150, 120);
}

// After undoing everything the drawing behaves as the one built afresh: the same drag moves
// the same objects to the same places.
TEST(HistoryLaw, AnUndoneDrawingDragsLikeTheOriginal) {
    for (std::uint32_t seed = 300; seed < 340; ++seed) {
        TDrawing a(seed, 60);
        TDrawing b(seed, 60);
        THistory history(a.Doc, HistoryRecordCodec());
        std::mt19937 random(seed);
        for (int i = 0; i < 25; ++i) {
            bool saved = false;
            const TStepKind kind = RandomChange(a, random, saved);
            if (saved)
                history.Saved();
            else
                history.Commit(kind);
        }
        while (history.Undo()) {
        }
        for (const std::int32_t n : b.Made.Draggable) {
            if (!b.Doc.FindActiveByNum(n)) continue;
            a.Doc.MoveAndUpdate(n, 333, 222);
            b.Doc.MoveAndUpdate(n, 333, 222);
        }
        ASSERT_TRUE(FileBytes(a.Doc) == FileBytes(b.Doc)) << "seed " << seed;
    }
}

TEST(History, NothingChangedMakesNoStep) {
    TDrawing d(7, 30);
    THistory history(d.Doc, HistoryRecordCodec());
    EXPECT_FALSE(history.Commit(TStepKind::Drag));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.AtSaved());
}

TEST(History, ANewChangeAfterAnUndoDropsWhatCouldBeRedone) {
    TDrawing d(8, 30);
    THistory history(d.Doc, HistoryRecordCodec());
    d.Doc.Append(new TGPoint(d.Doc, true, 10, 10));
    ASSERT_TRUE(history.Commit(TStepKind::Construct));
    d.Doc.TranslateAll(5, 5);
    ASSERT_TRUE(history.Commit(TStepKind::MoveDrawing));
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.RedoKind(), TStepKind::MoveDrawing);
    EXPECT_EQ(history.UndoKind(), TStepKind::Construct);
    d.Doc.ZoomAbout(400, 300, 2);
    ASSERT_TRUE(history.Commit(TStepKind::ZoomIn));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoKind(), TStepKind::ZoomIn);
}

// Undoing back to the state last saved makes the drawing unmodified again, also after redoing
// past it; a saved state dropped with the redo steps is never reached again.
TEST(History, TheSavedStateFollowsUndoAndRedo) {
    TDrawing d(9, 30);
    THistory history(d.Doc, HistoryRecordCodec());
    d.Doc.TranslateAll(5, 0);
    history.Commit(TStepKind::MoveDrawing);
    history.Saved();
    EXPECT_TRUE(history.AtSaved());
    d.Doc.TranslateAll(0, 5);
    history.Commit(TStepKind::MoveDrawing);
    EXPECT_FALSE(history.AtSaved());
    history.Undo();
    EXPECT_TRUE(history.AtSaved());
    history.Undo();
    EXPECT_FALSE(history.AtSaved());
    history.Redo();
    history.Redo();
    EXPECT_FALSE(history.AtSaved());
    history.Undo();
    EXPECT_TRUE(history.AtSaved());
    history.Undo();
    d.Doc.TranslateAll(9, 9);
    history.Commit(TStepKind::MoveDrawing);
    history.Undo();
    EXPECT_FALSE(history.AtSaved());
}

// A save frees the removed objects; undoing the deletion past the save brings them back.
TEST(History, UndoPastASaveBringsBackWhatTheSaveFreed) {
    TDrawing d(10, 40);
    THistory history(d.Doc, HistoryRecordCodec());
    const std::vector<std::uint8_t> start = FileBytes(d.Doc);
    history.Absorb();
    const int count = d.Doc.Count();
    d.Doc.RemoveWithDescendants(d.Doc.At(6));
    ASSERT_TRUE(history.Commit(TStepKind::Delete));
    d.Doc.PurgeRemoved();
    history.Saved();
    ASSERT_LT(d.Doc.Count(), count);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(d.Doc.Count(), count);
    EXPECT_TRUE(FileBytes(d.Doc) == start);
    EXPECT_TRUE(d.Doc.CheckLinks());
}

// What the file holds beside the objects goes with the steps: a change of it alone is a step,
// and undo and redo put it back together with the objects of the same step.
TEST(History, TheSideStateIsUndoneAndRedoneWithItsStep) {
    TDrawing d(11, 30);
    THistory history(d.Doc, HistoryRecordCodec());
    std::string side = "a";
    std::vector<std::string> readBack;
    TSideState hooks;
    hooks.Write = [&side](TStream& s) { WriteStr(s, side); };
    hooks.Read = [&side, &readBack](TStream& s) {
        side = ReadStr(s);
        readBack.push_back(side);
    };
    history.SetSideState(hooks);
    EXPECT_FALSE(history.Commit(TStepKind::Term));

    side = "b";
    ASSERT_TRUE(history.Commit(TStepKind::Term));
    const std::vector<std::uint8_t> before = FileBytes(d.Doc);
    d.Doc.TranslateAll(4, 0);
    side = "c";
    ASSERT_TRUE(history.Commit(TStepKind::MoveDrawing));
    d.Doc.TranslateAll(0, 4); // a step that leaves the side state alone
    ASSERT_TRUE(history.Commit(TStepKind::MoveDrawing));

    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(readBack.empty());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(side, "b");
    EXPECT_TRUE(FileBytes(d.Doc) == before);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(side, "a");
    EXPECT_TRUE(history.AtSaved());
    ASSERT_TRUE(history.Redo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(side, "c");
    EXPECT_EQ(readBack, (std::vector<std::string>{"b", "a", "b", "c"}));
    // Taken in without a step, the side state is the recorded one from then on.
    side = "d";
    history.Absorb();
    EXPECT_FALSE(history.Commit(TStepKind::Term));
}

// A drag of one point in a drawing of 10,000 objects keeps what moved, not the drawing.
TEST(HistoryCost, ADragInTenThousandObjectsAddsAtMostOneKilobyte) {
    TContext ctx;
    TNullSurface surface;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    ctx.Surface = &surface;
    TGeoObjListe doc(ctx);
    const std::int32_t a = wide(doc, 10000 - WideObjectCount(0));
    ASSERT_GE(doc.Count(), 10000);
    THistory history(doc, HistoryRecordCodec());
    doc.PrepareDrag(a);
    for (int i = 0; i < 20; ++i)
        doc.MoveAndUpdate(a, WideDragTargets[i % 2].X + i, WideDragTargets[i % 2].Y);
    ASSERT_TRUE(history.Commit(TStepKind::Drag));
    EXPECT_LE(history.Bytes(), 1024u);
    const std::vector<std::uint8_t> after = FileBytes(doc);
    history.Absorb();
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(FileBytes(doc) == after);
}

// The bound: the oldest steps go first, and the drawing's state stays right.
TEST(HistoryCost, TheOldestStepsGoWhenTheBoundIsReached) {
    TDrawing d(11, 40);
    THistory history(d.Doc, HistoryRecordCodec());
    history.SetLimit(4000);
    for (int i = 0; i < 100; ++i) {
        d.Doc.ZoomAbout(400, 300, i % 2 ? 1.25 : 0.8);
        history.Commit(TStepKind::ZoomIn);
        if (history.StepCount() > 1) {
            EXPECT_LE(history.Bytes(), 4000u);
        }
    }
    EXPECT_LT(history.StepCount(), 100u);
    EXPECT_GE(history.StepCount(), 1u);
    const std::vector<std::uint8_t> end = FileBytes(d.Doc);
    history.Absorb();
    const std::size_t steps = history.StepCount();
    for (std::size_t i = 0; i < steps; ++i)
        ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(history.CanUndo());
    while (history.Redo()) {
    }
    EXPECT_TRUE(FileBytes(d.Doc) == end);
}

} // namespace
