// TGeoObj: parent and child protocol, marking walks, visibility, naming and pens.
#include "objects/geoobj.h"

#include <cstdio>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "kernel/pools.h"
#include "kernel/utility.h"
#include "objects/texts.h"

namespace {
// Magnitude of an object number. A negative parent entry marks a temporary partner, so every
// lookup strips the sign first.
std::int32_t Abs32(std::int32_t v) {
    // INT32_MIN has no positive counterpart; no object can carry that number anyway.
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}
} // namespace

// Kinds not listed below match only their own code. For example, IsOfKind(29, 14) holds because
// kind 29 accepts every point code 10 to 25. IsOfKind(14, 14) holds only through the default. Kind
// 0 accepts any code divisible by 10.
bool IsOfKind(int kind, int code) {
    switch (kind) {
    case 0:
        return code % 10 == 0;
    case 1:
        return code % 10 == 0 || code == 52 || (code >= 71 && code <= 89);
    case 17:
        return code == 10 || code == 16;
    case 20:
        return code >= 20 && code <= 29;
    case 28:
        return code <= 25 && code % 10 != 0;
    case 29:
        return code >= 10 && code <= 25;
    case 31:
        return (code >= 10 && code <= 25) || code == 31 || code == 37;
    case 37:
        return code == 31 || code == 37;
    case 38:
        return (code >= 10 && code <= 39) || code == 48;
    case 39:
        return (code >= 26 && code <= 39) || code == 48;
    case 47:
        return code >= 10 && code <= 49;
    case 48:
        return code >= 25 && code <= 49;
    case 49:
        return code >= 40 && code <= 45;
    case 59:
        return (code >= 10 && code <= 25) || code == 52;
    case 69:
        return code <= 69;
    case 77:
        return code > 70 && code < 79;
    case 78:
        return code <= 79;
    case 79:
        return code > 70 && code <= 79;
    case 89:
        return code > 80 && code <= 89;
    case 100:
        return code < 100;
    default:
        return code == kind;
    }
}

// A row outside 0..36 yields an empty string. Each "%s" takes the next argument in order: a "%s"
// with no argument left adds nothing, surplus arguments are ignored, and a lone '%' is copied as
// it stands.
std::string FormatDescription(int row, std::initializer_list<std::string_view> args) {
    std::string out;
    if (row < 0 || row >= 37) return out;
    const std::string_view fmt = DescriptionFormats[row];
    auto arg = args.begin();
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '%' && i + 1 < fmt.size() && fmt[i + 1] == 's') {
            if (arg != args.end()) out.append(*arg++);
            ++i;
        } else {
            out.push_back(fmt[i]);
        }
    }
    return out;
}

// Three decimals at the given width, then passed through TrimNumberText.
std::string FixedTrimmed(double value, int width) {
    std::string s = FormatFixed(value, 3, width);
    TrimNumberText(s);
    return s;
}

// ---------------------------------------------------------------------------

TGeoObj::TGeoObj(TGeoObjListe& doc, bool visible)
    : FCtx(&doc.Ctx()), FDoc(&doc), FLastActive(&doc.FLastActive), Num(doc.NextNum),
      Flags(visible ? 0x3200 : 0x3000) {
    // The counter stops at INT32_MAX, so from then on every new object receives that same number.
    if (doc.NextNum < INT32_MAX) ++doc.NextNum;
    // Every change to the children list counts as a structure change of the document.
    Children.CountChangesIn(doc.StructureCounter());
}

// Num and Flags stay zero until the record is read into them.
TGeoObj::TGeoObj(TGeoObjListe& doc, FromStream)
    : FCtx(&doc.Ctx()), FDoc(&doc), FLastActive(&doc.FLastActive), Num(0), Flags(0) {
    Children.CountChangesIn(doc.StructureCounter());
}

TGeoObj::~TGeoObj() = default;

// The pool is chosen by size, and the sized delete below hands the same size back so the block
// returns to the pool it came from.
void* TGeoObj::operator new(std::size_t size) {
    return PoolAllocate(size, alignof(TGeoObj));
}

void TGeoObj::operator delete(void* p, std::size_t size) noexcept {
    PoolFree(p, size, alignof(TGeoObj));
}

// An index of -1 can also pass this test, which is why SetName checks ListIndex first.
bool TGeoObj::IsActive() const {
    return FListIndex <= FDoc->LastActive();
}

// Only a name inside the list and active is in the document's name index, so only then is the old
// name withdrawn and the new one entered.
void TGeoObj::SetName(std::string name) {
    if (FListIndex >= 0 && IsActive()) {
        FDoc->NameDeactivated(FName);
        FName = std::move(name);
        FDoc->NameActivated(FName);
    } else {
        FName = std::move(name);
    }
}

// ---- slot 1 -----------------------------------------------------------------

void TGeoObj::Dispose() {
    // Erased while still drawable.
    if (IsDrawable()) Erase();
    // RemoveParent always matches slot 1 here and shifts the rest left. Repeating it empties all
    // three slots and removes this object from each parent's children.
    while (Parents[1] != 0)
        RemoveParent(Parents[1]);
    // The children's own parent entries are left as they are.
    Children.Clear();
}

// ---- slot 2 -----------------------------------------------------------------

bool TGeoObj::ParentsValid() const {
    // Counts the used leading entries, then checks them from last to first. Any parent that is
    // found and carries gfMarked makes the answer false; a parent that cannot be found does not.
    int k = 0;
    while (k < 3 && Parents[k + 1] != 0)
        ++k;
    for (int i = k; i >= 1; --i) {
        const TGeoObj* p = FDoc->FindByNum(Abs32(Parents[i]));
        if (p && p->Has(gfMarked)) return false;
    }
    return true;
}

// ---- slot 4 and RemoveParent --------------------------------------------------

void TGeoObj::AddParent(std::int32_t n) {
    // Zero is ignored. Adding a number whose negation is already an entry (a partner against a
    // real parent, or the reverse) changes nothing.
    if (n == 0) return;
    for (int i = 1; i <= 3; ++i)
        if (Parents[i] == -n) return;
    FDoc->StructureChanged();
    // The parent records this object among its children before the slots shift.
    if (TGeoObj* p = FDoc->FindByNum(Abs32(n))) p->Children.Add(Num);
    // The new number goes to slot 1 and entries up to the first non-positive one move right. For
    // example, {7, 9, 0} plus 4 gives {4, 7, 9}. With all three used, the old third entry is
    // overwritten. A non-positive entry in slot 1 is itself replaced.
    int i = 1;
    while (i < 3 && Parents[i] > 0)
        ++i;
    for (int j = i; j > 1; --j)
        Parents[j] = Parents[j - 1];
    Parents[1] = n;
    // A negative number is reported to the document as a temporary partner.
    if (n < 0) FDoc->NoteTemporaryPartner(this);
}

void TGeoObj::RemoveParent(std::int32_t n) {
    // Matching ignores sign, so removing 5 also removes -5.
    const std::int32_t m = Abs32(n);
    FDoc->StructureChanged();
    if (TGeoObj* p = FDoc->FindByNum(m)) {
        // Backwards, because Delete shifts the later entries; every child entry of this number is
        // removed.
        for (int i = p->Children.Count() - 1; i >= 0; --i)
            if (Abs32(p->Children[i].Num) == Num) p->Children.Delete(i);
    }
    // Only the first matching slot is removed; later ones move left and slot 3 becomes 0.
    for (int i = 1; i <= 3; ++i) {
        if (Abs32(Parents[i]) == m) {
            for (int j = i; j < 3; ++j)
                Parents[j] = Parents[j + 1];
            Parents[3] = 0;
            return;
        }
    }
}

TGeoObj* TGeoObj::ChildAt(int i) const {
    // 1-based; out of range or a number not found gives nullptr.
    if (i < 1 || i > Children.Count()) return nullptr;
    return FDoc->FindByNum(Children[i - 1].Num);
}

// ---- slots 5, 6, 7 -------------------------------------------------------------

void TGeoObj::EraseIfShown() {
    if (IsDrawable()) Erase();
}

void TGeoObj::DrawIfShown() {
    if (IsDrawable()) Draw();
}

void TGeoObj::SelectPen(bool drawing) {
    // Slot 7 draws with a solid brush.
    SelectPenWithBrush(drawing, bsSolid);
}

// ---- slots 8 and 9 -------------------------------------------------------------

void TMarkWalk::PushChildrenInOrder(const TGeoObj& o) {
    // Pushed from last to first, so the stack yields the first child first. Numbers that are not
    // found are skipped.
    for (int i = o.Children.Count() - 1; i >= 0; --i)
        if (TGeoObj* c = FDoc->FindByNum(o.Children[i].Num)) PushMark(c);
}

void TMarkWalk::PushChildrenLastFirst(const TGeoObj& o) {
    const int n = o.Children.Count();
    for (int i = 0; i < n; ++i)
        if (TGeoObj* c = FDoc->FindByNum(o.Children[i].Num)) PushMark(c);
}

void TGeoObj::MarkWithDescendants(bool flag) {
    // A marking walk always counts as a structure change.
    FDoc->StructureChanged(); // marks steer the update walk
    TMarkWalk& w = FDoc->MarkWalkStack();
    // The stack is shared with other walks, so only the items above this base belong to this walk.
    const std::size_t base = w.Items.size();
    w.PushMark(this);
    while (w.Items.size() > base) {
        // Copied before the pop, because MarkStep may push and so move the vector's storage.
        const TMarkWalk::Item it = w.Items.back();
        w.Items.pop_back();
        if (it.Step < 0)
            it.Obj->MarkStep(flag, w);
        else
            it.Obj->MarkContinue(it.Step, flag, w);
    }
}

void TGeoObj::MarkStep(bool, TMarkWalk& walk) {
    // An object already marked ends the branch, so shared descendants and cycles are visited once.
    // The base ignores the flag.
    if (Has(gfMarked)) return;
    SetFlag(gfMarked);
    walk.PushChildrenLastFirst(*this);
}

void TGeoObj::MarkContinue(int, bool, TMarkWalk&) {}

bool TGeoObj::UnmarkStep() {
    if (!Has(gfMarked)) return false;
    ClearFlag(gfMarked);
    // Only slot 1 is checked, which is where AddParent places the partner that
    // TGFixLine::MarkEndpoint adds.
    if (Parents[1] < 0) RemoveParent(Parents[1]);
    return true;
}

void TGeoObj::UnmarkWithDescendants() {
    FDoc->StructureChanged();
    TMarkWalk& w = FDoc->MarkWalkStack();
    const std::size_t base = w.Items.size();
    w.PushMark(this);
    while (w.Items.size() > base) {
        TGeoObj* o = w.Items.back().Obj;
        w.Items.pop_back();
        // Children of an object that was not marked are not visited.
        if (o->UnmarkStep()) w.PushChildrenLastFirst(*o);
    }
}

// ---- slots 10-15 ---------------------------------------------------------------

void TGeoObj::Rescale(double cx, double cy, double factor) {
    // Slot 10 forwards to ScaleAbout unchanged.
    ScaleAbout(cx, cy, factor);
}

void TGeoObj::Refresh() {
    // Erase with the old geometry, then recompute, then draw with the new geometry; any other
    // order leaves a stale image.
    Erase();
    Recompute();
    Draw();
}

void TGeoObj::SetVisible(bool on) {
    // Showing returns at once when gfVisible is already set; a shown name is restored as well.
    if (on) {
        if (Has(gfVisible)) return;
        SetFlag(gfVisible);
        Draw();
        if (Has(gfNameShown)) SetNameVisible(true);
    } else {
        // Hiding does nothing, and leaves gfVisible set, unless IsShown holds.
        if (!IsShown()) return;
        // Only an object that was visible still shows its label: a ghost's label went when
        // the object was hidden. This also ends a ring of objects that name each other as
        // their label (only a damaged file holds one).
        const bool wasVisible = Has(gfVisible);
        Erase();
        ClearFlag(gfVisible);
        if (wasVisible && Has(gfNameShown)) SetNameVisible(false);
    }
}

void TGeoObj::SetNameVisible(bool on) {
    if (on) {
        // With the name already shown, the first child is the label: it takes the object's colour
        // and the document restores it. Otherwise the factory may build a new label, which is
        // appended.
        if (Has(gfNameShown)) {
            if (TGeoObj* label = ChildAt(1)) {
                label->Color = Color;
                FDoc->Restore(label);
            }
        } else if (FDoc->NameLabelFactory) {
            if (TGeoObj* label = FDoc->NameLabelFactory(*this)) FDoc->Append(label);
        }
    } else if (Has(gfNameShown)) {
        if (TGeoObj* label = ChildAt(1)) label->SetVisible(false);
    }
}

bool TGeoObj::PassesDeletionMarkTo(const TGeoObj& child) const {
    // Entered for every child except a free base point.
    return child.ObjType != otPoint;
}

void TGeoObj::FinishDeletionMark() {
    // Only a visible or ghost object is redrawn, so the deletion look appears; any other object
    // just carries the flag.
    if (HasAny(gfVisible | gfGhost)) {
        Erase();
        SetFlag(gfDeleteMark);
        Draw();
    } else {
        SetFlag(gfDeleteMark);
    }
}

// The deletion preview and its removal visit the descendants before the object itself.
// They run on an explicit stack; the stamp stops a cycle of links (only a damaged file
// makes one). `enters(parent, child)` says whether the walk goes on to a child.
template <typename Enters, typename Finish>
void TGeoObj::PostOrderWalk(Enters enters, Finish finish) {
    // A fresh stamp per walk means stamps left by earlier walks never block this one.
    const std::uint32_t stamp = FDoc->NextWalkStamp();
    auto& frames = FDoc->FWalkFrames;
    const std::size_t base = frames.size();
    FWalkStamp = stamp;
    frames.push_back({this, 0});
    while (frames.size() > base) {
        TGeoObjListe::TWalkFrame& f = frames.back();
        TGeoObj* o = f.Obj;
        if (f.Next < o->Children.Count()) {
            // Next is advanced before push_back, because the push can move the frames and
            // invalidate f.
            TGeoObj* c = FDoc->FindByNum(o->Children[f.Next++].Num);
            if (c && c->FWalkStamp != stamp && enters(*o, *c)) {
                c->FWalkStamp = stamp;
                frames.push_back({c, 0});
            }
        } else {
            // Reached once all children are handled, so descendants finish before their parent.
            frames.pop_back();
            finish(*o);
        }
    }
}

void TGeoObj::MarkForDeletion(bool withDescendants) {
    // Already previewed: nothing to do. Without descendants only this object is marked.
    if (Has(gfDeleteMark)) return;
    if (!withDescendants) {
        FinishDeletionMark();
        return;
    }
    PostOrderWalk(
        [](const TGeoObj& o, const TGeoObj& c) {
            // Children already in the preview are not entered again.
            return o.PassesDeletionMarkTo(c) && !c.Has(gfDeleteMark);
        },
        [](TGeoObj& o) {
            // Skips an object that already carries the mark.
            if (!o.Has(gfDeleteMark)) o.FinishDeletionMark();
        });
}

void TGeoObj::UnmarkForDeletion() {
    if (!Has(gfDeleteMark)) return;
    // Only children that carry the mark are entered.
    PostOrderWalk([](const TGeoObj&, const TGeoObj& c) { return c.Has(gfDeleteMark); },
                  [](TGeoObj& o) {
                      // Below 0x3100 the object is not shown, so the flag is just cleared.
                      // Otherwise the deletion look is erased and the normal look drawn.
                      if (o.Flags < 0x3100) {
                          o.ClearFlag(gfDeleteMark);
                      } else {
                          o.Erase();
                          o.ClearFlag(gfDeleteMark);
                          o.Draw();
                      }
                  });
}

// ---- naming and blinking ---------------------------------------------------------

void TGeoObj::AutoName() {
    const char letter = NameLetter();
    // An object without a name letter is called "dummy".
    if (letter == 0) {
        SetName("dummy");
        return;
    }
    const std::int32_t k = FDoc->SmallestFreeNameNumber(letter);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%d", letter, static_cast<int>(k));
    SetName(buf);
    // The counter of the letter advances whatever k was; other letters change no counter.
    switch (letter) {
    case 'P':
        ++FDoc->NextPointNo;
        break;
    case 's':
        ++FDoc->NextSegmentNo;
        break;
    case 'g':
        ++FDoc->NextLineNo;
        break;
    case 'k':
        ++FDoc->NextCircleNo;
        break;
    case 'w':
        ++FDoc->NextAngleNo;
        break;
    default:
        break;
    }
}

void TGeoObj::Rename(const std::string& name) {
    // The label is erased under its old text and drawn with the new one.
    if (Has(gfNameShown)) {
        TGeoObj* label = ChildAt(1);
        if (label) label->Erase();
        SetName(name);
        if (label) label->Draw();
    } else {
        SetName(name);
        // With no label shown, renaming also shows the name.
        SetNameVisible(true);
    }
}

void TGeoObj::StartBlink() {
    if (Has(gfNameShown)) {
        TGeoObj* label = ChildAt(1);
        // While BlinkPhase is false the object, and its label when one is shown, is erased at
        // once; the blink flag goes on both.
        if (!FDoc->BlinkPhase) {
            Erase();
            if (label) label->Erase();
        }
        SetFlag(gfBlink);
        if (label) label->SetFlag(gfBlink);
    } else {
        if (!FDoc->BlinkPhase) Erase();
        SetFlag(gfBlink);
    }
}
