// The file records of labels, measures and text boxes, byte for byte, and how they read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "io/geo_records.h"
#include "kernel/recording_surface.h"
#include "sample_drawings.h"
#include "terms/comment.h"
#include "terms/labels.h"
#include "terms/measures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The encodings of the file format, written out by hand.
struct TExpected {
    // The bytes expected so far; each helper appends to it and returns *this so that calls can be
    // chained.
    Bytes B;
    // Low byte first, then high byte; for example 172 gives 0xAC 0x00 and -3 gives 0xFD 0xFF.
    TExpected& I16(int v) {
        B.push_back(static_cast<std::uint8_t>(v & 0xFF));
        B.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        return *this;
    }
    // Copies the eight bytes of the double as they lie in memory.
    TExpected& F64(double v) {
        std::uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        B.insert(B.end(), raw, raw + 8);
        return *this;
    }
    // A 16-bit length followed by the raw bytes without a terminator, so each char of the string
    // is one byte in the file.
    TExpected& Str(const std::string& latin) {
        I16(static_cast<int>(latin.size()));
        B.insert(B.end(), latin.begin(), latin.end());
        return *this;
    }
    // The common record of a black object with pen style `pen`, no pen or brush number,
    // point style 2, the given flags, parents and children, and hit distance 0.
    TExpected& Common(int num, int type, const std::string& name, int pen, int flags,
                      std::vector<int> parents, std::vector<int> children) {
        // The fixed fields are written in this order, ending with the flags word.
        I16(num).I16(type).Str(name).I16(0).I16(pen).I16(1).I16(0).I16(0).I16(2).I16(flags);
        // Pads the parents to exactly three slots with 0; an object with one parent still writes
        // three numbers.
        parents.resize(3, 0);
        for (int p : parents)
            I16(p);
        // After the three parent slots come constant words and the child count, then one pair per
        // child and the closing double.
        I16(50)
            .I16(static_cast<int>(children.size()))
            .I16(static_cast<int>(children.size()) + 1)
            .I16(5);
        for (int c : children)
            I16(152).I16(c);
        return F64(0);
    }
};

// Members are in the same order as in UpdateTest: ctx is constructed before doc, which refers to
// it.
struct DisplayRecords : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    DisplayRecords() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
        ctx.ScreenScale = 40;
        InstallNameLabels(doc);
    }
    // Writes a single object record, tag included, and returns its bytes.
    Bytes Saved(const TGeoObj& o) {
        TMemoryStream s;
        SaveObject(s, o);
        return s.Bytes();
    }
    // Reads the leading tag the same way ReadObject's callers do, then checks that the record was
    // consumed exactly, with no bytes left over.
    std::unique_ptr<TGeoObj> Read(const Bytes& b) {
        TMemoryStream s(b);
        const std::int32_t tag = ReadInt16(s);
        auto o = ReadObject(s, doc, tag, 1);
        EXPECT_EQ(s.Remaining(), 0u);
        return o;
    }
};

TEST_F(DisplayRecords, APointLabel) {
    auto* p = AddTo(doc, new TGPoint(doc, true, 100, 200)); // number 1
    p->SetNameVisible(true);
    auto* label = AsNameLabel(p->ChildAt(1));
    ASSERT_NE(label, nullptr);
    // A negative value shows that this field is written and read as a signed 16-bit word.
    label->Reserved[2] = -3;
    const Bytes expected = TExpected{}
                               .I16(172)
                               .Common(2, 72, "", 0, 0x3200, {1}, {})
                               .F64(115)
                               .F64(210)
                               .F64(15)
                               .F64(10)
                               .I16(0)
                               .I16(0)
                               .I16(-3)
                               .I16(0)
                               .B;
    EXPECT_EQ(Saved(*label), expected);

    // A label read while it was being dragged does not go on following the pointer.
    Bytes dragging = expected;
    // Offset of the flags' low byte: tag, number, type, empty name length and six fixed words,
    // that is 2+2+2+2+10+2 = 20.
    const std::size_t flagsAt = 2 + 2 + 2 + 2 + 5 * 2 + 2;
    dragging[flagsAt] |= gfDragging;
    auto read = Read(dragging);
    auto* l = dynamic_cast<TGPointName*>(read.get());
    ASSERT_NE(l, nullptr);
    // The dragging bit is dropped while reading, so the flags come back as 0x3200.
    EXPECT_EQ(l->Flags, 0x3200);
    EXPECT_EQ(l->Reserved[2], -3);
    EXPECT_EQ(l->Rel1, 15);
    EXPECT_EQ(l->GrabDX, 0);
}

TEST_F(DisplayRecords, EveryLabelClassHasItsTag) {
    const std::pair<int, int> tags[] = {{otPointName, 172},  {otSLineName, 173}, {otLLineName, 174},
                                        {otCircleName, 175}, {otAngleName, 176}, {otDistLine, 180},
                                        {otAngleWidth, 181}, {otComment, 188}};
    // The mapping must hold both ways, so a record written with a class's tag reads back as the
    // same type.
    for (const auto& [type, tag] : tags) {
        EXPECT_EQ(ClassTagOf(type), tag);
        EXPECT_EQ(ObjTypeOfTag(tag), type);
    }
}

TEST_F(DisplayRecords, ADistanceMeasure) {
    auto* a = AddTo(doc, new TGPoint(doc, true, 100, 100)); // 1
    auto* b = AddTo(doc, new TGPoint(doc, true, 140, 100)); // 2
    auto* m = AddTo(doc, new TGDistLine(doc, a->Num, b->Num, true));
    // LabelDY is set to 20 before saving.
    m->LabelDY = 20;
    const Bytes expected = TExpected{}
                               .I16(180)
                               .Common(3, 81, "d(P2;P1)", 2, 0x3600, {2, 1}, {})
                               .F64(0)
                               .F64(0)
                               .F64(0)
                               .F64(0)
                               .I16(90)
                               .I16(92)
                               .I16(150)
                               .I16(109)
                               .I16(29)
                               .I16(29)
                               .F64(40)
                               .F64(140)
                               .F64(100)
                               .F64(100)
                               .F64(100)
                               .F64(0)
                               .F64(20)
                               .B;
    EXPECT_EQ(Saved(*m), expected);
    // The read measure must write out byte for byte what it was read from.
    auto read = Read(expected);
    auto* r = dynamic_cast<TGDistLine*>(read.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ObjType, otDistLine);
    EXPECT_EQ(r->LabelRect, m->LabelRect);
    EXPECT_EQ(Saved(*r), expected);
}

TEST_F(DisplayRecords, AnAngleMeasure) {
    auto* a = AddTo(doc, new TGPoint(doc, true, 200, 300));
    auto* v = AddTo(doc, new TGPoint(doc, true, 100, 300));
    auto* c = AddTo(doc, new TGPoint(doc, true, 100, 200));
    auto* w = AddTo(doc, new TGAngle(doc, a->Num, v->Num, c->Num, true)); // 4
    auto* m = AddTo(doc, new TGAngleWidth(doc, w->Num, true));            // 5
    // The anchor and label rectangle are set by hand; they appear in the record as doubles and as
    // four 16-bit words.
    m->AnchorX = 110;
    m->AnchorY = 290;
    m->LabelRect = TRect{126, 252, 178, 269};
    const Bytes expected = TExpected{}
                               .I16(181)
                               .Common(5, 82, "w(P1;P2;P3)", 2, 0x3200, {4}, {})
                               .F64(110)
                               .F64(290)
                               .F64(0)
                               .F64(0)
                               .I16(126)
                               .I16(252)
                               .I16(178)
                               .I16(269)
                               .I16(0)
                               .I16(0)
                               .F64(m->Dist)
                               .F64(0)
                               .F64(0)
                               .F64(0)
                               .F64(0)
                               .F64(40)
                               .F64(-30)
                               .B;
    EXPECT_EQ(Saved(*m), expected);
    auto read = Read(expected);
    ASSERT_NE(dynamic_cast<TGAngleWidth*>(read.get()), nullptr);
}

TEST_F(DisplayRecords, ATextBoxIsMeasuredAgainWhenRead) {
    // Written as Latin-1, one byte per char: the five-char line is stored as five bytes.
    const std::vector<std::string> lines = {"Grüße", "ab"};
    auto* box = AddTo(doc, new TGComment(doc, TPoint{30, 40}, &lines)); // 1
    // Width 5 * 7 + 6 = 41 for a five-char widest line, and height 2 * 13 + 2 = 28 for two lines.
    // The text is stored twice, once with CR LF and once with CR alone.
    const Bytes expected = TExpected{}
                               .I16(188)
                               .Common(1, 79, "", 0, 0x3200, {}, {})
                               .F64(30)
                               .F64(40)
                               .I16(5 * 7 + 6)
                               .I16(2 * 13 + 2)
                               .Str("Gr\xFC\xDF"
                                    "e\r\nab")
                               .Str("Gr\xFC\xDF"
                                    "e\rab")
                               .B;
    EXPECT_EQ(Saved(*box), expected);

    // The stored size is replaced by the size in the reading program's font; a CR LF in
    // the single-CR text still separates two lines.
    Bytes other = TExpected{}
                      .I16(188)
                      .Common(1, 79, "", 0, 0x3200, {}, {})
                      .F64(30)
                      .F64(40)
                      .I16(999)
                      .I16(999)
                      .Str("a\r\nb")
                      .Str("a\r\nb")
                      .B;
    auto read = Read(other);
    auto* c = dynamic_cast<TGComment*>(read.get());
    ASSERT_NE(c, nullptr);
    // For a widest line of one char, the width is recomputed as 7 + 6 = 13 and the 999s are
    // ignored.
    EXPECT_EQ(c->BoxWidth, 7 + 6);
    EXPECT_EQ(c->BoxHeight, 2 * 13 + 2);
    EXPECT_EQ(c->BoxText, "a\rb");
    EXPECT_EQ(c->BoxTextCRLF, "a\r\nb");
}

TEST_F(DisplayRecords, BoxSizesBeyondSixteenBitsAreKeptAtTheNearestEnd) {
    auto* a = AddTo(doc, new TGPoint(doc, true, 100, 100));
    auto* b = AddTo(doc, new TGPoint(doc, true, 140, 100));
    auto* m = AddTo(doc, new TGDistLine(doc, a->Num, b->Num, true));
    const std::vector<std::string> lines = {"x"};
    auto* box = AddTo(doc, new TGComment(doc, TPoint{30, 40}, &lines));
    // The values lie beyond the 16-bit range on either side, except the last one, which fits.
    m->LabelRect = TRect{40000, -40000, 70000, 10};
    box->BoxWidth = 40000;
    box->BoxHeight = 70000;
    // Wrapped, 40000 would come back as -25536: a box on the other side of the drawing.
    const Bytes measure = Saved(*m);
    TMemoryStream ms(measure);
    const std::int32_t tag = ReadInt16(ms);
    auto read = ReadObject(ms, doc, tag, 1);
    auto* r = dynamic_cast<TGDistLine*>(read.get());
    ASSERT_NE(r, nullptr);
    // Each out-of-range value is clamped to 32767 or -32768; 10 passes unchanged.
    EXPECT_EQ(r->LabelRect, (TRect{32767, -32768, 32767, 10}));
    const Bytes text = Saved(*box);
    const Bytes expected = TExpected{}
                               .I16(188)
                               .Common(box->Num, 79, "", 0, 0x3200, {}, {})
                               .F64(30)
                               .F64(40)
                               .I16(32767)
                               .I16(32767)
                               .Str("x")
                               .Str("x")
                               .B;
    EXPECT_EQ(text, expected);
}

TEST_F(DisplayRecords, FilesUpToVersion11DecideWhichMeasuresDrawTheirOwnLine) {
    // Both measures below are derived from points in this document.
    doc.EnsureCoordSystem(1, true, 400, 300);
    auto* a = AddTo(doc, new TGPoint(doc, true, 100, 100));
    auto* b = AddTo(doc, new TGPoint(doc, true, 300, 100));
    auto* c = AddTo(doc, new TGPoint(doc, true, 300, 300));
    AddTo(doc, new TGLongLine(doc, a->Num, b->Num, true));
    // This measure's points are also joined by a long line; open's points, a and c, are not.
    auto* joined = AddTo(doc, new TGDistLine(doc, a->Num, b->Num, true));
    auto* open = AddTo(doc, new TGDistLine(doc, a->Num, c->Num, true));
    // As an old program left them: the other way round.
    joined->SetFlag(gfMeasureOwn);
    open->ClearFlag(gfMeasureOwn);
    Bytes bytes = SavedBytes(doc);
    for (const char* version : {"VORLIK 1.4", "VORLIK 1.2", "VORLIK 1.1", "VORLIK 1.0"}) {
        SCOPED_TRACE(version);
        // Overwrites the ten-byte version string at offset 2 with one of exactly ten chars, so the
        // bytes around it stay untouched.
        std::memcpy(bytes.data() + 2, version, 10);
        TLoadResult r = LoadBytes(ctx, bytes);
        ASSERT_TRUE(r.Doc) << r.StreamError;
        // Compared as strings, "1.0" and "1.1" come at or before "1.1" and "1.2" comes after, so
        // only the two oldest versions are adapted.
        const bool adapted = std::string(version) <= "VORLIK 1.1";
        // For adapted versions the loader swaps the flag as set before saving; for newer versions
        // it is read back unchanged.
        EXPECT_EQ(r.Doc->FindByNum(joined->Num)->Has(gfMeasureOwn), !adapted);
        EXPECT_EQ(r.Doc->FindByNum(open->Num)->Has(gfMeasureOwn), adapted);
    }
}

} // namespace
