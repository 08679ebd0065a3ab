// The construction text of a drawing, and the command line that prints it without a window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class TGeoObjListe;

// How an object that is defined but not plainly shown is told apart.
enum class TTextFraming {
    // The construction-text window: hidden is what the drawing area cannot show (invisible,
    // or outside the area).
    Drawable,
    // Without a window there is no drawing area to judge by: hidden is only what the user
    // made invisible.
    Visible,
};

// One framed line per object from index 5 to LastActive, in list order: "    {{ text }}"
// for an undefined object, "   text" for a shown one, "    ( text )" for a hidden one;
// `framing` says what counts as shown.
std::vector<std::string> ConstructionText(TGeoObjListe& doc, TTextFraming framing);

// `vorlik --text DRAWING.GEO`: loads the drawing and prints its construction text in
// UTF-8 to `out`, framing objects by their visibility. A loading problem goes to `err` with its
// German message. Returns the exit status: 0 loaded cleanly, 1 loaded with a warning (the text is
// printed as well), 2 nothing loaded.
int RunTextCommand(const std::string& path, std::ostream& out, std::ostream& err);
