// Term-driven objects: construction, recomputation from the term, scaling and descriptions.
#include "terms/term_objects.h"

#include <cmath>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/texts.h"

// With no root there is nothing to print, and Text keeps what it holds. RebuildText runs with
// State forced to tsValid, and the saved state is put back afterwards. So a tree whose last
// evaluation failed is still printed, and the failure stays recorded.
void RebuildObjectTermText(TTBaum& term) {
    if (!term.Root) return;
    const std::uint8_t state = term.State;
    term.State = tsValid;
    term.RebuildText();
    term.State = state;
}

// The member is chosen by ObjType alone. Null and every other type give nullptr, which the
// document-wide passes below read as "no term".
TTBaum* TermOf(TGeoObj* o) {
    if (!o) return nullptr;
    if (o->ObjType == otXCircle) return &static_cast<TGXCircle*>(o)->TermTree;
    if (o->ObjType == otXLine) return &static_cast<TGXLine*>(o)->TermTree;
    return nullptr;
}

// ---- TGXCircle ------------------------------------------------------------------------------

TGXCircle::TGXCircle(TGeoObjListe& doc, std::int32_t m, const std::string& text, bool visible)
    : TGFixCircle(doc, 0, 0.0, false, Deferred{}), TermTree(&doc) {
    // The base was built with centre 0, so the centre is added here as Parents[1], the parent
    // Recompute tests before it evaluates.
    AddParent(m);
    ObjType = otXCircle;
    TermTree.Parse(text);
    // Text becomes the printed form of the tree instead of the characters as typed.
    TermTree.RebuildText();
    Complete(visible);
}

TGXCircle::TGXCircle(TGeoObjListe& doc, std::int32_t m, const TTBaum& term, bool visible)
    : TGFixCircle(doc, 0, 0.0, false, Deferred{}), TermTree(term) {
    AddParent(m);
    ObjType = otXCircle;
    TermTree.SetDocument(&doc);
    // Printed through RebuildObjectTermText, since the given tree's State may record a failed
    // evaluation.
    RebuildObjectTermText(TermTree);
    Complete(visible);
}

// What both constructors do once the term is in place: follow its measures, compute, draw.
void TGXCircle::Complete(bool visible) {
    // Linking comes before the first Recompute and Draw, so the circle is already a child of every
    // measure its term reads when it is first computed.
    LinkTermParents(*this, TermTree.Root.get());
    X2 = 0;
    Y2 = 0;
    if (visible) SetFlag(gfVisible);
    // Draw follows Recompute, so the first drawing uses the radius just derived, or the undefined
    // state if the term failed.
    Recompute();
    Draw();
}

// Parents, term and geometry are left to the stream reader; nothing is linked or computed here.
TGXCircle::TGXCircle(TGeoObjListe& doc, FromStream tag) : TGFixCircle(doc, tag), TermTree(&doc) {}

void TGXCircle::Dispose() {
    // Unlinking walks the tree's measure references, so it has to run before Clear empties the
    // tree.
    UnlinkTermParents(*this, TermTree.Root.get());
    TermTree.Clear();
    TGFixCircle::Dispose();
}

bool TGXCircle::ParentsValid() const {
    // Both the ordinary parents and every measure the term refers to must pass.
    return TGFixCircle::ParentsValid() && TermParentsValid(*this, TermTree.Root.get());
}

bool TGXCircle::HasSameValue(const TSameValue& value) const {
    // A missing tree on either side gives false, so two circles with empty terms never count as
    // the same.
    return value.TermRoot && TermTree.Root && TermsEqual(value.TermRoot, TermTree.Root.get());
}

// TGCircle::ScaleAbout is called directly, passing over this class's ScaleAbout override, so a
// constant term is not multiplied by f here.
void TGXCircle::Rescale(double cx, double cy, double f) {
    // Another screen's drawing: the term keeps its value, only the pixels change.
    TGCircle::ScaleAbout(cx, cy, f);
}

void TGXCircle::Recompute() {
    // Without a centre, the flags are left as they were.
    if (Parents[1] == 0) return;
    const double value = TermTree.Evaluated(0.0, 1.0);
    // Only a valid evaluation above Eps defines the circle: 0, a negative value or an evaluation
    // error clears gfDefined.
    if (TermTree.State == tsValid && value > Eps) {
        // ScreenScale turns the term's value into pixels: a value of 2.5 with ScreenScale 40 gives
        // Radius 100.
        Radius = value * Ctx().ScreenScale;
        SetFlag(gfDefined);
        TGFixCircle::Recompute();
    } else {
        ClearFlag(gfDefined);
    }
}

// The circle's refresh with its own recompute called directly: every move of a drag runs it.
[[gnu::flatten]] void TGXCircle::Refresh() {
    // The old centre, radius and drawability are taken before Recompute overwrites them, so
    // MoveShapeFrom receives both the former shape and the new one.
    const TFormerPlace was{X1, Y1, Radius, IsDrawable()};
    TGXCircle::Recompute();
    MoveShapeFrom(*this, was);
}

void TGXCircle::ScaleAbout(double cx, double cy, double f) {
    TGCircle::ScaleAbout(cx, cy, f);
    // A plain number keeps the circle's size relative to the zoomed drawing; a term over
    // measures follows them by itself.
    TKnoten* root = TermTree.Root.get();
    // Only a bare constant is scaled. With f = 2, a term "3" becomes 6 and its text is reprinted.
    // An operator, X or measure reference at the root leaves the term alone.
    if (root && root->NodeType == ntConst && !root->HoldsObjNums) {
        root->Value *= f;
        RebuildObjectTermText(TermTree);
    }
}

std::string TGXCircle::Describe() {
    // The term is reprinted first, so the description shows the measured objects' current names.
    RebuildObjectTermText(TermTree);
    return FormatDescription(32, {Name(), ParentName(1), TermTree.Text});
}

// ---- TGXLine --------------------------------------------------------------------------------

TGXLine::TGXLine(TGeoObjListe& doc, std::int32_t r, std::int32_t v, const std::string& text,
                 bool visible)
    : TGDirLine(doc, r, v, 1.0, false, Deferred{}), TermTree(&doc) {
    // Unlike the circle, the line's two points go to the base constructor as r and v, so no
    // AddParent is needed here.
    ObjType = otXLine;
    TermTree.Parse(text);
    TermTree.RebuildText();
    Complete(visible);
}

TGXLine::TGXLine(TGeoObjListe& doc, std::int32_t r, std::int32_t v, const TTBaum& term,
                 bool visible)
    : TGDirLine(doc, r, v, 1.0, false, Deferred{}), TermTree(term) {
    ObjType = otXLine;
    TermTree.SetDocument(&doc);
    RebuildObjectTermText(TermTree);
    Complete(visible);
}

void TGXLine::Complete(bool visible) {
    LinkTermParents(*this, TermTree.Root.get());
    if (visible) SetFlag(gfVisible);
    Recompute();
    Draw();
}

TGXLine::TGXLine(TGeoObjListe& doc, FromStream tag) : TGDirLine(doc, tag), TermTree(&doc) {}

void TGXLine::Dispose() {
    UnlinkTermParents(*this, TermTree.Root.get());
    TermTree.Clear();
    TGDirLine::Dispose();
}

bool TGXLine::ParentsValid() const {
    return TGDirLine::ParentsValid() && TermParentsValid(*this, TermTree.Root.get());
}

bool TGXLine::HasSameValue(const TSameValue& value) const {
    return value.TermRoot && TermTree.Root && TermsEqual(value.TermRoot, TermTree.Root.get());
}

void TGXLine::Recompute() {
    // Cleared first, so both early returns below, for a missing tree or an invalid state, leave
    // the line undefined.
    ClearFlag(gfDefined);
    if (!TermTree.Root) return;
    const double value = TermTree.Evaluated(0.0, 1.0);
    if (TermTree.State != tsValid) return;
    // Degrees become radians with the sign turned: a value of 90 gives Angle -π/2, and -45 gives
    // π/4.
    Angle = -value * Pi / 180.0;
    TGDirLine::Recompute();
}

std::string TGXLine::Describe() {
    RebuildObjectTermText(TermTree);
    return FormatDescription(33,
                             {Name(), ParentName(2), TermTree.Text, ParentName(1), ParentName(2)});
}

// ---- document-wide ----------------------------------------------------------------------------

bool FindTermDuplicate(TGeoObjListe& doc, std::int32_t t, std::int32_t p1, std::int32_t p2,
                       const std::string& text, TGeoObj*& found) {
    // found is reset first, so every false return leaves it null.
    found = nullptr;
    // The tree is parsed against doc, so measures named in the text may be appended or restored
    // even when no duplicate turns up.
    TTBaum parsed(&doc);
    parsed.Parse(text);
    // A text that fails to parse returns false without searching the document.
    if (!parsed.IsValid()) return false;
    return doc.FindDuplicateTerm(t, p1, p2, parsed.Root.get(), found);
}

namespace {

// Depth-first, left before right; nothing below a d( ) or w( ). The height of a tree is
// bounded (MaxTermHeight), so the recursion is too.
void AddArguments(TGeoObjListe& doc, TKnoten* n) {
    if (!n) return;
    if (n->NodeType == ntDist || n->NodeType == ntAngle) {
        // The right child of a d( ) or w( ) node is the measure reference. If that reference
        // already has a Right child, it already carries its numbers and is left unchanged, so a
        // second run adds nothing.
        TKnoten* reference = n->Right.get();
        if (!reference || reference->Right) return;
        // The reference holds the measure's object number as a double, hence the rounding.
        const TGeoObj* measure = doc.FindByNum(RoundHalfEven(reference->Value));
        if (!measure) return;
        const TGeoObj* owner = measure;
        if (n->NodeType == ntAngle) {
            // For w( ), the measure must be an angle width whose Parents[1] is the angle. That
            // angle's three parents are the numbers wanted; anything else stops here.
            owner = measure->ObjType == otAngleWidth ? doc.FindByNum(measure->Parents[1]) : nullptr;
            if (!owner) return;
        } else if (measure->ObjType != otDistLine) {
            return;
        }
        // d( ) takes the distance measure's two parents and 0 as the third number. This is the
        // layout the parser's Reference builds.
        const std::int32_t third = n->NodeType == ntAngle ? owner->Parents[3] : 0;
        reference->Right =
            std::make_unique<TKnoten>(ntConst, owner->Parents[1], owner->Parents[2], third, 0);
        return;
    }
    AddArguments(doc, n->Left.get());
    AddArguments(doc, n->Right.get());
}

} // namespace

void AddMissingTermArguments(TGeoObjListe& doc) {
    // Every index up to Count is visited, active or not; objects without a term are skipped.
    for (int i = 0; i < doc.Count(); ++i)
        if (TTBaum* term = TermOf(doc.At(i))) AddArguments(doc, term->Root.get());
}

bool TermRefersToMeasure(const TKnoten* n) {
    // Stops at the first d( ) or w( ) found, left side first; an empty tree gives false.
    if (!n) return false;
    if (n->NodeType == ntDist || n->NodeType == ntAngle) return true;
    return TermRefersToMeasure(n->Left.get()) || TermRefersToMeasure(n->Right.get());
}
