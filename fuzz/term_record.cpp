// Fuzz target: a term record made of any bytes reads or fails cleanly, and the term it gives
// evaluates, prints, copies, compares, links and unlinks, and writes back bit for bit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernel/stream.h"
#include "term_drawing.h"
#include "terms/term.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Measures for the references of the input to find. Nothing below changes the drawing
    // for good: links are taken back before the end.
    static TTermDrawing& drawing = []() -> TTermDrawing& {
        TTermDrawing& d = TTermDrawing::Shared();
        TTBaum measures(&d.Doc);
        measures.Parse("d(A;B)+d(s;k)+w(B;A;C)+d(C;g)");
        return d;
    }();
    const int count = drawing.Doc.Count();

    TMemoryStream input(data, size);
    TTBaum term(&drawing.Doc);
    try {
        term.LoadFromStream(input);
    } catch (const EStreamError&) {
        return 0;
    }

    double value = 0;
    term.Evaluate(value, 0.0);
    if (!std::isfinite(value)) __builtin_trap();
    // The compiled program and the walk of the tree agree to the bit.
    TTBaum walked(term);
    double byTree = 0;
    walked.EvaluateByTree(byTree, 0.0);
    if (walked.State != term.State || walked.ErrorText != term.ErrorText ||
        std::memcmp(&byTree, &value, sizeof value) != 0)
        __builtin_trap();
    term.RebuildText();

    TTBaum copy(term);
    if (TermsEqual(copy.Root.get(), term.Root.get()) !=
        TermsEqual(term.Root.get(), term.Root.get()))
        __builtin_trap();

    TGeoObj& owner = *drawing.Free;
    LinkTermParents(owner, term.Root.get());
    TermParentsValid(owner, term.Root.get());
    UnlinkTermParents(owner, term.Root.get());
    for (int i = 0; i < drawing.Doc.Count(); ++i)
        if (drawing.Doc.At(i)->Children.Contains(owner.Num)) __builtin_trap();
    if (drawing.Doc.Count() != count) __builtin_trap();

    TMemoryStream first;
    try {
        term.SaveToStream(first);
    } catch (const EStreamError&) {
        return 0;
    }
    first.Seek(0);
    TTBaum loaded(&drawing.Doc);
    loaded.LoadFromStream(first);
    TMemoryStream second;
    loaded.SaveToStream(second);
    if (first.Bytes() != second.Bytes()) __builtin_trap();
    return 0;
}
