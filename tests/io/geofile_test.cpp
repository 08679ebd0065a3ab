// Drawing files: byte layout, round trips, versions, rescaling, link repair and damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../../fuzz/geo_load_steps.h"
#include "io/geo_records.h"
#include "io/io_texts.h"
#include "kernel/colors.h"
#include "kernel/pens.h"
#include "kernel/recording_surface.h"
#include "kernel/records.h"
#include "sample_drawings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test starts with a context that has an 800 x 600 world and a recording surface, and with an
// empty drawing bound to that context.
struct FileFixture : ::testing::Test {
    TContext ctx;
    TRecordingSurface surface;
    TGeoObjListe doc{ctx};
    FileFixture() {
        ctx.World.SetRect(TRect{0, 0, 800, 600});
        ctx.Surface = &surface;
    }
};

// Replaces the ten characters of the version text.
void SetVersion(Bytes& bytes, const char* version) {
    // An ASSERT in a void helper only returns from the helper. The text must have ten characters
    // so that the stored length, 10, stays right.
    ASSERT_EQ(std::strlen(version), 10u);
    // Bytes 2 to 11 hold the version characters, after the two-byte length.
    std::memcpy(bytes.data() + 2, version, 10);
}

// Reads a little-endian signed 16-bit value. FF 7F gives 32767 and 00 80 gives -32768.
std::int32_t Int16At(const Bytes& bytes, std::size_t at) {
    return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Writes the low byte first and keeps the low 16 bits of the value, so -1 becomes FF FF.
void PutInt16(Bytes& bytes, std::size_t at, std::int32_t v) {
    bytes[at] = static_cast<std::uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// Copies the eight bytes of the double as they lie in memory, the form in which the file stores
// doubles.
void PutDouble(Bytes& bytes, std::size_t at, double v) {
    std::memcpy(bytes.data() + at, &v, 8);
}

// Where the class tag of the first object stands.
std::size_t FirstObjectOffset(const Bytes& bytes) {
    // Reads through the version text, the pen list and the brush list, then checks the object list
    // tag.
    TMemoryStream s(bytes);
    ReadStr(s);
    EXPECT_EQ(ReadInt16(s), tagPenList);
    TStiftListe pens(s);
    EXPECT_EQ(ReadInt16(s), tagBrushList);
    TPinselListe brushes(s);
    EXPECT_EQ(ReadInt16(s), tagObjectList);
    // Skips the six 16-bit header fields after the object list tag and the three framing words of
    // the list. The position then stands on the first class tag.
    for (int i = 0; i < 6 + 3; ++i)
        ReadInt16(s);
    return static_cast<std::size_t>(s.Position());
}

// The version text and the lists of a file by hand, up to the object list tag.
void WriteHead(TStream& s, const char* version = "VORLIK 1.4") {
    WriteStr(s, version);
    WriteInt16(s, tagPenList);
    TStiftListe().SaveToStream(s);
    WriteInt16(s, tagBrushList);
    TPinselListe().SaveToStream(s);
    WriteInt16(s, tagObjectList);
    for (int i = 0; i < 6; ++i)
        WriteInt16(s, 20);
}

// Returns null when the number is missing or the object has another class.
template <class T> T* Find(TGeoObjListe& d, std::int32_t num) {
    return dynamic_cast<T*>(d.FindByNum(num));
}

// ---- layout and round trips -----------------------------------------------------------------

TEST_F(FileFixture, NewDrawingHasTheDocumentedByteLayout) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    const Bytes b = SavedBytes(doc);

    // The two-byte length 10, written as 0A 00, followed by the ten characters.
    const Bytes version = {0x0A, 0x00, 'V', 'O', 'R', 'L', 'I', 'K', ' ', '1', '.', '4'};
    ASSERT_GT(b.size(), 40u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 12), version);
    std::size_t at = 12;
    EXPECT_EQ(Int16At(b, at), 147); // 93 00
    // The pen list is framed by its count, the count plus one, and 5.
    const std::int32_t pens = Int16At(b, at + 2);
    EXPECT_GE(pens, 4);
    EXPECT_EQ(Int16At(b, at + 4), pens + 1);
    EXPECT_EQ(Int16At(b, at + 6), 5);
    at += 8;
    // Each pen record takes 12 bytes and starts with tagPen.
    for (int i = 0; i < pens; ++i, at += 12)
        EXPECT_EQ(Int16At(b, at), tagPen);
    EXPECT_EQ(Int16At(b, at), 148); // 94 00
    const std::int32_t brushes = Int16At(b, at + 2);
    EXPECT_EQ(Int16At(b, at + 4), brushes + 1);
    EXPECT_EQ(Int16At(b, at + 6), 5);
    at += 8;
    // Each brush record takes 10 bytes and starts with tagBrush.
    for (int i = 0; i < brushes; ++i, at += 10)
        EXPECT_EQ(Int16At(b, at), tagBrush);
    EXPECT_EQ(Int16At(b, at), 149); // 95 00
    // NextNum is the first of the six header words after the object list tag.
    EXPECT_EQ(Int16At(b, at + 2), doc.NextNum);
    // Steps over the tag and the six words: 2 + 12 = 14 bytes.
    at += 14;
    EXPECT_EQ(Int16At(b, at), 5); // five objects, framed 5, 6, 5
    EXPECT_EQ(Int16At(b, at + 2), 6);
    EXPECT_EQ(Int16At(b, at + 4), 5);
    at += 6;
    // The origin first: tag, number 1, type 20, the name "O", colour index 1 (light grey).
    EXPECT_EQ(Int16At(b, at), 182);
    EXPECT_EQ(Int16At(b, at + 2), 1);
    EXPECT_EQ(Int16At(b, at + 4), otOrigin);
    EXPECT_EQ(Int16At(b, at + 6), 1);
    EXPECT_EQ(b[at + 8], 'O');
    // The name has length 1, so its single byte stands at offset 8 and the colour index follows at
    // offset 9.
    EXPECT_EQ(Int16At(b, at + 9), 1);

    double scale = 0;
    // The last eight bytes of the file hold the screen scale as a raw double.
    std::memcpy(&scale, b.data() + b.size() - 8, 8);
    EXPECT_EQ(scale, ctx.ScreenScale);

    // The tags of the five objects in list order.
    TLoadResult r = LoadBytes(ctx, b);
    ASSERT_TRUE(r.Doc);
    ASSERT_EQ(r.Doc->Count(), 5);
    const int types[] = {otOrigin, otAxis, otAxis, otGaugePoint, otGaugePoint};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.Doc->At(i)->ObjType, types[i]);
}

TEST_F(FileFixture, EveryClassSurvivesARoundTripByteForByte) {
    const TSampleNums n = BuildEveryClass(doc);
    const Bytes first = SavedBytes(doc);
    // A save must not change anything that later saves write.
    EXPECT_EQ(SavedBytes(doc), first) << "saving twice";

    TLoadResult r = LoadBytes(ctx, first);
    ASSERT_TRUE(r.Doc) << r.StreamError;
    EXPECT_EQ(r.Code, 0);
    TGeoObjListe& loaded = *r.Doc;
    ASSERT_EQ(loaded.Count(), doc.Count());
    // LastActive equal to Count - 1 means the loaded drawing holds no removed objects.
    EXPECT_EQ(loaded.LastActive(), doc.Count() - 1);
    EXPECT_EQ(loaded.NextNum, doc.NextNum);
    EXPECT_EQ(loaded.NextPointNo, doc.NextPointNo);
    for (int i = 0; i < doc.Count(); ++i) {
        const TGeoObj* a = doc.At(i);
        const TGeoObj* b = loaded.At(i);
        SCOPED_TRACE(a->Name());
        EXPECT_EQ(b->Num, a->Num);
        EXPECT_EQ(b->ObjType, a->ObjType);
        EXPECT_EQ(b->Name(), a->Name());
        EXPECT_EQ(b->Color, a->Color);
        EXPECT_EQ(b->PenStyle, a->PenStyle);
        EXPECT_EQ(b->LineStyle, a->PenStyle);
        EXPECT_EQ(b->PenWidth, a->PenWidth);
        EXPECT_EQ(b->PointStyle, a->PointStyle);
        EXPECT_EQ(b->Flags, a->Flags);
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(b->Parents[p], a->Parents[p]);
        EXPECT_EQ(b->Children, a->Children);
    }
    EXPECT_EQ(SavedBytes(loaded), first) << "loading and saving again";
    // The drawing holds every class that has a record.
    for (int tag = 150; tag < 200; ++tag) {
        const int type = ObjTypeOfTag(tag);
        if (type == 0) continue;
        bool present = false;
        for (int i = 0; i < doc.Count(); ++i)
            present = present || doc.At(i)->ObjType == type;
        EXPECT_TRUE(present) << "type " << type;
    }

    // Each record was read into the object of its class, with its own fields.
    auto* dp = Find<TGDoublePt>(loaded, n.Double);
    ASSERT_NE(dp, nullptr);
    const auto* orig = Find<TGDoublePt>(doc, n.Double);
    EXPECT_EQ(dp->X2nd, orig->X2nd);
    EXPECT_EQ(dp->Flags2nd, orig->Flags2nd);
    ASSERT_NE(Find<TGSecondPt>(loaded, n.Second), nullptr);
    auto* locus = Find<TGLocLine>(loaded, n.Locus);
    ASSERT_NE(locus, nullptr);
    EXPECT_EQ(locus->Points, Find<TGLocLine>(doc, n.Locus)->Points);
    auto* origin = dynamic_cast<TGOrigin*>(loaded.At(0));
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(origin->UnitX.X, ctx.ScreenScale);
    EXPECT_EQ(origin->GridStep, 1);
    EXPECT_EQ(dynamic_cast<TGaugePoint*>(loaded.At(4))->Axis, 2);

    // The loaded drawing works: dragging A moves the midpoint of A and B along.
    auto* a = Find<TGPoint>(loaded, n.A);
    auto* b = Find<TGPoint>(loaded, n.B);
    auto* mid = Find<TGMiddlePt>(loaded, n.Middle);
    ASSERT_TRUE(a && b && mid);
    // Moving A to (100, 100) must put the midpoint at the mean of the new A and the unmoved B,
    // which shows the links were rebuilt.
    loaded.MoveAndUpdate(n.A, 100, 100);
    EXPECT_DOUBLE_EQ(mid->X, (100 + b->X) / 2);
    EXPECT_DOUBLE_EQ(mid->Y, (100 + b->Y) / 2);
}

TEST_F(FileFixture, OnlyLastingStateGoesIntoTheFile) {
    const TSampleNums n = BuildEveryClass(doc);
    const Bytes clean = SavedBytes(doc);
    // The hidden point's stored flags, used later to find and check its state word.
    const std::uint16_t hiddenFlags = doc.FindByNum(n.Hidden)->Flags;
    struct Case {
        const char* state;
        std::uint16_t bit;
    };
    // Transient states. Setting any of them on every object must leave the saved bytes unchanged.
    const Case cases[] = {{"ghost", gfGhost},    {"selected", gfSelected},
                          {"blinking", gfBlink}, {"dragged", gfDragging},
                          {"marked", gfMarked},  {"deletion preview", gfDeleteMark}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        for (int i = 0; i < doc.Count(); ++i)
            doc.At(i)->SetFlag(c.bit);
        EXPECT_EQ(SavedBytes(doc), clean);
        for (int i = 0; i < doc.Count(); ++i)
            doc.At(i)->ClearFlag(c.bit);
    }

    // A file that an earlier version saved with a ghost loads the object hidden.
    // Put the bits into the hidden point's stored state word by hand: it follows the
    // name and six 16-bit fields.
    const std::string name = doc.FindByNum(n.Hidden)->Name();
    // A name is stored as a 16-bit length followed by its characters. Searching for both finds the
    // hidden point's record.
    Bytes key = {static_cast<std::uint8_t>(name.size()), 0};
    key.insert(key.end(), name.begin(), name.end());
    Bytes patched = clean;
    const auto at = std::search(patched.begin(), patched.end(), key.begin(), key.end());
    ASSERT_NE(at, patched.end());
    // The six fields are colour, pen style, width, pen number, brush number and point style: 12
    // bytes.
    const std::size_t flagsAt = static_cast<std::size_t>(at - patched.begin()) + key.size() + 12;
    ASSERT_EQ(Int16At(patched, flagsAt), hiddenFlags);
    // The ghost and dragging bits in the file must be dropped on load, leaving the flags that the
    // program saves.
    const std::uint16_t stored = hiddenFlags | gfGhost | gfDragging;
    patched[flagsAt] = static_cast<std::uint8_t>(stored & 0xFF);
    patched[flagsAt + 1] = static_cast<std::uint8_t>(stored >> 8);
    TLoadResult r = LoadBytes(ctx, patched);
    ASSERT_TRUE(r.Doc) << r.StreamError;
    const TGeoObj* hidden = r.Doc->FindByNum(n.Hidden);
    EXPECT_EQ(hidden->Flags, hiddenFlags);
    EXPECT_FALSE(hidden->IsDrawable());
}

// The bytes of a record, put together by hand from the documented layout.
struct TRecordBytes {
    Bytes B;
    TRecordBytes& I16(std::int32_t v) {
        B.push_back(static_cast<std::uint8_t>(v & 0xFF));
        B.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        return *this;
    }
    TRecordBytes& D(double v) {
        std::uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        B.insert(B.end(), raw, raw + 8);
        return *this;
    }
    TRecordBytes& Str(const std::string& text) {
        I16(static_cast<std::int32_t>(text.size()));
        B.insert(B.end(), text.begin(), text.end());
        return *this;
    }
    // A reference list: tag 50, the count, the count plus one, 5, then tag 152 and a number for
    // each entry. {7} gives 50, 1, 2, 5, 152, 7.
    TRecordBytes& Refs(std::initializer_list<std::int32_t> nums) {
        const auto n = static_cast<std::int32_t>(nums.size());
        I16(50).I16(n).I16(n + 1).I16(5);
        for (std::int32_t num : nums)
            I16(152).I16(num);
        return *this;
    }
    // The common record with the style every object below gets.
    TRecordBytes& Common(std::int32_t num, std::int32_t type, const std::string& name,
                         std::uint16_t flags, std::int32_t p1, std::int32_t p2, std::int32_t p3,
                         std::initializer_list<std::int32_t> children) {
        I16(num).I16(type).Str(name);
        I16(2).I16(psDash).I16(3).I16(5).I16(6).I16(1); // colour, pen, width, numbers, point
        I16(flags).I16(p1).I16(p2).I16(p3).Refs(children);
        return D(0.5); // hit distance
    }
};

// Gives an object the same style that Common writes, so the record SaveObject writes matches the
// bytes built by hand. Colour table entry 2 matches the colour word 2.
void GiveStyle(TGeoObj& o) {
    o.Color = ColorTable[2];
    o.PenStyle = psDash;
    o.PenWidth = 3;
    o.PenNum = 5;
    o.BrushNum = 6;
    o.PointStyle = 1;
    o.HitDist = 0.5;
}

// The record of a single object exactly as SaveObject writes it, class tag included.
Bytes RecordOf(const TGeoObj& o) {
    TMemoryStream s;
    SaveObject(s, o);
    return s.Bytes();
}

TEST_F(FileFixture, AngleDoublePointAndLocusRecordsHaveTheirFixedBytes) {
    auto* a = AddTo(doc, new TGPoint(doc, true, 100, 100));
    auto* b = AddTo(doc, new TGPoint(doc, true, 200, 100));
    auto* c = AddTo(doc, new TGPoint(doc, true, 100, 200));

    auto* w = AddTo(doc, new TGAngle(doc, a->Num, b->Num, c->Num, true));
    GiveStyle(*w);
    // The x and y of the angle's three stored points, in order. The large and negative values show
    // that doubles are stored raw.
    const double pts[6] = {1.5, -2.25, 3, 4, 1e10, -0.125};
    for (int i = 1; i <= 3; ++i) {
        w->PtX[i] = pts[2 * i - 2];
        w->PtY[i] = pts[2 * i - 1];
    }
    w->StartAngle = 0.25;
    w->EndAngle = 3.5;
    w->ArcRadius = 30;
    w->Swapped = true;
    TRecordBytes angle;
    // Tag 167. The three points are the angle's parents, and it has no children.
    angle.I16(167).Common(w->Num, otAngle, "w1", 0x3200, a->Num, b->Num, c->Num, {});
    for (double v : pts)
        angle.D(v);
    // Start angle, end angle and arc radius, then a single byte for the swapped flag, 1 for true.
    angle.D(0.25).D(3.5).D(30);
    angle.B.push_back(1);
    EXPECT_EQ(RecordOf(*w), angle.B);

    auto* k = AddTo(doc, new TGCircle(doc, a->Num, b->Num, true));
    auto* g = AddTo(doc, new TGLongLine(doc, b->Num, c->Num, true));
    auto* d = AddTo(doc, new TGDoublePt(doc, g->Num, k->Num, true));
    ASSERT_EQ(d->Parents[3], b->Num); // B lies on both
    GiveStyle(*d);
    d->X = 1.5;
    d->Y = 2.25;
    d->X2nd = 3.5;
    d->Y2nd = -4;
    d->Flags2nd = 0x2000;
    d->Flags = 0x3200;
    d->Children.Add(99);
    d->Friends.Add(7);
    TRecordBytes dp;
    // The common part with child 99, then the first point, the list of partners, the second point
    // and its flags word.
    dp.I16(156).Common(d->Num, otDoublePt, d->Name(), 0x3200, g->Num, k->Num, b->Num, {99});
    dp.D(1.5).D(2.25).Refs({7}).D(3.5).D(-4).I16(0x2000);
    EXPECT_EQ(RecordOf(*d), dp.B);

    auto* locus = new TGLocLine(doc, a->Num);
    locus->Points = {{1, 2}, {3.5, -4.75}};
    AddTo(doc, locus);
    GiveStyle(*locus);
    TRecordBytes loc;
    loc.I16(170).Common(locus->Num, otLocLine, locus->Name(), locus->Flags, locus->Parents[1],
                        locus->Parents[2], locus->Parents[3], {});
    // The dot list: tag 50, count 2, count plus one, 5, then for each dot tag 169 and its two
    // coordinates.
    loc.I16(50).I16(2).I16(3).I16(5);
    loc.I16(169).D(1).D(2).I16(169).D(3.5).D(-4.75);
    EXPECT_EQ(RecordOf(*locus), loc.B);
}

TEST_F(FileFixture, PensAndBrushesAreCollectedInOrderOfFirstUse) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    auto* p = AddTo(doc, new TGPoint(doc, true, 10, 10));
    p->Color = ColorTable[2];
    p->PenWidth = 3;
    auto* q = AddTo(doc, new TGPoint(doc, true, 20, 10));
    q->Color = ColorTable[0];
    // Saving assigns pen and brush numbers as a side effect. The bytes themselves are not needed
    // here.
    SavedBytes(doc);
    // Light grey solid width 1 (the coordinate system) is the first new pen, then red 3.
    EXPECT_EQ(doc.At(0)->PenNum, 5);
    EXPECT_EQ(p->PenNum, 6);
    EXPECT_EQ(q->PenNum, 7); // black, width 1: the standard pen has width 0
    // Brushes follow the same order of first use: the coordinate system takes 2, p a new one, 5,
    // and q the existing 1.
    EXPECT_EQ(doc.At(0)->BrushNum, 2);
    EXPECT_EQ(p->BrushNum, 5);
    EXPECT_EQ(q->BrushNum, 1);
}

TEST(GeoTags, ClassTagsFollowTheFileFormat) {
    const std::pair<int, int> tags[] = {
        {otPoint, 153},    {otMiddlePt, 154},   {otMirrorPt, 155},   {otDoublePt, 156},
        {otSecondPt, 157}, {otLxLPt, 158},      {otShortLine, 159},  {otLongLine, 160},
        {otMSenkr, 161},   {otLot, 162},        {otParall, 163},     {otBaseLine, 164},
        {otCircle, 165},   {otBaseCircle, 166}, {otAngle, 167},      {otWHalb, 168},
        {otLocLine, 170},  {otFixCircle, 177},  {otFixLine, 178},    {otDirLine, 179},
        {otOrigin, 182},   {otAxis, 183},       {otGaugePoint, 184}, {otCoordPt, 185},
        {otXCircle, 186},  {otXLine, 187},
    };
    // The mapping has to hold both ways: from type to tag and from tag back to type.
    for (const auto& [type, tag] : tags) {
        EXPECT_EQ(ClassTagOf(type), tag) << type;
        EXPECT_EQ(ObjTypeOfTag(tag), type) << tag;
    }
    // No class: the dot tag of loci, 171, and the classes that are not built yet read as
    // unknown object types.
    for (int tag : {0, 150, 169, 171, 189})
        EXPECT_EQ(ObjTypeOfTag(tag), 0) << tag;
    // A type without a record gets tag 0.
    EXPECT_EQ(ClassTagOf(99), 0);
}

// ---- versions -------------------------------------------------------------------------------

TEST(GeoVersions, AcceptedAndRefusedTexts) {
    struct Case {
        const char* Text;
        bool Known;
    };
    // Versions 0.9 to 1.4 are known, including the eleven-character 1.35. Other numbers, lower
    // case, a suffix, an empty text and a bare name are refused.
    const Case cases[] = {
        {"VORLIK 0.9", true},   {"VORLIK 1.0", true},  {"VORLIK 1.2", true},  {"VORLIK 1.35", true},
        {"VORLIK 1.4", true},   {"VORLIK 1.5", false}, {"VORLIK 0.8", false}, {"vorlik 1.4", false},
        {"VORLIK 1.4a", false}, {"", false},           {"VORLIK", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsKnownVersion(c.Text), c.Known) << c.Text;
}

TEST_F(FileFixture, RefusedVersionAndShortFilesReportUnknownFormat) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    Bytes b = SavedBytes(doc);
    // Two versions out of range and a wrong name, each with exactly ten characters.
    for (const char* v : {"VORLIK 1.5", "VORLIK 0.8", "XORLIK 1.4"}) {
        Bytes patched = b;
        SetVersion(patched, v);
        TLoadResult r = LoadBytes(ctx, patched);
        EXPECT_EQ(r.Code, lrUnknownFormat) << v;
        EXPECT_FALSE(r.Doc);
        EXPECT_FALSE(r.Read());
        EXPECT_EQ(LoadMessage(r, "x.GEO"), "Die Datei \"x.GEO\" hat ein unbekanntes Format.");
    }
    // Files shorter than the 12-byte header: empty, a length byte only, and a length with one
    // character.
    for (const Bytes& tiny : {Bytes{}, Bytes{0x0A}, Bytes{0x0A, 0x00, 'V'}}) {
        TLoadResult r = LoadBytes(ctx, tiny);
        EXPECT_EQ(r.Code, lrUnknownFormat);
    }
}

// A known version followed by a zero tag where the pen list should be. The read counts as
// successful with code 0, but there is no drawing.
TEST_F(FileFixture, AcceptedFileWithoutObjectListLoadsNothing) {
    TMemoryStream s;
    WriteStr(s, "VORLIK 1.4");
    WriteInt16(s, 0);
    TLoadResult r = LoadBytes(ctx, s.Bytes());
    EXPECT_EQ(r.Code, 0);
    EXPECT_TRUE(r.Read());
    EXPECT_FALSE(r.Doc);
}

TEST_F(FileFixture, Version135IsReadAsVersion13) {
    // Saved at scale 30 and loaded at 40, so coordinates grow by 4/3: the point at (300, 150)
    // lands at (400, 200).
    ctx.ScreenScale = 30;
    doc.EnsureCoordSystem(1, true, 400, 300);
    auto* p = AddTo(doc, new TGPoint(doc, true, 300, 150));
    Bytes b = SavedBytes(doc);
    // Eleven characters: the text grows by one byte.
    Bytes patched = {0x0B, 0x00};
    for (char ch : std::string("VORLIK 1.35"))
        patched.push_back(static_cast<std::uint8_t>(ch));
    patched.insert(patched.end(), b.begin() + 12, b.end());
    PutDouble(patched, patched.size() - 8, 0); // never read in 1.3 files

    TContext other;
    other.World.SetRect(TRect{0, 0, 800, 600});
    other.ScreenScale = 40;
    TLoadResult r = LoadBytes(other, patched);
    ASSERT_TRUE(r.Doc) << r.StreamError;
    EXPECT_EQ(r.Code, 0);
    auto* q = Find<TGPoint>(*r.Doc, p->Num);
    EXPECT_DOUBLE_EQ(q->X, 400);
    EXPECT_DOUBLE_EQ(q->Y, 200);
}

// ---- rescaling ------------------------------------------------------------------------------

TEST_F(FileFixture, RescalesToTheCurrentScreenAboutTheDeviceOrigin) {
    // Going from scale 20 to 40 doubles every coordinate about the device origin (0, 0).
    ctx.ScreenScale = 20;
    const TSampleNums n = BuildEveryClass(doc);
    const Bytes b = SavedBytes(doc);
    const auto* a = Find<TGPoint>(doc, n.A);

    TContext other;
    other.World.SetRect(TRect{0, 0, 800, 600});
    other.ScreenScale = 40;
    TLoadResult r = LoadBytes(other, b);
    ASSERT_TRUE(r.Doc) << r.StreamError;
    EXPECT_EQ(r.Code, 0);
    auto* la = Find<TGPoint>(*r.Doc, n.A);
    EXPECT_DOUBLE_EQ(la->X, 2 * a->X);
    EXPECT_DOUBLE_EQ(la->Y, 2 * a->Y);
    auto* origin = dynamic_cast<TGOrigin*>(r.Doc->At(0));
    EXPECT_DOUBLE_EQ(origin->UnitX.X, 40);
    // The y unit is negative because the y axis of the coordinate system points up on the screen.
    EXPECT_DOUBLE_EQ(origin->UnitY.Y, -40);
    auto* locus = Find<TGLocLine>(*r.Doc, n.Locus);
    // The locus keeps its own point list, which must be rescaled too: 219.5 becomes 439.
    EXPECT_DOUBLE_EQ(locus->Points[2].Y, 2 * 219.5);
}

TEST_F(FileFixture, UnusableStoredScaleLoadsUnscaledWithCode1) {
    doc.EnsureCoordSystem(1, true, 400, 300);
    auto* p = AddTo(doc, new TGPoint(doc, true, 300, 150));
    const Bytes b = SavedBytes(doc);
    TContext other;
    other.World.SetRect(TRect{0, 0, 800, 600});
    other.ScreenScale = 2 * ctx.ScreenScale;
    // A zero, a tiny value, NaN and infinity are all unusable. The point stays at x = 300 and the
    // code is lrScaleFailed.
    for (double stored : {0.0, 1e-11, std::nan(""), HUGE_VAL}) {
        Bytes patched = b;
        PutDouble(patched, patched.size() - 8, stored);
        TLoadResult r = LoadBytes(other, patched);
        ASSERT_TRUE(r.Doc) << stored;
        EXPECT_EQ(r.Code, lrScaleFailed) << stored;
        EXPECT_EQ(LoadMessage(r, "x"), "Die automatische Größenkorrektur ist nicht gelungen.");
        EXPECT_DOUBLE_EQ(Find<TGPoint>(*r.Doc, p->Num)->X, 300);
    }
}

// A 1.3 file takes its scale from the origin's unit, not from the trailing double: 30 to 40 moves
// x = 300 to 400.
TEST_F(FileFixture, Version13TakesTheScaleFromTheOrigin) {
    ctx.ScreenScale = 30;
    doc.EnsureCoordSystem(1, true, 400, 300);
    auto* p = AddTo(doc, new TGPoint(doc, true, 300, 150));
    Bytes b = SavedBytes(doc);
    SetVersion(b, "VORLIK 1.3");
    PutDouble(b, b.size() - 8, 0); // the trailing scale does not count in 1.3
    TContext other;
    other.World.SetRect(TRect{0, 0, 800, 600});
    other.ScreenScale = 40;
    TLoadResult r = LoadBytes(other, b);
    ASSERT_TRUE(r.Doc);
    EXPECT_EQ(r.Code, 0);
    EXPECT_DOUBLE_EQ(Find<TGPoint>(*r.Doc, p->Num)->X, 400);

    // Without an origin at index 0 there is no scale at all.
    TGeoObjListe bare(ctx);
    AddTo(bare, new TGPoint(bare, true, 300, 150));
    Bytes nb = SavedBytes(bare);
    SetVersion(nb, "VORLIK 1.3");
    TLoadResult nr = LoadBytes(other, nb);
    ASSERT_TRUE(nr.Doc);
    EXPECT_EQ(nr.Code, lrScaleFailed);
    EXPECT_DOUBLE_EQ(dynamic_cast<TGPoint*>(nr.Doc->At(0))->X, 300);
}

// ---- old versions ---------------------------------------------------------------------------

TEST_F(FileFixture, Version12GainsAnInvisibleCoordinateSystemInFront) {
    auto* a = AddTo(doc, new TGPoint(doc, true, 300, 150));
    auto* b = AddTo(doc, new TGPoint(doc, true, 500, 150));
    AddTo(doc, new TGShortLine(doc, a->Num, b->Num, true));
    Bytes bytes = SavedBytes(doc);
    SetVersion(bytes, "VORLIK 1.2");

    TContext other;
    other.World.SetRect(TRect{0, 0, 800, 600});
    other.ScreenScale = 3 * ctx.ScreenScale; // not rescaled before 1.3
    TLoadResult r = LoadBytes(other, bytes);
    ASSERT_TRUE(r.Doc) << r.StreamError;
    EXPECT_EQ(r.Code, 0);
    TGeoObjListe& d = *r.Doc;
    // The three stored objects plus the five added in front.
    ASSERT_EQ(d.Count(), 8);
    EXPECT_EQ(d.LastActive(), 7);
    const int types[] = {otOrigin, otAxis, otAxis, otGaugePoint, otGaugePoint};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.At(i)->ObjType, types[i]);
        EXPECT_FALSE(d.At(i)->Has(gfVisible));
        // The saved NextNum lies past the three stored numbers, so the added objects take numbers
        // from 4 upward.
        EXPECT_GE(d.At(i)->Num, 4) << "new numbers from NextNum";
    }
    auto* origin = dynamic_cast<TGOrigin*>(d.At(0));
    // The new origin sits at the centre of the 800 x 600 world.
    EXPECT_DOUBLE_EQ(origin->X, 400);
    EXPECT_DOUBLE_EQ(origin->Y, 300);
    EXPECT_EQ(origin->GridStep, 1);
    EXPECT_EQ(d.At(5)->Num, a->Num);
    EXPECT_EQ(d.At(7)->ObjType, otShortLine);
    EXPECT_DOUBLE_EQ(dynamic_cast<TGPoint*>(d.At(6))->X, 500);
}

// The circle about M (300, 300) through A has radius 200, so it meets the line y = 300 at A (100,
// 300) and at (500, 300).
TEST_F(FileFixture, Version12ReplacesASecondIntersectionByTheKnownPoint) {
    auto* a = AddTo(doc, new TGPoint(doc, true, 100, 300));
    auto* b = AddTo(doc, new TGPoint(doc, true, 500, 300));
    auto* m = AddTo(doc, new TGPoint(doc, true, 300, 300));
    auto* g = AddTo(doc, new TGLongLine(doc, a->Num, b->Num, true));
    auto* k = AddTo(doc, new TGCircle(doc, m->Num, a->Num, true));
    auto* dp = AddTo(doc, new TGDoublePt(doc, g->Num, k->Num, true));
    // Old files knew no common point.
    dp->Parents[3] = 0;
    dp->Recompute();
    auto* sp = AddTo(doc, new TGSecondPt(doc, dp->Num, true));
    auto* q = AddTo(doc, new TGPoint(doc, true, 200, 500));
    auto* seg = AddTo(doc, new TGShortLine(doc, sp->Num, q->Num, true));
    auto* mid = AddTo(doc, new TGMiddlePt(doc, sp->Num, q->Num, true));
    auto* bound = AddTo(doc, new TGPoint(doc, true, 0, 0));
    // A free point bound to the second point, to show how such a bond is undone.
    bound->AddParent(sp->Num);
    const std::int32_t spNum = sp->Num;
    Bytes bytes = SavedBytes(doc);
    SetVersion(bytes, "VORLIK 1.2");

    TLoadResult r = LoadBytes(ctx, bytes);
    ASSERT_TRUE(r.Doc) << r.StreamError;
    TGeoObjListe& d = *r.Doc;
    EXPECT_EQ(d.FindByNum(spNum), nullptr);
    for (int i = 0; i < d.Count(); ++i)
        EXPECT_NE(d.At(i)->ObjType, otSecondPt);
    auto* ldp = Find<TGDoublePt>(d, dp->Num);
    // The loader names A as the common point, so the double point itself becomes the other
    // intersection, x = 500.
    EXPECT_EQ(ldp->Parents[3], a->Num);
    EXPECT_NEAR(ldp->X, 500, 1e-9) << "the intersection that is not A";

    auto* lseg = Find<TGShortLine>(d, seg->Num);
    // The segment that started at the second point now starts at A.
    EXPECT_EQ(lseg->Parents[1], a->Num);
    EXPECT_EQ(lseg->Parents[2], q->Num);
    EXPECT_DOUBLE_EQ(lseg->X1, 100);
    EXPECT_DOUBLE_EQ(lseg->Y1, 300);
    auto* lmid = Find<TGMiddlePt>(d, mid->Num);
    EXPECT_TRUE(lmid->HasParent(a->Num));
    // The midpoint of A (100, 300) and Q (200, 500) is (150, 400).
    EXPECT_DOUBLE_EQ(lmid->X, 150);
    EXPECT_DOUBLE_EQ(lmid->Y, 400);
    // A base point is released, not moved onto A.
    EXPECT_EQ(Find<TGPoint>(d, bound->Num)->Parents[1], 0);
    EXPECT_TRUE(Find<TGPoint>(d, a->Num)->Children.Contains(seg->Num));
    // Parent and child lists agree after the rewiring.
    EXPECT_TRUE(d.CheckLinks());
}

// Loading builds a drawing of its own. Version 1.1 makes objects while loading, and this must
// neither call the shown drawing's OnModified nor draw on its surface.
TEST_F(FileFixture, LoadingLeavesTheShownDrawingAndItsContextAlone) {
    int modified = 0;
    ctx.OnModified = [&] { ++modified; };
    auto* a = AddTo(doc, new TGPoint(doc, true, 300, 150));
    Bytes bytes = SavedBytes(doc);
    SetVersion(bytes, "VORLIK 1.1"); // makes objects while loading
    // Resets the counter and the surface records after building and saving, so only the load is
    // measured.
    modified = 0;
    surface.Records.clear();

    TLoadResult r = LoadBytes(ctx, bytes);
    ASSERT_TRUE(r.Doc);
    EXPECT_EQ(modified, 0);
    EXPECT_TRUE(surface.Records.empty());
    EXPECT_EQ(ctx.Surface, &surface);
    ASSERT_TRUE(ctx.OnModified);
    // The callback is still installed and still counts for the shown drawing.
    ctx.OnModified();
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(doc.Count(), 1);
    EXPECT_EQ(doc.At(0), a);
}

// ---- repairs and damaged input --------------------------------------------------------------

TEST_F(FileFixture, CheckLinksDropsMissingChildrenAndReportsMissingParents) {
    auto* a = AddTo(doc, new TGPoint(doc, true, 300, 150));
    auto* b = AddTo(doc, new TGPoint(doc, true, 400, 150));
    // No object has number 99.
    a->Children.Add(99);
    Bytes bytes = SavedBytes(doc);
    TLoadResult r = LoadBytes(ctx, bytes);
    ASSERT_TRUE(r.Doc);
    EXPECT_EQ(r.Code, lrLinksRepaired);
    EXPECT_EQ(LoadMessage(r, "x"),
              "Es wurden falsche Links gefunden und ein Reparaturversuch unternommen.");
    // The missing child is dropped from the list.
    EXPECT_TRUE(Find<TGPoint>(*r.Doc, a->Num)->Children.Empty());

    a->Children.Clear();
    b->Parents[3] = 77; // reported, left as it is
    r = LoadBytes(ctx, SavedBytes(doc));
    ASSERT_TRUE(r.Doc);
    EXPECT_EQ(r.Code, lrLinksRepaired);
    EXPECT_EQ(Find<TGPoint>(*r.Doc, b->Num)->Parents[3], 77);

    // Both problems at once.
    Bytes both = SavedBytes(doc);
    // Zeroing the scale as well: the codes are bits that combine, and several problems get one
    // general message.
    PutDouble(both, both.size() - 8, 0);
    r = LoadBytes(ctx, both);
    EXPECT_EQ(r.Code, lrScaleFailed | lrLinksRepaired);
    EXPECT_EQ(LoadMessage(r, "x"), "Es gab mehrere Probleme beim Laden!");
}

TEST_F(FileFixture, RecordFieldsAreReadAsStoredOrMadeSafe) {
    auto* p = AddTo(doc, new TGPoint(doc, true, 300, 150));
    doc.NextNum = 1; // below the number in use
    Bytes bytes = SavedBytes(doc);
    const std::size_t at = FirstObjectOffset(bytes);
    ASSERT_EQ(Int16At(bytes, at), 153);
    const std::size_t common = at + 2;
    // The common record holds the number at offset 0, the type at 2, the name length at 4 and the
    // name from 6, with the colour word after the name.
    const std::size_t nameLen = static_cast<std::size_t>(Int16At(bytes, common + 4));
    const std::size_t colour = common + 6 + nameLen;
    PutInt16(bytes, common + 2, otShortLine); // the stored type code is not trusted
    PutInt16(bytes, colour, 12);              // outside the colour table
    PutInt16(bytes, colour + 2, 0x0102);      // pen style with a high byte

    TLoadResult r = LoadBytes(ctx, bytes);
    ASSERT_TRUE(r.Doc) << r.StreamError;
    TGeoObj* q = r.Doc->FindByNum(p->Num);
    // The class comes from tag 153, not from the changed type code.
    ASSERT_NE(dynamic_cast<TGPoint*>(q), nullptr);
    EXPECT_EQ(q->ObjType, otPoint);
    // A colour index outside the table falls back to the first entry.
    EXPECT_EQ(q->Color, ColorTable[0]);
    EXPECT_EQ(q->LineStyle, 0x0102);
    // LineStyle keeps the whole stored word. PenStyle takes only its low byte, 0x02.
    EXPECT_EQ(q->PenStyle, 2);
    EXPECT_GT(r.Doc->NextNum, p->Num) << "new objects never take a number in use";
}

TEST_F(FileFixture, StreamErrorsCarryTheirMessages) {
    struct Case {
        const char* Name;
        Bytes Data;
        std::string Message;
    };
    std::vector<Case> cases;
    {
        TMemoryStream s;
        WriteStr(s, "VORLIK 1.4");
        WriteInt16(s, tagPenList);
        // A pen list that announces one entry but holds a brush tag where the pen should be. The
        // 16 zero bytes stand in for the rest of the record.
        WriteListHeader(s, 1);
        WriteInt16(s, tagBrush);
        s.Write(Bytes(16, 0).data(), 16);
        cases.push_back({"pen", s.Bytes(), "Stift-Daten erwartet!"});
    }
    {
        TMemoryStream s;
        WriteStr(s, "VORLIK 1.4");
        WriteInt16(s, tagPenList);
        WriteListHeader(s, 0);
        WriteInt16(s, tagBrushList);
        WriteListHeader(s, 1);
        WriteInt16(s, tagPen);
        s.Write(Bytes(16, 0).data(), 16);
        cases.push_back({"brush", s.Bytes(), "Pinsel-Daten erwartet!"});
    }
    {
        TGeoObjListe d(ctx);
        auto* a = AddTo(d, new TGPoint(d, true, 1, 2));
        auto* b = AddTo(d, new TGPoint(d, true, 3, 4));
        TMemoryStream s;
        WriteHead(s);
        WriteListHeader(s, 4);
        SaveObject(s, *a);
        SaveObject(s, *b);
        // 171 is the tag of locus dots, not of a class. The list announces four objects and the
        // third fails, and the message counts objects from 1.
        WriteInt16(s, 171);
        // 200 zero bytes, so that the record fails on its tag and not on a short stream.
        s.Write(Bytes(200, 0).data(), 200);
        cases.push_back(
            {"unknown tag", s.Bytes(), "Unbekannter Objekttyp! \n3. Objekt hat Id 171"});
    }
    {
        TGeoObjListe d(ctx);
        auto* a = AddTo(d, new TGPoint(d, true, 1, 2));
        auto* l = new TGLocLine(d, a->Num);
        AddTo(d, l);
        Bytes b = SavedBytes(d);
        const std::size_t dots = l->Points.size();
        Bytes listTag = b;
        // Counting back from the end: 8 bytes of scale, 18 bytes for each dot (a tag and two
        // doubles), then the 8-byte framing of the dot list, whose first word is tag 50.
        PutInt16(listTag, b.size() - 8 - 18 * dots - 8, 51);
        cases.push_back({"dot list", listTag, "PunkteListe erwartet!"});
        Bytes dotTag = b;
        // The tag of the first dot, 169, is replaced by 170.
        PutInt16(dotTag, b.size() - 8 - 18 * dots, 170);
        cases.push_back({"dot", dotTag, "OrtsLinienPunkt erwartet!"});
    }
    {
        TGeoObjListe d(ctx);
        auto* a = AddTo(d, new TGPoint(d, true, 1, 2));
        a->Children.Add(2);
        Bytes b = SavedBytes(d);
        // The child reference record follows the list framing: its tag is 152.
        for (std::size_t i = FirstObjectOffset(b); i + 1 < b.size(); ++i)
            if (Int16At(b, i) == tagObjNum && Int16At(b, i + 2) == 2) {
                PutInt16(b, i, 153);
                break;
            }
        cases.push_back({"child", b, "ObjektPointer erwartet!"});
    }
    {
        TMemoryStream s;
        WriteHead(s);
        WriteListHeader(s, 30000); // far more objects than the bytes that follow
        WriteInt16(s, 153);
        cases.push_back({"count", s.Bytes(), "Ungültige Anzahl von Listeneinträgen!"});
    }
    for (const Case& c : cases) {
        TLoadResult r = LoadBytes(ctx, c.Data);
        EXPECT_FALSE(r.Doc) << c.Name;
        EXPECT_FALSE(r.Read()) << c.Name;
        EXPECT_EQ(r.StreamError, c.Message) << c.Name;
        EXPECT_EQ(LoadMessage(r, "x"), c.Message) << c.Name;
    }
}

TEST_F(FileFixture, EveryTruncationFailsCleanly) {
    BuildEveryClass(doc);
    const Bytes b = SavedBytes(doc);
    // Every prefix that is shorter than the whole file.
    for (std::size_t len = 0; len < b.size(); ++len) {
        TLoadResult r = LoadBytes(ctx, Bytes(b.begin(), b.begin() + static_cast<long>(len)));
        ASSERT_FALSE(r.Doc) << len;
        // A cut list either claims more items than the rest can hold or ends early.
        if (len < 12)
            EXPECT_EQ(r.Code, lrUnknownFormat) << len;
        else
            EXPECT_TRUE(r.StreamError == "Unerwartetes Dateiende!" ||
                        r.StreamError == "Ungültige Anzahl von Listeneinträgen!")
                << len << ": " << r.StreamError;
    }
    // The whole file still loads, so the failures above come from the cuts alone.
    EXPECT_TRUE(LoadBytes(ctx, b).Doc);
}

TEST_F(FileFixture, CorruptedBytesLoadOrFailAndTheDrawingStaysUsable) {
    auto* a = AddTo(doc, new TGPoint(doc, true, 300, 200));
    auto* b = AddTo(doc, new TGPoint(doc, true, 500, 220));
    auto* c = AddTo(doc, new TGPoint(doc, true, 420, 380));
    auto* s = AddTo(doc, new TGShortLine(doc, a->Num, b->Num, true));
    auto* k = AddTo(doc, new TGCircle(doc, a->Num, c->Num, true));
    auto* dp = AddTo(doc, new TGDoublePt(doc, s->Num, k->Num, true));
    AddTo(doc, new TGSecondPt(doc, dp->Num, true));
    AddTo(doc, new TGAngle(doc, a->Num, b->Num, c->Num, true));
    AddTo(doc, new TGMiddlePt(doc, a->Num, dp->Num, true));
    const Bytes good = SavedBytes(doc);
    int loaded = 0;
    // Starting after the version text, each byte is flipped with three masks: all bits, the lowest
    // bit and the highest bit.
    for (std::size_t i = 12; i < good.size(); ++i) {
        for (std::uint8_t flip : {0xFF, 0x01, 0x80}) {
            Bytes bad = good;
            bad[i] ^= flip;
            // Counts the corrupted inputs that still load. Every run must return, whether it loads
            // or fails.
            loaded += RunGeoLoadSteps(bad.data(), bad.size()) > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(loaded, 0) << "many flips only change values";
}

TEST_F(FileFixture, TemporaryPartnersFromTheFileAreDissolvedByTheNextMove) {
    auto* a = AddTo(doc, new TGPoint(doc, true, 300, 150));
    auto* p = AddTo(doc, new TGPoint(doc, true, 340, 150));
    auto* q = AddTo(doc, new TGPoint(doc, true, 10, 10));
    // A negative parent number marks a temporary partner, and the file keeps it as it is.
    p->Parents[1] = -a->Num;
    a->Children.Add(p->Num);
    TLoadResult r = LoadBytes(ctx, SavedBytes(doc));
    ASSERT_TRUE(r.Doc);
    EXPECT_EQ(Find<TGPoint>(*r.Doc, p->Num)->Parents[1], -a->Num);
    // Moving an unrelated point q sets the temporary partner back to 0.
    r.Doc->MoveAndUpdate(q->Num, 20, 20);
    EXPECT_EQ(Find<TGPoint>(*r.Doc, p->Num)->Parents[1], 0);
}

} // namespace
