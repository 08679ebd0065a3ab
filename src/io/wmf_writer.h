// TWmfWriter: a drawing surface that writes a placeable Windows metafile (WMF) into memory.
#pragma once

#include "io/metafile_surface.h"

// The classic 16-bit metafile with the placeable header: the bounding box in logical
// units (a pixel or a fraction of one) and the units per inch give it its on-screen size. Only the
// records the drawing uses are written: mapping, clipping, pens, brushes, fonts, lines, rectangles,
// ellipses, arcs, polylines and polygons for the cut parts of huge curves, and text in
// Windows-1252.
class TWmfWriter : public TMetafileSurface {
public:
    explicit TWmfWriter(const TMetafileFrame& frame, TTextMeasure measure = {});
    std::vector<std::uint8_t> Finish() override;

    // Logical units per inch of the placeable header.
    int UnitsPerInch() const;
    // Logical units per pixel (1, 2, 4 or 8).
    int Scale() const { return FScale; }

protected:
    void EmitPen(int style, TColor color, int width) override;
    void EmitBrush(int style, TColor color) override;
    void EmitFont(const TFontSpec& font) override;
    void EmitRop(bool xorMode) override;
    void EmitTextBackground(bool opaque, TColor color) override;
    void EmitTextColor(TColor color) override;
    void EmitMoveTo(int x, int y) override;
    void EmitLineTo(int x, int y) override;
    void EmitRectangle(int x1, int y1, int x2, int y2) override;
    void EmitEllipse(int x1, int y1, int x2, int y2) override;
    void EmitArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void EmitPolyline(const std::vector<TPoint>& points) override;
    void EmitPolygon(const std::vector<TPoint>& points) override;
    void EmitText(int x, int y, const std::string& utf8, const std::vector<int>& advances) override;
    void EmitPrologue() override;

private:
    static int ChooseScale(const TMetafileFrame& f);
    // A coordinate or length of the frame in logical units.
    std::int32_t L(int v) const;
    void Record(std::uint16_t function, const std::vector<std::int32_t>& words16);
    void RecordBytes(std::uint16_t function, const std::vector<std::uint8_t>& params);
    // Creates an object in the lowest free slot, selects it and frees the one it replaces.
    void SelectNew(int kind, std::uint16_t function, const std::vector<std::uint8_t>& params);

    int FScale = 1;
    std::vector<std::uint8_t> FBody; // the records after the headers
    std::uint32_t FMaxRecordWords = 0;
    bool FSlotUsed[4] = {false, false, false, false};
    int FSelected[3] = {-1, -1, -1}; // pen, brush, font
};
