// Drawing files: writing the current format, reading every accepted version, adapting old ones.
#include "io/geofile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "document/geoobjliste.h"
#include "io/geo_records.h"
#include "io/io_texts.h"
#include "kernel/colors.h"
#include "kernel/context.h"
#include "kernel/cp1252.h"
#include "kernel/mathlib.h"
#include "kernel/null_surface.h"
#include "kernel/pens.h"
#include "kernel/records.h"
#include "kernel/safe_file.h"
#include "kernel/texts.h"
#include "objects/coordsys.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "terms/measures.h"
#include "terms/term_objects.h"

namespace {

std::int32_t AbsNum(std::int32_t v) {
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

bool Fits16(std::int32_t v) {
    return v >= -32768 && v <= 32767;
}

bool ListFits16(const TObjPtrList& list) {
    for (const TObjNum& n : list)
        if (!Fits16(n.Num)) return false;
    return true;
}

// ---- version texts --------------------------------------------------------------------------

// The stored bytes of a version text (the program keeps strings in UTF-8).
std::string VersionBytes(const std::string& text) {
    return Utf8ToCp1252(text);
}

bool VersionAtMost(const std::string& bytes, const char* version) {
    return bytes <= std::string_view(version);
}

// ---- the context while a drawing is read ----------------------------------------------------

// Loading builds a document beside the shown one: nothing it does may draw on the
// window or mark the shown drawing as modified. Old versions create objects, which draw
// themselves and report a modification; here they draw on a surface that keeps nothing.
class TQuietContext {
public:
    explicit TQuietContext(TContext& ctx)
        : Ctx(ctx), SavedSurface(ctx.Surface), SavedModified(std::move(ctx.OnModified)) {
        ctx.Surface = &Null;
        ctx.OnModified = nullptr;
    }
    ~TQuietContext() {
        Ctx.Surface = SavedSurface;
        Ctx.OnModified = std::move(SavedModified);
    }
    TQuietContext(const TQuietContext&) = delete;
    TQuietContext& operator=(const TQuietContext&) = delete;

private:
    TContext& Ctx;
    TSurface* SavedSurface;
    std::function<void()> SavedModified;
    TNullSurface Null;
};

// ---- adaptation of old versions -------------------------------------------------------------

// The silent update (UpdateDescendants) of several objects as one walk: everything below
// them is marked first, so an object below many of them is recomputed once, after all its
// parents, and a damaged file with thousands of them costs no more than one long chain.
void UpdateDescendantsOfAll(TGeoObjListe& doc, const std::vector<std::int32_t>& sources) {
    for (const std::int32_t num : sources)
        if (TGeoObj* o = doc.FindByNum(num)) o->MarkWithDescendants(true);
    for (const std::int32_t num : sources) {
        const TGeoObj* o = doc.FindByNum(num);
        // Not marked any more: it was updated below an earlier one, with all it holds up.
        if (o && o->Has(gfMarked)) doc.UpdateDescendants(num);
    }
}

// Up to 1.2 an intersection of curves through a known point had a second intersection
// object for that point; the point itself takes its place.
void AdaptIntersections(TGeoObjListe& doc) {
    std::vector<std::int32_t> found;
    for (int i = 0; i < doc.Count(); ++i) {
        TGeoObj* o = doc.At(i);
        if (o->ObjType != otDoublePt) continue;
        auto* d = static_cast<TGDoublePt*>(o);
        d->FindCommonPoint();
        if (d->Parents[3] != 0) {
            d->Recompute();
            found.push_back(d->Num);
        }
    }
    UpdateDescendantsOfAll(doc, found);

    // By number, not by pointer: a damaged file can make one step take others along.
    std::vector<std::int32_t> seconds;
    for (int i = 0; i < doc.Count(); ++i)
        if (doc.At(i)->ObjType == otSecondPt) seconds.push_back(doc.At(i)->Num);

    std::vector<std::int32_t> known;
    for (const std::int32_t num : seconds) {
        TGeoObj* s = doc.FindActiveByNum(num);
        if (!s || s->ObjType != otSecondPt) continue;
        const TGeoObj* d = doc.FindByNum(AbsNum(s->Parents[1]));
        if (!d || d->ObjType != otDoublePt) continue;
        const std::int32_t k = d->Parents[3];
        // The known point must be there to take the place; a damaged file may name none.
        if (k < 1 || AsPoint(doc.FindByNum(k)) == nullptr || k == s->Num) continue;

        if (s->Has(gfNameShown)) s->SetNameVisible(false);
        // Each round removes the first entry, so the loop ends even when the children
        // do not name the point back as their parent.
        const int limit = 2 * s->Children.Count() + 16;
        for (int round = 0; round < limit && !s->Children.Empty(); ++round) {
            const std::int32_t cn = s->Children[0].Num;
            TGeoObj* c = doc.FindByNum(cn);
            if (c) c->RemoveParent(s->Num);
            if (!s->Children.Empty() && s->Children[0].Num == cn) s->Children.Delete(0);
            if (!c || c->ObjType == otPoint || c->Num == k) continue;
            c->AddParent(k);
            if (c->ObjType == otFixLine) static_cast<TGFixLine*>(c)->BindEndpoints();
        }
        // Deleted for good below, all in one batch: one by one, each deletion would
        // search the whole drawing for references to it.
        doc.RemoveWithDescendants(s);
        known.push_back(k);
    }
    doc.PurgeRemoved();
    UpdateDescendantsOfAll(doc, known);
}

// Damaged files may hold a NextNum at or below numbers in use (a count of 32768 reads
// back as -32768): new objects would then share a number with old ones.
void RepairNextNum(TGeoObjListe& doc) {
    std::int32_t highest = 0;
    for (int i = 0; i < doc.Count(); ++i)
        highest = std::max(highest, doc.At(i)->Num);
    if (doc.NextNum <= highest) doc.NextNum = highest + 1;
    if (doc.NextNum < 1) doc.NextNum = 1;
}

void Rescale(TGeoObjListe& doc, double stored, int& code) {
    if (std::isfinite(stored) && std::fabs(stored) > Eps)
        doc.RescaleAll(0, 0, doc.Ctx().ScreenScale / stored);
    else
        code |= lrScaleFailed;
}

} // namespace

// ---- versions -------------------------------------------------------------------------------

bool IsKnownVersion(const std::string& text) {
    const std::string bytes = VersionBytes(text);
    return bytes >= std::string_view(IoTexts::OldestVersion) &&
           bytes <= std::string_view(IoTexts::CurrentVersion);
}

// ---- saving ---------------------------------------------------------------------------------

std::string CheckSavable(const TGeoObjListe& doc) {
    const int last = std::min(doc.LastActive(), doc.Count() - 1);
    for (int i = 0; i <= last; ++i) {
        const TGeoObj* o = doc.At(i);
        bool fits = Fits16(o->Num) && ListFits16(o->Children);
        for (int p = 1; p <= 3; ++p)
            fits = fits && Fits16(o->Parents[p]);
        if (const TGPoint* pt = AsPoint(o)) fits = fits && ListFits16(pt->Friends);
        // Terms keep the numbers of the objects they name in 16 bits too.
        if (const auto* c = dynamic_cast<const TGXCircle*>(o))
            fits = fits && TermNumbersFit(c->TermTree.Root.get());
        if (const auto* l = dynamic_cast<const TGXLine*>(o))
            fits = fits && TermNumbersFit(l->TermTree.Root.get());
        if (!fits) return IoTexts::ObjektnummerZuGross;
    }
    return {};
}

void WriteDrawing(TStream& s, TGeoObjListe& doc, const TWatchTermHooks* watch) {
    if (std::string refusal = CheckSavable(doc); !refusal.empty()) throw EStreamError(refusal);
    const int last = std::min(doc.LastActive(), doc.Count() - 1);

    WriteStr(s, IoTexts::CurrentVersion);
    // Fresh lists every time, so that saving twice gives the same bytes.
    TStiftListe pens;
    TPinselListe brushes;
    for (int i = 0; i <= last; ++i) {
        TGeoObj* o = doc.At(i);
        const int colour = ColorIndexOf(o->Color);
        o->PenNum = pens.FindOrAddPen(o->PenStyle, colour, o->PenWidth, o->PenWidth);
        o->BrushNum = brushes.FindOrAddBrush(bsSolid, colour, 0);
    }
    WriteInt16(s, tagPenList);
    pens.SaveToStream(s);
    WriteInt16(s, tagBrushList);
    brushes.SaveToStream(s);

    WriteInt16(s, tagObjectList);
    WriteInt16(s, doc.NextNum);
    WriteInt16(s, doc.NextPointNo);
    WriteInt16(s, doc.NextSegmentNo);
    WriteInt16(s, doc.NextLineNo);
    WriteInt16(s, doc.NextCircleNo);
    WriteInt16(s, doc.NextAngleNo);
    WriteListHeader(s, last + 1);
    for (int i = 0; i <= last; ++i)
        SaveObject(s, *doc.At(i));

    WriteDouble(s, doc.Ctx().ScreenScale);
    if (watch && watch->Write) watch->Write(s);
}

int SaveDrawing(TGeoObjListe& doc, const std::string& fileName, std::string* error,
                const TWatchTermHooks* watch) {
    if (std::string refusal = CheckSavable(doc); !refusal.empty()) {
        if (error) *error = refusal;
        return srRefused;
    }
    try {
        doc.PurgeRemoved();
        // The whole file is made in memory first: a record that cannot be written fails
        // before the disk is touched.
        TMemoryStream memory;
        WriteDrawing(memory, doc, watch);
        WriteFileSafely(fileName, memory.Bytes());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return srWriteFailed;
    }
    if (error) error->clear();
    return srSaved;
}

// ---- loading --------------------------------------------------------------------------------

namespace {

void ReadObjects(TStream& s, TGeoObjListe& doc) {
    doc.NextNum = ReadInt16(s);
    doc.NextPointNo = ReadInt16(s);
    doc.NextSegmentNo = ReadInt16(s);
    doc.NextLineNo = ReadInt16(s);
    doc.NextCircleNo = ReadInt16(s);
    doc.NextAngleNo = ReadInt16(s);
    const std::int32_t n = ReadListHeader(s);
    if (n > 0) CheckCount(s, n, MinObjectRecordBytes);
    for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t tag = ReadInt16(s);
        std::unique_ptr<TGeoObj> o = ReadObject(s, doc, tag, k);
        doc.InsertAt(doc.Count(), o.release());
    }
    doc.SetLastActive(doc.Count() - 1);
    for (int i = 0; i < doc.Count(); ++i) {
        TGeoObj* o = doc.At(i);
        if (o->Parents[1] < 0 || o->Parents[2] < 0 || o->Parents[3] < 0)
            doc.NoteTemporaryPartner(o);
    }
}

} // namespace

TLoadResult ReadDrawing(TContext& ctx, TStream& s, const TWatchTermHooks* watch) {
    TLoadResult result;
    std::string text;
    try {
        text = ReadStr(s);
    } catch (const EStreamError&) {
        // Too short to hold a version text: not a drawing of ours.
        result.Code = lrUnknownFormat;
        return result;
    }
    const std::string version = VersionBytes(text);
    if (!IsKnownVersion(text)) {
        result.Code = lrUnknownFormat;
        return result;
    }

    TQuietContext quiet(ctx);
    try {
        std::int32_t tag = ReadInt16(s);
        if (tag == tagPenList) {
            TStiftListe pens(s);
            tag = ReadInt16(s);
        }
        if (tag == tagBrushList) {
            TPinselListe brushes(s);
            tag = ReadInt16(s);
        }
        // An accepted file without objects changes nothing.
        if (tag != tagObjectList) return result;

        auto doc = std::make_unique<TGeoObjListe>(ctx);
        ReadObjects(s, *doc);
        RepairNextNum(*doc);

        if (VersionAtMost(version, "VORLIK 1.1")) AdaptOldDistanceMeasures(*doc);
        if (VersionAtMost(version, "VORLIK 1.2")) {
            AdaptIntersections(*doc);
            doc->EnsureCoordSystem(1, false, ctx.World.CentreX, ctx.World.CentreY);
        }
        if (version >= std::string_view("VORLIK 1.4")) {
            Rescale(*doc, ReadDouble(s), result.Code);
        } else if (version >= std::string_view("VORLIK 1.3")) {
            AddMissingTermArguments(*doc);
            // These files keep the scale only in the origin's unit vector.
            const TGOrigin* origin = OriginOf(*doc);
            Rescale(*doc, origin ? origin->UnitX.X : 0.0, result.Code);
        }
        // The watch terms follow; without the watch window they are left unread.
        if (watch && watch->Read) watch->Read(s, *doc);
        if (!doc->CheckLinks()) result.Code |= lrLinksRepaired;
        result.Doc = std::move(doc);
    } catch (const std::exception& e) {
        // The partly read document goes with `doc`; the caller's drawing stays.
        result.Code = 0;
        result.StreamError = e.what();
        result.Doc.reset();
    }
    return result;
}

TLoadResult LoadDrawing(TContext& ctx, const std::string& fileName, const TWatchTermHooks* watch) {
    std::unique_ptr<TFileStream> file;
    // The system opens a folder for reading too, but it is no file to load.
    struct stat info {};
    if (::stat(fileName.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        TLoadResult result;
        result.Code = lrNotOpened;
        return result;
    }
    try {
        file = std::make_unique<TFileStream>(fileName, TFileStream::TMode::OpenRead);
    } catch (const EStreamError&) {
        TLoadResult result;
        result.Code = lrNotOpened;
        return result;
    }
    return ReadDrawing(ctx, *file, watch);
}

std::string LoadCodeMessage(int code, const std::string& fileName) {
    switch (code) {
    case 0:
        return {};
    case lrScaleFailed:
        return IoTexts::GroessenkorrekturMisslungen;
    case lrLinksRepaired:
        return IoTexts::FalscheLinks;
    case lrUnknownFormat:
        return IoTexts::Fill(IoTexts::UnbekanntesFormat, fileName);
    case lrNotOpened:
        return IoTexts::Fill(IoTexts::NichtGefunden, fileName);
    default:
        return IoTexts::MehrereProbleme;
    }
}

std::string LoadMessage(const TLoadResult& result, const std::string& fileName) {
    if (!result.StreamError.empty()) return result.StreamError;
    return LoadCodeMessage(result.Code, fileName);
}
