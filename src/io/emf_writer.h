// TEmfWriter: a drawing surface that writes an enhanced metafile (EMF) into memory.
#pragma once

#include "io/metafile_surface.h"

// The header gives the frame in hundredths of a millimetre (the on-screen size) and the
// description "VORLIK", "Vorlik 1.5 / file"; the reference device has the screen's pixels
// per centimetre. Records: mapping, clipping, pens, brushes, fonts, lines, rectangles,
// ellipses, arcs, polylines and polygons for the cut parts of huge curves, UTF-16 text.
class TEmfWriter : public TMetafileSurface {
public:
    explicit TEmfWriter(const TMetafileFrame& frame, TTextMeasure measure = {});
    std::vector<std::uint8_t> Finish() override;

    // The frame's size in hundredths of a millimetre.
    int FrameWidth01mm() const;
    int FrameHeight01mm() const;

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
    void Record(std::uint32_t type, const std::vector<std::uint8_t>& params);
    void Record32(std::uint32_t type, const std::vector<std::int32_t>& values);
    void SelectNew(int kind, std::uint32_t type, std::vector<std::uint8_t> params);
    void Poly(std::uint32_t type, const std::vector<TPoint>& points);

    std::vector<std::uint8_t> FBody;
    std::uint32_t FRecords = 0;
    bool FSlotUsed[5] = {true, false, false, false, false}; // index 0 is the metafile itself
    int FSelected[3] = {-1, -1, -1};                        // pen, brush, font
};
