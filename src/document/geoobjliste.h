// TGeoObjListe: the drawing document, its numbering, lookup, update walks and operations.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "kernel/context.h"
#include "objects/geoobj.h"

class TGeoObjListe {
public:
    explicit TGeoObjListe(TContext& ctx);
    ~TGeoObjListe(); // clears the document, then frees what is left
    TGeoObjListe(const TGeoObjListe&) = delete;
    TGeoObjListe& operator=(const TGeoObjListe&) = delete;

    TContext& Ctx() const { return *FCtx; }

    std::int32_t NextNum = 1;
    std::int32_t NextPointNo = 1;
    std::int32_t NextSegmentNo = 1;
    std::int32_t NextLineNo = 1;
    std::int32_t NextCircleNo = 1;
    std::int32_t NextAngleNo = 1;
    std::int32_t DragNum = 0;
    std::int32_t DragX = 0;
    std::int32_t DragY = 0;
    bool LociToDelete = false;
    bool BlinkPhase = false;
    bool ExternalCanvas = false;

    // Creates the name label of an object; installed by the label classes. Without it
    // objects get no label.
    std::function<TGeoObj*(TGeoObj& owner)> NameLabelFactory;

    // ---- the list ----
    int Count() const { return static_cast<int>(FItems.size()); }
    TGeoObj* At(int index) const { return FItems[static_cast<std::size_t>(index)]; }
    std::int32_t LastActive() const { return FLastActive; }
    // Moves the active/removed boundary (keeps the active-name index in step).
    void SetLastActive(std::int32_t value);
    int IndexOf(const TGeoObj* o) const { return o ? o->ListIndex() : -1; }

    // Lookup by number: exactly what a search of the list from its end returns.
    TGeoObj* FindByNum(std::int32_t n) const {
        // Inline for the common case: a number in the direct table held by one object. One
        // unsigned comparison tests 1 <= n < the table's size; the limit is 0 while any
        // number is held twice.
        const std::uint32_t k = static_cast<std::uint32_t>(n);
        if (k - 1u < FFastLimit)
            if (TGeoObj* o = FFastTable[k]) return o;
        return FindByNumSlow(n);
    }
    // The same among the active objects. Inline like FindByNum: a term's d( ) and w( ) look
    // their measure up on every move of a drag.
    TGeoObj* FindActiveByNum(std::int32_t n) const {
        const std::uint32_t k = static_cast<std::uint32_t>(n);
        if (k - 1u < FFastLimit)
            if (TGeoObj* o = FFastTable[k]) return o->FListIndex <= FLastActive ? o : nullptr;
        return FindActiveByNumSlow(n);
    }
    // Changes an object's number and keeps the index in step.
    void Renumber(TGeoObj* o, std::int32_t n);

    // Inserts at LastActive + 1 and makes the object active; the document owns it.
    void Append(TGeoObj* o);
    // Inserts at an index (the list moves up behind it); does not change LastActive.
    void InsertAt(int index, TGeoObj* o);
    // Moves an item within the list (list semantics: delete at `from`, insert at `to`).
    void Move(int from, int to);
    // Takes an item out of the list without freeing it.
    TGeoObj* Extract(int index);
    // Puts `items` in place of the `count` objects from index `from` on and hands those back
    // in `items`, unfreed (undo and redo). Unless the counts are equal, the active boundary
    // must lie before `from`.
    void ReplaceSpan(int from, int count, std::vector<TGeoObj*>& items);

    void EnsureCoordSystem(double gridStep, bool visible, double x, double y);
    // Runs the drag plan when one stands for n, else the walk below (which builds the plan
    // for the next move).
    void MoveAndUpdate(std::int32_t n, std::int32_t x, std::int32_t y);
    // The update after a move by marking and walking the links, never touching the plan:
    // the reference the plan must equal. `order`, if given, receives the refreshed
    // objects in turn.
    void MoveAndUpdateByWalk(std::int32_t n, std::int32_t x, std::int32_t y,
                             std::vector<TGeoObj*>* order = nullptr);
    void UpdateDescendants(std::int32_t n);
    double FixedLengthBetween(std::int32_t a, std::int32_t b) const;
    std::int32_t FindNearest(std::int32_t x, std::int32_t y);
    void ZoomAbout(double cx, double cy, double factor);
    void RescaleAll(double cx, double cy, double factor);
    void TranslateAll(double dx, double dy);
    // After the drawing area changed: every object works out again what depends on the
    // view (the ends of lines drawn to its edges, whether it lies in the world), without
    // moving.
    void RefreshView();
    // The whole drawing on a printer, picture or other surface, with the internal dash
    // patterns the settings ask for and the pens as wide as Linienstärke makes them.
    void DrawAllOn(TSurface& surface);
    // The whole-drawing repaint: Draw on every object up to `limit` (LastActive or the
    // history position).
    void DrawAll(std::int32_t limit);
    bool CheckLinks();

    // ---- removal, undo, restore, duplicates, ghosts, blinking ----
    void RemoveWithDescendants(TGeoObj* o);
    void Restore(TGeoObj* o);
    void DeleteWithDescendants(TGeoObj* o);
    void PurgeRemoved();
    void ClearDocument();
    void DeleteLoci();
    void DeleteMarkedLoci();
    // Types 43 and 48 match only through FindDuplicateTerm (the terms' FindTermDuplicate
    // parses the text for it); here their term text finds nothing.
    bool FindDuplicate(std::int32_t t, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                       double value, const std::string& term, TGeoObj*& found) const;
    // The same search for the term-driven objects (types 43 and 48) with a term parsed
    // beforehand: a parse may change the list, so it never runs during the scan.
    bool FindDuplicateTerm(std::int32_t t, std::int32_t p1, std::int32_t p2, const TKnoten* root,
                           TGeoObj*& found) const;
    void ShowGhosts();
    std::int32_t HideGhosts();
    std::int32_t CountDeleteMarked() const;
    void ClearSelection();
    void StartBlinkBaseObjects();
    void BlinkStep();
    void StopBlink();
    void ConvertToFreePoint(std::int32_t n);
    void ConvertToCoordPoint(std::int32_t n);
    void RelinkFixedSegments(std::int32_t n);

    // Tells the main window that the drawing changed.
    void SetModified() const;

    // ---- the drag plan ----
    // While a drag lasts every move refreshes the same objects in the same order: the plan
    // keeps them as direct pointers so that a move neither marks nor looks anything up.
    // It holds while the structure version stands still; every change of links, list,
    // active boundary or traversal marks moves the version on.
    //
    // Builds the plan for dragging n without moving anything (the press that starts a
    // drag); leaves it unbuilt where a dry walk could not leave the drawing as it found
    // it (marks left over, temporary partners): the first move then builds it.
    void PrepareDrag(std::int32_t n);
    // Whether the next move of n runs the plan.
    bool DragPlanReady(std::int32_t n) const {
        return FPlanReady && FPlanStart == n && FPlanVersion == FStructureVersion;
    }
    // The objects the last move refreshed (or the last PrepareDrag would), in order.
    const std::vector<TGeoObj*>& DragPlan() const { return FPlan; }
    // How many moves ran the plan, for tests and benchmarks.
    std::uint64_t PlanMoves() const { return FPlanMoves; }
    void StructureChanged() { ++FStructureVersion; }
    std::uint64_t StructureVersion() const { return FStructureVersion; }
    std::uint64_t* StructureCounter() { return &FStructureVersion; }

    // ---- support for the objects ----
    // Whether a name is held by an active object (exact, case-sensitive).
    bool ActiveNameExists(const std::string& name) const;
    // The smallest k >= 1 for which letter + k is not the name of an active object.
    std::int32_t SmallestFreeNameNumber(char letter);
    // Whether the name index holds exactly the names of the active objects (how often each,
    // and the numbers in use per letter); false shows a fault of the list operations.
    bool CheckNames() const;
    // Records that an object got a temporary partner, for step 5 of MoveAndUpdate.
    void NoteTemporaryPartner(TGeoObj* o);
    TMarkWalk& MarkWalkStack() { return FMarkWalk; }
    // A fresh stamp for the post-order walks' cycle guard.
    std::uint32_t NextWalkStamp() { return ++FWalkStamp; }

private:
    friend class TGeoObj;
    TGeoObj* FindByNumSlow(std::int32_t n) const;
    TGeoObj* FindActiveByNumSlow(std::int32_t n) const;
    void Reindex(int from, int to);
    void IndexAdd(TGeoObj* o);
    void IndexRemove(TGeoObj* o);
    void NameActivated(const std::string& name);
    void NameDeactivated(const std::string& name);
    void DeleteOne(TGeoObj* o);
    void DissolveTemporaryPartners();
    // The walk of the marked part from start, refreshing or not, recording into FPlan.
    void WalkMarked(TGeoObj* start, bool refresh, std::vector<TGeoObj*>* order);
    void RunPlan();
    // Makes the walked plan the one the next moves of n run.
    void FinishPlan(std::int32_t n);
    // Whether the last walk left a mark behind on start or on a child of a walked object.
    bool MarksLeftBehind(const TGeoObj* start) const;
    void ClearStaleReferences();
    bool FindDuplicateOf(std::int32_t t, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                         const TSameValue& number, const TSameValue& term, TGeoObj*& found) const;

    TContext* FCtx;
    std::vector<TGeoObj*> FItems;
    std::int32_t FLastActive = -1;

    // Number index: the one object with each number. Numbers held by more than one
    // object (only a damaged file makes them) are looked up by scanning.
    // Numbers below the size of the direct table are looked up there, others in the map.
    std::vector<TGeoObj*> FDirect;
    std::unordered_map<std::int32_t, TGeoObj*> FByNum;
    std::unordered_set<std::int32_t> FDuplicateNums;
    // FindByNum's view of the direct table: its data, and its size less one (0 while
    // FDuplicateNums is not empty). Kept in step by IndexAdd, the only place that changes
    // either.
    TGeoObj* const* FFastTable = nullptr;
    std::uint32_t FFastLimit = 0;

    // Names of the active objects, and per name letter the numbers in use.
    std::unordered_map<std::string, int> FActiveNames;
    struct TNameNumbers {
        std::set<std::int32_t> Used;
        std::int32_t FreeHint = 1; // every number below it is in use
    };
    std::map<char, TNameNumbers> FNameNumbers;

    std::vector<TGeoObj*> FTemporaryPartners;
    // Numbers deleted in the running batch of deletions; the references other objects
    // hold to them are cleared in one pass when the outermost deletion ends.
    std::unordered_set<std::int32_t> FDeletedNums;
    int FDeleteBatch = 0;
    TMarkWalk FMarkWalk{*this};
    struct TWalkFrame {
        TGeoObj* Obj;
        int Next;
        int End = -1; // walks that take the child count once keep it here
    };
    std::vector<TWalkFrame> FWalkFrames;
    std::uint32_t FWalkStamp = 0;

    std::uint64_t FStructureVersion = 0;
    std::vector<TGeoObj*> FPlan;
    // Per object of the plan, how many cache lines from its start to fetch ahead.
    std::vector<std::uint8_t> FPlanLines;
    bool FPlanReady = false;
    std::int32_t FPlanStart = 0;
    std::uint64_t FPlanVersion = 0;
    std::uint64_t FPlanMoves = 0;
    bool FPlanRunning = false;
};
