// Fuzz target: a recovery file made of any bytes must be read or refused cleanly; what it
// gives back is written and read again with the same file name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "document/geoobjliste.h"
#include "io/recovery.h"
#include "kernel/context.h"
#include "kernel/null_surface.h"
#include "kernel/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    TNullSurface surface;
    ctx.Surface = &surface;
    TMemoryStream input(data, size);
    TRecoveryLoad read = ReadRecovery(ctx, input);
    if (!read.Load.Doc) return 0;
    TMemoryStream again;
    try {
        WriteRecovery(again, *read.Load.Doc, read.FileName);
    } catch (const EStreamError&) {
        return 0; // a drawing the format cannot hold is refused, not written wrong
    }
    again.Seek(0);
    TRecoveryLoad back = ReadRecovery(ctx, again);
    if (back.FileName != read.FileName || !back.Load.Doc) std::abort();
    return 0;
}
