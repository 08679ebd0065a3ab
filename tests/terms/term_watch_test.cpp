// The watched terms: the shown values and the trailer of the drawing files.
#include <gtest/gtest.h>

#include <cmath>

#include "io/geofile.h"
#include "kernel/records.h"
#include "term_fixture.h"
#include "terms/term_watch.h"

namespace {

TEST(WatchFormat, GeneralFormatWithFiveDigits) {
    struct Case {
        double Value;
        const char* Comma;
    };
    const Case cases[] = {
        {2, "2"},
        {1.0 / 3, "0,33333"},
        {123456, "1,2346E5"},
        {100000, "1E5"},
        {99999, "99999"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-2.5, "-2,5"},
        {0, "0"},
        {99999.7, "1E5"},
        {12.345678, "12,346"},
        {1.5e-7, "1,5E-7"},
        {-123456, "-1,2346E5"},
        {1e20, "1E20"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(FormatWatchValue(k.Value, ','), k.Comma) << k.Value;
    EXPECT_EQ(FormatWatchValue(1.0 / 3, '.'), "0.33333");
}

struct WatchTrailer : TermFixture {
    TTBaum First{&doc};
    TTBaum Second{&doc};

    TWatchTermsRead RoundTrip() {
        TMemoryStream s;
        WriteWatchTerms(s, First, Second);
        s.Seek(0);
        return ReadWatchTerms(s, doc);
    }
};

TEST_F(WatchTrailer, ValuesAndInvalidMeasures) {
    First.Parse("d(A;B)+1");
    EXPECT_EQ(WatchValueText(First, ','), "4");
    Second.Parse("");
    EXPECT_EQ(WatchValueText(Second, ','), "");
    doc.DeleteWithDescendants(A);
    EXPECT_EQ(WatchValueText(First, ','), WatchInvalidText);
}

TEST_F(WatchTrailer, BothTermsComeBack) {
    First.Parse("d(A;B)");
    Second.Parse("1/3");
    TWatchTermsRead r = RoundTrip();
    ASSERT_TRUE(r.Present[0] && r.Present[1]);
    EXPECT_EQ(WatchValueText(r.Terms[0], ','), "3");
    EXPECT_EQ(WatchValueText(r.Terms[1], ','), "0,33333");
}

TEST_F(WatchTrailer, AnEmptyFirstTermKeepsTheSecond) {
    Second.Parse("d(B;C)");
    TWatchTermsRead r = RoundTrip();
    EXPECT_FALSE(r.Present[0]);
    ASSERT_TRUE(r.Present[1]);
    EXPECT_TRUE(r.Any());
    EXPECT_EQ(WatchValueText(r.Terms[1], ','), "5");
}

TEST_F(WatchTrailer, ATermWhoseMeasureWasUndefinedComesBack) {
    First.Parse("d(A;B)");
    Second.Parse("2");
    // Evaluated while A is undefined: the state is that of a failed evaluation.
    A->ClearFlag(gfDefined);
    TGeoObj* measure = doc.FindByNum(static_cast<std::int32_t>(First.Root->Right->Value));
    measure->Recompute();
    double v = 0;
    First.Evaluate(v, 0.0);
    ASSERT_EQ(First.State, tsEvalError);
    // Also when an older writer stored the failed state itself.
    TMemoryStream s;
    for (TTBaum* t : {&First, &Second}) {
        WriteInt16(s, tagTermTree);
        t->SaveToStream(s);
    }
    s.Seek(0);
    TWatchTermsRead r = ReadWatchTerms(s, doc);
    ASSERT_TRUE(r.Present[0] && r.Present[1]);
    A->SetFlag(gfDefined);
    measure->Recompute();
    EXPECT_EQ(WatchValueText(r.Terms[0], ','), "3");
}

TEST_F(WatchTrailer, ATermSavedWhileItsMeasureIsUndefinedKeepsItsText) {
    First.Parse("d(A;B) + 1");
    Second.Parse("d(A;C)");
    TGeoObj* measure = doc.FindByNum(static_cast<std::int32_t>(First.Root->Left->Right->Value));
    A->ClearFlag(gfDefined);
    measure->Recompute();
    TWatchTermsRead r = RoundTrip();
    ASSERT_TRUE(r.Present[0] && r.Present[1]);
    // Not printable now: the text stays as typed, also when printed again after loading.
    EXPECT_EQ(r.Terms[0].Text, "d(A;B) + 1");
    RebuildWatchText(r.Terms[0]);
    EXPECT_EQ(r.Terms[0].Text, "d(A;B) + 1");
    EXPECT_EQ(WatchValueText(r.Terms[0], ','), WatchInvalidText);
    A->SetFlag(gfDefined);
    measure->Recompute();
    EXPECT_EQ(WatchValueText(r.Terms[0], ','), "4");
    // Printable again: the printed form, with the measure's own order of its points.
    RebuildWatchText(r.Terms[0]);
    const std::string& printed = r.Terms[0].Text;
    EXPECT_TRUE(printed == "d(A;B) + 1" || printed == "d(B;A) + 1") << printed;
}

TEST_F(WatchTrailer, ATreeWithoutTextStillShowsItsValue) {
    // What an older writer stored for a term whose measure was undefined: the tree and an
    // empty text.
    First.Parse("d(A;B)");
    First.Text.clear();
    EXPECT_EQ(WatchValueText(First, ','), "3");
    Second.Parse("");
    EXPECT_EQ(WatchValueText(Second, ','), "");
}

TEST_F(WatchTrailer, TruncatedOrMissingTrailer) {
    First.Parse("2");
    Second.Parse("3");
    TMemoryStream s;
    WriteWatchTerms(s, First, Second);
    std::vector<std::uint8_t> bytes(s.Bytes().begin(), s.Bytes().end());
    // The second record cut off: the first term stays.
    bytes.resize(bytes.size() - 3);
    TMemoryStream cut(bytes);
    TWatchTermsRead r = ReadWatchTerms(cut, doc);
    EXPECT_TRUE(r.Present[0]);
    EXPECT_FALSE(r.Present[1]);
    TMemoryStream none;
    EXPECT_FALSE(ReadWatchTerms(none, doc).Any());
}

TEST_F(WatchTrailer, DrawingFileCarriesTheTrailer) {
    // Measures are not stored yet: a term of numbers only.
    First.Parse("2^3");
    TWatchTermsRead loaded;
    TWatchTermHooks hooks;
    hooks.Write = [this](TStream& s) { WriteWatchTerms(s, First, Second); };
    hooks.Read = [&loaded](TStream& s, TGeoObjListe& d) { loaded = ReadWatchTerms(s, d); };
    TMemoryStream s;
    WriteDrawing(s, doc, &hooks);
    s.Seek(0);
    TLoadResult r = ReadDrawing(ctx, s, &hooks);
    ASSERT_TRUE(r.Read() && r.Doc);
    ASSERT_TRUE(loaded.Present[0]);
    EXPECT_EQ(loaded.Terms[0].Document(), r.Doc.get());
    EXPECT_EQ(WatchValueText(loaded.Terms[0], ','), "8");
}

} // namespace
