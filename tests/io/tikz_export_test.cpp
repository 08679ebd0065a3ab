// The TikZ picture as text: names, scale, styles, escaping, what is left out, and the fuzz check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "../../fuzz/tikz_steps.h"
#include "io/sample_drawings.h"
#include "io/tikz_export.h"
#include "kernel/recording_surface.h"

namespace {

namespace fs = std::filesystem;

// Counts every place where part occurs, overlaps included, because each search restarts one
// character after the last match: Count("aaa", "aa") is 2.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class TikzExport : public ::testing::Test {
protected:
    // The constructor body runs after doc is built, so the area, surface and scale are set on ctx
    // before any test adds objects, but after doc{ctx} has taken the context.
    TikzExport() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &recording;
        ctx.ScreenScale = 40; // pixels per centimetre: round numbers below
    }
    // Exports the whole 800 x 600 area at ctx.ScreenScale with a fixed file name; document and
    // slides select the forms that the every-class test loops over.
    std::string Picture(bool document = false, bool slides = false) {
        TTikzOptions o;
        o.Document = document;
        o.Slides = slides;
        o.FileName = "probe.geo";
        return TikzPicture(doc, ExportAreaOf(800, 600, false, 0, 0, 0, 0), ctx.ScreenScale, o);
    }
    // ctx is declared before doc, so it is constructed first and already exists when doc{ctx} is
    // initialised; moving doc above ctx would hand doc an unconstructed context.
    TContext ctx;
    TRecordingSurface recording;
    TGeoObjListe doc{ctx};
};

TEST_F(TikzExport, PointsAreNamedCoordinatesInCentimetresOfTheDrawingsSystem) {
    doc.EnsureCoordSystem(0, false, 400, 300);
    // With the origin at (400, 300) and 40 pixels per centimetre, x is (px - 400) / 40 and y is
    // (300 - py) / 40: (440, 300) gives (1 | 0) and (400, 220) gives (0 | 2).
    auto* a = AddTo(doc, new TGPoint(doc, true, 440, 300)); // (1 | 0)
    auto* b = AddTo(doc, new TGPoint(doc, true, 400, 220)); // (0 | 2)
    auto* m = AddTo(doc, new TGPoint(doc, true, 330, 325)); // (-1.75 | -0.625)
    auto* prime = AddTo(doc, new TGPoint(doc, true, 480, 340));
    prime->Rename("A'");
    // prime is appended before clash, so A' becomes Ap at (2, -1) first, and the later name Ap,
    // now taken, becomes Apn2 at (2.5, -1).
    auto* clash = AddTo(doc, new TGPoint(doc, true, 500, 340));
    clash->Rename("Ap");
    a->Rename("A");
    b->Rename("B");
    m->Rename("M");
    AddTo(doc, new TGShortLine(doc, a->Num, b->Num, true));
    AddTo(doc, new TGCircle(doc, m->Num, a->Num, true));
    AddTo(doc, new TGShortLine(doc, prime->Num, clash->Num, true));
    const std::string t = Picture();
    EXPECT_NE(t.find("\\coordinate (A) at (1,0);"), std::string::npos) << t;
    EXPECT_NE(t.find("\\coordinate (B) at (0,2);"), std::string::npos);
    EXPECT_NE(t.find("\\coordinate (M) at (-1.75,-0.625);"), std::string::npos);
    // A prime is written out; a name already taken gets a number.
    EXPECT_NE(t.find("\\coordinate (Ap) at (2,-1);"), std::string::npos);
    EXPECT_NE(t.find("\\coordinate (Apn2) at (2.5,-1);"), std::string::npos);
    EXPECT_NE(t.find("] (A) -- (B);"), std::string::npos);
    EXPECT_NE(t.find("] (Ap) -- (Apn2);"), std::string::npos);
    // The radius is the distance from M (-1.75 | -0.625) to A (1 | 0): the square root of 2.75² +
    // 0.625², about 2.8201, written with two decimals.
    EXPECT_NE(t.find("] (M) circle (2.82);"), std::string::npos);
    // A is used by a segment and by a circle, yet its coordinate is written only once.
    EXPECT_EQ(Count(t, "\\coordinate (A) "), 1u);
    // The picture is the area, 800 x 600 pixels less a column and a row, at 40 per centimetre.
    EXPECT_NE(t.find("\\clip (-10,-7.475) rectangle (9.975,7.5);"), std::string::npos);
    // The construction text names each object.
    EXPECT_NE(t.find("% s1  ist die Strecke  [ A ; B ]"), std::string::npos);
}

TEST_F(TikzExport, StylesAreDefinedOnceAndHiddenGhostAndSelectedLooksStayOut) {
    doc.EnsureCoordSystem(0, false, 400, 300);
    auto* a = AddTo(doc, new TGPoint(doc, true, 100, 100));
    auto* b = AddTo(doc, new TGPoint(doc, true, 300, 100));
    auto* c = AddTo(doc, new TGPoint(doc, true, 300, 300));
    auto* hidden = AddTo(doc, new TGPoint(doc, false, 500, 500));
    hidden->Rename("Versteckt");
    auto* s1 = AddTo(doc, new TGShortLine(doc, a->Num, b->Num, true));
    auto* s2 = AddTo(doc, new TGShortLine(doc, b->Num, c->Num, true));
    auto* s3 = AddTo(doc, new TGShortLine(doc, c->Num, a->Num, true));
    // s1 and s2 get the same colour, dash and width, so they share one style that must be defined
    // once and used twice; s3 keeps the default pen.
    for (TGeoObj* s : {static_cast<TGeoObj*>(s1), static_cast<TGeoObj*>(s2)}) {
        s->Color = ColorTable[2];
        s->PenStyle = psDash;
        s->PenWidth = 3;
    }
    // s3 is selected and marked, yet the test expects it drawn with the plain default style.
    s3->SetFlag(gfSelected | gfMarked);
    auto* ghost = AddTo(doc, new TGShortLine(doc, a->Num, hidden->Num, false));
    ghost->SetFlag(gfGhost);
    const std::string t = Picture();
    EXPECT_EQ(Count(t, "linie rot gestrichelt fett/.style={draw=rot, line width="), 1u) << t;
    EXPECT_EQ(Count(t, "\\draw[linie rot gestrichelt fett]"), 2u);
    EXPECT_EQ(Count(t, "\\definecolor{rot}{RGB}{255,0,0}"), 1u);
    // The selected segment in its own pen, the ghost and the hidden point not at all.
    EXPECT_NE(t.find("\\draw[linie schwarz] (P3) -- (P1);"), std::string::npos);
    EXPECT_EQ(t.find("Versteckt"), std::string::npos);
    EXPECT_EQ(t.find("grau"), std::string::npos);
    // Three draws in all, for s1, s2 and s3; the ghost segment and the hidden point add none.
    EXPECT_EQ(Count(t, "\\draw["), 3u);
}

TEST_F(TikzExport, LinesAreCutToTheAreaAndAnglesAreArcs) {
    doc.EnsureCoordSystem(0, false, 400, 300);
    auto* a = AddTo(doc, new TGPoint(doc, true, 400, 300));
    auto* b = AddTo(doc, new TGPoint(doc, true, 440, 300));
    auto* c = AddTo(doc, new TGPoint(doc, true, 400, 260));
    auto* d = AddTo(doc, new TGPoint(doc, true, 360, 260));
    AddTo(doc, new TGLongLine(doc, a->Num, b->Num, true));
    AddTo(doc, new TGAngle(doc, b->Num, a->Num, c->Num, true)); // right angle
    AddTo(doc, new TGAngle(doc, b->Num, a->Num, d->Num, true)); // 135 degrees
    // The long line lies on y = 0 and its ends come out 8 pixels beyond the area: (0 - 8 - 400) /
    // 40 = -10.2 and (799 + 8 - 400) / 40 = 10.175.
    const std::string t = Picture();
    // Along y = 0 from the left edge to the right one, 8 pixels over.
    EXPECT_NE(t.find("] (-10.2,0) -- (10.175,0);"), std::string::npos) << t;
    // At the vertex, the right angle is a square corner of side 0.75 cm (30 pixels); the angle to
    // d at (-1 | 1) is 135 degrees and becomes an arc of the same radius.
    EXPECT_NE(t.find("] (P1) ++(0:0.75) -- ++(90:0.75) -- ++(180:0.75);"), std::string::npos);
    EXPECT_NE(t.find("] (P1) ++(0:0.75) arc[start angle=0, end angle=135, radius=0.75];"),
              std::string::npos);
}

TEST_F(TikzExport, TextsAreEscapedAndFontsCanShowThem) {
    // Each case pairs an input text with the exact LaTeX that LatexText must produce; a character
    // the output cannot show becomes one ?, and so does each bad byte or cut-off sequence.
    struct Case {
        const char* In;
        const char* Out;
    } cases[] = {
        {"# $ % & _", "\\# \\ensuremath{\\$} \\% \\& \\_"},
        {"{}\\", "\\ensuremath{\\{}\\ensuremath{\\}}\\ensuremath{\\backslash}"},
        {"~^", "\\textasciitilde{}\\textasciicircum{}"},
        {"<|>\"", "\\ensuremath{<}\\ensuremath{|}\\ensuremath{>}{''}"},
        {"[a]", "{[}a{]}"},
        {"Grüße aus Köln, ÄÖÜ", "Grüße aus Köln, ÄÖÜ"},
        {"45.0 °", "45.0 \\ensuremath{^\\circ}"},
        {"α + β", "\\ensuremath{\\alpha} + \\ensuremath{\\beta}"},
        {"a--b", "a-{}-b"},
        {"Tab\tZeile\nEnde", "Tab ZeileEnde"},
        {"中", "?"},
        {"\xff\xfe", "??"},
        {"ok\xc3", "ok?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LatexText(c.In), c.Out) << c.In;
    // TikzName spells out a prime, rewrites Ä, drops the underscore, puts P before a leading digit
    // and falls back to P when nothing usable is left.
    EXPECT_EQ(TikzName("P'"), "Pp");
    EXPECT_EQ(TikzName("Ä_1"), "Ae1");
    EXPECT_EQ(TikzName("1"), "P1");
    EXPECT_EQ(TikzName("{}"), "P");
}

TEST_F(TikzExport, TheEveryClassDrawingIsWellFormedInEveryForm) {
    BuildEveryClass(doc);
    // All four combinations of document and slides must pass TikzWellFormed and hold exactly one
    // tikzpicture.
    for (const bool document : {false, true})
        for (const bool slides : {false, true}) {
            const std::string t = Picture(document, slides);
            std::string why;
            EXPECT_TRUE(TikzWellFormed(t, why)) << why << "\n" << t;
            EXPECT_EQ(Count(t, "\\begin{tikzpicture}"), 1u);
            // Steps 1, 2, 3 ... in the order of the list, one for each object.
            const std::size_t steps = Count(t, "\\onslide<");
            // With slides this drawing has more than 20 steps, and without slides it has none;
            // each number from 1 to steps must open exactly one step.
            EXPECT_EQ(steps > 20, slides);
            for (std::size_t k = 1; k <= steps; ++k)
                EXPECT_EQ(Count(t, "\\onslide<" + std::to_string(k) + "->{\n"), 1u);
        }
    const std::string t = Picture(true);
    EXPECT_NE(t.find("\\documentclass{article}"), std::string::npos);
    // A locus as one path of its dots, the text box with its two lines.
    EXPECT_NE(t.find("plot coordinates {"), std::string::npos);
    EXPECT_NE(t.find("{Ein Kommentar\\\\\nüber zwei Zeilen}"), std::string::npos) << t;
}

TEST(TikzFuzzInputs, EverySeedAndEveryInputThatEverFailedIsWellFormed) {
    // The fuzz folder is found two levels above VORLIK_TEST_DATA; a folder that does not exist is
    // skipped, and EXPECT_GE(files, 4) keeps the test from passing with no inputs.
    const fs::path fuzz = fs::path(VORLIK_TEST_DATA) / ".." / ".." / "fuzz";
    int files = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const fs::path dir = fuzz / folder / "tikz_from_geo";
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
            EXPECT_TRUE(RunTikzSteps(b.data(), b.size())) << entry.path();
            ++files;
        }
    }
    EXPECT_GE(files, 4);
    std::string why;
    // The checker must reject an extra closing brace, a bare % inside node text and an unclosed
    // option bracket; it must accept a % that starts a comment line, where the brace after it does
    // not count.
    EXPECT_FALSE(TikzWellFormed("\\node {a}};", why));
    EXPECT_FALSE(TikzWellFormed("\\node {50%};", why));
    EXPECT_FALSE(TikzWellFormed("\\draw[a (0,0);", why));
    EXPECT_TRUE(TikzWellFormed("% 50% {\n\\node {5\\%{[}};", why)) << why;
}

} // namespace
