// THistory: recording steps by comparing records, and putting a step's records back.
#include "document/history.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "document/geoobjliste.h"
#include "objects/geoobj.h"
#include "objects/points.h"

namespace {

// Records are written straight into the history's own buffers...
class TVectorWriter final : public TStream {
public:
    // Keeps a reference to the caller's buffer, so the buffer must outlive the writer; each Write
    // grows it and copies the bytes onto its end.
    explicit TVectorWriter(std::vector<std::uint8_t>& v) : V(v) {}
    void Write(const void* buffer, std::size_t n) override {
        // Appending at the current size is why Position and Size both report the buffer's length.
        const std::size_t at = V.size();
        V.resize(at + n);
        std::memcpy(V.data() + at, buffer, n);
    }
    std::uint64_t Position() const override { return V.size(); }
    std::uint64_t Size() const override { return V.size(); }
    // Records are only ever written front to back, so any repositioning is refused.
    void Seek(std::uint64_t) override { throw EStreamError("Seek"); }

protected:
    // A writer has nothing to read: every read attempt yields zero bytes.
    std::size_t ReadSome(void*, std::size_t) override { return 0; }

private:
    std::vector<std::uint8_t>& V;
};

// ... and read back from them, through the stream's window: every read but one past the end
// is taken there.
class TVectorReader final : public TStream {
public:
    // The window covers the whole buffer at once, so the base stream can serve reads straight from
    // it; the position is the window start's distance from the buffer's beginning.
    explicit TVectorReader(const std::vector<std::uint8_t>& v) : V(v) {
        FWindow = V.data();
        FWindowEnd = V.data() + V.size();
    }
    void Write(const void*, std::size_t) override { throw EStreamError("Write"); }
    std::uint64_t Position() const override {
        return static_cast<std::uint64_t>(FWindow - V.data());
    }
    std::uint64_t Size() const override { return V.size(); }
    // Seeking to exactly the end is allowed and leaves an empty window; anything beyond throws.
    void Seek(std::uint64_t position) override {
        if (position > V.size()) throw EStreamError("Seek");
        FWindow = V.data() + position;
    }

protected:
    std::size_t ReadSome(void* buffer, std::size_t n) override {
        // Hands back fewer bytes than asked, possibly zero, once the window runs out, and advances
        // the window by what it copied.
        const std::size_t k = std::min(n, static_cast<std::size_t>(FWindowEnd - FWindow));
        if (k != 0) std::memcpy(buffer, FWindow, k);
        FWindow += k;
        return k;
    }

private:
    const std::vector<std::uint8_t>& V;
};

// Raw bytes of the value in the machine's own layout, so a record is only meant to be read back by
// this same program.
template <class T> void Put(TStream& s, T v) {
    s.Write(&v, sizeof v);
}

template <class T> T Get(TStream& s) {
    T v{};
    s.Read(&v, sizeof v);
    return v;
}

// A count followed by each member's number; GetList reads the same layout and rebuilds the list
// from the numbers alone.
void PutList(TStream& s, const TObjPtrList& list) {
    Put<std::int32_t>(s, list.Count());
    for (const TObjNum& n : list)
        Put<std::int32_t>(s, n.Num);
}

TObjPtrList GetList(TStream& s) {
    TObjPtrList list;
    const auto n = Get<std::int32_t>(s);
    for (std::int32_t i = 0; i < n; ++i)
        list.Add(Get<std::int32_t>(s));
    return list;
}

// Counts capacity rather than size, so memory reserved but unused still counts toward the
// history's bound.
template <class T> std::size_t Held(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

template <class T> void Append(std::vector<std::uint8_t>& out, T v) {
    const std::size_t at = out.size();
    out.resize(at + sizeof v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

void AppendBytes(std::vector<std::uint8_t>& out, const std::uint8_t* p, std::size_t n) {
    out.insert(out.end(), p, p + n);
}

// Unaligned read through memcpy; the caller's pointer moves past the value, which lets the
// decoders step through a buffer field by field.
template <class T> T Take(const std::uint8_t*& p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

// Runs of differing bytes closer than this are joined: a run's header costs as much.
constexpr std::size_t kJoinGap = 8;

// The differing runs of two records of equal length: offset, length, old bytes, new bytes.
void AppendPatch(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& a,
                 const std::vector<std::uint8_t>& b) {
    const std::size_t n = a.size();
    std::size_t i = 0;
    while (i < n) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        // end is one past the last differing byte found so far; the scan stops after 8 equal bytes
        // in a row, so a run never ends in equal bytes.
        std::size_t end = i + 1;
        std::size_t same = 0;
        for (std::size_t j = end; j < n && same < kJoinGap; ++j) {
            if (a[j] == b[j]) {
                ++same;
            } else {
                same = 0;
                end = j + 1;
            }
        }
        // Each run is stored as offset, length, then the old bytes and the new bytes, which lets
        // the same patch be applied in either direction.
        Append<std::uint32_t>(out, static_cast<std::uint32_t>(i));
        Append<std::uint32_t>(out, static_cast<std::uint32_t>(end - i));
        AppendBytes(out, a.data() + i, end - i);
        AppendBytes(out, b.data() + i, end - i);
        i = end;
    }
}

// Puts one side of a patch onto a record.
void ApplyPatch(std::vector<std::uint8_t>& rec, const std::uint8_t* p, const std::uint8_t* end,
                bool forward) {
    while (p < end) {
        const auto at = Take<std::uint32_t>(p);
        const auto len = Take<std::uint32_t>(p);
        // A run that would reach past the record's end is skipped rather than written, but its
        // bytes are still stepped over so the following runs stay aligned.
        if (std::size_t{at} + len <= rec.size())
            std::memcpy(rec.data() + at, forward ? p + len : p, len);
        p += 2 * static_cast<std::size_t>(len);
    }
}

// One record's entry in a step's buffer.
void AppendChange(std::vector<std::uint8_t>& out, std::uint64_t id, std::uint8_t kind,
                  const std::vector<std::uint8_t>* before, const std::vector<std::uint8_t>* after) {
    // Entry layout: id, kind, a 32-bit payload length, then the payload; the length is written as
    // zero first and filled in once the payload's size is known.
    Append<std::uint64_t>(out, id);
    Append<std::uint8_t>(out, kind);
    const std::size_t lengthAt = out.size();
    Append<std::uint32_t>(out, 0);
    const std::size_t start = out.size();
    // Kind 1 stores a patch of two equal-length records, kind 2 only the new record, kind 3 only
    // the old one, and any other kind the old record's length followed by both records whole.
    switch (kind) {
    case 1:
        AppendPatch(out, *before, *after);
        break;
    case 2:
        AppendBytes(out, after->data(), after->size());
        break;
    case 3:
        AppendBytes(out, before->data(), before->size());
        break;
    default:
        Append<std::uint32_t>(out, static_cast<std::uint32_t>(before->size()));
        AppendBytes(out, before->data(), before->size());
        AppendBytes(out, after->data(), after->size());
        break;
    }
    const auto length = static_cast<std::uint32_t>(out.size() - start);
    // memcpy writes into the reserved slot without assuming the buffer is aligned for a 32-bit
    // store.
    std::memcpy(out.data() + lengthAt, &length, sizeof length);
}

} // namespace

THistory::THistory(TGeoObjListe& doc, TRecordCodec codec) : FDoc(doc), FCodec(codec) {
    // Starts as though the current drawing had just been saved: an empty history whose base state
    // is marked as the saved one.
    Reset(true);
}

THistory::~THistory() = default;

// The file record, then what it keeps in 16 bits or not at all: numbers in full, the line
// style and the colour as they are.
void THistory::WriteRecord(const TGeoObj& o, std::vector<std::uint8_t>& out) {
    // The buffer is reused from call to call, so it is emptied first; the writer then appends to
    // it.
    out.clear();
    TVectorWriter s(out);
    FCodec.Write(s, o);
    // The fields after the codec's output must stay in this order, because MakeObject reads them
    // back in the same sequence.
    Put<std::int32_t>(s, o.Num);
    for (int i = 1; i <= 3; ++i)
        Put<std::int32_t>(s, o.Parents[i]);
    Put<std::int32_t>(s, o.LineStyle);
    Put<std::uint32_t>(s, o.Color);
    PutList(s, o.Children);
    // Friends are written for points only; MakeObject reads them under the same test, so the two
    // sides keep in step.
    if (const TGPoint* p = AsPoint(&o)) PutList(s, p->Friends);
}

std::unique_ptr<TGeoObj> THistory::MakeObject(const std::vector<std::uint8_t>& rec) {
    TVectorReader s(rec);
    // The codec rebuilds the object from its file record; the fields appended by WriteRecord then
    // overwrite what that record kept in reduced form.
    std::unique_ptr<TGeoObj> o = FCodec.Read(s, FDoc);
    // Renumber rather than a plain assignment, so the document's number index keeps pointing at
    // the right object.
    FDoc.Renumber(o.get(), Get<std::int32_t>(s));
    for (int i = 1; i <= 3; ++i)
        o->Parents[i] = Get<std::int32_t>(s);
    o->LineStyle = Get<std::int32_t>(s);
    o->Color = Get<std::uint32_t>(s);
    o->Children = GetList(s);
    if (TGPoint* p = AsPoint(o.get())) p->Friends = GetList(s);
    return o;
}

void THistory::WriteSide(std::vector<std::uint8_t>& out) {
    out.clear();
    // Without a writer installed the side record stays empty, so it never differs from one step to
    // the next.
    if (!FSide.Write) return;
    TVectorWriter s(out);
    FSide.Write(s);
}

void THistory::SetSideState(TSideState side) {
    FSide = std::move(side);
    WriteSide(FSideRec);
}

THistory::TCounters THistory::CountersOfDoc() const {
    TCounters c;
    // Slot 0 holds the active boundary; the other six hold the document's numbering counters in a
    // fixed order that SetCounters mirrors.
    c.V[0] = FDoc.LastActive();
    c.V[1] = FDoc.NextNum;
    c.V[2] = FDoc.NextPointNo;
    c.V[3] = FDoc.NextSegmentNo;
    c.V[4] = FDoc.NextLineNo;
    c.V[5] = FDoc.NextCircleNo;
    c.V[6] = FDoc.NextAngleNo;
    return c;
}

void THistory::SetCounters(const TCounters& c) {
    // Goes through SetLastActive so the document's active-name index follows the boundary.
    FDoc.SetLastActive(c.V[0]);
    FDoc.NextNum = c.V[1];
    FDoc.NextPointNo = c.V[2];
    FDoc.NextSegmentNo = c.V[3];
    FDoc.NextLineNo = c.V[4];
    FDoc.NextCircleNo = c.V[5];
    FDoc.NextAngleNo = c.V[6];
}

THistory::TEntry* THistory::NewEntry(TGeoObj* o) {
    auto e = std::make_unique<TEntry>();
    // Ids rise from 1 and double as indexes into FEntries, so a lookup by id needs no search.
    e->Id = FNextId++;
    e->Obj = o;
    TEntry* raw = PutEntry(std::move(e));
    if (o) FByObj[o] = raw;
    return raw;
}

THistory::TEntry* THistory::PutEntry(std::unique_ptr<TEntry> e) {
    const auto at = static_cast<std::size_t>(e->Id);
    // The table grows to fit the id; ids never used, and entries dropped later, leave empty slots
    // that FindEntry reports as null.
    if (at >= FEntries.size()) FEntries.resize(at + 1);
    FEntries[at] = std::move(e);
    return FEntries[at].get();
}

THistory::TEntry* THistory::FindEntry(std::uint64_t id) const {
    return id < FEntries.size() ? FEntries[static_cast<std::size_t>(id)].get() : nullptr;
}

void THistory::DropEntry(std::uint64_t id) {
    if (id < FEntries.size()) FEntries[static_cast<std::size_t>(id)].reset();
}

void THistory::Reset(bool saved) {
    FSteps.clear();
    FPos = 0;
    FBytes = 0;
    FOrder.clear();
    FEntries.clear();
    // No entry is ever given id 0, so slot 0 of FEntries always stays empty.
    FNextId = 1; // no step refers to an entry any more
    FByObj.clear();
    FByObj.reserve(static_cast<std::size_t>(FDoc.Count()));
    // A fresh serial for the base state; passing saved marks that base state as the one on disk.
    FBaseSerial = FNextSerial++;
    FSavedSerial = saved ? FBaseSerial : 0;
    FWorking = true;
    // Every object in the list gets an entry holding its current record, in list order.
    try {
        for (int i = 0; i < FDoc.Count(); ++i) {
            TEntry* e = NewEntry(FDoc.At(i));
            WriteRecord(*e->Obj, e->Rec);
            FOrder.push_back(e);
        }
    } catch (const std::exception&) {
        // Some object could not be written: the history stops working and keeps no entries.
        FWorking = false;
        FOrder.clear();
        FEntries.clear();
        FByObj.clear();
    }
    FCounters = CountersOfDoc();
    WriteSide(FSideRec);
}

bool THistory::Commit(TStepKind kind) {
    return Record(kind, false);
}

bool THistory::Record(TStepKind kind, bool silent) {
    if (!FWorking) return false;
    // A new stamp tells apart the entries met in this walk from those left over from earlier ones.
    const std::uint64_t seen = ++FSeen;
    TStep step;
    step.Kind = kind;
    step.Silent = silent;
    std::vector<TEntry*> order;
    order.reserve(FOrder.size() + 16);
    // Objects met for the first time get their entries only once the step stands.
    std::vector<std::unique_ptr<TEntry>> fresh;
    try {
        for (int i = 0; i < FDoc.Count(); ++i) {
            TGeoObj* o = FDoc.At(i);
            WriteRecord(*o, FScratch);
            const auto it = FByObj.find(o);
            TEntry* e = it == FByObj.end() ? nullptr : it->second;
            // An entry already stamped in this walk means the same object occurs twice in the
            // list; the second occurrence gets an entry of its own.
            if (e && e->Seen != seen) {
                if (e->Rec != FScratch) {
                    // Records of equal length are stored as a patch, others as both records whole.
                    AppendChange(step.Changes, e->Id,
                                 e->Rec.size() == FScratch.size() ? ckPatch : ckBoth, &e->Rec,
                                 &FScratch);
                    e->Rec = FScratch; // the old record lives on in the step only
                }
            } else {
                // New entries stay in fresh until the step proves non-empty, so an empty step
                // leaves the tables untouched.
                auto n = std::make_unique<TEntry>();
                n->Id = FNextId++;
                n->Obj = o;
                n->Rec = FScratch;
                AppendChange(step.Changes, n->Id, ckCame, nullptr, &FScratch);
                e = n.get();
                fresh.push_back(std::move(n));
            }
            e->Seen = seen;
            order.push_back(e);
        }
    } catch (const std::exception&) {
        // An object without a storable record: nothing can be undone reliably any more.
        Reset(false);
        FWorking = false;
        return false;
    }
    std::vector<TEntry*> gone;
    // Entries not stamped in this walk belong to objects no longer in the list; their last record
    // is kept so an undo can rebuild them.
    for (TEntry* e : FOrder) {
        if (e->Seen != seen) {
            AppendChange(step.Changes, e->Id, ckWent, &e->Rec, nullptr);
            gone.push_back(e);
        }
    }
    // The part of the order that changed: everything between the common beginning and end.
    std::size_t prefix = 0;
    // Example: a recorded order A B C D against A X C D gives a common start of 1 and a common end
    // of 2, so only B before and X after are stored.
    while (prefix < FOrder.size() && prefix < order.size() && FOrder[prefix] == order[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The end match is limited to what the common start left over, so the two parts never overlap.
    while (suffix < FOrder.size() - prefix && suffix < order.size() - prefix &&
           FOrder[FOrder.size() - 1 - suffix] == order[order.size() - 1 - suffix])
        ++suffix;
    for (std::size_t i = prefix; i < FOrder.size() - suffix; ++i)
        step.MidBefore.push_back(FOrder[i]->Id);
    for (std::size_t i = prefix; i < order.size() - suffix; ++i)
        step.MidAfter.push_back(order[i]->Id);
    step.Prefix = static_cast<std::uint32_t>(prefix);
    step.Before = FCounters;
    step.After = CountersOfDoc();
    WriteSide(FSideScratch);
    if (FSideScratch != FSideRec) {
        step.SideChanged = true;
        step.SideBefore = FSideRec;
        step.SideAfter = FSideScratch;
    }
    // Nothing changed in records, order, counters or side state: no step is recorded and the fresh
    // entries are discarded.
    if (step.Changes.empty() && step.MidBefore.empty() && step.MidAfter.empty() &&
        step.Before == step.After && !step.SideChanged)
        return false;

    // The step stands: the recorded state becomes the drawing's.
    for (TEntry* e : gone) {
        FByObj.erase(e->Obj);
        DropEntry(e->Id);
    }
    for (std::unique_ptr<TEntry>& n : fresh) {
        FByObj[n->Obj] = n.get();
        PutEntry(std::move(n));
    }
    FOrder = std::move(order);
    FCounters = step.After;
    if (step.SideChanged) FSideRec = step.SideAfter;

    // A new step makes everything that could still be redone invalid.
    DropRedo();
    step.Serial = FNextSerial++;
    step.Changes.shrink_to_fit();
    // An estimate of the memory the step holds, summed into FBytes and weighed against the limit
    // by Trim.
    step.Bytes = sizeof(TStep) + Held(step.MidBefore) + Held(step.MidAfter) + Held(step.Changes) +
                 Held(step.SideBefore) + Held(step.SideAfter);
    FBytes += step.Bytes;
    FSteps.push_back(std::move(step));
    FPos = FSteps.size();
    Trim();
    return true;
}

void THistory::DropRedo() {
    while (FSteps.size() > FPos) {
        FBytes -= FSteps.back().Bytes;
        FSteps.pop_back();
    }
}

void THistory::SetLimit(std::size_t bytes) {
    FLimit = bytes;
    Trim();
}

void THistory::Trim() {
    // The newest step stays even when it alone is larger than the bound.
    while (FBytes > FLimit && FPos > 1) {
        FBytes -= FSteps.front().Bytes;
        FBaseSerial = FSteps.front().Serial;
        FSteps.pop_front();
        --FPos;
    }
}

bool THistory::CanUndo() const {
    // A silent step is undone together with the step before it, so one standing first has no
    // partner and cannot be undone alone.
    return FWorking && FPos > 0 && !(FPos == 1 && FSteps[0].Silent);
}

bool THistory::CanRedo() const {
    return FWorking && FPos < FSteps.size();
}

TStepKind THistory::UndoKind() const {
    if (!CanUndo()) return TStepKind::None;
    // Reports the kind of the step a silent one belongs to; the index is valid because CanUndo has
    // ruled out a silent step at position 1.
    return FSteps[FPos - 1].Silent ? FSteps[FPos - 2].Kind : FSteps[FPos - 1].Kind;
}

TStepKind THistory::RedoKind() const {
    return CanRedo() ? FSteps[FPos].Kind : TStepKind::None;
}

bool THistory::Undo() {
    if (!CanUndo()) return false;
    bool silent = false;
    // Applies the step and, while the one just undone was silent, keeps going, so a save's step
    // never stands alone.
    do {
        silent = FSteps[FPos - 1].Silent;
        Apply(FSteps[FPos - 1], false);
        --FPos;
    } while (silent && FPos > 0);
    return true;
}

bool THistory::Redo() {
    if (!CanRedo()) return false;
    Apply(FSteps[FPos], true);
    ++FPos;
    // A save's step goes with the step before it.
    if (FPos < FSteps.size() && FSteps[FPos].Silent) {
        Apply(FSteps[FPos], true);
        ++FPos;
    }
    return true;
}

void THistory::Apply(const TStep& step, bool forward) {
    const std::vector<std::uint64_t>& midNow = forward ? step.MidBefore : step.MidAfter;
    const std::vector<std::uint64_t>& midThen = forward ? step.MidAfter : step.MidBefore;
    const TCounters& then = forward ? step.After : step.Before;
    const std::size_t p = step.Prefix;
    const std::size_t lNow = midNow.size();
    const std::size_t lThen = midThen.size();

    // The recorded order after this step; entries that come back are made here.
    std::vector<TEntry*> order(FOrder.begin(), FOrder.begin() + static_cast<std::ptrdiff_t>(p));
    order.reserve(FOrder.size() - lNow + lThen);
    for (const std::uint64_t id : midThen) {
        TEntry* e = FindEntry(id);
        if (!e) {
            auto n = std::make_unique<TEntry>();
            n->Id = id;
            e = PutEntry(std::move(n));
        }
        order.push_back(e);
    }
    order.insert(order.end(), FOrder.begin() + static_cast<std::ptrdiff_t>(p + lNow), FOrder.end());

    // The records of this side of the step go into their entries, which are marked.
    const std::uint64_t changed = ++FSeen;
    std::vector<TEntry*> touched;
    std::vector<std::uint64_t> leaving;
    const std::uint8_t* c = step.Changes.data();
    const std::uint8_t* const all = c + step.Changes.size();
    while (c < all) {
        const auto id = Take<std::uint64_t>(c);
        const auto kind = Take<std::uint8_t>(c);
        const auto length = Take<std::uint32_t>(c);
        const std::uint8_t* end = c + length;
        // An object that came in the step leaves when undoing it, and one that went leaves when
        // redoing; their entries are dropped only after everything else is done.
        if (kind == ckCame && !forward) {
            leaving.push_back(id);
        } else if (kind == ckWent && forward) {
            leaving.push_back(id);
        } else {
            TEntry* e = FindEntry(id);
            if (kind == ckPatch) {
                ApplyPatch(e->Rec, c, end, forward);
            } else if (kind == ckBoth) {
                // A record stored whole on both sides carries the old record's length first, which
                // tells where the new record begins.
                const auto before = Take<std::uint32_t>(c);
                if (forward)
                    e->Rec.assign(c + before, end);
                else
                    e->Rec.assign(c, c + before);
            } else {
                // The remaining cases carry a single whole record: a new object being redone, or a
                // removed one being undone.
                e->Rec.assign(c, end);
            }
            e->Seen = changed;
            touched.push_back(e);
        }
        c = end;
    }

    // The changed part of the order: its objects, kept or made from their records.
    std::vector<TGeoObj*> items;
    items.reserve(lThen);
    std::vector<std::unique_ptr<TGeoObj>> made;
    std::unordered_set<const TGeoObj*> kept;
    for (std::size_t i = p; i < p + lThen; ++i) {
        TEntry* e = order[i];
        // Entries whose record just changed, or that have no object, are rebuilt from their
        // records; the others keep their present object.
        if (e->Seen == changed || !e->Obj) {
            made.push_back(MakeObject(e->Rec));
            items.push_back(made.back().get());
        } else {
            items.push_back(e->Obj);
            kept.insert(e->Obj);
        }
    }
    if (lNow != 0 || lThen != 0) {
        // ReplaceSpan demands the active boundary before the span when the lengths differ;
        // SetCounters puts the recorded boundary back at the end.
        if (lNow != lThen)
            FDoc.SetLastActive(
                std::min<std::int32_t>(FDoc.LastActive(), static_cast<std::int32_t>(p) - 1));
        FDoc.ReplaceSpan(static_cast<int>(p), static_cast<int>(lNow), items);
        for (std::unique_ptr<TGeoObj>& o : made)
            o.release(); // the list owns them now
        // After ReplaceSpan, items holds the objects taken out of the list; those also placed back
        // in the new span must not be freed.
        for (TGeoObj* old : items)
            if (!kept.count(old)) {
                FByObj.erase(old);
                delete old;
            }
        for (std::size_t i = p; i < p + lThen; ++i) {
            TEntry* e = order[i];
            // The entries of the span point to the objects now in the list and are indexed under
            // them.
            e->Obj = FDoc.At(static_cast<int>(i));
            FByObj[e->Obj] = e;
        }
    }

    // Objects outside that part whose records changed are replaced where they stand, in
    // runs of neighbours (a zoom changes them all).
    std::vector<std::pair<int, TEntry*>> inPlace;
    for (TEntry* e : touched) {
        const int at = e->Obj ? e->Obj->ListIndex() : -1;
        // Skips entries whose object is not in the list and those inside the span just rebuilt.
        if (at < 0 ||
            (static_cast<std::size_t>(at) >= p && static_cast<std::size_t>(at) < p + lThen))
            continue;
        inPlace.emplace_back(at, e);
    }
    std::sort(inPlace.begin(), inPlace.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<TGeoObj*> run;
    for (std::size_t i = 0; i < inPlace.size();) {
        std::size_t j = i;
        run.clear();
        // Gathers consecutive list indexes into one run, so indexes 4, 5, 6 and 9 become two
        // replacements: three objects, then one.
        while (j < inPlace.size() &&
               inPlace[j].first == inPlace[i].first + static_cast<int>(j - i)) {
            run.push_back(MakeObject(inPlace[j].second->Rec).release());
            ++j;
        }
        FDoc.ReplaceSpan(inPlace[i].first, static_cast<int>(run.size()), run);
        for (std::size_t k = i; k < j; ++k) {
            TEntry* e = inPlace[k].second;
            // The map's node moves to the new object: no allocation for each of them.
            auto node = FByObj.extract(e->Obj);
            // run now holds the old objects handed back by ReplaceSpan; each is freed only after
            // its map node has been taken out.
            delete run[k - i];
            e->Obj = FDoc.At(inPlace[k].first);
            if (node) {
                node.key() = e->Obj;
                node.mapped() = e;
                FByObj.insert(std::move(node));
            } else {
                FByObj[e->Obj] = e;
            }
        }
        i = j;
    }
    for (const std::uint64_t id : leaving)
        DropEntry(id);
    FOrder = std::move(order);
    SetCounters(then);
    // Both the document and the recorded counters take this side's values, so the next Record
    // compares against them.
    FCounters = then;
    if (step.SideChanged) {
        FSideRec = forward ? step.SideAfter : step.SideBefore;
        // The side state is handed back to its owner only when a reader is installed.
        if (FSide.Read) {
            TVectorReader s(FSideRec);
            FSide.Read(s);
        }
    }
}

void THistory::Absorb() {
    if (!FWorking) return;
    // Takes the present drawing in as the recorded state without making a step, provided the list
    // still holds the same objects in the same order.
    const std::size_t m = static_cast<std::size_t>(FDoc.Count());
    bool same = m == FOrder.size();
    try {
        for (std::size_t i = 0; same && i < m; ++i) {
            TGeoObj* o = FDoc.At(static_cast<int>(i));
            same = FOrder[i]->Obj == o;
            if (!same) break;
            WriteRecord(*o, FScratch);
            // Only records that differ are replaced, so unchanged entries keep their buffers.
            if (FOrder[i]->Rec != FScratch) FOrder[i]->Rec = FScratch;
        }
    } catch (const std::exception&) {
        same = false;
    }
    if (!same) {
        // The list changed in a way no step describes: what came before cannot be undone.
        Reset(AtSaved());
        return;
    }
    FCounters = CountersOfDoc();
    WriteSide(FSideRec);
}

// Compares object pointers only, position by position; records are not looked at.
bool THistory::SameOrder() const {
    if (static_cast<std::size_t>(FDoc.Count()) != FOrder.size()) return false;
    for (std::size_t i = 0; i < FOrder.size(); ++i)
        if (FOrder[i]->Obj != FDoc.At(static_cast<int>(i))) return false;
    return true;
}

void THistory::Saved() {
    if (!FWorking) return;
    // Saving frees the removed objects. That is a step of its own, taken together with the
    // step before it: undoing past the save brings them back, redoing up to it frees them
    // again. What could be redone after it assumed them there and goes.
    if (SameOrder())
        Absorb();
    else
        Record(TStepKind::None, true);
    FSavedSerial = StateSerial();
}
