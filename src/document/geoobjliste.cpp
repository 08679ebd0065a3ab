// TGeoObjListe: the list, its number and name indexes, the update walks and picking.
#include "document/geoobjliste.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "kernel/mathlib.h"

namespace {
// Numbers up to this bound (or four times the list, if larger) go to the direct table.
constexpr std::int32_t kDirectMin = 1 << 16;

// Parses "letter + number" names as AutoName makes them: digits without a leading zero.
bool CanonicalNameNumber(const std::string& name, char& letter, std::int32_t& number) {
    if (name.size() < 2 || name.size() > 11) return false;
    letter = name[0];
    if (letter != 'P' && letter != 's' && letter != 'g' && letter != 'k' && letter != 'w')
        return false;
    if (name[1] == '0') return false;
    long long v = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        v = v * 10 + (name[i] - '0');
    }
    if (v > INT32_MAX) return false;
    number = static_cast<std::int32_t>(v);
    return true;
}

bool IsSegmentCode(int c) {
    return c == otShortLine || c == otFixLine;
}

// Picking priority: lower codes win, except that segments beat every other line,
// circle, angle or display, and nothing of code 30 or more beats a segment.
bool Beats(int c, int b) {
    if (IsSegmentCode(b)) return c < 30;
    if (IsSegmentCode(c)) return b >= 30;
    return c < b;
}

// From this many objects on a drawing outgrows the processor caches, and the update after a
// move waits for memory more than it computes.
constexpr int kLargeDrawing = 8192;

// Asks for the first `lines` cache lines of an object ahead of their use.
void Prefetch(const TGeoObj* o, int lines) {
    for (int i = 0; i < lines; ++i)
        __builtin_prefetch(reinterpret_cast<const char*>(o) + 64 * i);
}

// Slot 8 on the moved object, exactly as TGeoObj::MarkWithDescendants(true), for large
// drawings: objects are appended after their parents, so descendants tend to follow each
// other in the list, and fetching the object a few places ahead (with its children) hides
// the memory latency of the walk.
void MarkWithLookahead(TGeoObjListe& doc, TGeoObj* start) {
    TMarkWalk& w = doc.MarkWalkStack();
    const std::size_t base = w.Items.size();
    const int count = doc.Count();
    w.PushMark(start);
    while (w.Items.size() > base) {
        const TMarkWalk::Item it = w.Items.back();
        w.Items.pop_back();
        if (it.Step >= 0) {
            it.Obj->MarkContinue(it.Step, true, w);
            continue;
        }
        const int ahead = it.Obj->ListIndex() + 8;
        if (ahead >= 8 && ahead < count) {
            const TGeoObj* o = doc.At(ahead);
            Prefetch(o, 2);
            if (!o->Children.Empty()) __builtin_prefetch(&o->Children[0]);
        }
        it.Obj->MarkStep(true, w);
    }
}
} // namespace

TGeoObjListe::TGeoObjListe(TContext& ctx) : FCtx(&ctx) {}

TGeoObjListe::~TGeoObjListe() {
    for (TGeoObj* o : FItems)
        delete o;
}

void TGeoObjListe::SetModified() const {
    if (FCtx->OnModified) FCtx->OnModified();
}

// ---- number index ------------------------------------------------------------------

void TGeoObjListe::IndexAdd(TGeoObj* o) {
    const std::int32_t n = o->Num;
    if (FindByNum(n) != nullptr) {
        // A second object with this number: from now on this number is found by scanning.
        FDuplicateNums.insert(n);
    }
    const std::int32_t directLimit =
        std::max<std::int32_t>(kDirectMin, static_cast<std::int32_t>(4 * FItems.size()));
    if (n > 0 && n < directLimit) {
        if (static_cast<std::size_t>(n) >= FDirect.size()) {
            std::size_t size = std::max<std::size_t>(FDirect.size() * 2, 1024);
            while (size <= static_cast<std::size_t>(n))
                size *= 2;
            FDirect.resize(size, nullptr);
        }
        if (FDirect[static_cast<std::size_t>(n)] == nullptr)
            FDirect[static_cast<std::size_t>(n)] = o;
        else if (FByNum.find(n) == FByNum.end())
            FByNum.emplace(n, o);
    } else if (FByNum.find(n) == FByNum.end()) {
        FByNum.emplace(n, o);
    }
    FFastTable = FDirect.data();
    FFastLimit = FDuplicateNums.empty() && !FDirect.empty()
                     ? static_cast<std::uint32_t>(FDirect.size() - 1)
                     : 0;
}

void TGeoObjListe::IndexRemove(TGeoObj* o) {
    const std::int32_t n = o->Num;
    if (n > 0 && static_cast<std::size_t>(n) < FDirect.size() &&
        FDirect[static_cast<std::size_t>(n)] == o)
        FDirect[static_cast<std::size_t>(n)] = nullptr;
    auto it = FByNum.find(n);
    if (it != FByNum.end() && it->second == o) FByNum.erase(it);
    if (FDuplicateNums.count(n) != 0) {
        // Keep one of the others in the index so that the tables never dangle.
        for (TGeoObj* other : FItems)
            if (other != o && other->Num == n) {
                if (n > 0 && static_cast<std::size_t>(n) < FDirect.size() &&
                    FDirect[static_cast<std::size_t>(n)] == nullptr)
                    FDirect[static_cast<std::size_t>(n)] = other;
                else if (FByNum.find(n) == FByNum.end())
                    FByNum.emplace(n, other);
                break;
            }
    }
}

TGeoObj* TGeoObjListe::FindByNumSlow(std::int32_t n) const {
    if (!FDuplicateNums.empty() && FDuplicateNums.count(n) != 0) {
        for (int i = Count() - 1; i >= 0; --i)
            if (FItems[static_cast<std::size_t>(i)]->Num == n)
                return FItems[static_cast<std::size_t>(i)];
        return nullptr;
    }
    if (n > 0 && static_cast<std::size_t>(n) < FDirect.size()) {
        if (TGeoObj* o = FDirect[static_cast<std::size_t>(n)]) return o;
    }
    if (FByNum.empty()) return nullptr;
    auto it = FByNum.find(n);
    return it == FByNum.end() ? nullptr : it->second;
}

TGeoObj* TGeoObjListe::FindActiveByNumSlow(std::int32_t n) const {
    if (!FDuplicateNums.empty() && FDuplicateNums.count(n) != 0) {
        for (int i = std::min(FLastActive, Count() - 1); i >= 0; --i)
            if (FItems[static_cast<std::size_t>(i)]->Num == n)
                return FItems[static_cast<std::size_t>(i)];
        return nullptr;
    }
    TGeoObj* o = FindByNum(n);
    return (o && o->FListIndex <= FLastActive) ? o : nullptr;
}

void TGeoObjListe::Renumber(TGeoObj* o, std::int32_t n) {
    StructureChanged();
    if (o->FListIndex < 0) {
        o->Num = n;
        return;
    }
    IndexRemove(o);
    o->Num = n;
    IndexAdd(o);
}

// ---- names of the active objects ----------------------------------------------------

void TGeoObjListe::NameActivated(const std::string& name) {
    if (++FActiveNames[name] != 1) return;
    char letter;
    std::int32_t k;
    if (CanonicalNameNumber(name, letter, k)) FNameNumbers[letter].Used.insert(k);
}

void TGeoObjListe::NameDeactivated(const std::string& name) {
    auto it = FActiveNames.find(name);
    if (it == FActiveNames.end()) return;
    if (--it->second > 0) return;
    FActiveNames.erase(it);
    char letter;
    std::int32_t k;
    if (CanonicalNameNumber(name, letter, k)) {
        TNameNumbers& nn = FNameNumbers[letter];
        nn.Used.erase(k);
        if (k < nn.FreeHint) nn.FreeHint = k;
    }
}

bool TGeoObjListe::CheckNames() const {
    std::unordered_map<std::string, int> names;
    std::map<char, std::set<std::int32_t>> used;
    for (int i = 0; i <= FLastActive && i < Count(); ++i) {
        const std::string& name = FItems[static_cast<std::size_t>(i)]->FName;
        if (++names[name] != 1) continue;
        char letter;
        std::int32_t k;
        if (CanonicalNameNumber(name, letter, k)) used[letter].insert(k);
    }
    if (names != FActiveNames) return false;
    for (const auto& [letter, numbers] : FNameNumbers) {
        const auto it = used.find(letter);
        if (numbers.Used != (it == used.end() ? std::set<std::int32_t>{} : it->second))
            return false;
        for (std::int32_t k = 1; k < numbers.FreeHint; ++k)
            if (!numbers.Used.count(k)) return false;
    }
    for (const auto& [letter, numbers] : used)
        if (!FNameNumbers.count(letter)) return false;
    return true;
}

bool TGeoObjListe::ActiveNameExists(const std::string& name) const {
    return FActiveNames.count(name) != 0;
}

std::int32_t TGeoObjListe::SmallestFreeNameNumber(char letter) {
    TNameNumbers& nn = FNameNumbers[letter];
    std::int32_t k = nn.FreeHint;
    auto it = nn.Used.lower_bound(k);
    while (it != nn.Used.end() && *it == k && k < INT32_MAX) {
        ++k;
        ++it;
    }
    nn.FreeHint = k;
    return k;
}

// ---- list operations -----------------------------------------------------------------

void TGeoObjListe::Reindex(int from, int to) {
    for (int i = std::max(from, 0); i <= to && i < Count(); ++i)
        FItems[static_cast<std::size_t>(i)]->FListIndex = i;
}

void TGeoObjListe::SetLastActive(std::int32_t value) {
    StructureChanged();
    value = std::clamp<std::int32_t>(value, -1, Count() - 1);
    for (int i = FLastActive + 1; i <= value; ++i)
        NameActivated(FItems[static_cast<std::size_t>(i)]->FName);
    for (int i = value + 1; i <= FLastActive && i < Count(); ++i)
        NameDeactivated(FItems[static_cast<std::size_t>(i)]->FName);
    FLastActive = value;
}

void TGeoObjListe::InsertAt(int index, TGeoObj* o) {
    StructureChanged();
    index = std::clamp(index, 0, Count());
    if (index <= FLastActive) {
        // The object at LastActive is pushed behind the boundary.
        NameDeactivated(FItems[static_cast<std::size_t>(FLastActive)]->FName);
        NameActivated(o->FName);
    }
    FItems.insert(FItems.begin() + index, o);
    Reindex(index, Count() - 1);
    IndexAdd(o);
}

TGeoObj* TGeoObjListe::Extract(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    StructureChanged();
    TGeoObj* o = FItems[static_cast<std::size_t>(index)];
    if (index <= FLastActive) {
        NameDeactivated(o->FName);
        if (FLastActive + 1 < Count())
            NameActivated(FItems[static_cast<std::size_t>(FLastActive + 1)]->FName);
    }
    FItems.erase(FItems.begin() + index);
    if (FLastActive > Count() - 1) FLastActive = Count() - 1;
    Reindex(index, Count() - 1);
    IndexRemove(o);
    o->FListIndex = -1;
    std::erase(FTemporaryPartners, o);
    return o;
}

void TGeoObjListe::ReplaceSpan(int from, int count, std::vector<TGeoObj*>& items) {
    StructureChanged();
    from = std::clamp(from, 0, Count());
    count = std::clamp(count, 0, Count() - from);
    const auto at = FItems.begin() + from;
    std::vector<TGeoObj*> old(at, at + count);
    const bool inPlace = static_cast<int>(items.size()) == count;
    if (inPlace) {
        std::copy(items.begin(), items.end(), at);
    } else {
        FItems.erase(at, at + count);
        FItems.insert(FItems.begin() + from, items.begin(), items.end());
    }
    // A name active before and after keeps its place in the name index: letting go of it
    // and taking it again would change nothing but cost two lookups each. That holds for an
    // object replaced in place by one of the same name (undo of a zoom replaces every object
    // of the drawing) and for an object of the old span that is active in the new one too
    // (undo of a deletion near the start moves the whole list by one place).
    std::vector<char> oldStays(static_cast<std::size_t>(count), 0);
    std::vector<char> newStays(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (from + static_cast<int>(i) > FLastActive) break;
        const TGeoObj* o = items[i];
        const int was = o->FListIndex - from;
        if (was >= 0 && was < count && old[static_cast<std::size_t>(was)] == o &&
            o->FListIndex <= FLastActive && !oldStays[static_cast<std::size_t>(was)]) {
            oldStays[static_cast<std::size_t>(was)] = 1;
            newStays[i] = 1;
        } else if (inPlace && old[i] != o && !oldStays[i] && old[i]->FName == o->FName) {
            oldStays[i] = 1;
            newStays[i] = 1;
        }
    }
    // Out of the list before the index lets go of them: with numbers held twice it looks
    // for another holder in the list.
    for (int i = 0; i < count; ++i) {
        TGeoObj* o = old[static_cast<std::size_t>(i)];
        if (from + i <= FLastActive && !oldStays[static_cast<std::size_t>(i)])
            NameDeactivated(o->FName);
        IndexRemove(o);
        o->FListIndex = -1;
        if (!FTemporaryPartners.empty()) std::erase(FTemporaryPartners, o);
    }
    Reindex(from, inPlace ? from + count - 1 : Count() - 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        TGeoObj* o = items[i];
        IndexAdd(o);
        if (from + static_cast<int>(i) <= FLastActive && !newStays[i]) NameActivated(o->FName);
        if (o->Parents[1] < 0 || o->Parents[2] < 0 || o->Parents[3] < 0) NoteTemporaryPartner(o);
    }
    if (FLastActive > Count() - 1) FLastActive = Count() - 1;
    items.swap(old);
}

void TGeoObjListe::Move(int from, int to) {
    if (from == to || from < 0 || from >= Count()) return;
    StructureChanged();
    to = std::clamp(to, 0, Count() - 1);
    TGeoObj* o = FItems[static_cast<std::size_t>(from)];
    // Activity changes only for the moved object and the one pushed across the boundary.
    const bool wasActive = from <= FLastActive;
    const bool nowActive = to <= FLastActive;
    if (from < to) {
        std::rotate(FItems.begin() + from, FItems.begin() + from + 1, FItems.begin() + to + 1);
        if (wasActive && !nowActive) {
            NameDeactivated(o->FName);
            NameActivated(FItems[static_cast<std::size_t>(FLastActive)]->FName);
        }
        Reindex(from, to);
    } else {
        std::rotate(FItems.begin() + to, FItems.begin() + from, FItems.begin() + from + 1);
        if (!wasActive && nowActive) {
            NameActivated(o->FName);
            NameDeactivated(FItems[static_cast<std::size_t>(FLastActive + 1)]->FName);
        }
        Reindex(to, from);
    }
}

void TGeoObjListe::Append(TGeoObj* o) {
    StructureChanged();
    const int index = FLastActive + 1;
    FItems.insert(FItems.begin() + index, o);
    Reindex(index, Count() - 1);
    IndexAdd(o);
    ++FLastActive;
    NameActivated(o->FName);
    if (o->Parents[1] < 0 || o->Parents[2] < 0 || o->Parents[3] < 0) NoteTemporaryPartner(o);
    SetModified();
}

// Called on the drag path once for every follower: no search here (a rope of followers
// would make it quadratic); DissolveTemporaryPartners drops the duplicates.
void TGeoObjListe::NoteTemporaryPartner(TGeoObj* o) {
    FTemporaryPartners.push_back(o);
}

// ---- the update after a move ----------------------------------------------------------

void TGeoObjListe::MoveAndUpdate(std::int32_t n, std::int32_t x, std::int32_t y) {
    if (FPlanRunning) {
        // A move started from within a refresh of the plan walks without touching the plan
        // that is being run.
        FPlanReady = false;
        MoveAndUpdateByWalk(n, x, y);
        return;
    }
    if (DragPlanReady(n)) {
        DragNum = n;
        DragX = x;
        DragY = y;
        RunPlan();
        ++FPlanMoves;
        DissolveTemporaryPartners();
        // A refresh that changed the structure (a locus that detached) ends the plan; this
        // move went on as the walk would have, the next one walks again.
        if (FStructureVersion != FPlanVersion) FPlanReady = false;
        return;
    }
    FPlanReady = false;
    DragNum = n;
    DragX = x;
    DragY = y;
    TGeoObj* start = FindByNum(n);
    FPlan.clear();
    if (!start) return;
    StructureChanged(); // the marks change
    if (Count() >= kLargeDrawing)
        MarkWithLookahead(*this, start);
    else
        start->MarkWithDescendants(true);
    const std::uint64_t marked = FStructureVersion;
    WalkMarked(start, true, &FPlan);
    DissolveTemporaryPartners();
    if (FStructureVersion == marked && !MarksLeftBehind(start)) FinishPlan(n);
}

void TGeoObjListe::MoveAndUpdateByWalk(std::int32_t n, std::int32_t x, std::int32_t y,
                                       std::vector<TGeoObj*>* order) {
    DragNum = n;
    DragX = x;
    DragY = y;
    TGeoObj* start = FindByNum(n);
    if (!start) return;
    StructureChanged();
    if (Count() >= kLargeDrawing)
        MarkWithLookahead(*this, start);
    else
        start->MarkWithDescendants(true);
    WalkMarked(start, true, order);
    DissolveTemporaryPartners();
}

void TGeoObjListe::PrepareDrag(std::int32_t n) {
    if (FPlanRunning || DragPlanReady(n)) return;
    FPlanReady = false;
    FPlan.clear();
    TGeoObj* start = FindByNum(n);
    if (!start || !FTemporaryPartners.empty()) return;
    // The dry walk can restore the drawing exactly only when nothing was marked before it.
    for (const TGeoObj* o : FItems)
        if (o->Has(gfMarked) || o->Parents[1] < 0) return;
    StructureChanged();
    start->MarkWithDescendants(true);
    const std::uint64_t marked = FStructureVersion;
    WalkMarked(start, false, &FPlan);
    const bool partners = !FTemporaryPartners.empty();
    DissolveTemporaryPartners();
    if (partners || FStructureVersion != marked || MarksLeftBehind(start)) {
        // Nothing was marked before: clearing every mark puts the drawing back as it was.
        for (TGeoObj* o : FItems)
            o->ClearFlag(gfMarked);
        return;
    }
    FinishPlan(n);
}

void TGeoObjListe::FinishPlan(std::int32_t n) {
    FPlanLines.resize(FPlan.size());
    for (std::size_t i = 0; i < FPlan.size(); ++i) {
        // Counted from the line the object starts in: o + 64 i lies in the i-th line after it.
        const auto start = reinterpret_cast<std::uintptr_t>(FPlan[i]);
        const void* reach = FPlan[i]->RefreshReach();
        std::uintptr_t lines = 4;
        if (reach && reinterpret_cast<std::uintptr_t>(reach) > start)
            lines = (reinterpret_cast<std::uintptr_t>(reach) - 1) / 64 - start / 64 + 1;
        // A program outside the object (a long term) is not fetched: it is one line of many.
        FPlanLines[i] = static_cast<std::uint8_t>(std::clamp<std::uintptr_t>(lines, 4, 8));
    }
    FPlanReady = true;
    FPlanStart = n;
    FPlanVersion = FStructureVersion;
}

// A topological walk of the marked part: an object is refreshed once, when the last of
// its marked parents has been refreshed.
void TGeoObjListe::WalkMarked(TGeoObj* start, bool refresh, std::vector<TGeoObj*>* order) {
    const std::size_t base = FWalkFrames.size();
    const bool large = Count() >= kLargeDrawing;
    auto visit = [&](TGeoObj* o) {
        if (!o || !o->Has(gfMarked) || !o->ParentsValid()) return;
        o->ClearFlag(gfMarked);
        if (refresh) {
            // In a large drawing the children come from memory: fetch them while o is
            // redrawn.
            if (large) {
                const int count = std::min(o->Children.Count(), 4);
                for (int i = 0; i < count; ++i)
                    if (const TGeoObj* c = FindByNum(o->Children[i].Num)) Prefetch(c, 3);
            }
            o->Refresh();
        }
        if (order) order->push_back(o);
        FWalkFrames.push_back({o, 0});
    };
    visit(start);
    while (FWalkFrames.size() > base) {
        const std::size_t top = FWalkFrames.size() - 1;
        TGeoObj* parent = FWalkFrames[top].Obj;
        const int i = FWalkFrames[top].Next;
        if (i < parent->Children.Count()) {
            const std::int32_t child = parent->Children[i].Num;
            FWalkFrames[top].Next = i + 1;
            visit(FindByNum(child));
            // A child that took itself out of the list while refreshing (a locus that
            // detaches) must not make the walk skip the sibling that moved into its place.
            if (i < parent->Children.Count() && parent->Children[i].Num != child &&
                FWalkFrames[top].Next == i + 1)
                FWalkFrames[top].Next = i;
        } else {
            FWalkFrames.pop_back();
        }
    }
}

bool TGeoObjListe::MarksLeftBehind(const TGeoObj* start) const {
    if (start->Has(gfMarked)) return true;
    for (const TGeoObj* o : FPlan)
        for (const TObjNum& c : o->Children)
            if (const TGeoObj* child = FindByNum(c.Num); child && child->Has(gfMarked)) return true;
    return false;
}

// The plan in a straight line: the objects a few places ahead are fetched while the
// current one is refreshed, so the cost depends less on where the allocator put them. A
// refresh takes a few nanoseconds and a fetch from memory about a hundred: sixteen places
// ahead (against eight) took a third off a long chain scattered by editing.
void TGeoObjListe::RunPlan() {
    TGeoObj* const* plan = FPlan.data();
    const std::uint8_t* lines = FPlanLines.data();
    const std::size_t count = FPlan.size();
    constexpr std::size_t ahead = 16;
    FPlanRunning = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count) Prefetch(plan[i + ahead], lines[i + ahead]);
        plan[i]->Refresh();
    }
    FPlanRunning = false;
}

void TGeoObjListe::DissolveTemporaryPartners() {
    if (FTemporaryPartners.empty()) return;
    std::sort(FTemporaryPartners.begin(), FTemporaryPartners.end(),
              [](const TGeoObj* a, const TGeoObj* b) {
                  return a->FListIndex != b->FListIndex ? a->FListIndex < b->FListIndex
                                                        : std::less<const TGeoObj*>()(a, b);
              });
    FTemporaryPartners.erase(std::unique(FTemporaryPartners.begin(), FTemporaryPartners.end()),
                             FTemporaryPartners.end());
    for (TGeoObj* o : FTemporaryPartners)
        if (o->Parents[1] < 0) o->RemoveParent(o->Parents[1]);
    // Keep those that still hold a temporary partner further back in their parents.
    std::erase_if(FTemporaryPartners, [](const TGeoObj* o) {
        return o->Parents[1] >= 0 && o->Parents[2] >= 0 && o->Parents[3] >= 0;
    });
}

void TGeoObjListe::UpdateDescendants(std::int32_t n) {
    TGeoObj* start = FindByNum(n);
    if (!start) return;
    start->MarkWithDescendants(true);
    start->ClearFlag(gfMarked);
    const std::size_t base = FWalkFrames.size();
    FWalkFrames.push_back({start, 0, start->Children.Count()});
    while (FWalkFrames.size() > base) {
        TWalkFrame& f = FWalkFrames.back();
        if (f.Next < f.End && f.Next < f.Obj->Children.Count()) {
            TGeoObj* o = FindByNum(f.Obj->Children[f.Next++].Num);
            if (!o || !o->Has(gfMarked) || !o->ParentsValid()) continue;
            o->Recompute();
            o->ClearFlag(gfMarked);
            FWalkFrames.push_back({o, 0, o->Children.Count()});
        } else {
            FWalkFrames.pop_back();
        }
    }
}

// ---- picking, moving and drawing the whole drawing ---------------------------------------

std::int32_t TGeoObjListe::FindNearest(std::int32_t x, std::int32_t y) {
    std::int32_t best = -1;
    int bestCode = 100;
    const double catchRadius = FCtx->Params.Fangbereich;
    for (int i = std::min(FLastActive, Count() - 1); i >= 0; --i) {
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        if (o->Flags < 0x3100) continue;
        const double d = o->DistanceTo(x, y);
        if (!(d < catchRadius)) continue;
        if (Beats(o->ObjType, bestCode)) {
            best = o->Num;
            bestCode = o->ObjType;
        }
    }
    return best;
}

void TGeoObjListe::RescaleAll(double cx, double cy, double factor) {
    if (std::fabs(factor - 1) + std::fabs(cx) + std::fabs(cy) <= 3 * Eps) return;
    for (TGeoObj* o : FItems)
        o->Rescale(cx, cy, factor);
}

void TGeoObjListe::TranslateAll(double dx, double dy) {
    for (TGeoObj* o : FItems)
        o->Translate(dx, dy);
}

void TGeoObjListe::RefreshView() {
    // Scaling by 1 about the device origin leaves every coordinate exactly as it is, and
    // each class's scaling works out its view-dependent state anew.
    for (TGeoObj* o : FItems)
        o->ScaleAbout(0, 0, 1);
}

void TGeoObjListe::DrawAll(std::int32_t limit) {
    const int last = std::min(limit, Count() - 1);
    for (int i = 0; i <= last; ++i)
        FItems[static_cast<std::size_t>(i)]->Draw();
}

void TGeoObjListe::DrawAllOn(TSurface& surface) {
    TSurface* previous = FCtx->Surface;
    FCtx->Surface = &surface;
    surface.SetLineFactor(FCtx->Params.Linienstärke);
    ExternalCanvas = true;
    FCtx->InternalLineStyleActive = FCtx->Params.Interner_Geradenstil;
    FCtx->InternalCurveStyleActive = FCtx->Params.Interner_Kurvenstil;
    const int last = std::min(FLastActive, Count() - 1);
    for (int i = 0; i <= last; ++i) {
        TGeoObj* o = FItems[static_cast<std::size_t>(i)];
        o->SelectPen(true);
        o->Draw();
    }
    FCtx->InternalLineStyleActive = false;
    FCtx->InternalCurveStyleActive = false;
    ExternalCanvas = false;
    FCtx->Surface = previous;
}

bool TGeoObjListe::CheckLinks() {
    bool result = true;
    for (TGeoObj* o : FItems) {
        // A detached locus keeps its former point's number only to name it in its
        // description; that point may have been deleted since, which is no broken link.
        const bool detachedLocus = o->ObjType == otLocLine && o->Parents[1] == 0;
        for (int i = 1; i <= 3; ++i)
            if (o->Parents[i] > 0 && FindByNum(o->Parents[i]) == nullptr &&
                !(detachedLocus && i == 3))
                result = false;
        for (int i = o->Children.Count() - 1; i >= 0; --i)
            if (FindByNum(o->Children[i].Num) == nullptr) {
                o->Children.Delete(i);
                result = false;
            }
    }
    return result;
}
