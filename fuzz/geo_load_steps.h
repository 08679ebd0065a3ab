// What the drawing-file fuzz target does with its input; the regression test repeats it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "io/text_command.h"
#include "kernel/context.h"
#include "kernel/null_surface.h"
#include "kernel/stream.h"
#include "terms/term_watch.h"

// Loads the bytes as a drawing and, if that succeeds, uses the drawing as the program
// would: drags the first free point, removes and restores the last object, describes and
// draws everything, deletes an object for good and saves into memory. Every step must
// end, whatever the file held. Returns the number of objects loaded (0 if none).
inline int RunGeoLoadSteps(const std::uint8_t* data, std::size_t size) {
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    TNullSurface surface;
    ctx.Surface = &surface;

    TMemoryStream input(data, size);
    // The watch-term trailer is read as the window reads it.
    TWatchTermsRead watched;
    TWatchTermHooks hooks;
    hooks.Read = [&watched](TStream& s, TGeoObjListe& d) { watched = ReadWatchTerms(s, d); };
    hooks.Write = [&watched](TStream& s) {
        WriteWatchTerms(s, watched.Terms[0], watched.Terms[1]);
    };
    TLoadResult result = ReadDrawing(ctx, input, &hooks);
    if (!result.Doc) return 0;
    TGeoObjListe& doc = *result.Doc;
    const int loaded = doc.Count();

    for (int i = 0; i <= doc.LastActive() && i < doc.Count(); ++i) {
        TGeoObj* o = doc.At(i);
        if (o->ObjType == otPoint && o->Parents[1] == 0) {
            doc.MoveAndUpdate(o->Num, 120, 90);
            doc.MoveAndUpdate(o->Num, 410, 330);
            break;
        }
    }

    if (doc.LastActive() >= 0 && doc.LastActive() < doc.Count()) {
        doc.RemoveWithDescendants(doc.At(doc.LastActive()));
        // Undelete until nothing is left behind LastActive, as the user would.
        for (int guard = doc.Count(); guard > 0 && doc.LastActive() + 1 < doc.Count(); --guard)
            doc.Restore(doc.At(doc.LastActive() + 1));
    }

    for (TTBaum& term : watched.Terms)
        WatchValueText(term, ',');
    ConstructionText(doc, TTextFraming::Drawable);
    ConstructionText(doc, TTextFraming::Visible);
    doc.DrawAll(doc.LastActive());
    doc.DrawAllOn(surface);

    if (doc.Count() > 5) doc.DeleteWithDescendants(doc.At(5));
    doc.PurgeRemoved();
    TMemoryStream output;
    try {
        WriteDrawing(output, doc, &hooks);
    } catch (const EStreamError&) {
        // Refusing a drawing that the format cannot hold is a proper outcome.
    }
    return loaded;
}
