// Fuzz target: any text parses or fails cleanly, evaluates, and prints stably: printing,
// parsing the printed text and printing again gives the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "kernel/stream.h"
#include "term_drawing.h"
#include "terms/term.h"

namespace {

void Check(TTermDrawing& drawing, const std::uint8_t* data, std::size_t size) {
    TTBaum term(&drawing.Doc);
    term.Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (term.ErrorPos < 0 ||
        (term.State != tsValid && term.State != tsEmpty && term.State != tsSyntaxError))
        __builtin_trap();
    TTBaum parsed(term);

    double value = 0;
    term.Evaluate(value, 1.0);
    if (!std::isfinite(value)) __builtin_trap();

    if (parsed.State != tsValid) return;
    parsed.RebuildText();
    if (!parsed.ErrorText.empty()) return; // a measure that cannot be measured now
    const std::string printed = parsed.Text;
    TTBaum again(&drawing.Doc);
    again.Parse(printed);
    if (again.State != tsValid) __builtin_trap();
    again.RebuildText();
    if (again.Text != printed) __builtin_trap();

    // The record of the parsed term reads back and writes the same bytes.
    TMemoryStream first;
    parsed.SaveToStream(first);
    first.Seek(0);
    TTBaum loaded(&drawing.Doc);
    loaded.LoadFromStream(first);
    TMemoryStream second;
    loaded.SaveToStream(second);
    if (first.Bytes() != second.Bytes()) __builtin_trap();
    if (!TermsEqual(parsed.Root.get(), loaded.Root.get()) &&
        TermsEqual(parsed.Root.get(), parsed.Root.get()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TTermDrawing& drawing = TTermDrawing::Shared();
    Check(drawing, data, size);
    drawing.Reset();
    return 0;
}
