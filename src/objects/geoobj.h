// TGeoObj: the base class of every construction object, its flags, kinds and type codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/colors.h"
#include "kernel/context.h"
#include "kernel/records.h"
#include "kernel/surface.h"

class TGeoObjListe;
struct TContext;
class TMarkWalk;
class TKnoten;

// Bits of the state word `Flags`.
enum : std::uint16_t {
    gfMarked = 0x0001,
    gfNameShown = 0x0004,
    gfDeleteMark = 0x0010,
    gfSelected = 0x0020,
    gfBlink = 0x0040,
    gfDragging = 0x0080,
    gfGhost = 0x0100,
    gfVisible = 0x0200,
    gfMeasureOwn = 0x0400,
    gfInWorld = 0x1000,
    gfDefined = 0x2000,
};

// The bits that a running command or a drag sets for the moment and clears when it ends:
// they are not part of the drawing and never go into a file.
inline constexpr std::uint16_t gfTransient =
    gfMarked | gfDeleteMark | gfSelected | gfBlink | gfDragging | gfGhost;

// Type codes (`ObjType`). Ranges carry meaning: 10-25 points, 26-39 straight lines,
// 40-45 circles, 48 term line, 52 angle, 61 locus, 71-78 name labels, 79 text box, 81-89
// measures; a code divisible by 10 is a free base object.
enum : std::int32_t {
    otPoint = 10,
    otLxLPt = 11,
    otDoublePt = 12,
    otSecondPt = 13,
    otMiddlePt = 14,
    otMirrorPt = 15,
    otCoordPt = 16,
    otOrigin = 20,
    otGaugePoint = 21,
    otAxis = 29,
    otBaseLine = 30,
    otShortLine = 31,
    otLongLine = 32,
    otMSenkr = 33,
    otLot = 34,
    otParall = 35,
    otWHalb = 36,
    otFixLine = 37,
    otDirLine = 38,
    otBaseCircle = 40,
    otCircle = 41,
    otFixCircle = 42,
    otXCircle = 43,
    otXLine = 48,
    otAngle = 52,
    otLocLine = 61,
    otPointName = 72,
    otSLineName = 73,
    otLLineName = 74,
    otCircleName = 75,
    otAngleName = 76,
    otComment = 79,
    otDistLine = 81,
    otAngleWidth = 82,
};

// Whether an object of type `code` may serve where `kind` is asked for.
bool IsOfKind(int kind, int code);

// The three parent numbers, indexed 1..3 as everywhere in the construction rules.
// 0 = none; the used entries come first; a negative entry is a temporary partner.
struct TParentArray {
    std::int32_t Items[3] = {0, 0, 0};
    std::int32_t& operator[](int i) { return Items[i - 1]; }
    std::int32_t operator[](int i) const { return Items[i - 1]; }
};

// A value handed to `HasSameValue`: a number (angle, radius) or a term text.
struct TSameValue {
    double Number = 0;
    const std::string* TermText = nullptr;
    // A term-driven object compares its tree with this parsed term.
    const TKnoten* TermRoot = nullptr;
};

class TGeoObj {
    // What a refresh reads of the object itself comes first (the context, the document for
    // looking up parents, the active boundary), so that it shares the object's first cache
    // line with the type, style, flags and parents (the class's own geometry follows the base).
    TContext* FCtx;
    TGeoObjListe* FDoc;
    const std::int32_t* FLastActive; // the document's LastActive
    int FListIndex = -1;

public:
    // Root construction: takes the document's next number; visible or created invisible.
    TGeoObj(TGeoObjListe& doc, bool visible);
    virtual ~TGeoObj();
    TGeoObj(const TGeoObj&) = delete;
    TGeoObj& operator=(const TGeoObj&) = delete;

    // Objects live in pools of their own, by size, away from the strings and lists the rest
    // of the program allocates: however long a drawing has been edited, what a drag reads
    // lies close together.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // The fields of the stored record, those that a refresh reads first (the number, type,
    // flags and parents within the first cache line). `Num` is changed only through the document
    // (`TGeoObjListe::Renumber`), which keeps its number index in step.
    std::int32_t Num;
    std::int32_t ObjType = 0;
    std::uint16_t Flags;
    std::uint8_t PenStyle = 0;
    TParentArray Parents;
    TColor Color = 0;
    std::int32_t PenWidth = 1;
    std::int32_t PointStyle = 2;
    std::int32_t LineStyle = 0;
    std::int32_t PenNum = 0;
    std::int32_t BrushNum = 0;
    TObjPtrList Children;
    double HitDist = 0;

    // The name; the document keeps an index of active names for `AutoName`.
    const std::string& Name() const { return FName; }
    void SetName(std::string name);

    TGeoObjListe& Doc() const { return *FDoc; }
    // Inline, with the context and the document's active boundary held by the object: every
    // refresh of a drag asks for them several times.
    TContext& Ctx() const { return *FCtx; }
    TSurface& Surface() const { return *FCtx->Surface; }
    // Position in the document's list; -1 while the object is not in it.
    int ListIndex() const { return FListIndex; }
    bool IsActive() const;

    bool Has(std::uint16_t bits) const { return (Flags & bits) == bits; }
    bool HasAny(std::uint16_t bits) const { return (Flags & bits) != 0; }
    void SetFlag(std::uint16_t bits) { Flags = static_cast<std::uint16_t>(Flags | bits); }
    void ClearFlag(std::uint16_t bits) { Flags = static_cast<std::uint16_t>(Flags & ~bits); }
    // Defined and inside the world or not; the flags are written only when they change, so
    // that a drag, which mostly leaves them as they were, does not dirty their cache line.
    void SetGeometryFlags(bool defined, bool inWorld) {
        const std::uint16_t f =
            static_cast<std::uint16_t>((Flags & ~(gfDefined | gfInWorld)) |
                                       (defined ? gfDefined : 0) | (inWorld ? gfInWorld : 0));
        if (f != Flags) Flags = f;
    }
    // Defined, inside the world, and visible or a ghost.
    bool IsShown() const { return Flags >= 0x3100; }
    // Parents treat an object below 0x2000 as not existing.
    bool IsDefined() const { return Flags >= 0x2000; }

    // ---- virtual operations, in slot order ----
    virtual void Dispose();                                              // 1
    virtual bool ParentsValid() const;                                   // 2
    virtual bool HasSameValue(const TSameValue&) const { return false; } // 3
    virtual void AddParent(std::int32_t n);                              // 4
    virtual void EraseIfShown();                                         // 5
    virtual void DrawIfShown();                                          // 6
    virtual void SelectPen(bool drawing);                                // 7
    void MarkWithDescendants(bool flag);                                 // 8 (see MarkStep)
    void UnmarkWithDescendants();                                        // 9 (see UnmarkStep)
    virtual void Rescale(double cx, double cy, double factor);           // 10
    virtual void Refresh();                                              // 11
    virtual void SetVisible(bool on);                                    // 12
    virtual void SetNameVisible(bool on);                                // 13
    void MarkForDeletion(bool withDescendants);                          // 14
    void UnmarkForDeletion();                                            // 15
    virtual double DistanceTo(int x, int y) = 0;                         // 16
    virtual void Recompute() = 0;                                        // 17
    virtual void Translate(double dx, double dy) = 0;                    // 18
    virtual void Draw() = 0;                                             // 19
    virtual void Erase() = 0;                                            // 20
    virtual void ScaleAbout(double cx, double cy, double factor) = 0;    // 21
    virtual std::string Describe() = 0;                                  // 22

    // Slot 8 runs without recursion, so a chain of any length can be marked: the walk
    // calls MarkStep on each object it reaches, and MarkStep pushes what comes next.
    // The base marks the object and pushes its children, last child first.
    virtual void MarkStep(bool flag, TMarkWalk& walk);
    // Called when a continuation pushed by this object's MarkStep comes off the stack.
    virtual void MarkContinue(int step, bool flag, TMarkWalk& walk);
    // Slot 9, one object: clears the mark and a temporary partner; false when the
    // object was not marked (its children are then not visited).
    virtual bool UnmarkStep();
    // Slot 14 for one object: whether the preview passes from this object to a child.
    virtual bool PassesDeletionMarkTo(const TGeoObj& child) const;
    // Slot 14 for one object, once the preview has passed on to its children: sets
    // gfDeleteMark and redraws a visible or ghost object in the deletion look.
    virtual void FinishDeletionMark();

    // ---- non-virtual operations ----
    void RemoveParent(std::int32_t n);
    bool HasParent(std::int32_t n) const {
        return Parents[1] == n || Parents[2] == n || Parents[3] == n;
    }
    // The object named by the i-th entry of `Children` (1-based), removed ones included.
    TGeoObj* ChildAt(int i) const;
    bool IsDrawable() const {
        const std::uint16_t f = static_cast<std::uint16_t>(Flags & ~gfMeasureOwn);
        return f >= 0x3100 && FListIndex <= *FLastActive;
    }
    void AutoName();
    void Rename(const std::string& name);
    void StartBlink();
    // The name letter of the object's family ('P', 'g', 'k', 's', 'w'), or 0.
    virtual char NameLetter() const { return 0; }
    // The end of the data a refresh reads, when that may lie beyond the object's first four
    // cache lines (a term's program), else nullptr: the drag plan fetches that far ahead.
    virtual const void* RefreshReach() const { return nullptr; }

    // Sets the current surface's pen and brush without touching the object.
    void ApplyPen(int style, TColor color, int width) const {
        if (TSurface* s = FCtx->Surface) s->SetPen(style, color, width);
    }
    void ApplyBrush(int style, TColor color) const {
        if (TSurface* s = FCtx->Surface) s->SetBrush(style, color);
    }
    void ApplyPenAndBrush(int penStyle, TColor penColor, int width, int brushStyle,
                          TColor brushColor) const {
        if (TSurface* s = FCtx->Surface)
            s->SetPenAndBrush(penStyle, penColor, width, brushStyle, brushColor);
    }

protected:
    // After a recompute: one call that moves the shape on the surface, the same as an erase
    // before the recompute and a draw after it.
    void MoveShapeFrom(TMovingShape& shape, const TFormerPlace& was) {
        const bool shown = IsDrawable();
        if (!was.Shown && !shown) return;
        if (TSurface* s = FCtx->Surface) s->MoveShape(shape, was.X, was.Y, was.R, was.Shown, shown);
    }

    // Slot 7 with the brush of the given style in the background colour (inline, below).
    void SelectPenWithBrush(bool drawing, int brushStyle);

    // For objects read from a file: number and flags come from the record.
    struct FromStream {};
    TGeoObj(TGeoObjListe& doc, FromStream);

private:
    friend class TGeoObjListe;
    template <typename Enters, typename Finish> void PostOrderWalk(Enters enters, Finish finish);
    std::string FName;
    std::uint32_t FWalkStamp = 0; // cycle guard of the post-order walks
};

// The explicit stack of the marking walk (slot 8). Its storage is kept between walks,
// so marking allocates nothing once the stack has grown to the drawing's depth.
class TMarkWalk {
public:
    struct Item {
        TGeoObj* Obj;
        int Step; // -1: mark the object; otherwise a continuation of its MarkStep
    };
    explicit TMarkWalk(TGeoObjListe& doc) : FDoc(&doc) {}
    void PushMark(TGeoObj* o) { Items.push_back({o, -1}); }
    void PushContinue(TGeoObj* o, int step) { Items.push_back({o, step}); }
    // Pushed in reverse, so that the walk visits them first to last.
    void PushChildrenInOrder(const TGeoObj& o);
    // Pushed in order, so that the walk visits the last child first.
    void PushChildrenLastFirst(const TGeoObj& o);
    TGeoObjListe& Doc() const { return *FDoc; }
    std::vector<Item> Items;

private:
    TGeoObjListe* FDoc;
};

// Inline: circles and lines select their pens on every refresh of a drag.
inline void TGeoObj::SelectPenWithBrush(bool drawing, int brushStyle) {
    const TColor background = Ctx().BackgroundColor;
    int style = PenStyle;
    TColor color = background;
    int width = PenWidth;
    if (!drawing) {
    } else if (Has(gfVisible | gfSelected | gfMarked)) {
        style = psDash;
        color = ColorTable[7];
        width = 3;
    } else if (Has(gfVisible | gfSelected)) {
        style = psSolid;
        color = ColorTable[3];
        width = 3;
    } else if (Has(gfVisible | gfDeleteMark)) {
        style = psDash;
        color = ColorTable[7];
        width = 3;
    } else if (Has(gfVisible)) {
        color = Color;
    } else if (Has(gfGhost)) {
        style = psDash;
        color = ColorTable[1];
        width = 1;
    } else {
        // Neither shown nor a ghost: the pen stays as it is.
        ApplyBrush(brushStyle, background);
        return;
    }
    ApplyPenAndBrush(style, color, width, brushStyle, background);
}
