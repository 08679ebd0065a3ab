// The stored records of the object classes: the common record, the class extensions, the tags.
#include "io/geo_records.h"

#include <algorithm>
#include <string>

#include "document/geoobjliste.h"
#include "io/io_texts.h"
#include "kernel/colors.h"
#include "kernel/records.h"
#include "kernel/texts.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/coordpoint.h"
#include "objects/coordsys.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/loci.h"
#include "objects/points.h"
#include "terms/comment.h"
#include "terms/labels.h"
#include "terms/measures.h"
#include "terms/term_objects.h"

namespace {

// An object of class C built through its file constructor: number, flags and every
// field come from the record. The class adds nothing to C.
template <class C> class TLoaded final : public C {
public:
    // Every Make<C> goes through this constructor, so each class read here needs a nested
    // FromStream type and a constructor that takes the document with it; the Read functions below
    // fill the record fields afterwards.
    explicit TLoaded(TGeoObjListe& doc) : C(doc, typename C::FromStream{}) {}
};

// The segment class names itself with the letter of the class being built.
template <> class TLoaded<TGShortLine> final : public TGShortLine {
public:
    explicit TLoaded(TGeoObjListe& doc) : TGShortLine(doc, FromStream{}, 's') {}
};

// One row of the tag table: the tag written before a record and the type code of its class.
// Writing looks a row up by type code and reading looks it up by tag.
struct TTagEntry {
    std::int32_t Tag;
    std::int32_t ObjType;
};

// Tag and type code of every class that has a record. Tags 169 and 171 are no classes.
constexpr TTagEntry TagTable[] = {
    {153, otPoint},     {154, otMiddlePt},   {155, otMirrorPt},   {156, otDoublePt},
    {157, otSecondPt},  {158, otLxLPt},      {159, otShortLine},  {160, otLongLine},
    {161, otMSenkr},    {162, otLot},        {163, otParall},     {164, otBaseLine},
    {165, otCircle},    {166, otBaseCircle}, {167, otAngle},      {168, otWHalb},
    {170, otLocLine},   {177, otFixCircle},  {178, otFixLine},    {179, otDirLine},
    {182, otOrigin},    {183, otAxis},       {184, otGaugePoint}, {185, otCoordPt},
    {172, otPointName}, {173, otSLineName},  {174, otLLineName},  {175, otCircleName},
    {176, otAngleName}, {180, otDistLine},   {181, otAngleWidth}, {188, otComment},
    {186, otXCircle},   {187, otXLine},
};

// A box size or corner is a cache of what the screen shows (measured again when drawn or
// read); beyond 16 bits it is kept at the nearest end rather than wrapped to the other side.
std::int32_t Clamp16(std::int32_t v) {
    // For example, a box width of 40000 is stored as 32767 and -40000 as -32768, where a plain
    // 16-bit cast would turn 40000 into a negative number.
    return std::clamp<std::int32_t>(v, -32768, 32767);
}

// ---- the common record ----------------------------------------------------------------------

void WriteCommon(TStream& s, const TGeoObj& o) {
    // The fields go out in a fixed order that ReadCommon reads back one by one. A change here
    // needs the same change there, or every later field of every record shifts.
    WriteInt16(s, o.Num);
    WriteInt16(s, o.ObjType);
    WriteStr(s, o.Name());
    WriteInt16(s, ColorIndexOf(o.Color));
    WriteInt16(s, o.PenStyle);
    WriteInt16(s, o.PenWidth);
    WriteInt16(s, o.PenNum);
    WriteInt16(s, o.BrushNum);
    WriteInt16(s, o.PointStyle);
    // The two bytes, little-endian, without what a running tool shows for the moment.
    WriteInt16(s, static_cast<std::uint16_t>(o.Flags & ~gfTransient));
    for (int i = 1; i <= 3; ++i)
        WriteInt16(s, o.Parents[i]);
    o.Children.SaveToStream(s);
    WriteDouble(s, o.HitDist);
}

void ReadCommon(TStream& s, TGeoObj& o, std::int32_t objType) {
    // The stored number reaches the document through Renumber rather than a plain assignment, so
    // the document's lookup by number follows the object.
    o.Doc().Renumber(&o, ReadInt16(s));
    ReadInt16(s); // the stored type code: the class decides it
    // The caller's code comes from the tag table, so an object's ObjType matches its class even
    // when the record holds the code of another class.
    o.ObjType = objType;
    o.SetName(ReadStr(s));
    // A damaged file may hold any index; outside the table it reads as black.
    o.Color = ColorOfIndex(ReadInt16(s));
    // The 16-bit field that WriteCommon fills from PenStyle is kept whole in LineStyle, and
    // PenStyle keeps only its low byte: a stored 0x0102 gives a PenStyle of 2.
    o.LineStyle = ReadInt16(s);
    o.PenStyle = static_cast<std::uint8_t>(o.LineStyle & 0xFF);
    o.PenWidth = ReadInt16(s);
    o.PenNum = ReadInt16(s);
    o.BrushNum = ReadInt16(s);
    o.PointStyle = ReadInt16(s);
    // A file saved in the middle of a tool may carry its momentary bits: a ghost would
    // count as shown, a dragged display would follow the pointer for ever.
    o.Flags = static_cast<std::uint16_t>(ReadInt16(s) & ~gfTransient);
    // Parents live in slots 1 to 3, in the order WriteCommon wrote them; slot 0 is neither written
    // nor read.
    for (int i = 1; i <= 3; ++i)
        o.Parents[i] = ReadInt16(s);
    // The child list is read by the list's own stream constructor, the counterpart of SaveToStream
    // on the writing side.
    o.Children = TObjPtrList(s);
    o.HitDist = ReadDouble(s);
}

// ---- class extensions -----------------------------------------------------------------------

void WritePoint(TStream& s, const TGPoint& p) {
    WriteCommon(s, p);
    // A point record is the common record followed by its two coordinates and its friend list, and
    // ReadPoint takes them in this order.
    WriteDouble(s, p.X);
    WriteDouble(s, p.Y);
    p.Friends.SaveToStream(s);
}

void ReadPoint(TStream& s, TGPoint& p, std::int32_t objType) {
    ReadCommon(s, p, objType);
    p.X = ReadDouble(s);
    p.Y = ReadDouble(s);
    p.Friends = TObjPtrList(s);
}

void WriteLine(TStream& s, const TGShortLine& l) {
    WriteCommon(s, l);
    WriteDouble(s, l.X1);
    WriteDouble(s, l.Y1);
    WriteDouble(s, l.X2);
    WriteDouble(s, l.Y2);
}

void ReadLine(TStream& s, TGShortLine& l, std::int32_t objType) {
    ReadCommon(s, l, objType);
    l.X1 = ReadDouble(s);
    l.Y1 = ReadDouble(s);
    l.X2 = ReadDouble(s);
    l.Y2 = ReadDouble(s);
}

void WriteCircle(TStream& s, const TGCircle& c) {
    // A circle record is a line record (the common record and two end points) with the radius
    // appended. A base line adds its direction in the same way, and each Read function mirrors
    // this layering.
    WriteLine(s, c);
    WriteDouble(s, c.Radius);
}

void ReadCircle(TStream& s, TGCircle& c, std::int32_t objType) {
    ReadLine(s, c, objType);
    c.Radius = ReadDouble(s);
}

void WriteBaseLine(TStream& s, const TGBaseLine& l) {
    WriteLine(s, l);
    WriteDouble(s, l.DirX);
    WriteDouble(s, l.DirY);
}

void ReadBaseLine(TStream& s, TGBaseLine& l, std::int32_t objType) {
    ReadLine(s, l, objType);
    l.DirX = ReadDouble(s);
    l.DirY = ReadDouble(s);
}

void WriteAngle(TStream& s, const TGAngle& a) {
    WriteCommon(s, a);
    for (int i = 1; i <= 3; ++i) {
        WriteDouble(s, a.PtX[i]);
        WriteDouble(s, a.PtY[i]);
    }
    WriteDouble(s, a.StartAngle);
    WriteDouble(s, a.EndAngle);
    WriteDouble(s, a.ArcRadius);
    // The flag is stored as a single byte, 1 or 0; ReadAngle takes any nonzero byte as set.
    WriteByte(s, a.Swapped ? 1 : 0);
}

void ReadAngle(TStream& s, TGAngle& a) {
    // The type code is fixed here because only the angle class uses this record.
    ReadCommon(s, a, otAngle);
    for (int i = 1; i <= 3; ++i) {
        a.PtX[i] = ReadDouble(s);
        a.PtY[i] = ReadDouble(s);
    }
    a.StartAngle = ReadDouble(s);
    a.EndAngle = ReadDouble(s);
    a.ArcRadius = ReadDouble(s);
    a.Swapped = ReadByte(s) != 0;
}

void WriteLocus(TStream& s, const TGLocLine& l) {
    WriteCommon(s, l);
    WriteInt16(s, tagObjPtrList);
    // The header holds the number of dots. Each dot then follows as its own tag and two
    // coordinates.
    WriteListHeader(s, static_cast<std::int32_t>(
                           std::min<std::size_t>(l.Points.size(), std::size_t{0x7FFFFFFF})));
    for (const TOLPoint& p : l.Points) {
        WriteInt16(s, tagLocusPoint);
        WriteDouble(s, p.X);
        WriteDouble(s, p.Y);
    }
}

void ReadLocus(TStream& s, TGLocLine& l) {
    ReadCommon(s, l, otLocLine);
    // A record without the list marker at this place throws rather than being read as dots.
    if (ReadInt16(s) != tagObjPtrList) throw EStreamError(IoTexts::PunkteListeErwartet);
    const std::int32_t count = ReadListHeader(s);
    // A zero or negative count leaves the locus without dots and reads nothing more of this
    // record.
    if (count <= 0) return;
    // One dot takes 18 bytes: its 2-byte tag and two 8-byte doubles. CheckCount receives this size
    // per dot before reserve allocates room for the claimed count.
    CheckCount(s, count, 2 + 8 + 8);
    l.Points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // Every dot must carry its own tag; the first dot without it stops the read with an
        // exception.
        if (ReadInt16(s) != tagLocusPoint) throw EStreamError(IoTexts::OrtsLinienPunktErwartet);
        TOLPoint p;
        p.X = ReadDouble(s);
        p.Y = ReadDouble(s);
        l.Points.push_back(p);
    }
}

// The term of a term-driven object follows its base record behind the marker 140.
void WriteObjectTerm(TStream& s, const TTBaum& term) {
    WriteInt16(s, tagTermTree);
    // Saved as printed from the tree with the current names; a complete tree is stored as
    // valid even when its last evaluation failed, so that every reader takes it back.
    TTBaum copy(term);
    if (copy.Root) copy.State = tsValid;
    copy.SaveToStream(s);
}

void ReadObjectTerm(TStream& s, TTBaum& term) {
    if (ReadInt16(s) != tagTermTree) throw EStreamError(IoTexts::TermObjektErwartet);
    // The marker is checked first, so a record without a term throws instead of handing unrelated
    // bytes to the tree's loader.
    term.LoadFromStream(s);
}

void WriteLabel(TStream& s, const TGName& l) {
    WriteCommon(s, l);
    WriteDouble(s, l.TextX);
    WriteDouble(s, l.TextY);
    WriteDouble(s, l.Rel1);
    WriteDouble(s, l.Rel2);
    // Each reserved value goes out as 16 bits, so only values in that range come back unchanged
    // after a save and load.
    for (const std::int32_t r : l.Reserved)
        WriteInt16(s, r);
}

// A display read from a file is never being dragged: a stored gfDragging would make it
// follow the pointer for good.
void ReadLabel(TStream& s, TGName& l, std::int32_t objType) {
    ReadCommon(s, l, objType);
    l.ClearFlag(gfDragging);
    l.TextX = ReadDouble(s);
    l.TextY = ReadDouble(s);
    l.Rel1 = ReadDouble(s);
    l.Rel2 = ReadDouble(s);
    for (std::int32_t& r : l.Reserved)
        r = ReadInt16(s);
}

void WriteMeasure(TStream& s, const TGDistLine& m) {
    WriteCommon(s, m);
    WriteDouble(s, m.AnchorX);
    WriteDouble(s, m.AnchorY);
    WriteDouble(s, m.Spare1);
    WriteDouble(s, m.Spare2);
    // The label box is the only part of a measure that is clamped; the other fields are written as
    // they stand.
    WriteInt16(s, Clamp16(m.LabelRect.Left));
    WriteInt16(s, Clamp16(m.LabelRect.Top));
    WriteInt16(s, Clamp16(m.LabelRect.Right));
    WriteInt16(s, Clamp16(m.LabelRect.Bottom));
    WriteInt16(s, m.Kind1);
    WriteInt16(s, m.Kind2);
    WriteDouble(s, m.Dist);
    WriteDouble(s, m.P1X);
    WriteDouble(s, m.P1Y);
    WriteDouble(s, m.P2X);
    WriteDouble(s, m.P2Y);
    WriteDouble(s, m.LabelDX);
    WriteDouble(s, m.LabelDY);
}

void ReadMeasure(TStream& s, TGDistLine& m, std::int32_t objType) {
    ReadCommon(s, m, objType);
    m.ClearFlag(gfDragging);
    m.AnchorX = ReadDouble(s);
    m.AnchorY = ReadDouble(s);
    m.Spare1 = ReadDouble(s);
    m.Spare2 = ReadDouble(s);
    // Read back without a check, since a 16-bit field holds nothing beyond what Clamp16 let
    // through.
    m.LabelRect.Left = ReadInt16(s);
    m.LabelRect.Top = ReadInt16(s);
    m.LabelRect.Right = ReadInt16(s);
    m.LabelRect.Bottom = ReadInt16(s);
    m.Kind1 = ReadInt16(s);
    m.Kind2 = ReadInt16(s);
    m.Dist = ReadDouble(s);
    m.P1X = ReadDouble(s);
    m.P1Y = ReadDouble(s);
    m.P2X = ReadDouble(s);
    m.P2Y = ReadDouble(s);
    m.LabelDX = ReadDouble(s);
    m.LabelDY = ReadDouble(s);
}

void WriteComment(TStream& s, const TGComment& c) {
    WriteCommon(s, c);
    WriteDouble(s, c.TextX);
    WriteDouble(s, c.TextY);
    WriteInt16(s, Clamp16(c.BoxWidth));
    WriteInt16(s, Clamp16(c.BoxHeight));
    // The text with line breaks is rebuilt from the object when saving rather than taken from
    // BoxTextCRLF. It is stored before the plain box text, and ReadComment reads both in that
    // order.
    WriteStr(s, c.RebuildCRLF());
    WriteStr(s, c.BoxText);
}

void ReadComment(TStream& s, TGComment& c) {
    ReadCommon(s, c, otComment);
    c.ClearFlag(gfDragging);
    c.TextX = ReadDouble(s);
    c.TextY = ReadDouble(s);
    c.BoxWidth = ReadInt16(s);
    c.BoxHeight = ReadInt16(s);
    c.BoxTextCRLF = ReadStr(s);
    c.BoxText = ReadStr(s);
    // Measured again in the current font; the stored size is that of the saving program.
    c.Remeasure();
}

// The class of an object whose type code and class disagree cannot be written safely.
template <class C> const C& As(const TGeoObj& o) {
    // The check is a dynamic_cast, so a type code naming one class on an object of another class
    // throws instead of reading fields the object lacks.
    const C* c = dynamic_cast<const C*>(&o);
    if (!c)
        throw EStreamError(
            IoTexts::Fill(IoTexts::ObjektNichtSpeicherbar, std::to_string(o.ObjType)));
    return *c;
}

void WriteRecord(TStream& s, const TGeoObj& o) {
    // Each case writes the base record of its class and then the class's own fields, in the order
    // ReadObject reads them for the same type. A new class needs a case here, a case there and a
    // row in TagTable.
    switch (o.ObjType) {
    case otPoint:
    case otMiddlePt:
    case otMirrorPt:
    case otSecondPt:
    case otLxLPt:
        WritePoint(s, As<TGPoint>(o));
        return;
    case otDoublePt: {
        const auto& d = As<TGDoublePt>(o);
        WritePoint(s, d);
        WriteDouble(s, d.X2nd);
        WriteDouble(s, d.Y2nd);
        // The second point's flags go out as 16 bits and are read back as an unsigned 16-bit
        // value.
        WriteInt16(s, d.Flags2nd);
        return;
    }
    case otCoordPt: {
        const auto& c = As<TGCoordPt>(o);
        WritePoint(s, c);
        WriteDouble(s, c.CoordX);
        WriteDouble(s, c.CoordY);
        return;
    }
    case otOrigin: {
        const auto& p = As<TGOrigin>(o);
        WritePoint(s, p);
        WriteDouble(s, p.UnitX.X);
        WriteDouble(s, p.UnitX.Y);
        WriteDouble(s, p.UnitY.X);
        WriteDouble(s, p.UnitY.Y);
        WriteInt16(s, p.GridStep);
        return;
    }
    case otGaugePoint: {
        const auto& g = As<TGaugePoint>(o);
        WritePoint(s, g);
        WriteInt16(s, g.Axis);
        return;
    }
    case otShortLine:
    case otLongLine:
    case otMSenkr:
    case otLot:
    case otParall:
    case otWHalb:
        WriteLine(s, As<TGShortLine>(o));
        return;
    case otBaseLine:
    case otAxis:
        WriteBaseLine(s, As<TGBaseLine>(o));
        return;
    case otFixLine: {
        const auto& f = As<TGFixLine>(o);
        WriteLine(s, f);
        WriteDouble(s, f.Length);
        return;
    }
    case otDirLine: {
        const auto& d = As<TGDirLine>(o);
        WriteLine(s, d);
        WriteDouble(s, d.Angle);
        return;
    }
    case otCircle:
    case otBaseCircle:
    case otFixCircle:
        WriteCircle(s, As<TGCircle>(o));
        return;
    case otXCircle: {
        const auto& c = As<TGXCircle>(o);
        WriteCircle(s, c);
        // The term follows the circle record. For the line below, the angle comes before the term,
        // and ReadObject reads both in the same places.
        WriteObjectTerm(s, c.TermTree);
        return;
    }
    case otXLine: {
        const auto& l = As<TGXLine>(o);
        WriteLine(s, l);
        WriteDouble(s, l.Angle);
        WriteObjectTerm(s, l.TermTree);
        return;
    }
    case otAngle:
        WriteAngle(s, As<TGAngle>(o));
        return;
    case otLocLine:
        WriteLocus(s, As<TGLocLine>(o));
        return;
    case otPointName:
    case otSLineName:
    case otLLineName:
    case otCircleName:
    case otAngleName:
        WriteLabel(s, As<TGName>(o));
        return;
    case otDistLine:
    case otAngleWidth:
        WriteMeasure(s, As<TGDistLine>(o));
        return;
    case otComment:
        WriteComment(s, As<TGComment>(o));
        return;
    // Reached for a type that has a tag but no case here; SaveObject has already written the tag
    // by then.
    default:
        throw EStreamError(
            IoTexts::Fill(IoTexts::ObjektNichtSpeicherbar, std::to_string(o.ObjType)));
    }
}

template <class C> std::unique_ptr<C> Make(TGeoObjListe& doc) {
    // The object is built as TLoaded<C> and handed back as a pointer to C, so callers set C's
    // fields directly.
    return std::make_unique<TLoaded<C>>(doc);
}

template <class C>
std::unique_ptr<TGeoObj> ReadLabelOf(TStream& s, TGeoObjListe& doc, std::int32_t type) {
    // Shared by the five label classes, which differ only in the class built and the type code
    // passed on.
    auto l = Make<C>(doc);
    ReadLabel(s, *l, type);
    return l;
}

} // namespace

std::int32_t ClassTagOf(std::int32_t objType) {
    // A linear search, because the table is not ordered by tag or by type; the first matching row
    // wins.
    for (const TTagEntry& e : TagTable)
        if (e.ObjType == objType) return e.Tag;
    return 0;
}

// A tag missing from the table, 169 and 171 among them, gives 0, the value the header names for a
// tag without a class.
std::int32_t ObjTypeOfTag(std::int32_t tag) {
    for (const TTagEntry& e : TagTable)
        if (e.Tag == tag) return e.ObjType;
    return 0;
}

void SaveObject(TStream& s, const TGeoObj& o) {
    // The tag is looked up before anything is written, so a type without a row in the table leaves
    // the stream untouched.
    const std::int32_t tag = ClassTagOf(o.ObjType);
    if (tag == 0)
        throw EStreamError(
            IoTexts::Fill(IoTexts::ObjektNichtSpeicherbar, std::to_string(o.ObjType)));
    WriteInt16(s, tag);
    WriteRecord(s, o);
}

std::unique_ptr<TGeoObj> ReadObject(TStream& s, TGeoObjListe& doc, std::int32_t tag,
                                    std::int32_t position) {
    const std::int32_t type = ObjTypeOfTag(tag);
    // Each case builds the concrete class that the tag names and passes the table's type code down
    // to ReadCommon, so the stored code never decides the class.
    switch (type) {
    case otPoint: {
        auto p = Make<TGPoint>(doc);
        ReadPoint(s, *p, type);
        return p;
    }
    case otMiddlePt: {
        auto p = Make<TGMiddlePt>(doc);
        ReadPoint(s, *p, type);
        return p;
    }
    case otMirrorPt: {
        auto p = Make<TGMirrorPt>(doc);
        ReadPoint(s, *p, type);
        return p;
    }
    case otSecondPt: {
        auto p = Make<TGSecondPt>(doc);
        ReadPoint(s, *p, type);
        return p;
    }
    case otLxLPt: {
        auto p = Make<TGLxLPt>(doc);
        ReadPoint(s, *p, type);
        return p;
    }
    case otDoublePt: {
        auto p = Make<TGDoublePt>(doc);
        ReadPoint(s, *p, type);
        // The second point's fields follow the point record in the order WriteRecord wrote them.
        p->X2nd = ReadDouble(s);
        p->Y2nd = ReadDouble(s);
        p->Flags2nd = static_cast<std::uint16_t>(ReadInt16(s));
        return p;
    }
    case otCoordPt: {
        auto p = Make<TGCoordPt>(doc);
        ReadPoint(s, *p, type);
        p->CoordX = ReadDouble(s);
        p->CoordY = ReadDouble(s);
        return p;
    }
    case otOrigin: {
        auto p = Make<TGOrigin>(doc);
        ReadPoint(s, *p, type);
        p->UnitX.X = ReadDouble(s);
        p->UnitX.Y = ReadDouble(s);
        p->UnitY.X = ReadDouble(s);
        p->UnitY.Y = ReadDouble(s);
        // GridStep closes the origin record and is 16 bits on both sides.
        p->GridStep = ReadInt16(s);
        return p;
    }
    case otGaugePoint: {
        auto p = Make<TGaugePoint>(doc);
        ReadPoint(s, *p, type);
        p->Axis = ReadInt16(s);
        return p;
    }
    case otShortLine: {
        auto l = Make<TGShortLine>(doc);
        ReadLine(s, *l, type);
        return l;
    }
    case otLongLine: {
        auto l = Make<TGLongLine>(doc);
        ReadLine(s, *l, type);
        return l;
    }
    case otMSenkr: {
        auto l = Make<TGMSenkr>(doc);
        ReadLine(s, *l, type);
        return l;
    }
    case otLot: {
        auto l = Make<TGLot>(doc);
        ReadLine(s, *l, type);
        return l;
    }
    case otParall: {
        auto l = Make<TGParall>(doc);
        ReadLine(s, *l, type);
        return l;
    }
    case otWHalb: {
        auto l = Make<TGWHalb>(doc);
        ReadLine(s, *l, type);
        return l;
    }
    case otBaseLine: {
        auto l = Make<TGBaseLine>(doc);
        ReadBaseLine(s, *l, type);
        return l;
    }
    case otAxis: {
        auto l = Make<TGAxis>(doc);
        ReadBaseLine(s, *l, type);
        return l;
    }
    case otFixLine: {
        auto l = Make<TGFixLine>(doc);
        ReadLine(s, *l, type);
        l->Length = ReadDouble(s);
        return l;
    }
    case otDirLine: {
        auto l = Make<TGDirLine>(doc);
        ReadLine(s, *l, type);
        l->Angle = ReadDouble(s);
        return l;
    }
    case otCircle: {
        auto c = Make<TGCircle>(doc);
        ReadCircle(s, *c, type);
        return c;
    }
    case otBaseCircle: {
        auto c = Make<TGBaseCircle>(doc);
        ReadCircle(s, *c, type);
        return c;
    }
    case otFixCircle: {
        auto c = Make<TGFixCircle>(doc);
        ReadCircle(s, *c, type);
        return c;
    }
    case otXCircle: {
        auto c = Make<TGXCircle>(doc);
        ReadCircle(s, *c, type);
        ReadObjectTerm(s, c->TermTree);
        return c;
    }
    case otXLine: {
        auto l = Make<TGXLine>(doc);
        ReadLine(s, *l, type);
        l->Angle = ReadDouble(s);
        ReadObjectTerm(s, l->TermTree);
        return l;
    }
    case otAngle: {
        auto a = Make<TGAngle>(doc);
        ReadAngle(s, *a);
        return a;
    }
    case otLocLine: {
        auto l = Make<TGLocLine>(doc);
        ReadLocus(s, *l);
        return l;
    }
    case otPointName:
        return ReadLabelOf<TGPointName>(s, doc, type);
    case otSLineName:
        return ReadLabelOf<TGSLineName>(s, doc, type);
    case otLLineName:
        return ReadLabelOf<TGLLineName>(s, doc, type);
    case otCircleName:
        return ReadLabelOf<TGCircleName>(s, doc, type);
    case otAngleName:
        return ReadLabelOf<TGAngleName>(s, doc, type);
    case otDistLine: {
        auto m = Make<TGDistLine>(doc);
        ReadMeasure(s, *m, type);
        return m;
    }
    case otAngleWidth: {
        auto m = Make<TGAngleWidth>(doc);
        ReadMeasure(s, *m, type);
        return m;
    }
    case otComment: {
        auto c = Make<TGComment>(doc);
        ReadComment(s, *c);
        return c;
    }
    default:
        // For example, tag 171 at the fifth object gives the unknown-type text, then 5, then the
        // id text, then 171.
        throw EStreamError(std::string(IoTexts::UnbekannterObjekttyp) + std::to_string(position) +
                           IoTexts::ObjektHatId + std::to_string(tag));
    }
}

TRecordCodec HistoryRecordCodec() {
    TRecordCodec codec;
    // Undo entries use the same bytes as a file record, tag included, so an object that SaveObject
    // cannot write cannot be kept in the history either.
    codec.Write = [](TStream& s, const TGeoObj& o) { SaveObject(s, o); };
    codec.Read = [](TStream& s, TGeoObjListe& doc) {
        const std::int32_t tag = ReadInt16(s);
        // Position 0 marks a record from the history; objects read from a file are counted from 1.
        return ReadObject(s, doc, tag, 0);
    };
    return codec;
}
