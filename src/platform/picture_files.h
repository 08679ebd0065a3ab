// Pictures of a drawing in every export type, as bytes, and `vorlik --export` without a window.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "io/picture_export.h"
#include "kernel/surface.h"

class QImage;
class TGeoObjListe;

// The picture of the area: BMP and PNG copy the screen's pixels (`screen`, the drawing
// area's image; without one the drawing is painted on a screen surface of the area's
// size first), WMF and EMF come from the writers, SVG and PDF are painted to scale: a
// centimetre on the screen (`screenScale` pixels) is a centimetre in the picture.
// `options` may fit a PDF to an A4 page (1 cm margins, turned where that gives the larger
// picture) and make TikZ slides. Empty when the picture cannot be made.
std::vector<std::uint8_t> PictureBytes(TPictureType type, TGeoObjListe& doc,
                                       const TExportArea& area, double screenScale,
                                       const QImage* screen, const std::string& fileName,
                                       TColor background, const TPictureOptions& options = {});

// `vorlik --export DRAWING.GEO OUT.ext`: loads the drawing into a drawing area of the
// usual size (800 × 600, as --text), and writes the picture the extension names through
// the safe writer. Loading problems and failures go to `err` in German. Exit status: 0
// written from a clean load, 1 written with a loading warning, 2 nothing written.
int RunExportCommand(const std::string& drawing, const std::string& out, std::ostream& err,
                     const TPictureOptions& options = {});
// The arguments after `--export`: the drawing, the picture, and the options --beamer (TikZ
// slides) and --fit-page (a PDF filling an A4 page) anywhere among them. A wrong call says
// how it goes, and an option the picture's type does not have says so; both give 2.
int RunExportArguments(const std::vector<std::string>& args, std::ostream& err);
