// Fuzz target: a macro file made of any bytes, played in a drawing that holds every class on
// start objects the input chooses, ends with one of the playback's codes; every object it
// builds has parents that exist and are of the kind its class needs.
//
// Input: one byte n, then n bytes each choosing a start object by list index, then the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../tests/io/sample_drawings.h"
#include "kernel/null_surface.h"
#include "macros/makro.h"

namespace {

bool Is(const TGeoObjListe& doc, std::int32_t n, int kind) {
    const TGeoObj* o = n > 0 ? doc.FindActiveByNum(n) : nullptr;
    return o && IsOfKind(kind, o->ObjType);
}

// The kinds each class takes, checked independently of the player.
bool ParentsOfRightKind(const TGeoObjListe& doc, const TGeoObj& o) {
    const auto& p = o.Parents;
    switch (o.ObjType) {
    case otLxLPt:
        return Is(doc, p[1], 39) && Is(doc, p[2], 39);
    case otDoublePt:
        return (Is(doc, p[1], 39) || Is(doc, p[1], 49)) && Is(doc, p[2], 49);
    case otSecondPt:
        return Is(doc, p[1], 29) && doc.FindByNum(p[1])->ObjType == otDoublePt;
    case otMirrorPt:
        return Is(doc, p[1], 29) && Is(doc, p[2], 38);
    case otMiddlePt:
    case otShortLine:
    case otLongLine:
    case otMSenkr:
    case otCircle:
    case otXLine:
    case otDirLine:
        return Is(doc, p[1], 29) && Is(doc, p[2], 29);
    case otFixLine:
        return Is(doc, std::abs(p[1]), 29) && Is(doc, std::abs(p[2]), 29);
    case otLot:
    case otParall:
        return Is(doc, p[1], 29) && Is(doc, p[2], 39);
    case otWHalb:
    case otAngle:
        return Is(doc, p[1], 29) && Is(doc, p[2], 29) && Is(doc, p[3], 29);
    case otFixCircle:
    case otXCircle:
        return Is(doc, p[1], 29);
    default:
        return true; // measures made for terms, points of the drawing
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t picks = data[0];
    if (size < 1 + picks) return 0;
    const std::uint8_t* choice = data + 1;

    TContext ctx;
    TNullSurface surface;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    ctx.Surface = &surface;
    TGeoObjListe doc(ctx);
    const TSampleNums n = BuildEveryClass(doc);
    // A measure term and a removed object for the duplicate search to meet.
    const std::string term =
        "d(" + doc.FindByNum(n.A)->Name() + ";" + doc.FindByNum(n.B)->Name() + ")";
    AddTo(doc, new TGXCircle(doc, n.C, term, true));
    doc.RemoveWithDescendants(doc.At(doc.LastActive()));
    const std::int32_t firstNew = doc.NextNum;

    auto macro = std::make_unique<TMakro>();
    if (ReadMacroBytes(choice + picks, size - 1 - picks, "fuzz.MAK", *macro) != mlLoaded) return 0;
    MacroListOf(ctx).Add(std::move(macro));
    TMakro& m = MacroListOf(ctx).At(0);
    if (!StartPlayback(ctx, 0)) __builtin_trap();

    bool executed = false;
    for (std::size_t k = 0; picks > 0; ++k) {
        int ordinal = 0;
        const std::int32_t kind = NextStartObject(ctx, ordinal);
        if (kind < 0) break;
        if (k > static_cast<std::size_t>(m.Count())) __builtin_trap(); // no progress
        const int index = choice[k % picks] % (doc.LastActive() + 1);
        const TPlayStep step = StartObjectPicked(ctx, doc, doc.At(index)->Num);
        if (step == TPlayStep::AskNext) continue;
        executed = step == TPlayStep::Executed;
        break;
    }
    if (executed) {
        if (m.ErrorCode != 0 && m.ErrorCode != mePlaybackFailed && m.ErrorCode != meTermNotRebuilt)
            __builtin_trap();
        if (ctx.MacroMode != 0) __builtin_trap();
    }
    for (int i = 0; i <= doc.LastActive(); ++i) {
        const TGeoObj* o = doc.At(i);
        if (o->Num >= firstNew && !ParentsOfRightKind(doc, *o)) __builtin_trap();
    }
    doc.CheckLinks();
    return 0;
}
