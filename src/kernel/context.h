// The program context: what the whole program shares, handed to every document.
#pragma once

#include <functional>
#include <memory>

#include "kernel/surface.h"
#include "kernel/world.h"

// Display and interaction parameters with their built-in values; the settings file
// overwrites them at start-up.
struct TParams {
    bool Winkelorientierung = true;
    bool Ortslinien_löschen = true;
    bool RechterWinkelPunkt = false;
    bool Internes_Clipping = false;
    bool Interner_Geradenstil = false;
    bool Interner_Kurvenstil = false;
    double ZoomFaktor = 1.5;
    int Punktgröße = 4;
    // Every pen of the drawing area, of printed and of exported pictures is this many times
    // as wide (thicker lines for a projector).
    double Linienstärke = 1.0;
    // The text of labels, measures, text boxes and the term values, in points at 96 dots per
    // inch (13 points: the 17 pixels the drawing area has always had).
    int Schriftgröße = 13;
    int Fangbereich = 5;
    double Winkelbogenradius = 30.0;
    double Winkelgenauigkeit = 0.5 * 3.141592653589793 / 180.0; // radians
    double OL_Punktabstand = 10.0;
    double DruckerSkalierung = 1.0;
    double DruckerRandbreite = 0.0;
    // Printing and the PDF export fill the page instead of keeping the drawing's size; TikZ
    // pictures build up in beamer slides, one object after the other.
    bool DruckerEinpassen = false;
    bool PdfEinpassen = false;
    bool TikzFolien = false;
    bool Koordsystem_sichtbar = false;
    int Koordsystem_Typ = 1;
    int Profilnummer = 0;
};

// The macro list (src/macros/makro.h); the context owns it, MacroListOf creates it.
class TMakroList;

struct TContext {
    TWorld World;
    // Device pixels per centimetre; 96 dots per inch until the screen tells better.
    double ScreenScale = 96.0 / 2.54;
    TParams Params;
    // The surface objects draw on now; never null while anything draws.
    TSurface* Surface = nullptr;
    // The window background colour (erasing draws in it).
    TColor BackgroundColor = 0xFFFFFF;
    // The drawing area's font, in which labels, measures and text boxes write and measure
    // their text: Schriftgröße (the window converts it to the screen's resolution).
    TFontSpec DrawingFont{"Arial", 13, true};
    // The internal dash patterns, switched on only while drawing to a printer or export.
    bool InternalLineStyleActive = false;
    bool InternalCurveStyleActive = false;
    // Tells the main window that the drawing was modified.
    std::function<void()> OnModified;
    // Locus recording: 0 none, 1/2 points to trace being chosen, 3 await drag, 4 dragging.
    int LocusState = 0;
    // Macros: 0 none, 1 start objects are being given (recording or playback), 2 target
    // objects, 3 finishing a recording. MacroIndex is the macro played, MacroStep the
    // index of the start command asked for next.
    int MacroMode = 0;
    int MacroIndex = 0;
    int MacroStep = 0;
    // Every macro of the run; shared so that the kernel needs only the declaration.
    std::shared_ptr<TMakroList> MacroList;
};
