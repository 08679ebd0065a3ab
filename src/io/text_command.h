// The construction text of a drawing, and the command line that prints it without a window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class TGeoObjListe;

// One framed line per object from index 5 to LastActive, in list order: "    {{ text }}"
// for an undefined object, "   text" for a drawable one, "    ( text )" for a hidden one.
std::vector<std::string> ConstructionText(TGeoObjListe& doc);

// `vorlik --text DRAWING.GEO`: loads the drawing and prints its construction text in
// UTF-8 to `out`. A loading problem goes to `err` with its German message. Returns the
// exit status: 0 loaded cleanly, 1 loaded with a warning (the text is printed as well),
// 2 nothing loaded.
int RunTextCommand(const std::string& path, std::ostream& out, std::ostream& err);
