// THistory: undo and redo of every change, as steps that keep what changed, not the drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kernel/stream.h"

class TGeoObj;
class TGeoObjListe;

// What kind of change a step was; the window names it in the captions of undo and redo.
enum class TStepKind : std::uint8_t {
    None,
    Construct,
    Drag,
    MoveDrawing,
    Delete,
    UndoStep, // "Einen Konstruktionsschritt zurück"
    Undelete, // "Letzte Löschung widerrufen"
    HideShow,
    Rename,
    Style,
    TextBox,
    Term,
    CoordSystem,
    Fix,
    Unfix,
    GridFix,
    Bind,
    Release,
    Locus,
    EraseLoci,
    ZoomIn,
    ZoomOut,
    Clear,
    Macro,
    Measure,
    KeyMove,
};

// The object records the history keeps: written and read by the drawing-file records, which
// live above the document; the window hands them over.
struct TRecordCodec {
    void (*Write)(TStream& s, const TGeoObj& o) = nullptr;
    std::unique_ptr<TGeoObj> (*Read)(TStream& s, TGeoObjListe& doc) = nullptr;
};

// What the drawing file holds beside the objects (the watched terms of the term watch window):
// the window writes it as bytes and puts it back from them. The history compares the bytes at
// every step and undoes and redoes them with the objects.
struct TSideState {
    std::function<void(TStream&)> Write;
    std::function<void(TStream&)> Read;
};

// The history of one drawing. It holds one copy of the last recorded state (every object's
// record, the list order, the active boundary and the counters); `Commit` compares the drawing
// with it and keeps what differs as a step: the records before and after of the objects that
// changed, came or went, the part of the list order that changed, and the counters. Undo and
// redo put those records back and leave everything else alone.
class THistory {
public:
    THistory(TGeoObjListe& doc, TRecordCodec codec);
    ~THistory();
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;

    // Starts anew from the drawing as it is now (no steps; this state counts as saved when
    // `saved`).
    void Reset(bool saved);
    // Everything that changed since the last step becomes one step of this kind; steps that
    // could be redone are dropped. False (and no step) when nothing changed.
    bool Commit(TStepKind kind);
    bool CanUndo() const;
    bool CanRedo() const;
    TStepKind UndoKind() const;
    TStepKind RedoKind() const;
    // The drawing must be as last recorded: the window commits what changed first.
    bool Undo();
    bool Redo();

    // Takes the side state into the history, as it is now (no step).
    void SetSideState(TSideState side);

    // After a save: takes in what saving changed (the pen and brush numbers; the removed
    // objects it freed, as a step that goes with the one before it) and remembers this state
    // as the saved one.
    void Saved();
    // Takes in a change that is no change by the user (the view after a resize) without a
    // step. A change of the list order cannot be taken in: the history then starts anew.
    void Absorb();
    // Whether the drawing is in the state last saved (as far as the history knows: changes
    // not committed yet are not looked at).
    bool AtSaved() const { return StateSerial() == FSavedSerial; }

    // The bytes the steps hold, and their bound: the oldest steps go first.
    std::size_t Bytes() const { return FBytes; }
    void SetLimit(std::size_t bytes);
    std::size_t StepCount() const { return FSteps.size(); }
    // False once an object could not be recorded (numbers beyond the stored range): the
    // history then keeps no steps until it starts anew.
    bool Working() const { return FWorking; }

private:
    struct TEntry {
        std::uint64_t Id = 0;
        TGeoObj* Obj = nullptr; // null only while an undo or redo brings it back
        std::vector<std::uint8_t> Rec;
        std::uint64_t Seen = 0;
    };
    struct TCounters {
        std::int32_t V[7] = {}; // LastActive and the six counters of the document record
        bool operator==(const TCounters&) const = default;
    };
    // A step's changed records lie one after the other in one buffer, each as the entry's
    // id, its kind and its length, then: for a changed record the runs of bytes that differ
    // (offset, length, the bytes before, the bytes after); for one that came or went the
    // whole record; for one whose length changed both records.
    enum : std::uint8_t { ckPatch = 1, ckCame = 2, ckWent = 3, ckBoth = 4 };
    struct TStep {
        TStepKind Kind = TStepKind::None;
        bool Silent = false; // a save's step, undone and redone with the step before it
        std::uint64_t Serial = 0;
        std::vector<std::uint8_t> Changes;
        std::uint32_t Prefix = 0;
        std::vector<std::uint64_t> MidBefore, MidAfter;
        TCounters Before, After;
        // The side state before and after, when it changed.
        bool SideChanged = false;
        std::vector<std::uint8_t> SideBefore, SideAfter;
        std::size_t Bytes = 0;
    };

    bool Record(TStepKind kind, bool silent);
    bool SameOrder() const;
    void WriteRecord(const TGeoObj& o, std::vector<std::uint8_t>& out);
    std::unique_ptr<TGeoObj> MakeObject(const std::vector<std::uint8_t>& rec);
    TCounters CountersOfDoc() const;
    void SetCounters(const TCounters& c);
    void Apply(const TStep& step, bool forward);
    void Trim();
    void DropRedo();
    std::uint64_t StateSerial() const { return FPos == 0 ? FBaseSerial : FSteps[FPos - 1].Serial; }
    TEntry* NewEntry(TGeoObj* o);
    TEntry* PutEntry(std::unique_ptr<TEntry> e);
    TEntry* FindEntry(std::uint64_t id) const;
    void DropEntry(std::uint64_t id);
    void WriteSide(std::vector<std::uint8_t>& out);

    TGeoObjListe& FDoc;
    TRecordCodec FCodec;
    bool FWorking = true;
    // The recorded state: the entries in list order.
    std::vector<TEntry*> FOrder;
    // The entries by their ids (ids are handed out in order from 1 and never twice).
    std::vector<std::unique_ptr<TEntry>> FEntries;
    std::unordered_map<const TGeoObj*, TEntry*> FByObj;
    TCounters FCounters;
    std::deque<TStep> FSteps;
    std::size_t FPos = 0;
    std::uint64_t FNextId = 1;
    std::uint64_t FNextSerial = 1;
    std::uint64_t FBaseSerial = 0;
    std::uint64_t FSavedSerial = 0;
    std::uint64_t FSeen = 0;
    std::size_t FBytes = 0;
    std::size_t FLimit = std::size_t{64} << 20;
    // Where records are written for comparison, kept between commits.
    std::vector<std::uint8_t> FScratch;
    TSideState FSide;
    std::vector<std::uint8_t> FSideRec, FSideScratch;
};
