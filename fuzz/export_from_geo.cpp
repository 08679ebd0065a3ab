// Fuzz target: a drawing made of any bytes, written as EMF and WMF into memory; the walker re-reads
// every record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "io/metafile_walker.h"
#include "io/picture_export.h"
#include "kernel/context.h"
#include "kernel/null_surface.h"
#include "kernel/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    TNullSurface surface;
    ctx.Surface = &surface;
    TMemoryStream input(data, size);
    TLoadResult result = ReadDrawing(ctx, input);
    if (!result.Doc) return 0;
    // The whole area, and a selection whose corners the input's size chooses (either way round).
    const int s = static_cast<int>(size % 997);
    const TExportArea areas[2] = {
        ExportAreaOf(800, 600, false, 0, 0, 0, 0),
        ExportAreaOf(800, 600, true, 700 - s / 2, 500 - s / 3, s / 4, s / 5)};
    for (const TExportArea& area : areas)
        for (const bool emf : {true, false}) {
            const auto bytes = MetafileOf(*result.Doc, area, emf, ctx.ScreenScale, "fuzz.geo");
            const TMetafileSummary summary =
                emf ? WalkEmf(bytes.data(), bytes.size()) : WalkWmf(bytes.data(), bytes.size());
            // A picture the walker refuses, or one whose records leave the 16-bit range of
            // the frame (WMF) or the cut area (EMF), is a fault of the writer.
            if (!summary.Ok) std::abort();
            const long long far = emf ? 1000 : 32767;
            if (summary.MinCoord < -far || summary.MaxCoord > 32767) std::abort();
        }
    return 0;
}
