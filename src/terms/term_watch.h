// The watched terms of the term watch window: their values as shown and their file trailer.
#pragma once

#include <string>

#include "terms/term.h"

class TStream;
class TGeoObjListe;

// The shown text for "invalid".
inline constexpr const char* WatchInvalidText = "-- ungültig --";

// A value in the general format with at most 5 significant digits: fixed notation for a
// magnitude from 0.0001 whose integer part has at most 5 digits, otherwise mantissa, "E" and
// exponent; no trailing zeros or separator. 1/3 -> "0,33333", 123456 -> "1,2346E5".
std::string FormatWatchValue(double value, char decimalSeparator);

// What the watch field of a term shows: "" for a term without a tree, else its value evaluated with
// x = 0, or WatchInvalidText.
std::string WatchValueText(TTBaum& term, char decimalSeparator);

// Prints the tree into Text again; when that fails (a measure undefined just now) the text
// stays as it was, so that the term can still be shown and edited.
void RebuildWatchText(TTBaum& term);

// The trailer of a drawing file while the watch window is shown: tag 140 and the term record
// of each of the two terms.
void WriteWatchTerms(TStream& s, const TTBaum& term1, const TTBaum& term2);

// What a drawing file brought back of the watched terms.
struct TWatchTermsRead {
    TTBaum Terms[2];
    // Whether the term came back: a complete tree stored as valid or as failed in its last
    // evaluation (a measure that was undefined when saving).
    bool Present[2] = {false, false};
    bool Any() const { return Present[0] || Present[1]; }
};

// Reads the trailer after the screen scale: both records, whatever the first holds. A file
// that ends or holds something else there gives what was read so far. The terms refer to
// `doc`.
TWatchTermsRead ReadWatchTerms(TStream& s, TGeoObjListe& doc);
