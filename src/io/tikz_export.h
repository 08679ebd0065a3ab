// The drawing as a TikZ picture or a complete LaTeX document, at the screen's size in centimetres.
#pragma once

#include <string>

#include "io/picture_export.h"

class TGeoObjListe;

struct TTikzOptions {
    // A complete document around the picture (.tex), or the tikzpicture alone (.tikz).
    bool Document = true;
    // Every object in \onslide<k->, k its step in the construction history, so that a beamer
    // frame builds the figure step by step.
    bool Slides = false;
    // Named in the picture's first comment.
    std::string FileName;
};

// The picture of the area: a centimetre of the drawing (`pixelsPerCm` pixels, ScreenScale) is a
// centimetre on paper. Written from the objects themselves: points become named coordinates that
// later objects refer to, pens and brushes become styles defined once, texts become nodes with
// LaTeX's special characters escaped. Hidden objects are left out, and so are the looks of a
// selection or a ghost. UTF-8.
std::string TikzPicture(TGeoObjListe& doc, const TExportArea& area, double pixelsPerCm,
                        const TTikzOptions& options);

// The text for a LaTeX document typeset with the standard fonts: the characters with a
// special meaning escaped, letters with accents and umlauts kept as UTF-8, a few symbols
// written in mathematics, and every character the standard fonts cannot show as '?'.
// Control characters are dropped.
std::string LatexText(const std::string& utf8);

// A name TikZ can use for a coordinate: ASCII letters and digits only (P' gives Pp, ä gives
// ae); "P" for a name that keeps nothing.
std::string TikzName(const std::string& utf8);
