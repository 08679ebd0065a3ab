// Coordinate system, fixing and binding points, loci, the history and the construction text on
// the real window.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "document/document_binding.h"
#include "io/geofile.h"
#include "io/sample_drawings.h"
#include "io/text_command.h"
#include "kernel/mathlib.h"
#include "objects/circles.h"
#include "objects/coordpoint.h"
#include "objects/coordsys.h"
#include "objects/derived_points.h"
#include "objects/loci.h"
#include "platform/screen_surface.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/constr_text_win.h"
#include "ui/dialogs/coord_dlg.h"
#include "ui/dialogs/okay_button.h"
#include "ui_fixture.h"

namespace fs = std::filesystem;

namespace {

class CoordLocusTest : public WindowTest {
protected:
    void ClickAt(const TGeoObj* o) {
        const auto* p = AsPoint(o);
        Click(RoundHalfEven(p->X), RoundHalfEven(p->Y));
    }
    // The loci of the drawing, oldest first.
    std::vector<TGLocLine*> Loci() {
        std::vector<TGLocLine*> found;
        for (int i = 0; i <= Doc().LastActive(); ++i)
            if (Doc().At(i)->ObjType == otLocLine)
                found.push_back(static_cast<TGLocLine*>(Doc().At(i)));
        return found;
    }
    // Drags from (x0, y0) along the circle of radius r about (cx, cy), from angle 0 to
    // `turn` radians in `steps` moves, then releases.
    void DragAround(double cx, double cy, double r, double turn, int steps) {
        Press(RoundHalfEven(cx + r), RoundHalfEven(cy));
        int x = 0, y = 0;
        for (int i = 1; i <= steps; ++i) {
            const double a = turn * i / steps;
            x = RoundHalfEven(cx + r * std::cos(a));
            y = RoundHalfEven(cy - r * std::sin(a));
            Move(x, y, Qt::LeftButton);
        }
        Release(x, y);
    }
    std::string TempFile(const char* name) {
        return (fs::path(::testing::TempDir()) / name).string();
    }
    TGPoint* P(std::int32_t n) { return AsPoint(Doc().FindByNum(n)); }
    // Positions relative to the origin keep the scenes off the axes and the origin, which
    // would be candidates too.
    int OX() { return RoundHalfEven(OriginOf(Doc())->X); }
    int OY() { return RoundHalfEven(OriginOf(Doc())->Y); }
    TGPoint* AddAt(int dx, int dy) { return AddPoint(OX() + dx, OY() + dy); }
    TOkayButton* Fertig() { return Window->OkayButtonWindow; }
};

// ---- binding --------------------------------------------------------------------------------

TEST_F(CoordLocusTest, BindingIsRefusedWhenTheLineDependsOnThePointAndReleasingUndoesIt) {
    const int ox = OX(), oy = OY();
    TGPoint* a = AddAt(-250, 100);
    TGPoint* b = AddAt(250, 100);
    auto* line = new TGLongLine(Doc(), a->Num, b->Num, true);
    Doc().Append(line);
    TGPoint* c = AddAt(-50, 60);
    auto* seg = AddSegment(c, AddAt(-50, -100));

    ClickButton("BindPoint2Line");
    EXPECT_EQ(Hint(), "Einen Basispunkt und eine Linie angeben.");
    EXPECT_TRUE(Window->Button("BindPoint2Line")->isChecked());
    ClickAt(a);
    Click(ox + 60, oy + 100); // on the line, away from the points and the axis
    EXPECT_EQ(Platform.MessageTexts(), std::vector<std::string>{CommandTexts::BindTooClose});
    EXPECT_EQ(Platform.Messages.back().Type, TMsgType::Error);
    EXPECT_EQ(a->Parents[1], 0);
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_FALSE(Window->Button("BindPoint2Line")->isChecked());

    // A point the line does not depend on goes onto the line; its segment follows.
    Window->Modified = false;
    ClickButton("BindPoint2Line");
    ClickAt(c);
    Click(ox + 60, oy + 100);
    EXPECT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(c->Parents[1], line->Num);
    EXPECT_NEAR(c->Y, oy + 100, 1e-9);
    EXPECT_NEAR(seg->Y1, oy + 100, 1e-9);
    EXPECT_TRUE(Window->Modified);
    // Bound, it can only slide along the line.
    Drag(ox - 50, oy + 100, ox - 20, oy + 50);
    EXPECT_NEAR(c->Y, oy + 100, 1e-9);
    EXPECT_NEAR(c->X, ox - 20, 1e-9);

    ClickButton("ReleasePoint");
    EXPECT_EQ(Hint(), "Einen gebundenen Punkt angeben.");
    Click(ox - 20, oy + 100);
    EXPECT_EQ(c->Parents[1], 0);
    Drag(ox - 20, oy + 100, ox - 20, oy + 50);
    EXPECT_NEAR(c->Y, oy + 50, 1e-9);
    EXPECT_NEAR(seg->Y1, oy + 50, 1e-9);
}

// ---- fixing, snapping, releasing -----------------------------------------------------------

TEST_F(CoordLocusTest, FixingSnappingAndReleasingAPointKeepItsChildrenFollowing) {
    const TGOrigin* origin = OriginOf(Doc());
    ASSERT_NE(origin, nullptr);
    double ox = 0, oy = 0;
    origin->CoordToDevice(0, 0, ox, oy);
    double ux = 0, uy = 0;
    origin->CoordToDevice(1, 1, ux, uy);
    const double cm = ux - ox;
    // A point a little off the grid point (2 | 1), with a segment and a midpoint hanging on it.
    TGPoint* a = AddPoint(ox + 2.3 * cm, oy - 0.8 * cm);
    TGPoint* b = AddPoint(ox - 3 * cm, oy + 2 * cm);
    TGShortLine* seg = AddSegment(a, b);
    auto* mid = new TGMiddlePt(Doc(), a->Num, b->Num, true);
    Doc().Append(mid);
    const std::int32_t n = a->Num;

    Window->SpeedBar()->setCurrentIndex(3);
    ClickButton("SpeedButton2");
    EXPECT_EQ(Hint(), "Einen ungebundenen Basispunkt angeben.");
    ClickAt(a);
    auto* fixed = dynamic_cast<TGCoordPt*>(Doc().FindByNum(n));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->ObjType, otCoordPt);
    EXPECT_NEAR(fixed->CoordX, 2.3, 1e-9);
    EXPECT_NEAR(fixed->CoordY, 0.8, 1e-9);
    EXPECT_EQ(seg->Parents[1], n);

    // Snapping: to (2 | 1), and the segment and the midpoint follow.
    ClickButton("SpeedButton3");
    EXPECT_EQ(Hint(), "Einen ungebundenen Basispunkt oder einen Koordinatenpunkt angeben.");
    ClickAt(fixed);
    fixed = dynamic_cast<TGCoordPt*>(Doc().FindByNum(n));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->CoordX, 2);
    EXPECT_EQ(fixed->CoordY, 1);
    EXPECT_NEAR(fixed->X, ox + 2 * cm, 1e-9);
    EXPECT_NEAR(fixed->Y, oy - cm, 1e-9);
    EXPECT_NEAR(seg->X1, fixed->X, 1e-9);
    EXPECT_NEAR(seg->Y1, fixed->Y, 1e-9);
    EXPECT_NEAR(mid->X, (fixed->X + b->X) / 2, 1e-9);

    // Released, it can be dragged again, and the children follow.
    ClickButton("SpeedButton4");
    EXPECT_EQ(Hint(), "Einen Koordinatenpunkt angeben.");
    ClickAt(fixed);
    TGPoint* freed = P(n);
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(freed->ObjType, otPoint);
    const int fx = RoundHalfEven(freed->X), fy = RoundHalfEven(freed->Y);
    Drag(fx, fy, fx + 40, fy + 30);
    EXPECT_NEAR(freed->X, fx + 40, 1e-9);
    EXPECT_NEAR(seg->X1, fx + 40, 1e-9);
    EXPECT_NEAR(mid->Y, (fy + 30 + b->Y) / 2, 1e-9);

    // Snapping a free point fixes it first.
    ClickButton("SpeedButton3");
    ClickAt(b);
    auto* snapped = dynamic_cast<TGCoordPt*>(Doc().FindByNum(seg->Parents[2]));
    ASSERT_NE(snapped, nullptr);
    EXPECT_EQ(snapped->CoordX, -3);
    EXPECT_EQ(snapped->CoordY, -2);
}

// Snapping goes to the nearest of the grid crosses the screen shows; without crosses (none
// chosen, or the system hidden) to whole units.
TEST_F(CoordLocusTest, SnappingGoesToTheGridPointsTheScreenShows) {
    struct Case {
        bool Visible;
        int Item; // the spacing chosen: -1 no crosses, 0, 1, 2 for 1, 2, 5 cm
        double X, Y;
        double WantX, WantY;
    };
    const Case cases[] = {
        {true, 1, 2.9, 1.2, 2, 2},  {true, 2, 3.2, -2.6, 5, -5}, {true, 0, 2.6, -1.4, 3, -1},
        {true, -1, 2.9, 1.2, 3, 1}, {false, 1, 2.9, 1.2, 3, 1},
    };
    Window->SpeedBar()->setCurrentIndex(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Visible << c.Item);
        Platform.DialogActions.push_back([&](QDialog& dialog) {
            auto& dlg = dynamic_cast<TCoordDlg&>(dialog);
            if (!dlg.CoordSysVisible()->isChecked()) dlg.CoordSysVisible()->click();
            if (dlg.MarkGridPoints()->isChecked() != (c.Item >= 0)) dlg.MarkGridPoints()->click();
            if (c.Item >= 0) dlg.GridSpacingItem(c.Item)->click();
            // Hidden with a spacing still chosen: no crosses are drawn all the same.
            if (!c.Visible) dlg.CoordSysVisible()->click();
            dlg.OkayBtn()->click();
        });
        ASSERT_TRUE(Window->RunCommand(cmCoordSystem));
        const TGOrigin* origin = OriginOf(Doc());
        double x = 0, y = 0;
        origin->CoordToDevice(c.X, c.Y, x, y);
        TGPoint* p = AddPoint(x, y);
        const std::int32_t n = p->Num;
        ClickButton("SpeedButton3");
        ClickAt(p);
        const auto* snapped = dynamic_cast<TGCoordPt*>(Doc().FindByNum(n));
        ASSERT_NE(snapped, nullptr);
        EXPECT_EQ(snapped->CoordX, c.WantX);
        EXPECT_EQ(snapped->CoordY, c.WantY);
        double wx = 0, wy = 0;
        origin->CoordToDevice(c.WantX, c.WantY, wx, wy);
        EXPECT_NEAR(snapped->X, wx, 1e-9);
        EXPECT_NEAR(snapped->Y, wy, 1e-9);
    }
}

// ---- the coordinate-system dialog -----------------------------------------------------------

TEST_F(CoordLocusTest, CoordinateDialogSpacingsAndVisibilityRoundTripThroughAFile) {
    struct Case {
        bool Visible;
        bool Grid;
        int Item;
        std::int32_t Step;
    };
    const Case cases[] = {{true, true, 1, 2},
                          {true, true, 2, 5},
                          {true, true, 0, 1},
                          {true, false, 2, 0},
                          {false, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Visible << c.Grid << c.Item);
        bool markEnabled = false, spacingEnabled = false;
        Platform.DialogActions.push_back([&](QDialog& dialog) {
            auto& dlg = dynamic_cast<TCoordDlg&>(dialog);
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Koordinatensystem ändern");
            if (dlg.CoordSysVisible()->isChecked() != c.Visible) dlg.CoordSysVisible()->click();
            if (dlg.MarkGridPoints()->isEnabled() && dlg.MarkGridPoints()->isChecked() != c.Grid)
                dlg.MarkGridPoints()->click();
            if (dlg.GridSpacing()->isEnabled()) dlg.GridSpacingItem(c.Item)->click();
            markEnabled = dlg.MarkGridPoints()->isEnabled();
            spacingEnabled = dlg.GridSpacing()->isEnabled();
            dlg.OkayBtn()->click();
        });
        ASSERT_TRUE(Window->RunCommand(cmCoordSystem));
        EXPECT_EQ(markEnabled, c.Visible);
        EXPECT_EQ(spacingEnabled, c.Visible && c.Grid);
        const TGOrigin* origin = OriginOf(Doc());
        EXPECT_EQ(origin->GridStep, c.Step);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Doc().At(i)->Has(gfVisible), c.Visible) << i;

        const std::string file = TempFile("koord.GEO");
        ASSERT_EQ(SaveDrawing(Doc(), file), srSaved);
        TContext other;
        other.World = Ctx.World;
        other.ScreenScale = Ctx.ScreenScale;
        TLoadResult r = LoadDrawing(other, file);
        ASSERT_TRUE(r.Doc);
        EXPECT_EQ(OriginOf(*r.Doc)->GridStep, c.Step);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.Doc->At(i)->Has(gfVisible), c.Visible) << i;
        fs::remove(file);
    }
    // The dialog shows what the drawing holds; Abbrechen changes nothing.
    OriginOf(Doc())->SetVisible(true);
    OriginOf(Doc())->GridStep = 5;
    bool shownGrid = false, shownFive = false;
    Platform.DialogActions.push_back([&](QDialog& dialog) {
        auto& dlg = dynamic_cast<TCoordDlg&>(dialog);
        shownGrid = dlg.MarkGridPoints()->isChecked();
        shownFive = dlg.GridSpacingItem(2)->isChecked();
        dlg.CoordSysVisible()->click();
        dlg.CancelBtn()->click();
    });
    Window->RunCommand(cmCoordSystem);
    EXPECT_TRUE(shownGrid);
    EXPECT_TRUE(shownFive);
    EXPECT_TRUE(OriginOf(Doc())->Has(gfVisible));
    EXPECT_EQ(OriginOf(Doc())->GridStep, 5);
}

// ---- loci -----------------------------------------------------------------------------------

// A point P bound to a circle about (400, 300) of radius 120, a fixed point A and the
// midpoint of A and P: dragging P round the circle, the midpoint runs on a circle of half
// the radius about the midpoint of A and the centre.
struct LocusScene {
    TGPoint* Centre;
    TGPoint* A;
    TGPoint* P;
    TGMiddlePt* Mid;
};

TEST_F(CoordLocusTest, LocusOfAPointIsRecordedByDraggingABasePointAndSavedWithItsDots) {
    Ctx.Params.OL_Punktabstand = 3;
    const int ox = OX(), oy = OY();
    // P on a circle of radius 80 about O + (170, 60), A at O + (-130, 60): the midpoint
    // of A and P runs on the circle of radius 40 about O + (20, 60).
    TGPoint* centre = AddAt(170, 60);
    TGPoint* rim = AddAt(250, 60);
    auto* circle = new TGCircle(Doc(), centre->Num, rim->Num, true);
    Doc().Append(circle);
    TGPoint* a = AddAt(-130, 60);
    TGPoint* p = AddAt(170, -20);
    ASSERT_EQ(BindPointToLine(Doc(), p->Num, circle->Num), TBindResult::Bound);
    auto* mid = new TGMiddlePt(Doc(), a->Num, p->Num, true);
    Doc().Append(mid);
    const int before = Doc().LastActive();

    ClickButton("MakeTrace");
    EXPECT_EQ(Hint(), "Einen Punkt angeben, dessen Ortslinie aufgezeichnet werden soll.");
    EXPECT_EQ(Ctx.LocusState, lsOnePoint);
    EXPECT_TRUE(Window->Button("MakeTrace")->isChecked());
    ClickAt(mid);
    ASSERT_EQ(Doc().LastActive(), before + 1);
    auto* locus = dynamic_cast<TGLocLine*>(Doc().At(Doc().LastActive()));
    ASSERT_NE(locus, nullptr);
    EXPECT_EQ(locus->Parents[1], mid->Num);
    EXPECT_EQ(Hint(), "An einem Basispunkt ziehen....");
    EXPECT_EQ(Ctx.LocusState, lsAwaitDrag);
    EXPECT_EQ(Window->LocusState(), lsAwaitDrag) << "one locus state, read by the window";
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_EQ(Window->PrevCommand, cmLocus);
    EXPECT_FALSE(Window->ObjectBlink().isActive());
    EXPECT_FALSE(mid->Has(gfBlink));

    // P moves round the circle from its top a half turn to its bottom.
    Press(ox + 170, oy - 20);
    EXPECT_EQ(Ctx.LocusState, lsDragging);
    // The room for every dot is there before the first move: the moves never reallocate.
    const std::size_t room = locus->Points.capacity();
    EXPECT_GE(room, static_cast<std::size_t>(MaxLocusDots));
    for (int i = 1; i <= 36; ++i) {
        const double t = 3.141592653589793 * (0.5 + i / 36.0);
        Move(RoundHalfEven(ox + 170 + 80 * std::cos(t)), RoundHalfEven(oy + 60 - 80 * std::sin(t)),
             Qt::LeftButton);
    }
    EXPECT_EQ(locus->Points.capacity(), room);
    Release(ox + 170, oy + 140);
    EXPECT_EQ(Ctx.LocusState, lsNone);
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_EQ(Hint(), "Zugmodus");
    EXPECT_FALSE(Window->Button("MakeTrace")->isChecked());
    ASSERT_EQ(Doc().FindByNum(locus->Num), locus) << "a locus of many dots stays";
    EXPECT_GT(locus->Points.size(), 20u);
    for (const TOLPoint& d : locus->Points)
        EXPECT_NEAR(std::hypot(d.X - (ox + 20), d.Y - (oy + 60)), 40, 1e-6);
    // The dots keep their distance: none much closer to the one before than the setting.
    for (std::size_t i = 1; i < locus->Points.size(); ++i)
        EXPECT_GT(std::hypot(locus->Points[i].X - locus->Points[i - 1].X,
                             locus->Points[i].Y - locus->Points[i - 1].Y),
                  2.0);
    EXPECT_LE(locus->Points.capacity(), locus->Points.size() + 1)
        << "the room reserved for the drag is given back";

    const std::string file = TempFile("ortslinie.GEO");
    ASSERT_EQ(SaveDrawing(Doc(), file), srSaved);
    TLoadResult r = LoadDrawing(Ctx, file);
    ASSERT_TRUE(r.Doc);
    auto* loaded = dynamic_cast<TGLocLine*>(r.Doc->FindByNum(locus->Num));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Points.size(), locus->Points.size());
    for (std::size_t i = 0; i < loaded->Points.size(); ++i) {
        EXPECT_NEAR(loaded->Points[i].X, locus->Points[i].X, 1e-6);
        EXPECT_NEAR(loaded->Points[i].Y, locus->Points[i].Y, 1e-6);
    }
    fs::remove(file);
}

TEST_F(CoordLocusTest, ShiftRecordsTheLociOfSeveralPointsUntilOkayFertig) {
    const int ox = OX(), oy = OY();
    TGPoint* a = AddAt(-150, 100);
    TGPoint* b = AddAt(190, 100);
    TGPoint* c = AddAt(-50, -60);
    auto* ab = new TGMiddlePt(Doc(), a->Num, b->Num, true);
    Doc().Append(ab);
    auto* ac = new TGMiddlePt(Doc(), a->Num, c->Num, true);
    Doc().Append(ac);

    ClickButton("MakeTrace", Qt::ShiftModifier);
    ASSERT_NE(Fertig(), nullptr);
    EXPECT_TRUE(Fertig()->isVisible());
    EXPECT_EQ(Fertig()->windowTitle().toStdString(), "Alle erzeugenden Punkte eingeben...");
    EXPECT_EQ(Fertig()->OkayBtn()->text().toStdString(), "Okay, fertig !");
    EXPECT_EQ(Ctx.LocusState, lsSeveralPoints);
    ClickAt(ab);
    EXPECT_EQ(Window->Command, cmLocus);
    EXPECT_TRUE(Fertig()->isVisible());
    EXPECT_TRUE(Window->ObjectBlink().isActive());
    EXPECT_TRUE(ab->Has(gfBlink));
    ClickAt(ac);
    EXPECT_EQ(Loci().size(), 2u);
    EXPECT_TRUE(ac->Has(gfBlink));
    EXPECT_TRUE(Window->Button("MakeTrace")->isChecked());

    Fertig()->OkayBtn()->click();
    EXPECT_FALSE(Fertig()->isVisible());
    EXPECT_EQ(Ctx.LocusState, lsAwaitDrag);
    EXPECT_EQ(Hint(), "An einem Basispunkt ziehen....");
    EXPECT_FALSE(ab->Has(gfBlink));

    // Shift during the drag's press changes nothing: the recording drags.
    Drag(ox - 150, oy + 100, ox - 150, oy + 180, 12, Qt::ShiftModifier);
    EXPECT_EQ(Ctx.LocusState, lsNone);
    ASSERT_EQ(Loci().size(), 2u);
    EXPECT_EQ(Loci()[0]->Parents[1], ab->Num);
    EXPECT_EQ(Loci()[1]->Parents[1], ac->Num);
    EXPECT_GE(Loci()[0]->Points.size(), 4u);
    EXPECT_GE(Loci()[1]->Points.size(), 4u);
    EXPECT_NEAR(a->Y, oy + 180, 1e-9) << "the base point was dragged, not the drawing moved";

    // A Shift-press on the first point also asks for several points.
    ClickButton("MakeTrace");
    EXPECT_EQ(Ctx.LocusState, lsOnePoint);
    Click(RoundHalfEven(b->X), RoundHalfEven(b->Y), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Ctx.LocusState, lsSeveralPoints);
    EXPECT_TRUE(Fertig()->isVisible());
    EXPECT_EQ(Window->Command, cmLocus);
    // Esc in the "Fertig ?" window ends the command of the main window.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Fertig(), &esc);
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_EQ(Ctx.LocusState, lsNone);
    EXPECT_FALSE(Fertig()->isVisible());
    EXPECT_EQ(Loci().size(), 2u) << "the locus of one dot is gone";
}

TEST_F(CoordLocusTest, EscBeforeTheDragDeletesTheLociOfAtMostTwoDots) {
    TGPoint* a = AddAt(-150, 100);
    TGPoint* b = AddAt(190, 100);
    auto* mid = new TGMiddlePt(Doc(), a->Num, b->Num, true);
    Doc().Append(mid);
    const int before = Doc().LastActive();

    // Esc while the point is asked for, and Esc while a base point is awaited.
    for (bool chosen : {false, true}) {
        ClickButton("MakeTrace");
        if (chosen) {
            ClickAt(mid);
            ASSERT_EQ(Loci().size(), 1u);
            ASSERT_EQ(Ctx.LocusState, lsAwaitDrag);
        }
        TypeKey(Qt::Key_Escape);
        EXPECT_EQ(Ctx.LocusState, lsNone);
        EXPECT_EQ(Doc().LastActive(), before);
        EXPECT_EQ(Doc().Count(), before + 1) << "deleted for good, not removed for undo";
        EXPECT_FALSE(Window->Button("MakeTrace")->isChecked());
        EXPECT_EQ(Hint(), "Zugmodus");
    }

    // Another command chosen while the drag is awaited ends the recording as well.
    ClickButton("MakeTrace");
    ClickAt(mid);
    ClickButton("HideObj");
    EXPECT_EQ(Ctx.LocusState, lsNone);
    EXPECT_EQ(Window->Command, cmHide);
    EXPECT_TRUE(Loci().empty());
    TypeKey(Qt::Key_Escape);

    // A drag that does not move the traced point leaves no locus either.
    TGPoint* lone = AddAt(200, 150);
    ClickButton("MakeTrace");
    ClickAt(mid);
    Drag(OX() + 200, OY() + 150, OX() + 250, OY() + 170);
    EXPECT_NEAR(lone->X, OX() + 250, 1e-9);
    EXPECT_TRUE(Loci().empty());
}

TEST_F(CoordLocusTest, ErasingLociDeletesThemAll) {
    TGPoint* a = AddPoint(300, 300);
    for (int i = 0; i < 2; ++i) {
        auto* l = new TGLocLine(Doc(), a->Num);
        l->Points.push_back({310.0 + i, 300});
        l->Points.push_back({320.0 + i, 300});
        l->Points.push_back({330.0 + i, 300});
        Doc().Append(l);
    }
    ASSERT_EQ(Loci().size(), 2u);
    ClickButton("EraseTrace");
    EXPECT_TRUE(Loci().empty());
    EXPECT_FALSE(Window->Button("EraseTrace")->isChecked());
    EXPECT_EQ(Window->Command, cmDrag);
}

// ---- the construction history ---------------------------------------------------------------

TEST_F(CoordLocusTest, HistoryStepsOverAHiddenObjectAndEndsWithTheFullDrawing) {
    // Objects 5-9; object 7 is hidden.
    std::vector<TGPoint*> pts;
    for (int i = 0; i < 5; ++i)
        pts.push_back(AddAt(-250 + 100 * i, 150));
    pts[2]->SetVisible(false);
    ASSERT_EQ(Doc().LastActive(), 9);
    const QImage& image = Window->Screen().Image();
    auto inked = [&](const TGPoint* p) {
        return image.pixelColor(RoundHalfEven(p->X), RoundHalfEven(p->Y)) != QColor(Qt::white);
    };
    const int beeps = Platform.Beeps;

    ASSERT_TRUE(Window->RunCommand(cmHistory));
    EXPECT_EQ(Window->Command, cmHistory);
    EXPECT_EQ(Hint(), "Rückblende : " + pts[0]->Describe());
    EXPECT_TRUE(inked(pts[0]));
    EXPECT_FALSE(inked(pts[1]));
    EXPECT_FALSE(inked(pts[4]));

    TypeKey(Qt::Key_Return);
    EXPECT_EQ(Hint(), "Rückblende : " + pts[1]->Describe());
    EXPECT_TRUE(inked(pts[1]));
    EXPECT_FALSE(inked(pts[3]));

    TypeKey(Qt::Key_Space);
    EXPECT_EQ(Hint(), "Rückblende : " + pts[3]->Describe()) << "the hidden object is skipped";
    EXPECT_TRUE(inked(pts[3]));
    EXPECT_FALSE(inked(pts[4]));
    EXPECT_EQ(Platform.Beeps, beeps);

    Click(20, 20); // a press is a step, too: the end
    EXPECT_EQ(Platform.Beeps, beeps + 1);
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_EQ(Window->StartLastActive, -1);
    EXPECT_EQ(Hint(), "Zugmodus");
    EXPECT_TRUE(inked(pts[4]));
    EXPECT_FALSE(inked(pts[2]));

    // Esc ends it early with the full drawing as well.
    Window->RunCommand(cmHistory);
    EXPECT_FALSE(inked(pts[4]));
    TypeKey(Qt::Key_Escape);
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_TRUE(inked(pts[4]));
}

TEST_F(CoordLocusTest, HistoryOfAnAlmostEmptyDrawingIsRefused) {
    AddPoint(100, 100);
    ASSERT_TRUE(Window->RunCommand(cmHistory));
    EXPECT_EQ(
        Platform.MessageTexts(),
        std::vector<std::string>{"In einer (so) leeren Zeichnung ist keine Rückblende nötig."});
    EXPECT_EQ(Platform.Messages.back().Type, TMsgType::Information);
    EXPECT_EQ(Window->Command, cmDrag);
}

// ---- the construction text ------------------------------------------------------------------

TEST_F(CoordLocusTest, ConstructionTextFramesDrawableHiddenAndUndefinedObjects) {
    const TSampleNums n = BuildEveryClass(Doc());
    // A point moved out of the drawing area (as zooming in or moving the drawing does).
    TGPoint* outside = AddPoint(700, 300);
    outside->Translate(2300, 0);
    std::string shown;
    std::string caption;
    int command = -1;
    Platform.DialogActions.push_back([&](QDialog& dialog) {
        auto& win = dynamic_cast<TConstrTextWin&>(dialog);
        caption = win.windowTitle().toStdString();
        shown = win.Memo()->toPlainText().toStdString();
        command = Window->Command;
    });
    ASSERT_TRUE(Window->RunCommand(cmConstrText));
    EXPECT_EQ(caption, "Konstruktionsbeschreibung");
    EXPECT_EQ(command, cmConstrText);
    EXPECT_EQ(Window->Command, cmDrag);
    EXPECT_EQ(Window->PrevCommand, cmConstrText);

    std::vector<std::string> lines;
    std::istringstream in(shown);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(static_cast<int>(lines.size()), Doc().LastActive() - 4);
    auto lineOf = [&](std::int32_t num) {
        return lines[static_cast<std::size_t>(Doc().FindByNum(num)->ListIndex() - 5)];
    };
    EXPECT_EQ(lineOf(n.A), "   " + Doc().FindByNum(n.A)->Describe());
    EXPECT_EQ(lineOf(n.Hidden), "    ( " + Doc().FindByNum(n.Hidden)->Describe() + " )");
    EXPECT_EQ(lineOf(n.Undefined), "    {{ " + Doc().FindByNum(n.Undefined)->Describe() + " }}");
    EXPECT_EQ(lineOf(outside->Num), "    ( " + outside->Describe() + " )")
        << "the window frames what its drawing area cannot show";
}

} // namespace
