// The inputs of the drawing-file fuzz target: its seed drawings and every input that crashed it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../fuzz/export_steps.h"
#include "../../fuzz/geo_load_steps.h"
#include "sample_drawings.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The fuzz folder lies two levels above the test data folder. The seed corpus and the regression
// inputs sit below it, with one subfolder per fuzz target.
const fs::path FuzzDir = fs::path(VORLIK_TEST_DATA) / ".." / ".." / "fuzz";

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, not an
// error.
Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Collects the regular files of one folder, sorted by path, so every run visits the inputs in the
// same order. A missing folder gives an empty list, which the callers catch with their count
// assertions.
std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A seed drawing: its file name in the corpus folder, the function that fills an empty drawing,
// and the version text that is written over the saved header.
struct TSeed {
    const char* Name;
    std::function<void(TGeoObjListe&)> Build;
    // The text must have exactly ten characters, because the writer copies ten bytes from it into
    // the header.
    const char* Version = "VORLIK 1.4"; // older seeds are saved drawings relabelled
};

// A drawing as version 1.2 stored it: no coordinate system, and a second intersection
// for a point that is known to lie on both curves.
void BuildLegacy(TGeoObjListe& d) {
    auto* a = AddTo(d, new TGPoint(d, true, 100, 300));
    auto* b = AddTo(d, new TGPoint(d, true, 500, 300));
    auto* m = AddTo(d, new TGPoint(d, true, 300, 300));
    auto* g = AddTo(d, new TGLongLine(d, a->Num, b->Num, true));
    auto* k = AddTo(d, new TGCircle(d, m->Num, a->Num, true));
    // The line through A and B, which lies on y = 300, meets the circle about M through A at A
    // (100, 300) and at (500, 300).
    auto* dp = AddTo(d, new TGDoublePt(d, g->Num, k->Num, true));
    // Clearing the third parent drops the common point A, as a 1.2 file stores it. Recompute then
    // finds both intersections without that knowledge.
    dp->Parents[3] = 0;
    dp->Recompute();
    // The 1.2 loader replaces this second point by the known point. The segment, fixed line and
    // midpoint below all hang on it, so loading must rewire them.
    auto* sp = AddTo(d, new TGSecondPt(d, dp->Num, true));
    auto* q = AddTo(d, new TGPoint(d, true, 200, 500));
    auto* s = AddTo(d, new TGShortLine(d, sp->Num, q->Num, true));
    auto* e = AddTo(d, new TGPoint(d, true, 260, 500));
    auto* fl = AddTo(d, new TGFixLine(d, sp->Num, e->Num, 100, true));
    fl->BindEndpoints();
    AddTo(d, new TGMiddlePt(d, sp->Num, q->Num, true));
    AddTo(d, new TGLot(d, q->Num, s->Num, true));
}

// The seed drawings, saved by the program itself.
std::vector<TSeed> Seeds() {
    // The list is built afresh on each call, so the two calls in the test share no drawings.
    return {
        {"empty.GEO", [](TGeoObjListe& d) { d.EnsureCoordSystem(1, true, 400, 300); }},
        {"every_class.GEO", [](TGeoObjListe& d) { BuildEveryClass(d); }},
        {"triangle.GEO",
         [](TGeoObjListe& d) {
             d.EnsureCoordSystem(2, false, 400, 300);
             auto* a = AddTo(d, new TGPoint(d, true, 200, 400));
             auto* b = AddTo(d, new TGPoint(d, true, 600, 420));
             auto* c = AddTo(d, new TGPoint(d, true, 380, 120));
             auto* ab = AddTo(d, new TGShortLine(d, a->Num, b->Num, true));
             auto* bc = AddTo(d, new TGShortLine(d, b->Num, c->Num, true));
             AddTo(d, new TGShortLine(d, c->Num, a->Num, true));
             auto* m1 = AddTo(d, new TGMSenkr(d, a->Num, b->Num, true));
             auto* m2 = AddTo(d, new TGMSenkr(d, b->Num, c->Num, true));
             auto* u = AddTo(d, new TGLxLPt(d, m1->Num, m2->Num, true));
             AddTo(d, new TGCircle(d, u->Num, a->Num, true));
             AddTo(d, new TGLot(d, c->Num, ab->Num, false));
             AddTo(d, new TGAngle(d, b->Num, a->Num, c->Num, true));
             auto* k = AddTo(d, new TGFixCircle(d, c->Num, 90, true));
             auto* dp = AddTo(d, new TGDoublePt(d, bc->Num, k->Num, true));
             AddTo(d, new TGSecondPt(d, dp->Num, true));
         }},
        {"legacy_12.GEO", BuildLegacy, "VORLIK 1.2"},
    };
}

TEST(GeoFuzzInputs, SeedsAreDrawingsAsTheProgramSavesThem) {
    // VORLIK_WRITE_GEO_SEEDS=1 writes the seeds anew, from the drawings above.
    const fs::path dir = FuzzDir / "corpus" / "geo_load";
    // Any value of the variable turns writing on, even an empty one. The variable only has to
    // exist.
    const bool write = std::getenv("VORLIK_WRITE_GEO_SEEDS") != nullptr;
    for (const TSeed& seed : Seeds()) {
        // Each seed gets its own context: an 800 x 600 world and a surface that draws nothing, so
        // building it shows nothing.
        TContext ctx;
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        TNullSurface surface;
        ctx.Surface = &surface;
        TGeoObjListe doc(ctx);
        seed.Build(doc);
        if (write) {
            std::ofstream out(dir / seed.Name, std::ios::binary);
            Bytes b = SavedBytes(doc);
            // Overwrites bytes 2 to 11, the ten characters that follow the two-byte length of the
            // version text.
            std::copy(seed.Version, seed.Version + 10, b.begin() + 2);
            out.write(reinterpret_cast<const char*>(b.data()),
                      static_cast<std::streamsize>(b.size()));
        }
    }
    // Every file in the folder is checked, including inputs the fuzzer added beyond the seeds. So
    // the folder must hold at least as many files as there are seeds.
    const std::vector<fs::path> files = FilesIn(dir);
    ASSERT_GE(files.size(), Seeds().size());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        TContext ctx;
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        TNullSurface surface;
        ctx.Surface = &surface;
        const Bytes bytes = ReadAll(file);
        TLoadResult r = LoadBytes(ctx, bytes);
        ASSERT_TRUE(r.Doc) << r.StreamError;
        EXPECT_EQ(r.Code, 0);
        // A seed in the current version is a file as the program wrote it; older ones
        // are adapted while loading.
        const bool current = std::equal(bytes.begin() + 2, bytes.begin() + 12, "VORLIK 1.4");
        if (current) {
            EXPECT_EQ(SavedBytes(*r.Doc), bytes);
        }
        // The fuzz target's own load steps must give a positive result for every seed as well.
        EXPECT_GT(RunGeoLoadSteps(bytes.data(), bytes.size()), 0);
    }
}

TEST(GeoFuzzInputs, EveryRegressionInputEnds) {
    // The folder must not be empty. Each input is only run: the test passes as long as every run
    // returns.
    const std::vector<fs::path> files = FilesIn(FuzzDir / "regressions" / "geo_load");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Bytes bytes = ReadAll(file);
        RunGeoLoadSteps(bytes.data(), bytes.size());
    }
}

} // namespace

// Counts the inputs over both the corpus folder and the regression folder of the export target.
TEST(ExportFuzzInputs, EverySeedAndEveryInputThatEverFailedIsWrittenSoundly) {
    int files = 0;
    for (const char* folder : {"corpus", "regressions"})
        for (const fs::path& p : FilesIn(FuzzDir / folder / "export_from_geo")) {
            const Bytes b = ReadAll(p);
            // The path is printed so that a failing input can be found.
            EXPECT_TRUE(RunExportSteps(b.data(), b.size())) << p;
            ++files;
        }
    // A floor of five files catches a path that quietly matches nothing.
    EXPECT_GE(files, 5);
}
