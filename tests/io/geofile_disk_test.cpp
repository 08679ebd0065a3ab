// Drawing files on disk: safe replacement, refusal of what the format cannot hold, --text.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "io/io_texts.h"
#include "io/text_command.h"
#include "kernel/mathlib.h"
#include "kernel/recording_surface.h"
#include "sample_drawings.h"
#include "terms/term.h"
#include "terms/term_objects.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as raw bytes. A missing file gives an empty vector.
Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates or truncates the file and writes the bytes exactly as given.
void WriteAll(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// An object of a kind the file format has no record for.
class TUnstorable : public TGeoObj {
public:
    // Type 99 has no record in the file format, so any save that reaches this object must fail.
    // The overrides do nothing, so the object never changes the drawing.
    explicit TUnstorable(TGeoObjListe& doc) : TGeoObj(doc, true) { ObjType = 99; }
    // Setting the hit distance to FarDistance keeps the object from ever being hit.
    double DistanceTo(int, int) override { return HitDist = FarDistance; }
    void Recompute() override {}
    void Translate(double, double) override {}
    void Draw() override {}
    void Erase() override {}
    void ScaleAbout(double, double, double) override {}
    std::string Describe() override { return "?"; }
};

// Each test gets a fresh context, a recording surface, an empty drawing and its own temporary
// folder. The folder name carries the process id and the test name, so runs and tests never share
// files.
struct DiskFixture : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    fs::path dir;
    DiskFixture() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
        dir = fs::temp_directory_path() /
              ("vorlik_geo_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that stopped before the destructor ran.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~DiskFixture() override { fs::remove_all(dir); }
    // Returns the file names of the test folder, sorted, so comparisons do not depend on directory
    // order.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(DiskFixture, SavesWhatLoadsBackAndPurgesRemovedObjects) {
    const TSampleNums n = BuildEveryClass(doc);
    // The removed objects stay in the list behind the last active index, as an undo buffer. The
    // assertion shows exactly one object is left past LastActive.
    doc.RemoveWithDescendants(doc.FindByNum(n.Locus));
    ASSERT_EQ(doc.LastActive(), doc.Count() - 2);
    const fs::path file = dir / "ZEICHNUNG.GEO";
    // Starts out non-empty, so the test can see a successful save clear it.
    std::string error = "x";
    ASSERT_EQ(SaveDrawing(doc, file.string(), &error), srSaved) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(doc.FindByNum(n.Locus), nullptr) << "saving frees removed objects";
    // The file holds exactly what SavedBytes writes for the drawing after it was purged.
    EXPECT_EQ(ReadAll(file), SavedBytes(doc));
    EXPECT_EQ(Entries(), std::vector<std::string>{"ZEICHNUNG.GEO"}) << "no temporary file left";

    TLoadResult r = LoadDrawing(ctx, file.string());
    ASSERT_TRUE(r.Doc) << r.StreamError;
    EXPECT_EQ(r.Code, 0);
    // The counts match because neither drawing still holds the removed object.
    EXPECT_EQ(r.Doc->Count(), doc.Count());
}

TEST_F(DiskFixture, ReplacingKeepsThePermissionsOfTheOldFile) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    const fs::path file = dir / "a.GEO";
    WriteAll(file, Bytes{1, 2, 3});
    // Makes the old file owner-only, so the test can tell kept permissions apart from the default
    // mode of a new file.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_EQ(SaveDrawing(doc, file.string()), srSaved);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // Only the permission bits are compared.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadAll(file), SavedBytes(doc));
}

TEST_F(DiskFixture, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    const fs::path file = dir / "old.GEO";
    const Bytes old = {9, 8, 7, 6};
    WriteAll(file, old);

    // A record that cannot be written fails before the disk is touched.
    doc.Append(new TUnstorable(doc));
    std::string error;
    EXPECT_EQ(SaveDrawing(doc, file.string(), &error), srWriteFailed);
    EXPECT_EQ(error, "Ein Objekt vom Typ 99 kann nicht in einer Zeichnungsdatei gespeichert "
                     "werden.");
    EXPECT_EQ(ReadAll(file), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"old.GEO"});

    // The target cannot be replaced (it is a directory): the written copy goes away.
    TGeoObjListe fine(ctx);
    fine.EnsureCoordSystem(1, true, 400, 300);
    // A folder that is not empty, standing where the file should go, cannot be replaced by a file.
    fs::create_directories(dir / "taken.GEO" / "inside");
    EXPECT_EQ(SaveDrawing(fine, (dir / "taken.GEO").string(), &error), srWriteFailed);
    EXPECT_FALSE(error.empty());
    // Only the old file and the folder remain. No temporary copy is left beside them.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"old.GEO", "taken.GEO"}));

    // A folder that does not exist.
    EXPECT_EQ(SaveDrawing(fine, (dir / "none" / "x.GEO").string(), &error), srWriteFailed);
    EXPECT_FALSE(error.empty());
}

TEST_F(DiskFixture, NumbersBeyond16BitsAreRefusedWithoutTouchingAnything) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    auto* a = AddTo(doc, new TGPoint(doc, true, 10, 10));
    auto* b = AddTo(doc, new TGPoint(doc, true, 20, 10));
    // This point stays in the list as undo state. The loop checks that a refused save leaves it
    // there.
    auto* removed = AddTo(doc, new TGPoint(doc, true, 30, 10));
    doc.RemoveWithDescendants(removed);
    const fs::path file = dir / "big.GEO";
    const Bytes old = {1, 2, 3};
    WriteAll(file, old);

    // Break pushes one stored number out of the 16-bit range. Mend puts it back before the next
    // case, so each case fails for one reason only.
    struct Case {
        const char* What;
        std::function<void()> Break;
        std::function<void()> Mend;
    };
    // Kept because Renumber changes b->Num.
    const std::int32_t bNum = b->Num;
    // A circle whose radius term names a and b: the numbers in its tree count too.
    auto* circle =
        AddTo(doc, new TGXCircle(doc, a->Num, "d(" + a->Name() + ";" + b->Name() + ")", true));
    ASSERT_TRUE(circle->TermTree.IsValid()) << circle->TermTree.ErrorText;
    TKnoten* argument = nullptr;
    // Walks down the term tree, taking the left child first, to the first node that holds object
    // numbers: the distance call that names a and b.
    for (TKnoten* k = circle->TermTree.Root.get(); k && !argument;)
        if (k->HoldsObjNums)
            argument = k;
        else
            k = k->Left ? k->Left.get() : k->Right.get();
    ASSERT_NE(argument, nullptr);
    // The first number of that node, kept so the term case can put it back.
    const std::int32_t measured = argument->ObjNums[0];
    // Each value lies just outside the signed 16-bit range of -32768 to 32767. 32768 is one past
    // the top, 40000 and 70000 are above it, and -40000 is below it.
    const Case cases[] = {
        {"number", [&] { doc.Renumber(b, 40000); }, [&] { doc.Renumber(b, bNum); }},
        {"parent", [&] { a->Parents[1] = 32768; }, [&] { a->Parents[1] = 0; }},
        {"child", [&] { a->Children.Add(70000); }, [&] { a->Children.Clear(); }},
        {"friend", [&] { a->Friends.Add(-40000); }, [&] { a->Friends.Clear(); }},
        {"term", [&] { argument->ObjNums[0] = 40000; }, [&] { argument->ObjNums[0] = measured; }},
    };
    for (const Case& c : cases) {
        c.Break();
        std::string error;
        EXPECT_EQ(SaveDrawing(doc, file.string(), &error), srRefused) << c.What;
        EXPECT_EQ(error, IoTexts::ObjektnummerZuGross) << c.What;
        EXPECT_EQ(ReadAll(file), old) << c.What;
        // A refused save must not purge removed objects, which a successful save does.
        EXPECT_EQ(doc.FindByNum(removed->Num), removed) << "the undo buffer stays";
        TMemoryStream s;
        // Writing to memory throws for the same numbers, so the refusal does not depend on the
        // disk.
        EXPECT_THROW(WriteDrawing(s, doc), EStreamError) << c.What;
        c.Mend();
    }
    EXPECT_EQ(SaveDrawing(doc, file.string()), srSaved);
    // The largest number that fits and a negative partner are stored as they are.
    doc.Renumber(b, 32767);
    a->Parents[1] = -32767;
    // Loads from memory, so the file on disk plays no part here.
    TLoadResult r = LoadBytes(ctx, SavedBytes(doc));
    ASSERT_TRUE(r.Doc);
    EXPECT_NE(r.Doc->FindByNum(32767), nullptr);
    EXPECT_EQ(r.Doc->FindByNum(a->Num)->Parents[1], -32767);
}

TEST_F(DiskFixture, MissingFileReportsCode8) {
    // A file that does not exist yields lrNotOpened and no drawing.
    TLoadResult r = LoadDrawing(ctx, (dir / "nowhere.GEO").string());
    EXPECT_EQ(r.Code, lrNotOpened);
    EXPECT_FALSE(r.Doc);
    EXPECT_EQ(LoadMessage(r, "nowhere.GEO"),
              "Die Datei \"nowhere.GEO\" konnte nicht gefunden / geöffnet werden.");
}

// ---- the construction text on the command line ----------------------------------------------

TEST_F(DiskFixture, TextCommandPrintsTheFramedConstructionText) {
    // The sample drawing holds a hidden object, an undefined object and a plain point, so all
    // three framings appear.
    const TSampleNums n = BuildEveryClass(doc);
    const fs::path file = dir / "bau.GEO";
    ASSERT_EQ(SaveDrawing(doc, file.string()), srSaved);

    std::ostringstream out, err;
    EXPECT_EQ(RunTextCommand(file.string(), out, err), 0);
    EXPECT_EQ(err.str(), "");
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The text starts at index 5, after the five objects of the coordinate system. With LastActive
    // 20, for example, it has 16 lines, for indices 5 to 20.
    ASSERT_EQ(static_cast<int>(lines.size()), doc.LastActive() - 4);
    for (int i = 5; i <= doc.LastActive(); ++i) {
        TGeoObj* o = doc.At(i);
        const std::string text = o->Describe();
        const std::string& line = lines[static_cast<std::size_t>(i - 5)];
        // A hidden object is framed in single parentheses, an undefined one in double braces, and
        // a plain one is indented by three spaces.
        if (o->Num == n.Hidden) {
            EXPECT_EQ(line, "    ( " + text + " )");
        } else if (o->Num == n.Undefined) {
            EXPECT_EQ(line, "    {{ " + text + " }}");
        } else if (o->Num == n.A) {
            EXPECT_EQ(line, "   " + text);
        }
    }
    // The command prints the same lines that ConstructionText gives with Visible framing.
    EXPECT_EQ(ConstructionText(doc, TTextFraming::Visible), lines);
}

TEST_F(DiskFixture, TextCommandFramesOnlyInvisibleObjectsAsHidden) {
    // A point beyond the right edge of an 800 x 600 area is still a shown point of the
    // drawing: without a window only visibility decides. The window's text goes by what
    // its drawing area can show.
    doc.EnsureCoordSystem(1, true, 400, 300);
    auto* far = AddTo(doc, new TGPoint(doc, true, 900, 100));
    auto* hidden = AddTo(doc, new TGPoint(doc, true, 100, 100));
    hidden->SetVisible(false);
    auto* shown = AddTo(doc, new TGPoint(doc, true, 300, 200));
    far->Translate(0, 0); // finds that it lies outside the area
    // The point counts as not drawable, yet the file text below still shows it unframed.
    ASSERT_FALSE(far->IsDrawable());
    const fs::path file = dir / "weit.GEO";
    ASSERT_EQ(SaveDrawing(doc, file.string()), srSaved);

    std::ostringstream out, err;
    EXPECT_EQ(RunTextCommand(file.string(), out, err), 0);
    // Without a window only visibility decides, so only the hidden point is framed.
    const std::string expected = "   " + far->Describe() + "\n" + "    ( " + hidden->Describe() +
                                 " )\n" + "   " + shown->Describe() + "\n";
    EXPECT_EQ(out.str(), expected);
    // With Drawable framing the far point is framed as well, because the area cannot show it.
    EXPECT_EQ(ConstructionText(doc, TTextFraming::Drawable),
              (std::vector<std::string>{"    ( " + far->Describe() + " )",
                                        "    ( " + hidden->Describe() + " )",
                                        "   " + shown->Describe()}));
}

TEST_F(DiskFixture, TextCommandReportsLoadingProblems) {
    std::ostringstream out, err;
    const std::string missing = (dir / "fehlt.GEO").string();
    // A file that does not load gives exit code 2, the message on the error stream and no output.
    EXPECT_EQ(RunTextCommand(missing, out, err), 2);
    EXPECT_EQ(err.str(),
              "Die Datei \"" + missing + "\" konnte nicht gefunden / geöffnet werden.\n");
    EXPECT_EQ(out.str(), "");

    const fs::path foreign = dir / "fremd.GEO";
    // A correct two-byte length followed by a version text that is not accepted.
    WriteAll(foreign, Bytes{0x0A, 0, 'V', 'O', 'R', 'L', 'I', 'K', ' ', '2', '.', '0'});
    std::ostringstream out2, err2;
    EXPECT_EQ(RunTextCommand(foreign.string(), out2, err2), 2);
    EXPECT_EQ(err2.str(), "Die Datei \"" + foreign.string() + "\" hat ein unbekanntes Format.\n");

    doc.EnsureCoordSystem(1, true, 400, 300);
    AddTo(doc, new TGPoint(doc, true, 10, 10));
    Bytes b = SavedBytes(doc);
    const fs::path cut = dir / "kurz.GEO";
    // Cutting off the last 20 bytes ends the stream inside the drawing.
    WriteAll(cut, Bytes(b.begin(), b.end() - 20));
    std::ostringstream out3, err3;
    EXPECT_EQ(RunTextCommand(cut.string(), out3, err3), 2);
    EXPECT_EQ(err3.str(), "Unerwartetes Dateiende!\n");

    // Loaded with a warning: the text is printed, the warning goes to the error stream.
    std::memset(b.data() + b.size() - 8, 0, 8);
    const fs::path unscaled = dir / "ohne.GEO";
    WriteAll(unscaled, b);
    std::ostringstream out4, err4;
    EXPECT_EQ(RunTextCommand(unscaled.string(), out4, err4), 1);
    EXPECT_EQ(err4.str(), "Die automatische Größenkorrektur ist nicht gelungen.\n");
    // The only printed line is the point at index 5, after the coordinate system.
    EXPECT_EQ(out4.str(), "   " + doc.At(5)->Describe() + "\n");
}

// Opening a folder succeeds at the system level, but it holds no bytes to read.
TEST_F(DiskFixture, AFolderCannotBeOpenedAsADrawing) {
    TLoadResult r = LoadDrawing(ctx, dir.string());
    EXPECT_EQ(r.Code, lrNotOpened);
    // No stream error is set: the folder is reported as not opened, not as a read error.
    EXPECT_TRUE(r.StreamError.empty()) << r.StreamError;
    EXPECT_FALSE(r.Doc);
    EXPECT_EQ(LoadMessage(r, "Ordner"),
              "Die Datei \"Ordner\" konnte nicht gefunden / geöffnet werden.");
}

} // namespace
