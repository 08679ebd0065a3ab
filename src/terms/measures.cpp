// The measures: what they compute from their measured objects, how they draw and drag.
#include "terms/measures.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/strokes.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "objects/texts.h"

namespace {

// The magnitude of a signed parent number, with INT32_MIN clamped to INT32_MAX.
std::int32_t AbsNum(std::int32_t v) {
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

std::string NameOf(const TGeoObjListe& doc, std::int32_t n) {
    // A number that is not found gives an empty name, so term names and descriptions still build.
    const TGeoObj* o = doc.FindByNum(AbsNum(n));
    return o ? o->Name() : std::string();
}

// The description rows of the two measures.
constexpr int kRowDistance = 17;
constexpr int kRowAngle = 18;
// Lengths at which the value box's coordinates still fit the device's integers.
constexpr double kIntLimit = 2147483647.0;
// The box's margin around the text, and the offset of the text in it.
constexpr int kBoxMargin = 2;

// Half-open: Right and Bottom are outside.
bool InsideRect(const TRect& r, int x, int y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

// Type codes fall into point, line and circle kinds; any other code gives 0, which no case in
// Recompute handles.
std::int32_t MeasureKindOf(std::int32_t code) {
    if (code >= 10 && code <= 25) return mkPoint;
    if ((code >= 26 && code <= 39) || code == 48) return mkLine;
    if (code >= 40 && code <= 45) return mkCircle;
    return 0;
}

// ---- TGMoveObj -------------------------------------------------------------------------------

void TGMoveObj::SelectPen(bool drawing) {
    // The font colour is the background when erasing, ColorTable[1] for ghosts and the object's
    // own colour otherwise; the font is then applied so that text drawn afterwards uses that
    // colour.
    TGeoObj::SelectPen(drawing);
    if (!drawing)
        FontColor = Ctx().BackgroundColor;
    else if (Has(gfGhost))
        FontColor = ColorTable[1];
    else
        FontColor = Color;
    UseDrawingFont();
}

void TGMoveObj::UseDrawingFont() const {
    TContext& ctx = Ctx();
    if (!ctx.Surface) return;
    // The context's font takes the colour of each call: no copy of the font on every move.
    ctx.DrawingFont.Color = FontColor;
    ctx.Surface->SetFont(ctx.DrawingFont);
}

// ---- TGDistLine: creation --------------------------------------------------------------------

TGDistLine::TGDistLine(TGeoObjListe& doc, NoParents, bool visible) : TGMoveObj(doc, visible) {
    ObjType = otDistLine;
    Color = 0;
    PenStyle = psDot;
    LineStyle = 1;
    PenWidth = 1;
    PenNum = 0;
    BrushNum = 0;
    // Up to 48 characters fit in FText without growing it again when BuildText assigns to it.
    FText.reserve(48);
}

TGDistLine::TGDistLine(TGeoObjListe& doc, FromStream) : TGMoveObj(doc, FromStream{}) {
    // All the other fields come from the record.
    FText.reserve(48);
}

TGDistLine::TGDistLine(TGeoObjListe& doc, std::int32_t a, std::int32_t b, bool visible)
    : TGDistLine(doc, NoParents{}, visible) {
    // A zero number leaves the measure without parents: it is neither computed nor drawn.
    if (a == 0 || b == 0) return;
    const TGeoObj* oa = doc.FindByNum(AbsNum(a));
    const TGeoObj* ob = doc.FindByNum(AbsNum(b));
    const std::int32_t ta = oa ? oa->ObjType : 0;
    const std::int32_t tb = ob ? ob->ObjType : 0;
    const std::int32_t ka = MeasureKindOf(ta);
    const std::int32_t kb = MeasureKindOf(tb);
    // Lower kind first; for equal kinds the lower type code; for equal codes the second.
    const bool aFirst = ka < kb || (ka == kb && ta < tb);
    const std::int32_t first = aFirst ? a : b;
    const std::int32_t second = aFirst ? b : a;
    AddParent(second);
    AddParent(first);
    Kind1 = aFirst ? ka : kb;
    Kind2 = aFirst ? kb : ka;
    // The name is set before Recompute, and the own-line check comes before the first Draw so that
    // it uses the right form.
    SetName(TermName());
    Recompute();
    MeasureSegmentCheck();
    Draw();
}

// ---- TGDistLine: value and names ---------------------------------------------------------------

void TGDistLine::BuildText() const {
    char buf[400];
    const bool angle = ObjType == otAngleWidth;
    // Angles are stored in radians and shown in degrees to 1 decimal; distances are divided by
    // ScreenScale and shown to 2 decimals. Example: 0.7854 rad gives "45.0"; a Dist of 113.385
    // with a ScreenScale of 37.795 gives "3.00".
    const double value = angle ? Dist * 180.0 / Pi : Dist / Ctx().ScreenScale;
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf - 8, value, std::chars_format::fixed, angle ? 1 : 2);
    char* p = ec == std::errc() ? end : buf;
    const char* unit = angle ? " \xC2\xB0 " : " cm ";
    while (*unit)
        *p++ = *unit++;
    FText.assign(buf, p);
}

std::string TGDistLine::ValueText() const {
    // The text is rebuilt on every call from the current Dist.
    BuildText();
    return FText;
}

std::string TGDistLine::TermName() const {
    // Gives "d(A;B)"; a missing object leaves its name empty.
    return "d(" + NameOf(Doc(), Parents[1]) + ";" + NameOf(Doc(), Parents[2]) + ")";
}

std::string TGDistLine::Describe() {
    return FormatDescription(kRowDistance, {NameOf(Doc(), Parents[1]), NameOf(Doc(), Parents[2])});
}

// ---- TGDistLine: geometry --------------------------------------------------------------------

void TGDistLine::Recompute() {
    // During a drag only the box offset changes; the measured ends stay where they are.
    if (Has(gfDragging)) {
        FollowDrag();
        return;
    }
    const TGeoObj* o1 = Doc().FindByNum(AbsNum(Parents[1]));
    const TGeoObj* o2 = Doc().FindByNum(AbsNum(Parents[2]));
    if (!o1 || !o2 || !o1->Has(gfDefined) || !o2->Has(gfDefined)) {
        ClearFlag(gfDefined);
        return;
    }
    const TGPoint* pt = AsPoint(o1);
    // With two points the measure is simply the segment between them.
    if (Kind1 == mkPoint && Kind2 == mkPoint && pt && AsPoint(o2)) {
        // Two points, the measure of nearly every term: no other case to try.
        const TGPoint* q = AsPoint(o2);
        SetPlace(pt->X, pt->Y, q->X, q->Y);
        return;
    }
    bool ok = true;
    double x1 = P1X, y1 = P1Y, x2 = P2X, y2 = P2Y;
    // Objects that AsCircle accepts are kept out of every line case.
    if (Kind1 == mkPoint && Kind2 == mkLine && pt && AsShortLine(o2) && !AsCircle(o2)) {
        const TGShortLine* l = AsShortLine(o2);
        x1 = pt->X;
        y1 = pt->Y;
        PerpendicularFoot(l->X1, l->Y1, l->X2, l->Y2, x1, y1, x2, y2, ok);
    } else if (Kind1 == mkPoint && Kind2 == mkCircle && pt && AsCircle(o2)) {
        const TGCircle* c = AsCircle(o2);
        x1 = pt->X;
        y1 = pt->Y;
        // The nearest point on the circle lies on the ray from the centre to the point. Example:
        // centre (0,0), r 5, point (10,0) gives (5,0) and a Dist of 5. A point at the centre
        // measures to the rightmost point of the circle.
        const double d = std::hypot(x1 - c->X1, y1 - c->Y1);
        if (d >= Eps) {
            x2 = c->X1 + (x1 - c->X1) * c->Radius / d;
            y2 = c->Y1 + (y1 - c->Y1) * c->Radius / d;
        } else {
            x2 = c->X1 + c->Radius;
            y2 = c->Y1;
        }
    } else if (Kind1 == mkLine && Kind2 == mkLine && AsShortLine(o1) && AsShortLine(o2) &&
               !AsCircle(o1) && !AsCircle(o2)) {
        const TGShortLine* l1 = AsShortLine(o1);
        const TGShortLine* l2 = AsShortLine(o2);
        // Only parallel lines have a distance; any other pair leaves the measure undefined.
        ok = AreParallel(l1->X1, l1->Y1, l1->X2, l1->Y2, l2->X1, l2->Y1, l2->X2, l2->Y2);
        if (ok) {
            const TWorld& w = Ctx().World;
            // The first end is the foot of the world centre on the first line, and the second is
            // its foot on the second line.
            PerpendicularFoot(l1->X1, l1->Y1, l1->X2, l1->Y2, w.CentreX, w.CentreY, x1, y1, ok);
            if (ok) PerpendicularFoot(l2->X1, l2->Y1, l2->X2, l2->Y2, x1, y1, x2, y2, ok);
        }
    } else if (Kind1 == mkLine && Kind2 == mkCircle && AsShortLine(o1) && !AsCircle(o1) &&
               AsCircle(o2)) {
        const TGShortLine* l = AsShortLine(o1);
        const TGCircle* c = AsCircle(o2);
        PerpendicularFoot(l->X1, l->Y1, l->X2, l->Y2, c->X1, c->Y1, x1, y1, ok);
        if (ok) {
            // t is the distance from the centre to the line. Example: centre (0,0), r 3 and the
            // line y = 5 give t = 5, ends (0,5) and (0,3), and a Dist of 2.
            const double t = std::hypot(x1 - c->X1, y1 - c->Y1);
            if (t < c->Radius) {
                ok = false; // the line cuts the circle
            } else if (t > 0) {
                x2 = c->X1 + (x1 - c->X1) * c->Radius / t;
                y2 = c->Y1 + (y1 - c->Y1) * c->Radius / t;
            } else { // a circle of radius 0 on the line
                x2 = c->X1;
                y2 = c->Y1;
            }
        }
    } else if (Kind1 == mkCircle && Kind2 == mkCircle && AsCircle(o1) && AsCircle(o2)) {
        const TGCircle* c1 = AsCircle(o1);
        const TGCircle* c2 = AsCircle(o2);
        double vx = c2->X1 - c1->X1;
        double vy = c2->Y1 - c1->Y1;
        const double b = std::hypot(vx, vy);
        const double r1 = c1->Radius;
        const double r2 = c2->Radius;
        // Separate circles measure between their facing points. Example: (0,0) r 2 and (10,0) r 3
        // give (2,0) and (7,0), a Dist of 5.
        if (r1 + r2 <= b) {
            x1 = c1->X1 + vx * r1 / b;
            y1 = c1->Y1 + vy * r1 / b;
            x2 = c2->X1 - vx * r2 / b;
            y2 = c2->Y1 - vy * r2 / b;
        } else if (b <= std::fabs(r1 - r2)) {
            // One inside the other: measured along the centres' direction, or along x
            // when the circles are concentric.
            double bb;
            if (b < Eps) {
                vx = 1;
                vy = 0;
                bb = 1;
            } else {
                // The sign of bb makes both points lie on the side where the gap is. Example: c1
                // (0,0) r 10 and c2 (2,0) r 3 give x1 = 10 and x2 = 5, a Dist of 5.
                bb = r1 >= r2 ? b : -b;
            }
            x1 = c1->X1 + vx * r1 / bb;
            y1 = c1->Y1 + vy * r1 / bb;
            x2 = c2->X1 + vx * r2 / bb;
            y2 = c2->Y1 + vy * r2 / bb;
        } else {
            ok = false; // the circles intersect
        }
    } else {
        // Kinds that do not fit the measured objects (only a damaged file has them).
        ok = false;
    }
    if (!ok) {
        ClearFlag(gfDefined);
        return;
    }
    SetPlace(x1, y1, x2, y2);
}

void TGDistLine::SetPlace(double x1, double y1, double x2, double y2) {
    P1X = x1;
    P1Y = y1;
    P2X = x2;
    P2Y = y2;
    // The second argument of SetGeometryFlags is true only when all four coordinates lie within
    // kIntLimit.
    Dist = std::hypot(x2 - x1, y2 - y1);
    SetGeometryFlags(true, std::fabs(x1) < kIntLimit && std::fabs(y1) < kIntLimit &&
                               std::fabs(x2) < kIntLimit && std::fabs(y2) < kIntLimit);
}

void TGDistLine::Translate(double dx, double dy) {
    // Both ends move together, so Dist and the box offset stay as they are.
    P1X += dx;
    P1Y += dy;
    P2X += dx;
    P2Y += dy;
}

void TGDistLine::ScaleAbout(double cx, double cy, double f) {
    P1X = cx + (P1X - cx) * f;
    P1Y = cy + (P1Y - cy) * f;
    P2X = cx + (P2X - cx) * f;
    P2Y = cy + (P2Y - cy) * f;
    // Unlike SetPlace, this updates Dist and gfInWorld directly, using the same kIntLimit test.
    Dist = std::hypot(P2X - P1X, P2Y - P1Y);
    if (std::fabs(P1X) < kIntLimit && std::fabs(P1Y) < kIntLimit && std::fabs(P2X) < kIntLimit &&
        std::fabs(P2Y) < kIntLimit)
        SetFlag(gfInWorld);
    else
        ClearFlag(gfInWorld);
}

void TGDistLine::MeasureSegmentCheck() {
    // Only two points can share a segment. If an active segment in the list joins them, in either
    // order, the measure draws no line of its own; every other pair of kinds always draws its own.
    bool joined = false;
    if (Kind1 == mkPoint && Kind2 == mkPoint) {
        // The segments on the two points are children of the first point.
        const TGeoObj* first = Doc().FindByNum(AbsNum(Parents[1]));
        if (first) {
            for (const TObjNum& c : first->Children) {
                const TGeoObj* q = Doc().FindByNum(c.Num);
                if (!q || (q->ObjType != otShortLine && q->ObjType != otFixLine)) continue;
                const bool pair = (q->Parents[1] == Parents[1] && q->Parents[2] == Parents[2]) ||
                                  (q->Parents[1] == Parents[2] && q->Parents[2] == Parents[1]);
                if (pair && q->ListIndex() >= 0 && q->IsActive()) {
                    joined = true;
                    break;
                }
            }
        }
    }
    if (joined)
        ClearFlag(gfMeasureOwn);
    else
        SetFlag(gfMeasureOwn);
}

void TGDistLine::SetOwnLine(bool on) {
    if (on == Has(gfMeasureOwn)) return;
    // Drawn before and after: erasing would cut the segment that takes the line's place.
    if (IsDrawable()) Draw();
    if (on)
        SetFlag(gfMeasureOwn);
    else
        ClearFlag(gfMeasureOwn);
    // The second Draw shows the measure in its new form.
    if (IsDrawable()) Draw();
}

void TGDistLine::DrawIfShown() {
    TGeoObj::DrawIfShown();
    // The check runs after the base draw, so a changed flag affects the next drawing.
    MeasureSegmentCheck();
}

// ---- the value box ---------------------------------------------------------------------------

void TGDistLine::BoxCentre(double& cx, double& cy) const {
    // The box centre is the middle of the measured segment, shifted by the dragged offset.
    cx = (P1X + P2X) / 2 + LabelDX;
    cy = (P1Y + P2Y) / 2 + LabelDY;
}

void TGDistLine::ComputeBox() {
    // The text is always rebuilt, so printers show the current value inside the box the screen
    // measured.
    BuildText();
    // Printers and metafiles keep the box the screen showed last.
    if (Doc().ExternalCanvas || !Ctx().Surface) return;
    double cx = 0, cy = 0;
    BoxCentre(cx, cy);
    const TSize size = Surface().TextExtent(FText);
    // The box is centred on the rounded centre with a margin of 2 on each side. Example: centre
    // (100, 50) and text 40×14 give Left 78, Top 41, Right 122, Bottom 59.
    LabelRect.Left = AddClamped(RoundHalfEven(cx), -(size.Cx / 2) - kBoxMargin);
    LabelRect.Top = AddClamped(RoundHalfEven(cy), -(size.Cy / 2) - kBoxMargin);
    LabelRect.Right = AddClamped(LabelRect.Left, size.Cx + 2 * kBoxMargin);
    LabelRect.Bottom = AddClamped(LabelRect.Top, size.Cy + 2 * kBoxMargin);
}

void TGDistLine::DrawBoxAndText(bool drawing) {
    const TContext& ctx = Ctx();
    DrawStyledRect(ctx, PenStyle, Doc().ExternalCanvas, LabelRect.Left, LabelRect.Top,
                   LabelRect.Right, LabelRect.Bottom);
    // The frame is drawn both when drawing and when erasing, and the text only when drawing.
    if (drawing)
        Surface().TextOut(AddClamped(LabelRect.Left, kBoxMargin),
                          AddClamped(LabelRect.Top, kBoxMargin), FText);
}

double TGDistLine::DistanceTo(int x, int y) {
    // Only the value box can be hit, never the line.
    HitDist = InsideRect(LabelRect, x, y) ? 0.0 : FarDistance;
    return HitDist;
}

void TGDistLine::PaintDisplay(bool drawing) {
    SelectPen(drawing);
    // Erasing removes the box that was drawn last, with the text it showed.
    if (drawing) ComputeBox();
    const TContext& ctx = Ctx();
    const bool external = Doc().ExternalCanvas;
    const bool own = Has(gfMeasureOwn);
    double ex = 0, ey = 0, xx = 0, xy = 0;
    bool hasEntry = false, hasExit = false;
    // The clipping decides the drawing: if the segment misses the box, the measure draws its own
    // segment when gfMeasureOwn is set, plus a leader to the box's border. If the segment crosses
    // the box, only its parts outside the box are drawn, and only for an own line.
    ClipSegmentToRect(LabelRect, P1X, P1Y, P2X, P2Y, ex, ey, xx, xy, hasEntry, hasExit);
    if (!hasEntry && !hasExit) {
        if (own) DrawStyledLine(ctx, PenStyle, external, P1X, P1Y, P2X, P2Y);
        // The leader from the segment's midpoint to the border of the box.
        const double mx = (P1X + P2X) / 2;
        const double my = (P1Y + P2Y) / 2;
        double bx = 0, by = 0;
        BoxCentre(bx, by);
        BisectToRect(LabelRect, mx, my, bx, by);
        DrawStyledLine(ctx, PenStyle, external, mx, my, bx, by);
    } else if (own) {
        // The segment runs through the box: its two parts outside the box.
        if (hasEntry) DrawStyledLine(ctx, PenStyle, external, P1X, P1Y, ex, ey);
        if (hasExit) DrawStyledLine(ctx, PenStyle, external, P2X, P2Y, xx, xy);
    }
    DrawBoxAndText(drawing);
}

void TGDistLine::Draw() {
    if (IsDrawable() && Ctx().Surface) PaintDisplay(true);
}

void TGDistLine::Erase() {
    if (IsDrawable() && Ctx().Surface) PaintDisplay(false);
}

void TGDistLine::SwapPlace() {
    // Swapping exchanges the current place with FWas, so swapping twice restores the place.
    std::swap(P1X, FWas.P1X);
    std::swap(P1Y, FWas.P1Y);
    std::swap(P2X, FWas.P2X);
    std::swap(P2Y, FWas.P2Y);
    std::swap(AnchorX, FWas.AnchorX);
    std::swap(AnchorY, FWas.AnchorY);
    std::swap(LabelDX, FWas.LabelDX);
    std::swap(LabelDY, FWas.LabelDY);
}

// The recompute changes only the place and the value; the box, the text and the pen are
// drawing work, done by the surface's call only where it draws. A distance measure calls its
// own recompute directly.
[[gnu::flatten]] void TGDistLine::Refresh() {
    const bool shown = IsDrawable();
    // The former place is saved only when the measure is drawable, because only then is it erased.
    if (shown) FWas = TDisplayPlace{P1X, P1Y, P2X, P2Y, AnchorX, AnchorY, LabelDX, LabelDY};
    if (ObjType == otDistLine)
        TGDistLine::Recompute();
    else
        Recompute();
    // The coordinates passed here are unused; the former place is held in FWas.
    MoveShapeFrom(*this, TFormerPlace{0, 0, 0, shown});
}

void TGDistLine::RepaintMoved(TSurface&, const TFormerPlace& was) {
    if (was.Shown) {
        // The measure is erased at its former place, with the box left from the last drawing, then
        // restored and drawn at the new place.
        SwapPlace();
        PaintDisplay(false);
        SwapPlace();
    }
    Draw();
}

// ---- dragging --------------------------------------------------------------------------------

void TGDistLine::StartDrag(int x, int y) {
    SetFlag(gfDragging);
    double cx = 0, cy = 0;
    BoxCentre(cx, cy);
    // The offset is taken from the rounded box centre.
    GrabDX = AddClamped(x, -static_cast<long long>(RoundHalfEven(cx)));
    GrabDY = AddClamped(y, -static_cast<long long>(RoundHalfEven(cy)));
}

void TGDistLine::FollowDrag() {
    // The new offset makes the box centre follow the drag point minus the grab. Example: midpoint
    // (100, 50), grab (3, -2), drag point (200, 80) give offsets of 97 and 32.
    LabelDX = double(Doc().DragX) - RoundHalfEven((P1X + P2X) / 2) - GrabDX;
    LabelDY = double(Doc().DragY) - RoundHalfEven((P1Y + P2Y) / 2) - GrabDY;
}

void TGDistLine::EndDrag() {
    // One last follow keeps the final pointer position before the flag is cleared.
    FollowDrag();
    ClearFlag(gfDragging);
}

// ---- TGAngleWidth ----------------------------------------------------------------------------

TGAngleWidth::TGAngleWidth(TGeoObjListe& doc, std::int32_t angle, bool visible)
    : TGDistLine(doc, NoParents{}, visible) {
    ObjType = otAngleWidth;
    AddParent(angle);
    // An angle measure has no pair of kinds; its box starts at an offset of (40, -30) from the
    // anchor.
    Kind1 = 0;
    Kind2 = 0;
    LabelDX = 40.0;
    LabelDY = -30.0;
    SetName(TermName());
    Recompute();
    Draw();
}

TGAngleWidth::TGAngleWidth(TGeoObjListe& doc, FromStream) : TGDistLine(doc, FromStream{}) {}

std::string TGAngleWidth::ValueText() const {
    // This builds the same text as the distance measure; BuildText picks degrees by ObjType.
    BuildText();
    return FText;
}

std::string TGAngleWidth::TermName() const {
    // Gives "w(A;B;C)" from the angle's three parents, or "w(;;)" when the angle is missing.
    const TGeoObj* a = Doc().FindByNum(AbsNum(Parents[1]));
    if (!a) return "w(;;)";
    return "w(" + NameOf(Doc(), a->Parents[1]) + ";" + NameOf(Doc(), a->Parents[2]) + ";" +
           NameOf(Doc(), a->Parents[3]) + ")";
}

std::string TGAngleWidth::Describe() {
    const TGeoObj* a = Doc().FindByNum(AbsNum(Parents[1]));
    if (!a) return FormatDescription(kRowAngle, {});
    return FormatDescription(kRowAngle, {NameOf(Doc(), a->Parents[1]), NameOf(Doc(), a->Parents[2]),
                                         NameOf(Doc(), a->Parents[3])});
}

void TGAngleWidth::SetVisible(bool on) {
    // Showing the measure also shows its angle; hiding it leaves the angle alone.
    TGeoObj::SetVisible(on);
    if (on)
        if (TGeoObj* a = Doc().FindByNum(AbsNum(Parents[1]))) a->SetVisible(true);
}

void TGAngleWidth::HideWithAngle() {
    SetVisible(false);
}

void TGAngleWidth::Recompute() {
    if (Has(gfDragging)) {
        FollowDrag();
        return;
    }
    const TGeoObj* o = Doc().FindByNum(AbsNum(Parents[1]));
    // A measure whose angle is gone (a damaged file) has no value that terms could use.
    if (!o || o->ObjType != otAngle || !o->Has(gfDefined)) {
        ClearFlag(gfDefined);
        return;
    }
    const auto* a = static_cast<const TGAngle*>(o);
    // Dist holds the absolute sweep in radians. The anchor lies on the bisecting direction at 0.66
    // of the arc radius. Example: a sweep of 0 to Pi/2 with radius 30 puts it at the vertex plus
    // about (14.0, -14.0).
    Dist = std::fabs(a->EndAngle - a->StartAngle);
    const double m = a->StartAngle + (a->EndAngle - a->StartAngle) / 2;
    const double q = 0.66 * a->ArcRadius;
    AnchorX = a->PtX[2] + q * std::cos(m);
    AnchorY = a->PtY[2] - q * std::sin(m);
    SetFlag(gfDefined);
}

void TGAngleWidth::Translate(double dx, double dy) {
    // Only the anchor moves; the box keeps its offset.
    AnchorX += dx;
    AnchorY += dy;
}

void TGAngleWidth::ScaleAbout(double, double, double) {
    // The anchor is taken from the angle again instead of being scaled.
    Recompute();
}

void TGAngleWidth::BoxCentre(double& cx, double& cy) const {
    // The box is placed relative to the anchor inside the arc, with no segment midpoint involved.
    cx = AnchorX + LabelDX;
    cy = AnchorY + LabelDY;
}

void TGAngleWidth::PaintDisplay(bool drawing) {
    SelectPen(drawing);
    if (drawing) ComputeBox();
    const int ax = RoundHalfEven(AnchorX);
    const int ay = RoundHalfEven(AnchorY);
    DrawStyledRect(Ctx(), PenStyle, Doc().ExternalCanvas, LabelRect.Left, LabelRect.Top,
                   LabelRect.Right, LabelRect.Bottom);
    // There is no segment here: a leader from the anchor to the box's border is drawn only when
    // the anchor lies outside the box.
    if (!InsideRect(LabelRect, ax, ay)) {
        double bx = 0, by = 0;
        BoxCentre(bx, by);
        BisectToRect(LabelRect, AnchorX, AnchorY, bx, by);
        DrawStyledLine(Ctx(), PenStyle, Doc().ExternalCanvas, AnchorX, AnchorY, bx, by);
    }
    if (drawing)
        Surface().TextOut(AddClamped(LabelRect.Left, kBoxMargin),
                          AddClamped(LabelRect.Top, kBoxMargin), FText);
}

void TGAngleWidth::FollowDrag() {
    // The offset is measured from the rounded anchor, in the same way as StartDrag measures from
    // the box centre.
    LabelDX = double(Doc().DragX) - RoundHalfEven(AnchorX) - GrabDX;
    LabelDY = double(Doc().DragY) - RoundHalfEven(AnchorY) - GrabDY;
}

void AdaptOldDistanceMeasures(TGeoObjListe& doc) {
    // Every distance measure is set again: a two-point measure loses its own line when
    // FindDuplicate finds an object of type 39 on its parents, and every other one draws its own.
    for (int i = 0; i < doc.Count(); ++i) {
        TGeoObj* o = doc.At(i);
        if (o->ObjType != otDistLine) continue;
        auto* m = static_cast<TGDistLine*>(o);
        TGeoObj* line = nullptr;
        if (m->Kind1 == mkPoint && m->Kind2 == mkPoint &&
            doc.FindDuplicate(39, m->Parents[1], m->Parents[2], m->Parents[3], 0.0, std::string(),
                              line))
            m->ClearFlag(gfMeasureOwn);
        else
            m->SetFlag(gfMeasureOwn);
    }
}
