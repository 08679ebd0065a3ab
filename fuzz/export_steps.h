// What the export fuzz target does with its input; the regression test repeats it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "export_input.h"
#include "io/metafile_walker.h"

// Writes the input's drawing as EMF and WMF into memory. The walker re-reads every record;
// false (with the reason on stderr) when it refuses a picture or a coordinate leaves 16 bits,
// WMF's also the frame and its margin (in logical units of at most an eighth of a pixel).
inline bool RunExportSteps(const std::uint8_t* data, std::size_t size) {
    TExportFuzzInput in(data, size);
    if (!in.Loaded.Doc) return true;
    for (const bool emf : {true, false}) {
        const auto bytes = MetafileOf(*in.Loaded.Doc, in.Area, emf, in.Ctx.ScreenScale, "fuzz.geo");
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
