// The export area of the drawing and its vector pictures (EMF, WMF) as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/metafile_surface.h"

class TGeoObjListe;

// The picture types "Speichern unter" and the command line write.
enum class TPictureType { Bitmap, Wmf, Emf, Svg, Pdf, Png, Tex, Tikz };

// The choices of an export beside its type.
struct TPictureOptions {
    // TikZ: every object on a beamer slide of its own, in the order of construction.
    bool Slides = false;
    // PDF: an A4 page that the area fills, instead of a page of the area's size.
    bool FitPage = false;
};

// The type an extension (".svg", any letter case, with its dot) stands for; false for
// every other extension.
bool PictureTypeOfExtension(const std::string& extension, TPictureType& type);

// The part of the drawing area that pictures show, in device pixels.
struct TExportArea {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// The inside of the selection rectangle with corners (x1, y1), (x2, y2) when one is
// shown, otherwise the drawing area less its last column and row. The corners are put in
// order first, so a rectangle drawn from right to left gives the same area; a rectangle
// too thin to have an inside gives an empty area (width or height 0).
TExportArea ExportAreaOf(int clientWidth, int clientHeight, bool selectionShown, int x1, int y1,
                         int x2, int y2);

// The description every metafile carries: "Vorlik 1.5 / " and the drawing's file name.
std::string MetafileDescription(const std::string& fileName);

// The drawing as an enhanced (emf true) or placeable classic metafile of the area, at
// its on-screen size for `pixelsPerCm` (ScreenScale), drawn with DrawAllOn.
std::vector<std::uint8_t> MetafileOf(TGeoObjListe& doc, const TExportArea& area, bool emf,
                                     double pixelsPerCm, const std::string& fileName,
                                     const TTextMeasure& measure = {});

// Where a picture of `width` × `height` lands when it is fitted to a page of `pageWidth` ×
// `pageHeight` less a margin on every side (`marginX` left and right, `marginY` top and
// bottom, all in the page's units): scaled with its aspect kept to fill what is left, and
// centred there. `Landscape`: the page turned by a quarter gives the larger picture; the
// margins turn with it, and Left, Top and Scale are then those on the turned page.
struct TPageFit {
    bool Landscape = false;
    double Scale = 0; // page units per unit of the picture
    double Left = 0;
    double Top = 0;
};
TPageFit FitToPage(double width, double height, double pageWidth, double pageHeight, double marginX,
                   double marginY);
