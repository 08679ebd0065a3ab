// TMetafileSurface: what the EMF and WMF writers share: the export frame, clipping and lazy
// objects.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kernel/pen_query.h"
#include "kernel/surface.h"

// The part of the drawing area a picture shows and how large it is on paper.
struct TMetafileFrame {
    int Left = 0; // device pixels of the drawing area
    int Top = 0;
    int Width = 1;
    int Height = 1;
    double PixelsPerCm = 96.0 / 2.54; // ScreenScale: gives the picture its on-screen size
    // The picture's description: the program, then "Vorlik 1.5 / " and the drawing's file.
    std::string Creator = "VORLIK";
    std::string Description;
    // Font points to pixels, as the screen surface renders them (96 dots per inch).
    double PixelsPerPoint = 96.0 / 72.0;
};

// Measures text as the screen would; the writers have no fonts of their own, so the
// caller may hand in the real metrics. Without it a width of 0.6 em per character is used.
using TTextMeasure = std::function<TSize(const TFontSpec& font, const std::string& utf8)>;

// A surface that writes vector records. Coordinates arrive in drawing-area pixels; the
// writer moves them so that the frame's top-left corner becomes (0, 0), and cuts away
// everything far outside the frame before a record is written, so that every coordinate
// in the file stays within ±CoordLimit (16-bit safe for WMF) and nothing wraps.
// Pens, brushes and fonts are created only when something is drawn with them.
class TMetafileSurface : public TSurface, public TPenQuery {
public:
    static constexpr int MaxSide = 30000;    // the frame's width and height are clamped to this
    static constexpr int Margin = 256;       // kept around the frame so that no cut shows
    static constexpr int CoordLimit = 32000; // curves with a larger box become polylines

    // `cutAtFrame`: everything is cut at the frame itself, for readers that size the
    // picture by its records rather than its header (classic metafiles).
    explicit TMetafileSurface(const TMetafileFrame& frame, TTextMeasure measure = {},
                              bool cutAtFrame = false);

    void SetPen(int style, TColor color, int width) override;
    TPenSpec CurrentPen() const override { return FPen; }
    // 1 … 4; the writers multiply the widths of their pens by it.
    void SetLineFactor(double factor) override;
    void SetBrush(int style, TColor color) override;
    void SetXorMode(bool on) override;
    void SetFont(const TFontSpec& font) override;
    // Opaque text: its cell is filled with the brush colour in force when it is drawn.
    void SetTextOpaque(bool on) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, const std::string& utf8) override;
    TSize TextExtent(const std::string& utf8) override;
    TRect ClipBox() const override;

    // Closes the picture and returns its bytes; the surface draws nothing afterwards.
    virtual std::vector<std::uint8_t> Finish() = 0;

    const TMetafileFrame& Frame() const { return FFrame; }
    // The font's height in pixels (positive), as written to the font records.
    int FontPixelHeight() const;
    // The width a pen of `width` is drawn with: as asked while the factor is 1 (0, a thin
    // pen, stays 0), else a thin pen counts as 1 and the factor multiplies.
    double PenWidthOnPaper(int width) const;

protected:
    // Record emitters of the format, in frame coordinates within ±CoordLimit.
    virtual void EmitPen(int style, TColor color, int width) = 0;
    virtual void EmitBrush(int style, TColor color) = 0;
    virtual void EmitFont(const TFontSpec& font) = 0;
    virtual void EmitRop(bool xorMode) = 0;
    virtual void EmitTextBackground(bool opaque, TColor color) = 0;
    virtual void EmitTextColor(TColor color) = 0;
    virtual void EmitMoveTo(int x, int y) = 0;
    virtual void EmitLineTo(int x, int y) = 0;
    virtual void EmitRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void EmitEllipse(int x1, int y1, int x2, int y2) = 0;
    virtual void EmitArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void EmitPolyline(const std::vector<TPoint>& points) = 0;
    virtual void EmitPolygon(const std::vector<TPoint>& points) = 0;
    virtual void EmitText(int x, int y, const std::string& utf8,
                          const std::vector<int>& advances) = 0;

    // Writes the records every picture opens with (mapping, clipping, text mode); called
    // by the derived constructor once its header is in place.
    virtual void EmitPrologue() = 0;

    bool Finished = false;

private:
    struct TPointD {
        double X;
        double Y;
    };
    void SelectPenForDrawing();
    void SelectBrushForDrawing();
    bool ClipSegment(TPointD& a, TPointD& b) const;
    void EmitClippedPolyline(const std::vector<TPointD>& points);
    void EmitClippedPolygon(std::vector<TPointD> points);
    // Fills the polygon with the brush and no pen (nothing when the brush is clear).
    void FillWithoutOutline(std::vector<TPointD> points);
    // Samples the part of the ellipse that can reach the clip area, counter-clockwise as
    // seen on the screen from angle `from` over `span` (radians, screen orientation).
    void SampleCurve(double cx, double cy, double a, double b, double from, double span,
                     bool wholeEllipse, std::vector<TPointD>& out) const;
    bool BoxFits(long long x1, long long y1, long long x2, long long y2) const;
    long long Tx(int x) const { return static_cast<long long>(x) - FFrame.Left; }
    long long Ty(int y) const { return static_cast<long long>(y) - FFrame.Top; }

    TMetafileFrame FFrame;
    TTextMeasure FMeasure;
    int FMargin;
    bool FCutAtFrame;
    TPenSpec FPen{psSolid, 0, 0};
    double FLineFactor = 1.0;
    int FBrushStyle = bsSolid;
    TColor FBrushColor = 0xFFFFFF;
    TFontSpec FFont;
    bool FXor = false;
    bool FOpaqueText = false;
    TColor FTextBack = 0xFFFFFF;
    // What the file has selected now; the first draw always selects.
    bool FPenSelected = false;
    TPenSpec FPenInFile;
    bool FBrushSelected = false;
    int FBrushStyleInFile = 0;
    TColor FBrushColorInFile = 0;
    bool FFontSelected = false;
    TFontSpec FFontInFile;
    TColor FTextColorInFile = 0;
    bool FTextColorSet = false;
    bool FXorInFile = false;
    bool FOpaqueInFile = false;
    TColor FTextBackInFile = 0xFFFFFF;
    // The logical current position (frame coordinates) and where the file has it.
    long long FPosX = 0;
    long long FPosY = 0;
    bool FFilePosKnown = false;
    TPoint FFilePos;
};
