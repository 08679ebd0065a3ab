// The watched terms: value formatting for the watch window and the drawing-file trailer.
#include "terms/term_watch.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kernel/records.h"
#include "kernel/stream.h"

namespace {

void DropTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

} // namespace

std::string FormatWatchValue(double value, char decimalSeparator) {
    if (!std::isfinite(value)) return WatchInvalidText;
    if (value == 0.0) return "0";
    // Rounded to five significant digits first: 99999.7 becomes 1E5.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4e", std::fabs(value));
    // buffer: "d.dddde[+-]x"
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 4);
    const int exponent = std::atoi(buffer + 7);
    std::string out = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= 4) {
        if (exponent >= 0) {
            std::string whole = digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            std::string fraction = digits.substr(static_cast<std::size_t>(exponent) + 1);
            DropTrailingZeros(fraction);
            out += whole;
            if (!fraction.empty()) out += decimalSeparator + fraction;
        } else {
            std::string fraction(static_cast<std::size_t>(-exponent - 1), '0');
            fraction += digits;
            DropTrailingZeros(fraction);
            out += '0';
            out += decimalSeparator;
            out += fraction;
        }
        return out;
    }
    std::string fraction = digits.substr(1);
    DropTrailingZeros(fraction);
    out += digits[0];
    if (!fraction.empty()) out += decimalSeparator + fraction;
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

std::string WatchValueText(TTBaum& term, char decimalSeparator) {
    // The tree decides: a text that could not be printed does not make the term empty.
    if (!term.Root) return {};
    double value = 0;
    term.Evaluate(value, 0.0);
    if (term.State != tsValid) return WatchInvalidText;
    return FormatWatchValue(value, decimalSeparator);
}

void RebuildWatchText(TTBaum& term) {
    if (!term.Root) return;
    const std::uint8_t state = term.State;
    const std::string typed = term.Text;
    term.State = tsValid;
    term.RebuildText();
    if (!term.ErrorText.empty()) term.Text = typed;
    term.State = state;
}

void WriteWatchTerms(TStream& s, const TTBaum& term1, const TTBaum& term2) {
    for (const TTBaum* term : {&term1, &term2}) {
        WriteInt16(s, tagTermTree);
        // A complete tree is stored as valid, also when its measure is undefined just now:
        // the reader takes the term back either way.
        TTBaum copy(*term);
        if (copy.Root) {
            RebuildWatchText(copy);
            copy.State = tsValid;
        } else {
            copy.Text.clear();
        }
        copy.SaveToStreamAsIs(s);
    }
}

TWatchTermsRead ReadWatchTerms(TStream& s, TGeoObjListe& doc) {
    TWatchTermsRead result;
    for (int i = 0; i < 2; ++i) {
        result.Terms[i].SetDocument(&doc);
        if (s.Remaining() < 2) break;
        if (ReadInt16(s) != tagTermTree) break;
        TTBaum term(&doc);
        try {
            term.LoadFromStream(s);
        } catch (const EStreamError&) {
            // A cut-off trailer costs the watched terms, not the drawing.
            break;
        }
        if (term.Root && (term.State == tsValid || term.State == tsEvalError)) {
            term.State = tsValid;
            result.Terms[i] = term;
            result.Present[i] = true;
        }
    }
    return result;
}
