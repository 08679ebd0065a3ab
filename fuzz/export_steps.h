// What the export fuzz target does with its input; the regression test repeats it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "io/metafile_walker.h"
#include "io/picture_export.h"
#include "kernel/context.h"
#include "kernel/null_surface.h"
#include "kernel/stream.h"

// Loads the bytes as a drawing and writes it as EMF and WMF into memory: for every other
// input the whole area, else a selection whose corners the input's size chooses (either
// way round). The walker re-reads every record; false (with the reason on stderr) when it
// refuses a picture or a coordinate leaves 16 bits, WMF's also the frame and its margin
// (in logical units of at most an eighth of a pixel).
inline bool RunExportSteps(const std::uint8_t* data, std::size_t size) {
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    TNullSurface surface;
    ctx.Surface = &surface;
    TMemoryStream input(data, size);
    TLoadResult result = ReadDrawing(ctx, input);
    if (!result.Doc) return true;
    const int s = static_cast<int>(size % 997);
    const TExportArea area =
        size % 2 ? ExportAreaOf(800, 600, false, 0, 0, 0, 0)
                 : ExportAreaOf(800, 600, true, 700 - s / 2, 500 - s / 3, s / 4, s / 5);
    for (const bool emf : {true, false}) {
        const auto bytes = MetafileOf(*result.Doc, area, emf, ctx.ScreenScale, "fuzz.geo");
        const TMetafileSummary summary =
            emf ? WalkEmf(bytes.data(), bytes.size()) : WalkWmf(bytes.data(), bytes.size());
        const long long low = emf ? -32767 : -8 * TMetafileSurface::Margin;
        if (!summary.Ok || summary.MinCoord < low || summary.MaxCoord > 32767) {
            std::fprintf(stderr, "%s: %s, coordinates %lld ... %lld\n", emf ? "EMF" : "WMF",
                         summary.Error.c_str(), summary.MinCoord, summary.MaxCoord);
            return false;
        }
    }
    return true;
}
