// The EMF and WMF writers, read back record by record.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "io/emf_writer.h"
#include "io/metafile_walker.h"
#include "io/picture_export.h"
#include "io/wmf_writer.h"
#include "kernel/recording_surface.h"
#include "sample_drawings.h"

namespace {

enum : std::uint32_t {
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrMoveTo = 27,
    EmrSelect = 37,
    EmrPen = 38,
    EmrBrush = 39,
    EmrDelete = 40,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrArc = 45,
    EmrLineTo = 54,
    EmrFont = 82,
    EmrText = 84,
};
enum : std::uint32_t {
    MetaPen = 0x02FA,
    MetaBrush = 0x02FC,
    MetaFont = 0x02FB,
    MetaLineTo = 0x0213,
    MetaRectangle = 0x041B,
    MetaEllipse = 0x0418,
    MetaArc = 0x0817,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaText = 0x0A32,
};

std::unique_ptr<TMetafileSurface> Writer(bool emf, const TMetafileFrame& f) {
    if (emf) return std::make_unique<TEmfWriter>(f);
    return std::make_unique<TWmfWriter>(f);
}

// Logical units per pixel: WMF gets finer units where 16 bits allow.
int ScaleOf(const TMetafileSurface& w) {
    const auto* wmf = dynamic_cast<const TWmfWriter*>(&w);
    return wmf ? wmf->Scale() : 1;
}

TMetafileSummary Walk(bool emf, const std::vector<std::uint8_t>& b) {
    return emf ? WalkEmf(b.data(), b.size()) : WalkWmf(b.data(), b.size());
}

// A frame 380 pixels wide at 38 pixels per centimetre is 10 cm wide.
TMetafileFrame Frame10cm() {
    TMetafileFrame f;
    f.Left = 100;
    f.Top = 50;
    f.Width = 380;
    f.Height = 190;
    f.PixelsPerCm = 38;
    f.Description = MetafileDescription("/home/lehrer/dreieck.geo");
    return f;
}

void DrawEveryPrimitive(TSurface& s) {
    s.SetPen(psSolid, 0x0000FF, 1);
    s.SetBrush(bsClear, 0);
    s.MoveTo(110, 60);
    s.LineTo(300, 200);
    s.LineTo(400, 60);
    s.SetPen(psDash, 0x00FF00, 0);
    s.Rectangle(120, 70, 200, 120);
    s.SetBrush(bsSolid, 0xFF0000);
    s.Ellipse(250, 100, 260, 110);
    s.Arc(150, 80, 250, 180, 250, 130, 200, 80);
    s.SetFont(TFontSpec{"Arial", 12, true, false, false, 0x000080});
    s.TextOut(130, 150, "Größe ∡ABC");
    // Opaque text on its cell in the brush colour.
    s.SetBrush(bsSolid, 0x00FFFF);
    s.SetTextOpaque(true);
    s.TextOut(130, 170, "AB");
    s.SetTextOpaque(false);
}

// The widths of the pens a metafile creates, in its logical units, in order.
std::vector<int> PenWidths(bool emf, const std::vector<std::uint8_t>& b) {
    const auto u32 = [&b](std::size_t at) {
        return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 |
               std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
    };
    const auto u16 = [&b](std::size_t at) { return int(b[at]) | int(b[at + 1]) << 8; };
    std::vector<int> widths;
    if (emf) {
        for (std::size_t at = 0; at + 8 <= b.size() && u32(at + 4) >= 8; at += u32(at + 4))
            if (u32(at) == EmrPen) widths.push_back(int(std::int32_t(u32(at + 16))));
    } else {
        // The placeable header (22 bytes), the standard one (18), then the records.
        for (std::size_t at = 40; at + 6 <= b.size() && u32(at) >= 3; at += 2 * u32(at))
            if (std::uint32_t(u16(at + 4)) == MetaPen)
                widths.push_back(int(std::int16_t(u16(at + 8))));
    }
    return widths;
}

} // namespace

TEST(Metafiles, LinienstaerkeWidensEveryPenOfTheDrawing) {
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    TRecordingSurface rec;
    ctx.Surface = &rec;
    TGeoObjListe doc(ctx);
    const TSampleNums n = BuildEveryClass(doc);
    doc.FindByNum(n.Segment)->PenWidth = 3;
    for (const bool emf : {true, false}) {
        SCOPED_TRACE(emf ? "EMF" : "WMF");
        std::vector<int> widths[2];
        int unit = 1;
        for (const int factor : {1, 3}) {
            ctx.Params.Linienstärke = factor;
            auto w = Writer(emf, Frame10cm());
            unit = ScaleOf(*w);
            doc.DrawAllOn(*w);
            const std::vector<std::uint8_t> bytes = w->Finish();
            ASSERT_TRUE(Walk(emf, bytes).Ok);
            widths[factor == 3] = PenWidths(emf, bytes);
        }
        // The same pens in the same order; a thin pen (0) counts as one pixel.
        ASSERT_EQ(widths[0].size(), widths[1].size());
        ASSERT_GT(widths[0].size(), 5u);
        bool thick = false;
        for (std::size_t i = 0; i < widths[0].size(); ++i) {
            EXPECT_EQ(widths[1][i], 3 * std::max(unit, widths[0][i])) << i;
            thick = thick || widths[0][i] >= 3 * unit;
        }
        EXPECT_TRUE(thick); // the thick segment's
    }
}

TEST(Metafiles, EveryPrimitiveGivesWellFormedRecordsAtTheOnScreenSize) {
    for (const bool emf : {true, false}) {
        SCOPED_TRACE(emf ? "EMF" : "WMF");
        auto w = Writer(emf, Frame10cm());
        DrawEveryPrimitive(*w);
        const TMetafileSummary s = Walk(emf, w->Finish());
        ASSERT_TRUE(s.Ok) << s.Error;
        const int u = ScaleOf(*w);
        EXPECT_EQ(u, emf ? 1 : 8);
        EXPECT_EQ(s.Width, 380 * u);
        EXPECT_EQ(s.Height, 190 * u);
        // WMF has whole units per inch: within a twentieth of a millimetre.
        EXPECT_NEAR(s.Frame01mmX, 10000, emf ? 0 : 5);
        EXPECT_NEAR(s.Frame01mmY, 5000, emf ? 0 : 5);
        // Moved to the frame: the first point (110, 60) lies at (10, 10).
        EXPECT_GE(s.MinCoord, 0);
        EXPECT_LE(s.MaxCoord, 380 * u);
        const auto k = [&](std::uint32_t e, std::uint32_t m) {
            const auto it = s.Kinds.find(emf ? e : m);
            return it == s.Kinds.end() ? 0 : it->second;
        };
        EXPECT_EQ(k(EmrLineTo, MetaLineTo), 2);
        EXPECT_EQ(k(EmrRectangle, MetaRectangle), 1);
        EXPECT_EQ(k(EmrEllipse, MetaEllipse), 1);
        EXPECT_EQ(k(EmrArc, MetaArc), 1);
        EXPECT_EQ(k(EmrText, MetaText), 2);
        EXPECT_EQ(k(25, 0x0201), 1); // the background colour, once, for the opaque text
        // Two pens, two brushes (clear, then solid) and one font; never more than four alive.
        EXPECT_EQ(k(EmrPen, MetaPen), 2);
        EXPECT_EQ(k(EmrBrush, MetaBrush), 2); // the opaque text's colour needs no brush
        EXPECT_EQ(k(EmrFont, MetaFont), 1);
        EXPECT_LE(s.MaxObjectsAlive, 4);
        if (emf) {
            EXPECT_EQ(s.Description, "VORLIK|Vorlik 1.5 / /home/lehrer/dreieck.geo");
        }
    }
}

TEST(Metafiles, FarCoordinatesAreCutNeverWrapped) {
    for (const bool emf : {true, false}) {
        SCOPED_TRACE(emf ? "EMF" : "WMF");
        auto w = Writer(emf, Frame10cm());
        w->SetPen(psSolid, 0, 1);
        w->SetBrush(bsClear, 0);
        // A line through the picture from far beyond 16 bits on both sides.
        w->MoveTo(INT_MIN / 2, 120);
        w->LineTo(INT_MAX / 2, 120);
        // A circle of radius one million whose edge crosses the picture: a cut polyline.
        w->Ellipse(290 - 1000000, 120 - 2000000, 290 + 1000000, 120);
        // An arc of it, and a filled one whose inside covers part of the picture.
        w->Arc(290 - 1000000, 120 - 2000000, 290 + 1000000, 120, 290, 200, 290, -5000000);
        w->SetBrush(bsSolid, 0x00FFFF);
        w->Ellipse(-70000, -70000, 70000, 70000);
        // Nothing at all of these reaches the picture.
        w->MoveTo(-100000, -100000);
        w->LineTo(-100000, 100000);
        w->Ellipse(1000000, 1000000, 1000010, 1000010);
        const TMetafileSummary s = Walk(emf, w->Finish());
        ASSERT_TRUE(s.Ok) << s.Error;
        const int u = ScaleOf(*w);
        EXPECT_GE(s.MinCoord, -TMetafileSurface::Margin * u);
        EXPECT_LE(s.MaxCoord, (380 + TMetafileSurface::Margin) * u);
        const auto k = [&](std::uint32_t e, std::uint32_t m) {
            const auto it = s.Kinds.find(emf ? e : m);
            return it == s.Kinds.end() ? 0 : it->second;
        };
        if (emf) {
            EXPECT_EQ(k(EmrLineTo, MetaLineTo), 1);
        }
        // EMF: the large circle and the filled one as cut polygons; WMF cuts at the frame
        // itself, so the large circle is only its visible curve and the filled one a fill.
        EXPECT_EQ(k(EmrPolygon, MetaPolygon), emf ? 2 : 1);
        // WMF writes the visible curves as lines (some readers fill polylines): the line,
        // and at least one piece each of the large circle and its arc.
        EXPECT_GE(k(EmrPolyline, MetaLineTo), emf ? 1 : 3);
        EXPECT_EQ(k(EmrEllipse, MetaEllipse), 0);
    }
}

TEST(Metafiles, TheWholeSampleDrawingOfEveryClassIsWritten) {
    TContext ctx;
    ctx.World.SetRect(TRect{0, 0, 800, 600});
    TRecordingSurface rec;
    ctx.Surface = &rec;
    TGeoObjListe doc(ctx);
    BuildEveryClass(doc);
    const TExportArea area = ExportAreaOf(800, 600, false, 0, 0, 0, 0);
    EXPECT_EQ(area.Width, 799);
    EXPECT_EQ(area.Height, 599);
    for (const bool emf : {true, false}) {
        SCOPED_TRACE(emf ? "EMF" : "WMF");
        const auto bytes = MetafileOf(doc, area, emf, ctx.ScreenScale, "x.geo");
        const TMetafileSummary s = Walk(emf, bytes);
        ASSERT_TRUE(s.Ok) << s.Error;
        EXPECT_GT(s.Records, 40);
    }
    // Drawing on the picture leaves the document's own surface in place.
    EXPECT_EQ(ctx.Surface, &rec);
}

TEST(Metafiles, ExportAreaIsTheInsideOfTheSelectionInEitherDirection) {
    struct Case {
        int X1, Y1, X2, Y2;
    };
    for (const Case c :
         {Case{100, 100, 300, 200}, Case{300, 200, 100, 100}, Case{300, 100, 100, 200}}) {
        const TExportArea a = ExportAreaOf(720, 400, true, c.X1, c.Y1, c.X2, c.Y2);
        EXPECT_EQ(a.Left, 101);
        EXPECT_EQ(a.Top, 101);
        EXPECT_EQ(a.Width, 198);
        EXPECT_EQ(a.Height, 98);
    }
    const TExportArea thin = ExportAreaOf(720, 400, true, 10, 10, 11, 50);
    EXPECT_EQ(thin.Width, 0);
    const TExportArea whole = ExportAreaOf(720, 400, false, 1, 2, 3, 4);
    EXPECT_EQ(whole.Width, 719);
    EXPECT_EQ(whole.Height, 399);
}

TEST(Metafiles, APictureFittedToThePageFillsItInTheBetterOrientation) {
    // A4 in millimetres, 10 mm margins unless given.
    struct Case {
        double W, H, PageW, PageH, Mx, My;
        bool Landscape;
        double Scale, Left, Top;
    };
    const Case cases[] = {
        // A full-screen drawing area, wider than tall: the page turns, the width fills it.
        {1919, 1000, 210, 297, 10, 10, true, 277.0 / 1919, 10, (210 - 1000 * 277.0 / 1919) / 2},
        // Taller than wide: upright, the height fills it.
        {300, 600, 210, 297, 10, 10, false, 277.0 / 600, (210 - 300 * 277.0 / 600) / 2, 10},
        // A tall selection on a landscape page: the page turns back.
        {100, 400, 297, 210, 10, 10, true, 277.0 / 400, (210 - 100 * 277.0 / 400) / 2, 10},
        // The page's own aspect: no turn, every margin met; tiny pictures are enlarged.
        {19, 27.7, 210, 297, 10, 10, false, 10, 10, 10},
        // Margins that differ turn with the page.
        {400, 100, 200, 300, 0, 20, true, 0.65, 20, 67.5},
        // Nothing left within the margins: no scale, centred.
        {100, 100, 100, 100, 50, 50, false, 0, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.W << " x " << c.H << " on " << c.PageW << " x " << c.PageH);
        const TPageFit f = FitToPage(c.W, c.H, c.PageW, c.PageH, c.Mx, c.My);
        EXPECT_EQ(f.Landscape, c.Landscape);
        EXPECT_NEAR(f.Scale, c.Scale, 1e-9);
        EXPECT_NEAR(f.Left, c.Left, 1e-9);
        EXPECT_NEAR(f.Top, c.Top, 1e-9);
    }
    // An empty picture gets no scale, and no division by nothing.
    EXPECT_EQ(FitToPage(0, 100, 210, 297, 10, 10).Scale, 0);
}

TEST(Metafiles, TheWalkerRefusesDamagedFiles) {
    for (const bool emf : {true, false}) {
        SCOPED_TRACE(emf ? "EMF" : "WMF");
        auto w = Writer(emf, Frame10cm());
        DrawEveryPrimitive(*w);
        const std::vector<std::uint8_t> good = w->Finish();
        ASSERT_TRUE(Walk(emf, good).Ok);
        std::vector<std::uint8_t> cut(good.begin(), good.end() - 8);
        EXPECT_FALSE(Walk(emf, cut).Ok);
        // A record claiming more than the file holds.
        std::vector<std::uint8_t> big = good;
        const std::size_t first = emf ? (big[4] | (big[5] << 8)) : 22 + 18;
        big[first + (emf ? 5 : 2)] = 0x7F;
        EXPECT_FALSE(Walk(emf, big).Ok);
    }
}
