// Macros: derivation of the commands, playback, the MAK records and the listing.
#include "macros/makro.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_set>

#include "document/document_binding.h"
#include "document/geoobjliste.h"
#include "kernel/context.h"
#include "kernel/cp1252.h"
#include "kernel/mathlib.h"
#include "kernel/safe_file.h"
#include "kernel/stream.h"
#include "kernel/utility.h"
#include "macros/macro_texts.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "terms/term_measures.h"
#include "terms/term_objects.h"

namespace {

// The range of the signed 16-bit fields of the MAK records; each value is tested against it before
// anything of its record is written.
bool Fits16(std::int32_t v) {
    return v >= -32768 && v <= 32767;
}

// The kind a player must give for a start object: the last of line, segment, point, circle
// that the type code belongs to.
std::int32_t StartKindOf(std::int32_t code) {
    std::int32_t kind = 0;
    // Later codes in the list win, so a type of several of these kinds gets the last one it
    // matches; 0 means none, which IsPickableStartObject reports as not pickable.
    for (std::int32_t k : {39, 37, 29, 49})
        if (IsOfKind(k, code)) kind = k;
    return kind;
}

// Looks at every command, start or construction alike.
bool HasOldNum(const TMakro& macro, std::int32_t n) {
    for (const TMakroCmd& c : macro.Commands)
        if (c.OldNum == n) return true;
    return false;
}

bool IsSomeNewNum(const TMakro& macro, std::int32_t n) {
    // Zero and negative numbers never count, since BeginPlayback sets every NewNum to 0 and a
    // command keeps 0 until it is answered.
    if (n <= 0) return false;
    for (const TMakroCmd& c : macro.Commands)
        if (c.NewNum == n) return true;
    return false;
}

} // namespace

// ---- TMakroCmd ------------------------------------------------------------------------------

TMakroCmd::TMakroCmd(const TGeoObjListe& doc, std::int32_t oldNum, std::int32_t cmdType,
                     std::int32_t startIndex)
    : OldNum(oldNum), CmdType(cmdType) {
    TGeoObj* o = doc.FindByNum(oldNum);
    // An unknown number leaves the command with only OldNum and CmdType set.
    if (!o) return;
    // Command types above ctStart copy the object's three parents and exact type for playback;
    // start commands record the kind a player must pick instead.
    if (cmdType > ctStart) {
        for (int i = 1; i <= 3; ++i)
            Parents[i] = o->Parents[i];
        ObjType = o->ObjType;
    } else {
        if (IsOfKind(37, o->ObjType)) {
            Parents[1] = o->Parents[1];
            Parents[2] = o->Parents[2];
        }
        // Parents[3] of a start command holds its start index, the value of NextStartIndex when
        // AddStartObject made it.
        Parents[3] = startIndex;
        ObjType = StartKindOf(o->ObjType);
    }
    // The test is on the object's own type, not on ObjType, so a start command of one of these
    // three types keeps its fixed value too.
    if (o->ObjType == otFixLine)
        Data = static_cast<TGFixLine*>(o)->Length;
    else if (o->ObjType == otDirLine)
        Data = static_cast<TGDirLine*>(o)->Angle;
    else if (o->ObjType == otFixCircle)
        Data = static_cast<TGFixCircle*>(o)->Radius;
    // Only the two term types carry a term; SaveToStream and LoadFromStream use the same test to
    // decide whether a term record follows Data.
    if (ObjType == otXCircle || ObjType == otXLine) {
        if (TTBaum* term = TermOf(o)) {
            RebuildObjectTermText(*term);
            Term = std::make_unique<TTBaum>(*term);
            // The copy outlives the drawing it was recorded in.
            Term->SetDocument(nullptr);
        }
    }
}

// The term tree is duplicated, so each command owns its own and a copy can be changed or freed
// alone.
TMakroCmd::TMakroCmd(const TMakroCmd& source)
    : OldNum(source.OldNum), NewNum(source.NewNum), CmdType(source.CmdType),
      ObjType(source.ObjType), Data(source.Data),
      Term(source.Term ? std::make_unique<TTBaum>(*source.Term) : nullptr) {
    for (int i = 1; i <= 3; ++i)
        Parents[i] = source.Parents[i];
}

TMakroCmd& TMakroCmd::operator=(const TMakroCmd& source) {
    if (this != &source) *this = TMakroCmd(source);
    return *this;
}

// Layout: tag, seven 16-bit fields in this order, Data for the three fixed-value types, a term
// record for the two term types; LoadFromStream reads the same order.
void TMakroCmd::SaveToStream(TStream& s) const {
    // All seven are checked before the tag goes out, so a value outside 16 bits throws before this
    // command writes any byte.
    for (std::int32_t v : {OldNum, NewNum, CmdType, ObjType, Parents[1], Parents[2], Parents[3]})
        if (!Fits16(v)) throw EStreamError(MacroTexts::NichtGeschrieben);
    WriteInt16(s, tagMacroCmd);
    for (std::int32_t v : {OldNum, NewNum, CmdType, ObjType, Parents[1], Parents[2], Parents[3]})
        WriteInt16(s, v);
    if (ObjType == otFixLine || ObjType == otDirLine || ObjType == otFixCircle)
        WriteDouble(s, Data);
    if (ObjType == otXCircle || ObjType == otXLine) {
        if (Term) {
            Term->SaveToStreamAsIs(s);
        } else {
            // A term type without a term still writes an empty tree, so a reader that expects a
            // term record after it stays in step.
            const TTBaum empty;
            empty.SaveToStreamAsIs(s);
        }
    }
}

void TMakroCmd::LoadFromStream(TStream& s) {
    // A stream that has lost its place fails here with MakroKommandoErwartet, which
    // ReadMacroStream turns into a result of its own.
    if (ReadInt16(s) != tagMacroCmd) throw EStreamError(MacroTexts::MakroKommandoErwartet);
    OldNum = ReadInt16(s);
    NewNum = ReadInt16(s);
    CmdType = ReadInt16(s);
    ObjType = ReadInt16(s);
    for (int i = 1; i <= 3; ++i)
        Parents[i] = ReadInt16(s);
    // Data and Term are reset for every type, so a reused command keeps nothing from a former
    // load.
    Data = 0;
    if (ObjType == otFixLine || ObjType == otDirLine || ObjType == otFixCircle)
        Data = ReadDouble(s);
    Term.reset();
    if (ObjType == otXCircle || ObjType == otXLine) {
        Term = std::make_unique<TTBaum>();
        Term->LoadFromStream(s);
    }
}

// ---- TMakro ---------------------------------------------------------------------------------

void TMakro::SaveToStream(TStream& s) const {
    // The two fields after the count are written as n + 1 and 5; LoadFromStream reads and drops
    // both.
    const std::int32_t n = Count();
    // Checked before Name is written: since n + 1 must fit too, 32766 commands is the most a
    // record can hold, and 32767 throws at once.
    for (std::int32_t v : {Reserved, ErrorCode, n, n + 1})
        if (!Fits16(v)) throw EStreamError(MacroTexts::NichtGeschrieben);
    WriteStr(s, Name);
    WriteStr(s, Description);
    WriteInt16(s, Reserved);
    WriteInt16(s, ErrorCode);
    WriteInt16(s, n);
    WriteInt16(s, n + 1);
    WriteInt16(s, 5);
    for (const TMakroCmd& c : Commands)
        c.SaveToStream(s);
    // A zero byte closes the record after the last command.
    WriteByte(s, 0);
}

void TMakro::LoadFromStream(TStream& s, const std::string& fileName) {
    Name = ReadStr(s);
    Description = ReadStr(s);
    MacroFileName = fileName;
    Reserved = ReadInt16(s);
    ErrorCode = ReadInt16(s);
    const std::int32_t n = ReadInt16(s);
    ReadInt16(s);
    ReadInt16(s);
    // Both belong to recording and start over at zero for a loaded macro.
    MinNum = 0;
    NextStartIndex = 0;
    // A command record takes at least 16 bytes: a hostile count cannot make us allocate.
    CheckCount(s, n, 16);
    Commands.clear();
    Commands.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        TMakroCmd c;
        c.LoadFromStream(s);
        Commands.push_back(std::move(c));
    }
}

// ---- TMakroList -----------------------------------------------------------------------------

TMakro& TMakroList::Add(std::unique_ptr<TMakro> m) {
    // The macro is owned through a pointer, so the reference returned stays valid while other
    // macros are added.
    Items.push_back(std::move(m));
    return *Items.back();
}

void TMakroList::Remove(int i) {
    // An index out of range is ignored.
    if (i < 0 || i >= Count()) return;
    Items.erase(Items.begin() + i);
}

TMakroList& MacroListOf(TContext& ctx) {
    // The list is made on first use, so every caller gets one even before any macro exists.
    if (!ctx.MacroList) ctx.MacroList = std::make_shared<TMakroList>();
    return *ctx.MacroList;
}

// ---- derivation -----------------------------------------------------------------------------

TMakro& NewRecordedMacro(TContext& ctx) {
    TMakroList& list = MacroListOf(ctx);
    // The name counts on from the list: with two macros already there, the new one is "Makro Nr.
    // 3".
    auto m = std::make_unique<TMakro>(MacroTexts::NamePrefix + std::to_string(list.Count() + 1),
                                      MacroTexts::NoHelp);
    ctx.MacroMode = 1;
    return list.Add(std::move(m));
}

bool IsPickableStartObject(std::int32_t typeCode) {
    return StartKindOf(typeCode) != 0;
}

void AddStartObject(TMakro& macro, const TGeoObjListe& doc, std::int32_t n) {
    const TGeoObj* o = doc.FindByNum(n);
    if (!o) return;
    // Each start command takes the next start index and lowers MinNum when its number is smaller;
    // DeriveObject refuses objects below MinNum.
    const auto addCommand = [&](std::int32_t num, std::int32_t type) {
        macro.Commands.emplace_back(doc, num, type, macro.NextStartIndex);
        ++macro.NextStartIndex;
        if (num < macro.MinNum) macro.MinNum = num;
    };
    // For kinds 37 and 49 the object's first two parents go in first as implicit starts, each
    // once, so playback can fill them from the picked object.
    if (IsOfKind(37, o->ObjType) || IsOfKind(49, o->ObjType)) {
        for (int i = 1; i <= 2; ++i) {
            const std::int32_t p = o->Parents[i];
            if (p > 0 && !HasOldNum(macro, p)) addCommand(p, ctImplicitStart);
        }
    }
    // The picked object's own command comes after its implicit parents; SetStartObject looks back
    // from it for them.
    addCommand(n, ctStart);
}

bool IsStartObject(const TMakro& macro, std::int32_t n) {
    // Start commands come first in the list, so the search ends at the first command that is not
    // one.
    for (const TMakroCmd& c : macro.Commands) {
        if (!c.IsStart()) break;
        if (c.OldNum == n) return true;
    }
    return false;
}

int FindCommand(const TMakro& macro, std::int32_t n) {
    // Only construction commands count; a start object with the same number is found by
    // IsStartObject. -1 when there is none.
    for (int i = 0; i < macro.Count(); ++i)
        if (macro.At(i).IsConstruction() && macro.At(i).OldNum == n) return i;
    return -1;
}

std::int32_t NewNumOf(const TMakro& macro, std::int32_t n) {
    // The first command with that old number answers; 0 for numbers up to 0, unknown numbers and
    // commands not yet answered.
    if (n <= 0) return 0;
    for (const TMakroCmd& c : macro.Commands)
        if (c.OldNum == n) return c.NewNum;
    return 0;
}

namespace {

// Every measure reference names objects the macro knows; nothing below a d( ) or w( ). The
// height of a tree is bounded, so the recursion is too.
bool ReferencesDerivable(const TMakro& macro, const TKnoten* n) {
    if (!n) return true;
    if (n->NodeType == ntDist || n->NodeType == ntAngle) {
        // A measure node keeps its reference on the right and the argument list on the reference's
        // right; without that list the term cannot be replayed.
        const TKnoten* reference = n->Right.get();
        const TKnoten* arguments = reference ? reference->Right.get() : nullptr;
        if (!arguments) return false;
        // Zero entries are unused slots and need no command.
        for (std::int32_t num : arguments->ObjNums)
            if (num != 0 && !HasOldNum(macro, num)) return false;
        return true;
    }
    return ReferencesDerivable(macro, n->Left.get()) && ReferencesDerivable(macro, n->Right.get());
}

} // namespace

bool TermDerivable(const TMakro& macro, const TTBaum* term) {
    if (!term) return true;
    // An evaluation error leaves a complete tree; only an empty or broken text has none.
    if (!term->Root || term->State == tsEmpty || term->State == tsSyntaxError) return false;
    // Nothing below a measure node is searched, so only the measure references decide.
    return ReferencesDerivable(macro, term->Root.get());
}

void DeriveObject(TMakro& macro, const TGeoObjListe& doc, std::int32_t n, std::int32_t kind) {
    // Parents before children, on a stack of our own: a long chain of objects cannot
    // exhaust the call stack, and a loop in a damaged drawing ends as "not derivable".
    struct TFrame {
        std::int32_t Num;
        std::int32_t Kind;
        int Next;
        const TGeoObj* Obj;
    };
    std::vector<TFrame> stack;
    std::unordered_set<std::int32_t> open;
    const auto enter = [&](std::int32_t num, std::int32_t k) {
        // A number that already has a construction command is not derived again; asked as a
        // target, that command is raised to ctTarget.
        const int found = FindCommand(macro, num);
        if (found >= 0) {
            if (k == ctTarget) macro.At(found).CmdType = ctTarget;
            return;
        }
        // A start object is an error only when it is asked for as the target itself.
        if (IsStartObject(macro, num)) {
            if (k == ctTarget) macro.ErrorCode = meStartAndTarget;
            return;
        }
        const TGeoObj* o = doc.FindByNum(num);
        // An unknown object, one of kind 0, one below MinNum, or one already on the stack (a loop)
        // makes the derivation fail.
        if (!o || IsOfKind(0, o->ObjType) || num < macro.MinNum || open.count(num)) {
            macro.ErrorCode = meNotDerivable;
            return;
        }
        open.insert(num);
        stack.push_back({num, k, 1, o});
    };
    enter(n, kind);
    // Each pass either enters the frame's next parent or, after all three, finishes the frame;
    // after an error no parent is entered and the stack only unwinds.
    while (!stack.empty()) {
        TFrame& top = stack.back();
        if (macro.ErrorCode == 0 && top.Next <= 3) {
            const std::int32_t p = top.Obj->Parents[top.Next++];
            if (p > 0) enter(p, ctIntermediate);
            continue;
        }
        // The frame is copied because pop_back invalidates top.
        const TFrame done = top;
        stack.pop_back();
        open.erase(done.Num);
        if (macro.ErrorCode != 0) continue;
        // Commands are appended as frames finish, so parents precede children: target C with
        // parent B, whose parent is A, gives A, B, C.
        macro.Commands.emplace_back(doc, done.Num, done.Kind, 0);
        // A term that names an object outside the macro makes the whole derivation fail.
        if (!TermDerivable(macro, macro.Commands.back().Term.get())) {
            macro.ErrorCode = meNotDerivable;
            continue;
        }
        // A double point without a second point in Parents[3] brings in, right after it, the
        // document's second point whose first parent it is; PairDoublePoint in playback expects
        // that pair.
        if (done.Obj->ObjType == otDoublePt && done.Obj->Parents[3] == 0) {
            const TGeoObj* second = nullptr;
            for (int i = 0; i < doc.Count() && !second; ++i) {
                const TGeoObj* o = doc.At(i);
                if (o->ObjType == otSecondPt && o->Parents[1] == done.Num) second = o;
            }
            if (!second)
                macro.ErrorCode = meNotDerivable;
            else
                macro.Commands.emplace_back(doc, second->Num, ctIntermediate, 0);
        }
    }
}

// ---- playback -------------------------------------------------------------------------------

void BeginPlayback(TMakro& macro) {
    // Clearing every NewNum makes NewNumOf answer 0 until a command is picked or played.
    for (TMakroCmd& c : macro.Commands)
        c.NewNum = 0;
    macro.ErrorCode = 0;
}

bool StartPlayback(TContext& ctx, int index) {
    TMakroList& list = MacroListOf(ctx);
    if (index < 0 || index >= list.Count()) return false;
    // MacroStep 0 is the first command; NextStartObject skips implicit starts from there.
    ctx.MacroMode = 1;
    ctx.MacroStep = 0;
    ctx.MacroIndex = index;
    BeginPlayback(list.At(index));
    return true;
}

void StopPlayback(TContext& ctx) {
    ctx.MacroMode = 0;
}

TMakro* PlayedMacro(TContext& ctx) {
    TMakroList& list = MacroListOf(ctx);
    if (ctx.MacroIndex < 0 || ctx.MacroIndex >= list.Count()) return nullptr;
    return &list.At(ctx.MacroIndex);
}

int StartOrdinal(const TMakro& macro, int step) {
    // The 1-based number of the start object asked for, implicit starts not counted: with
    // implicit, implicit, start, step 2 gives 2 + 1 − 2 = 1.
    int implicit = 0;
    for (int i = 0; i <= step && i < macro.Count(); ++i)
        if (macro.At(i).IsImplicitStart()) ++implicit;
    return step + 1 - implicit;
}

std::int32_t NextStartObject(TContext& ctx, int& ordinal) {
    TMakro* macro = PlayedMacro(ctx);
    if (!macro) return -1;
    // A negative step counts as 0; implicit starts are skipped, since SetStartObject fills them
    // from the picked object.
    int step = std::max(ctx.MacroStep, 0);
    while (step < macro->Count() && macro->At(step).IsImplicitStart())
        ++step;
    ctx.MacroStep = step;
    // -1 with no played macro or when the step is no start; ordinal is set only past this point,
    // and a kind outside the four gives 0.
    if (step >= macro->Count() || macro->At(step).CmdType != ctStart) return -1;
    ordinal = StartOrdinal(*macro, step);
    const std::int32_t kind = macro->At(step).ObjType;
    return kind == 29 || kind == 37 || kind == 39 || kind == 49 ? kind : 0;
}

bool StartKindAccepts(std::int32_t kind, std::int32_t code) {
    // Only the four start kinds accept anything.
    if (kind != 29 && kind != 37 && kind != 39 && kind != 49) return false;
    return IsOfKind(kind, code);
}

TPlayStep StartObjectPicked(TContext& ctx, TGeoObjListe& doc, std::int32_t m) {
    TMakro* macro = PlayedMacro(ctx);
    // A played macro that has gone, or a step out of range, ends playback.
    if (!macro || ctx.MacroStep < 0 || ctx.MacroStep >= macro->Count()) {
        ctx.MacroMode = 0;
        return TPlayStep::Nothing;
    }
    SetStartObject(*macro, doc, ctx.MacroStep, m);
    // After the pick, implicit starts are skipped again; a further start asks for the next object,
    // otherwise playback mode ends and the construction runs, unless no command is left.
    int step = ctx.MacroStep + 1;
    while (step < macro->Count() && macro->At(step).IsImplicitStart())
        ++step;
    ctx.MacroStep = step;
    if (step < macro->Count() && macro->At(step).CmdType == ctStart) return TPlayStep::AskNext;
    ctx.MacroMode = 0;
    if (step >= macro->Count()) return TPlayStep::Nothing;
    Execute(*macro, doc);
    return TPlayStep::Executed;
}

void SetStartObject(TMakro& macro, const TGeoObjListe& doc, int index, std::int32_t m) {
    if (index < 0 || index >= macro.Count()) return;
    TMakroCmd& cmd = macro.At(index);
    cmd.NewNum = m;
    // k counts the implicit starts directly before this command; AddStartObject puts up to two
    // there, the picked object's parents.
    int k = 0;
    while (index - k - 1 >= 0 && macro.At(index - k - 1).CmdType == ctImplicitStart)
        ++k;
    if (k == 0) return;
    const TGeoObj* o = doc.FindByNum(m);
    if (!o) return;
    // Only a kind 37 pick of kind 37, or a kind 49 pick of kind 49, fills implicit starts;
    // throughPoint holds for the former and for an otCircle among the latter.
    bool throughPoint;
    if (cmd.ObjType == 37 && IsOfKind(37, o->ObjType))
        throughPoint = true;
    else if (cmd.ObjType == 49 && IsOfKind(49, o->ObjType))
        throughPoint = o->ObjType == otCircle;
    else
        return;
    // Two implicit starts take the parents in order; with one, the recording skipped a parent it
    // already had, so if Parents[1] answers some command the new one is Parents[2].
    if (k >= 2) {
        macro.At(index - 2).NewNum = o->Parents[1];
        macro.At(index - 1).NewNum = o->Parents[2];
    } else if (throughPoint && IsSomeNewNum(macro, o->Parents[1])) {
        macro.At(index - 1).NewNum = o->Parents[2];
    } else {
        macro.At(index - 1).NewNum = o->Parents[1];
    }
}

namespace {

// Replays the construction commands in order on the document, each parent mapped to the number it
// got earlier in this run; ErrorCode stops the loop at the first failure.
class TPlayer {
public:
    TPlayer(TMakro& macro, TGeoObjListe& doc) : M(macro), Doc(doc) {}

    void Run() {
        M.ErrorCode = 0;
        int i = 0;
        // The leading start commands were answered by the player's picks.
        while (i < M.Count() && !M.At(i).IsConstruction())
            ++i;
        for (; i < M.Count() && M.ErrorCode == 0; ++i) {
            TMakroCmd& cmd = M.At(i);
            if (!cmd.IsConstruction()) continue;
            if (Step(i)) ++i; // the second intersection point was paired with the first
        }
        // Success is judged on the last command alone: its object must be active and defined.
        if (M.ErrorCode == 0 && M.Count() > 0) {
            const TGeoObj* last = Doc.FindActiveByNum(M.At(M.Count() - 1).NewNum);
            if (!last || !last->Has(gfDefined)) M.ErrorCode = mePlaybackFailed;
        }
    }

private:
    TMakro& M;
    TGeoObjListe& Doc;

    // Only objects found by FindActiveByNum count; numbers up to 0 never do.
    bool Is(std::int32_t num, int kind) const {
        const TGeoObj* o = num > 0 ? Doc.FindActiveByNum(num) : nullptr;
        return o && IsOfKind(kind, o->ObjType);
    }

    // Whether the parents exist and are of the kinds the constructor of `type` needs, and
    // the fixed value is a usable one.
    bool ParentsFit(std::int32_t type, const std::int32_t* p, double data) const {
        // p is indexed 1 … 3 like Parents; p[0] is unused. Equal parents are refused where listed.
        switch (type) {
        case otLxLPt:
            return Is(p[1], 39) && Is(p[2], 39) && p[1] != p[2];
        case otDoublePt:
            return (Is(p[1], 39) || Is(p[1], 49)) && Is(p[2], 49) && p[1] != p[2];
        case otSecondPt: {
            // A second point needs a first parent that is a double point itself.
            const TGeoObj* d = p[1] > 0 ? Doc.FindActiveByNum(p[1]) : nullptr;
            return d && d->ObjType == otDoublePt;
        }
        case otMirrorPt:
            return Is(p[1], 29) && Is(p[2], 38) && p[1] != p[2];
        case otMiddlePt:
        case otShortLine:
        case otLongLine:
        case otMSenkr:
        case otCircle:
        case otXLine:
            return Is(p[1], 29) && Is(p[2], 29) && p[1] != p[2];
        case otLot:
        case otParall:
            return Is(p[1], 29) && Is(p[2], 39);
        case otWHalb:
        case otAngle:
            return Is(p[1], 29) && Is(p[2], 29) && Is(p[3], 29) && p[1] != p[2] && p[2] != p[3];
        case otFixLine:
            // A fixed length must be finite and positive; a direction need only be finite.
            return Is(p[1], 29) && Is(p[2], 29) && p[1] != p[2] && std::isfinite(data) && data > 0;
        case otDirLine:
            return Is(p[1], 29) && Is(p[2], 29) && p[1] != p[2] && std::isfinite(data);
        case otFixCircle:
            return Is(p[1], 29) && std::isfinite(data) && data > 0;
        case otXCircle:
            return Is(p[1], 29);
        default:
            return false;
        }
    }

    // The term with every measure reference moved to the new objects, its measures found
    // or made like the parser does; nullptr (ErrorCode -4) when that is not possible.
    std::unique_ptr<TTBaum> RetargetTerm(const TMakroCmd& cmd) {
        // The same test as TermDerivable, repeated because a loaded macro has never been through
        // derivation.
        if (!cmd.Term || !cmd.Term->Root || cmd.Term->State == tsEmpty ||
            cmd.Term->State == tsSyntaxError) {
            M.ErrorCode = meTermNotRebuilt;
            return nullptr;
        }
        // Only the copy is retargeted, so the recorded term can be played again.
        auto copy = std::make_unique<TTBaum>(*cmd.Term);
        copy->SetDocument(&Doc);
        if (!Retarget(copy->Root.get())) {
            M.ErrorCode = meTermNotRebuilt;
            return nullptr;
        }
        copy->State = tsValid;
        RebuildObjectTermText(*copy);
        return copy;
    }

    bool Retarget(TKnoten* n) {
        if (!n) return true;
        if (n->NodeType == ntDist || n->NodeType == ntAngle) {
            TKnoten* reference = n->Right.get();
            TKnoten* arguments = reference ? reference->Right.get() : nullptr;
            if (!arguments) return false;
            // A number without an answer keeps its old value; the kind checks below then decide
            // whether it still fits.
            for (std::int32_t& num : arguments->ObjNums) {
                if (num == 0) continue;
                const std::int32_t mapped = NewNumOf(M, num);
                if (mapped > 0) num = mapped;
            }
            const std::int32_t* a = arguments->ObjNums.data();
            TGeoObj* measure = nullptr;
            // A distance needs two different objects of kind 47; an angle three of kind 29 whose
            // middle differs from both others.
            if (n->NodeType == ntDist) {
                if (Is(a[0], 47) && Is(a[1], 47) && a[0] != a[1])
                    measure = TermMeasures::FindOrCreateDistance(Doc, a[0], a[1]);
            } else if (Is(a[0], 29) && Is(a[1], 29) && Is(a[2], 29) && a[0] != a[1] &&
                       a[1] != a[2]) {
                measure = TermMeasures::FindOrCreateAngleWidth(Doc, a[0], a[1], a[2]);
            }
            if (!measure) return false;
            // The reference node's value becomes the number of the measure found or made.
            reference->Value = measure->Num;
            return true;
        }
        return Retarget(n->Left.get()) && Retarget(n->Right.get());
    }

    void ShowIfTarget(std::int32_t num, std::int32_t cmdType) {
        // Only targets are made visible and drawn; an intermediate object keeps whatever
        // visibility it has.
        if (cmdType != ctTarget) return;
        TGeoObj* o = Doc.FindActiveByNum(num);
        if (!o || o->Has(gfVisible)) return;
        o->SetFlag(gfVisible);
        o->Draw();
    }

    std::int32_t EnsureSecondPoint(TGeoObj& d) {
        // The second point is taken from Parents[3], then from the double point's children counted
        // from 1, and made only when neither has one.
        if (d.Parents[3] != 0) return d.Parents[3];
        for (int k = 1; k <= d.Children.Count(); ++k) {
            const TGeoObj* c = d.ChildAt(k);
            if (c && c->ObjType == otSecondPt) return c->Num;
        }
        // Made with false as the last argument, like the intermediate objects of CreateObject.
        auto* s = new TGSecondPt(Doc, d.Num, false);
        Doc.Append(s);
        return s->Num;
    }

    // Returns true when the next command was answered too.
    bool PairDoublePoint(int i, TGeoObj& d, std::int32_t p1) {
        TMakroCmd& cmd = M.At(i);
        if (i + 1 < M.Count() && M.At(i + 1).ObjType == otSecondPt) {
            TMakroCmd& next = M.At(i + 1);
            const std::int32_t s = EnsureSecondPoint(d);
            // A reused double point built with the same first parent keeps the commands' roles;
            // otherwise its two points answer them swapped.
            if (d.Parents[1] == p1) {
                cmd.NewNum = d.Num;
                next.NewNum = s;
            } else {
                cmd.NewNum = s;
                next.NewNum = d.Num;
            }
            ShowIfTarget(cmd.NewNum, cmd.CmdType);
            ShowIfTarget(next.NewNum, next.CmdType);
            return true;
        }
        cmd.NewNum = d.Num;
        ShowIfTarget(cmd.NewNum, cmd.CmdType);
        return false;
    }

    // One construction command; true when it answered the next command too.
    bool Step(int i) {
        TMakroCmd& cmd = M.At(i);
        std::int32_t p[4] = {0, 0, 0, 0};
        // A parent whose command is not answered maps to 0 and fails ParentsFit.
        for (int k = 1; k <= 3; ++k)
            p[k] = cmd.Parents[k] > 0 ? NewNumOf(M, cmd.Parents[k]) : 0;
        if (!ParentsFit(cmd.ObjType, p, cmd.Data)) {
            M.ErrorCode = mePlaybackFailed;
            return false;
        }
        std::unique_ptr<TTBaum> term;
        if (cmd.ObjType == otXCircle || cmd.ObjType == otXLine) {
            term = RetargetTerm(cmd);
            if (!term) return false;
        }
        TGeoObj* found = nullptr;
        // An existing equal object is reused; term types compare the retargeted tree, the others
        // parents and Data.
        const bool duplicate =
            term ? Doc.FindDuplicateTerm(cmd.ObjType, p[1], p[2], term->Root.get(), found)
                 : Doc.FindDuplicate(cmd.ObjType, p[1], p[2], p[3], cmd.Data, std::string(), found);
        if (duplicate && found) {
            // A duplicate past LastActive is restored and set invisible first, so ShowIfTarget
            // shows it again only if it is a target.
            if (found->ListIndex() > Doc.LastActive()) {
                Doc.Restore(found);
                found->SetVisible(false);
            }
            // A reused double point may answer its second-point command too.
            if (cmd.ObjType == otDoublePt) return PairDoublePoint(i, *found, p[1]);
            cmd.NewNum = found->Num;
            ShowIfTarget(cmd.NewNum, cmd.CmdType);
            return false;
        }
        // 0 or mePlaybackFailed becomes ErrorCode, which ends Run's loop.
        M.ErrorCode = CreateObject(cmd, p, term.get());
        return false;
    }

    std::int32_t CreateObject(TMakroCmd& cmd, const std::int32_t* p, const TTBaum* term) {
        // The command takes NextNum as its answer before the object is constructed and appended,
        // and keeps it even when the type is unknown.
        cmd.NewNum = Doc.NextNum;
        // Only a target gets v true; intermediate objects are built with false.
        const bool v = cmd.CmdType == ctTarget;
        TGeoObj* o = nullptr;
        switch (cmd.ObjType) {
        case otLxLPt:
            o = new TGLxLPt(Doc, p[1], p[2], v);
            break;
        case otDoublePt:
            o = new TGDoublePt(Doc, p[1], p[2], v);
            break;
        case otSecondPt:
            o = new TGSecondPt(Doc, p[1], v);
            break;
        case otMiddlePt:
            o = new TGMiddlePt(Doc, p[1], p[2], v);
            break;
        case otMirrorPt:
            o = new TGMirrorPt(Doc, p[1], p[2], v);
            break;
        case otShortLine:
            o = new TGShortLine(Doc, p[1], p[2], v);
            break;
        case otLongLine:
            o = new TGLongLine(Doc, p[1], p[2], v);
            break;
        case otMSenkr:
            o = new TGMSenkr(Doc, p[1], p[2], v);
            break;
        case otLot:
            o = new TGLot(Doc, p[1], p[2], v);
            break;
        case otParall:
            o = new TGParall(Doc, p[1], p[2], v);
            break;
        case otWHalb:
            o = new TGWHalb(Doc, p[1], p[2], p[3], v);
            break;
        case otFixLine:
            return CreateFixLine(cmd, p, v);
        case otDirLine:
            o = new TGDirLine(Doc, p[1], p[2], cmd.Data, v);
            break;
        case otCircle:
            o = new TGCircle(Doc, p[1], p[2], v);
            break;
        case otFixCircle:
            o = new TGFixCircle(Doc, p[1], cmd.Data, v);
            break;
        case otXCircle:
            // Built from the retargeted term; RetargetTerm returned non-null for this type or Step
            // would have stopped.
            o = new TGXCircle(Doc, p[1], *term, v);
            break;
        case otXLine:
            o = new TGXLine(Doc, p[1], p[2], *term, v);
            break;
        case otAngle:
            o = new TGAngle(Doc, p[1], p[2], p[3], v);
            break;
        default:
            return mePlaybackFailed;
        }
        Doc.Append(o);
        return 0;
    }

    // The end points get their length binding as when the user builds the segment: a
    // binding that would make an end point depend on itself stops the playback.
    std::int32_t CreateFixLine(TMakroCmd& cmd, const std::int32_t* p, bool v) {
        // Both directions are tested before anything is appended, so a failing test leaves the
        // document unchanged.
        for (int k = 0; k < 2; ++k) {
            const TCircularity c =
                k == 0 ? TestCircularity(Doc, p[1], p[2]) : TestCircularity(Doc, p[2], p[1]);
            if (c == TCircularity::Fails) return mePlaybackFailed;
        }
        auto* s = new TGFixLine(Doc, p[1], p[2], cmd.Data, v);
        Doc.Append(s);
        s->BindEndpoints();
        // A point that RestoreEndpoint hands back goes through MoveAndUpdate at its coordinates
        // rounded half to even.
        if (TGPoint* start = s->RestoreEndpoint())
            Doc.MoveAndUpdate(start->Num, RoundHalfEven(start->X), RoundHalfEven(start->Y));
        return 0;
    }
};

} // namespace

void Execute(TMakro& macro, TGeoObjListe& doc) {
    // A fresh player per call; all lasting state is in the macro and the document.
    TPlayer(macro, doc).Run();
}

// ---- files ----------------------------------------------------------------------------------

std::vector<std::uint8_t> MacroFileBytes(const TMakro& macro) {
    TMemoryStream s;
    // File layout: version text, macro tag, then the macro record; ReadMacroStream checks the
    // first two in this order.
    WriteStr(s, MacroTexts::CurrentVersion);
    WriteInt16(s, tagMacro);
    macro.SaveToStream(s);
    return s.Bytes();
}

namespace {

int ReadMacroStream(TStream& s, const std::string& path, TMakro& macro) {
    try {
        const std::string magic = Utf8ToCp1252(ReadStr(s));
        // A plain string comparison, so any text sorting between the two passes: "VORLIK 1.0" is
        // accepted, "VORLIK 2.0" is not.
        if (magic < std::string(MacroTexts::OldestVersion) ||
            magic > std::string(MacroTexts::CurrentVersion))
            return mlNotAMacroFile;
        if (ReadInt16(s) != tagMacro) return mlNotAMacroFile;
        macro.LoadFromStream(s, path);
        return mlLoaded;
    } catch (const EStreamError& e) {
        // A macro file whose command record lost its marker has a message of its own.
        if (std::string_view(e.what()) == MacroTexts::MakroKommandoErwartet)
            return mlCommandExpected;
        // Any other stream error reads as a file that is no macro file.
        return mlNotAMacroFile;
    }
}

} // namespace

int ReadMacroBytes(const std::uint8_t* data, std::size_t size, const std::string& path,
                   TMakro& macro) {
    TMemoryStream s(data, size);
    return ReadMacroStream(s, path, macro);
}

int LoadMacroFile(TContext& ctx, const std::string& path) {
    // Read from the file as it goes: its size bounds every count, and a huge file is never
    // taken into memory as a whole.
    std::unique_ptr<TFileStream> file;
    try {
        // A file that cannot be opened gives mlNotOpened, apart from one that opens but is no
        // macro file.
        file = std::make_unique<TFileStream>(path, TFileStream::TMode::OpenRead);
    } catch (const EStreamError&) {
        return mlNotOpened;
    }
    auto macro = std::make_unique<TMakro>();
    const int result = ReadMacroStream(*file, path, *macro);
    // Only a fully read macro joins the list; any other result drops it.
    if (result == mlLoaded) MacroListOf(ctx).Add(std::move(macro));
    return result;
}

int SaveMacroFile(TMakro& macro, const std::string& path) {
    try {
        WriteFileSafely(path, MacroFileBytes(macro));
    } catch (const EStreamError&) {
        return msFailed;
    }
    // The macro's file name changes only after the write succeeded.
    macro.MacroFileName = path;
    return msWritten;
}

int SaveMacroFile(TContext& ctx, const std::string& path, int index) {
    TMakroList& list = MacroListOf(ctx);
    // An index out of range fails like a write error.
    if (index < 0 || index >= list.Count()) return msFailed;
    return SaveMacroFile(list.At(index), path);
}

// ---- listing and texts ----------------------------------------------------------------------

namespace {

std::string Padded(std::int32_t v, int width) {
    // Right-aligned in width places; a longer number is not cut: Padded(1234, 3) gives "1234".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d", width, static_cast<int>(v));
    return buffer;
}

// "(" type "," value "," left "," right ")"; the height of a tree is bounded.
void DumpNode(const TKnoten* n, std::string& out) {
    if (!n) {
        out += "()";
        return;
    }
    out += '(';
    out += std::to_string(n->NodeType);
    out += ',';
    // A node with object numbers prints all four slots; any other its value with two decimals in
    // six places, 2.5 as "  2.50".
    if (n->HoldsObjNums) {
        out += '[';
        for (int k = 0; k < 4; ++k) {
            if (k > 0) out += ',';
            out += std::to_string(n->ObjNums[static_cast<std::size_t>(k)]);
        }
        out += ']';
    } else {
        out += FormatFixed(n->Value, 2, 6);
    }
    out += ',';
    DumpNode(n->Left.get(), out);
    out += ',';
    DumpNode(n->Right.get(), out);
    out += ')';
}

} // namespace

std::vector<std::string> DumpMacro(const TMakro& macro) {
    std::vector<std::string> lines;
    for (const TMakroCmd& c : macro.Commands) {
        std::string line = "OldNum=" + Padded(c.OldNum, 3) + " NewNum=" + Padded(c.NewNum, 3) +
                           " CmdType=" + Padded(c.CmdType, 3) + " ObjType=" + Padded(c.ObjType, 3);
        if (c.IsConstruction()) {
            line += " Parents:";
            for (int k = 1; k <= 3; ++k)
                line += Padded(c.Parents[k], 2) + " ";
        }
        // Data shows only when nonzero, so a fixed value of 0 does not appear.
        if (c.Data != 0) line += " Data = " + FormatFixed(c.Data, 2, 10);
        // A command with a term gives two lines: the first ends with the term text, the second
        // repeats it and adds the tree.
        if (c.Term) {
            line += " Term=" + c.Term->Text;
            lines.push_back(line);
            DumpNode(c.Term->Root.get(), line);
        }
        lines.push_back(line);
    }
    return lines;
}

const char* RecordingErrorText(std::int32_t code) {
    // Any code other than the two recording errors, 0 included, gives the unknown-error text.
    if (code == meStartAndTarget) return MacroTexts::StartUndZiel;
    if (code == meNotDerivable) return MacroTexts::NichtAbleitbar;
    return MacroTexts::UnbekannterFehler;
}

const char* PlaybackErrorText(std::int32_t code) {
    // Only meTermNotRebuilt has a text of its own; every other code, 0 included, reads as a failed
    // playback.
    return code == meTermNotRebuilt ? MacroTexts::TermNichtBerechnet : MacroTexts::NichtAusgefuehrt;
}
