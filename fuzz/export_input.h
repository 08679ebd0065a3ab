// The start of every export fuzz target: the input loaded as a drawing, and the area to export.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "io/picture_export.h"
#include "kernel/context.h"
#include "kernel/null_surface.h"
#include "kernel/stream.h"

// Loads the bytes as a drawing on an 800 x 600 area. The area to export is the whole area
// for every other input, else a selection whose corners the input's size chooses (either
// way round). Loaded.Doc is null when the bytes hold no drawing.
struct TExportFuzzInput {
    TContext Ctx;
    TNullSurface Surface;
    TLoadResult Loaded;
    TExportArea Area;

    TExportFuzzInput(const std::uint8_t* data, std::size_t size) {
        Ctx.World.SetRect(TRect{0, 0, 800, 600});
        Ctx.Surface = &Surface;
        TMemoryStream input(data, size);
        Loaded = ReadDrawing(Ctx, input);
        const int s = static_cast<int>(size % 997);
        Area = size % 2 ? ExportAreaOf(800, 600, false, 0, 0, 0, 0)
                        : ExportAreaOf(800, 600, true, 700 - s / 2, 500 - s / 3, s / 4, s / 5);
    }
    TExportFuzzInput(const TExportFuzzInput&) = delete;
    TExportFuzzInput& operator=(const TExportFuzzInput&) = delete;
};
