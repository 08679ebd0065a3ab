// Macros: recording, derivation errors, playback on new objects and its failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "macro_fixture.h"
#include "macros/macro_texts.h"
#include "objects/angles.h"

namespace {

// Euclidean distance from a point to (x, y), used to check that played points lie on a circle.
double Dist(const TGPoint* a, double x, double y) {
    return std::hypot(a->X - x, a->Y - y);
}

using Macros = MacroFixture;

TEST_F(Macros, PerpendicularBisectorRecordedAndPlayedOnNewPoints) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 300, 120);
    auto* m = Add(new TGMSenkr(doc, A->Num, B->Num, true));
    // Recording gives three commands: the two point starts and the bisector as target. The first
    // macro gets the default name with number 1.
    TMakro& macro = Record({A, B}, {m});
    ASSERT_EQ(macro.ErrorCode, 0);
    ASSERT_EQ(macro.Count(), 3);
    EXPECT_EQ(macro.Name, "Makro Nr. 1");
    EXPECT_EQ(macro.At(0).ObjType, 29);
    EXPECT_EQ(macro.At(2).CmdType, ctTarget);
    EXPECT_EQ(macro.At(2).ObjType, otMSenkr);

    TGPoint* P = Point("P", 400, 400);
    TGPoint* Q = Point("Q", 500, 300);
    // Playback is driven one pick at a time. NextStartObject returns the kind wanted and sets the
    // 1-based ordinal of the start being asked for.
    StartPlayback(ctx, 0);
    int ordinal = 0;
    EXPECT_EQ(NextStartObject(ctx, ordinal), 29);
    EXPECT_EQ(ordinal, 1);
    // While starts remain, a pick answers AskNext. The pick of the last start runs the commands,
    // returns Executed and sets MacroMode back to 0.
    EXPECT_EQ(StartObjectPicked(ctx, doc, P->Num), TPlayStep::AskNext);
    EXPECT_EQ(NextStartObject(ctx, ordinal), 29);
    EXPECT_EQ(ordinal, 2);
    EXPECT_EQ(StartObjectPicked(ctx, doc, Q->Num), TPlayStep::Executed);
    EXPECT_EQ(ctx.MacroMode, 0);
    EXPECT_EQ(macro.ErrorCode, 0);
    TGeoObj* played = Last();
    EXPECT_EQ(played->ObjType, otMSenkr);
    // Starts map in order, A to P and B to Q, so the played bisector takes the picked points as
    // parents.
    EXPECT_EQ(played->Parents[1], P->Num);
    EXPECT_EQ(played->Parents[2], Q->Num);
    EXPECT_TRUE(played->Has(gfVisible | gfDefined));
    // Target looks up the NewNum of the last command, so playback has stored the built object's
    // number there.
    EXPECT_EQ(Target(macro), played);
}

TEST_F(Macros, CircumcircleOfThreePoints) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 300, 120);
    TGPoint* C = Point("C", 180, 300);
    auto* mab = Add(new TGMSenkr(doc, A->Num, B->Num, true));
    auto* mbc = Add(new TGMSenkr(doc, B->Num, C->Num, true));
    auto* M = Add(new TGLxLPt(doc, mab->Num, mbc->Num, true));
    auto* k = Add(new TGCircle(doc, M->Num, A->Num, true));
    TMakro& macro = Record({A, B, C}, {k});
    ASSERT_EQ(macro.ErrorCode, 0);
    // Seven commands: three starts, two bisectors and their intersection as intermediates, and the
    // circle as target.
    ASSERT_EQ(macro.Count(), 7);
    EXPECT_EQ(macro.At(3).CmdType, ctIntermediate);
    EXPECT_EQ(macro.At(5).ObjType, otLxLPt);

    TGPoint* P = Point("P", 400, 380);
    TGPoint* Q = Point("Q", 600, 420);
    TGPoint* R = Point("R", 520, 200);
    const int before = doc.LastActive();
    EXPECT_EQ(Play({P, Q, R}), TPlayStep::Executed);
    EXPECT_EQ(macro.ErrorCode, 0);
    // Four objects are appended: the two bisectors, their intersection and the circle.
    EXPECT_EQ(doc.LastActive(), before + 4);
    auto* circle = static_cast<TGCircle*>(Target(macro));
    ASSERT_EQ(circle->ObjType, otCircle);
    EXPECT_TRUE(circle->Has(gfVisible));
    // Intermediate objects are built hidden.
    EXPECT_FALSE(doc.At(before + 1)->Has(gfVisible));
    // Each new point lies at the radius from the centre (X1, Y1), so the played circle passes
    // through P, Q and R.
    for (const TGPoint* p : {P, Q, R})
        EXPECT_NEAR(Dist(p, circle->X1, circle->Y1), circle->Radius, 1e-6);
}

TEST_F(Macros, TermCircleTakesTheMeasureBetweenTheNewPoints) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 200, 100);
    TGPoint* C = Point("C", 300, 300);
    auto* k = Add(new TGXCircle(doc, C->Num, "d(A;B)", true));
    TMakro& macro = Record({A, B, C}, {k});
    ASSERT_EQ(macro.ErrorCode, 0);
    // A term command keeps its own term tree, whose text names the recorded points in either
    // order.
    ASSERT_TRUE(macro.At(macro.Count() - 1).Term);
    const std::string recorded = macro.At(macro.Count() - 1).Term->Text;
    EXPECT_TRUE(recorded == "d(A;B)" || recorded == "d(B;A)") << recorded;

    TGPoint* P = Point("P", 400, 400);
    TGPoint* Q = Point("Q", 400, 460);
    TGPoint* R = Point("R", 600, 300);
    EXPECT_EQ(Play({P, Q, R}), TPlayStep::Executed);
    ASSERT_EQ(macro.ErrorCode, 0);
    auto* played = static_cast<TGXCircle*>(Target(macro));
    ASSERT_EQ(played->ObjType, otXCircle);
    EXPECT_TRUE(played->TermTree.Text == "d(P;Q)" || played->TermTree.Text == "d(Q;P)")
        << played->TermTree.Text;
    // Q minus P is (0, 60), so d(P;Q) and the radius are both 60.
    EXPECT_NEAR(played->Radius, 60, 1e-9);
    // The centre is mapped from C to R.
    EXPECT_EQ(played->Parents[1], R->Num);
    // A hidden distance measure between P and Q, to which the circle is linked.
    bool measure = false;
    // Scans every active object, 0 through LastActive, for a distance measure whose parents
    // include both P and Q.
    for (int i = 0; i <= doc.LastActive(); ++i) {
        const TGeoObj* o = doc.At(i);
        if (o->ObjType == otDistLine && o->HasParent(P->Num) && o->HasParent(Q->Num)) {
            measure = true;
            EXPECT_FALSE(o->Has(gfVisible));
        }
    }
    EXPECT_TRUE(measure);
    // Moving Q to (400, 500) makes the distance 100 and the radius follows, so the circle is bound
    // to the measure and not to a copied number.
    doc.MoveAndUpdate(Q->Num, 400, 500);
    EXPECT_NEAR(played->Radius, 100, 1e-9);
}

// A term that names no object is played as a constant: the tree, its value 0.0004 and the radius
// come out exactly equal on a new circle around P.
TEST_F(Macros, ConstantTermIsPlayedExactly) {
    TGPoint* A = Point("A", 100, 100);
    auto* k = Add(new TGXCircle(doc, A->Num, "0.0004", true));
    TMakro& macro = Record({A}, {k});
    ASSERT_EQ(macro.ErrorCode, 0);
    TGPoint* P = Point("P", 300, 300);
    EXPECT_EQ(Play({P}), TPlayStep::Executed);
    ASSERT_EQ(macro.ErrorCode, 0);
    auto* played = static_cast<TGXCircle*>(Target(macro));
    ASSERT_NE(played, k);
    ASSERT_EQ(played->ObjType, otXCircle);
    EXPECT_TRUE(TermsEqual(played->TermTree.Root.get(), k->TermTree.Root.get()));
    EXPECT_EQ(played->TermTree.Root->Value, 0.0004);
    EXPECT_EQ(played->Radius, k->Radius);
    EXPECT_TRUE(played->IsDefined());
}

// Start objects A and segment AB: the segment's other end point is bound without asking.
// A second playback must not bind it by the numbers of the first.
TEST_F(Macros, PointAndSegmentStartPlayedTwice) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 300, 100);
    auto* ab = Add(new TGShortLine(doc, A->Num, B->Num, true));
    auto* mid = Add(new TGMiddlePt(doc, A->Num, B->Num, true));
    TMakro& macro = Record({A, ab}, {mid});
    ASSERT_EQ(macro.ErrorCode, 0);
    // Four commands: A as a start, B as an implicit start taken from the segment, the segment
    // itself, and the midpoint as target.
    ASSERT_EQ(macro.Count(), 4);
    EXPECT_EQ(macro.At(0).CmdType, ctStart);
    EXPECT_EQ(macro.At(1).CmdType, ctImplicitStart);
    EXPECT_EQ(macro.At(1).OldNum, B->Num);
    EXPECT_EQ(macro.At(2).ObjType, 37);

    TGPoint* P = Point("P", 400, 400);
    TGPoint* Q = Point("Q", 600, 400);
    TGPoint* X = Point("X", 500, 200);
    auto* pq = Add(new TGShortLine(doc, P->Num, Q->Num, true));
    auto* qx = Add(new TGShortLine(doc, Q->Num, X->Num, true));

    StartPlayback(ctx, 0);
    int ordinal = 0;
    EXPECT_EQ(NextStartObject(ctx, ordinal), 29);
    EXPECT_EQ(ordinal, 1);
    StartObjectPicked(ctx, doc, P->Num);
    // The implicit start B is never asked for, so the second question is the segment, with ordinal
    // 2.
    EXPECT_EQ(NextStartObject(ctx, ordinal), 37);
    EXPECT_EQ(ordinal, 2);
    // Picking the segment PQ binds its end other than the picked start, Q, to the implicit
    // command.
    EXPECT_EQ(StartObjectPicked(ctx, doc, pq->Num), TPlayStep::Executed);
    ASSERT_EQ(macro.ErrorCode, 0);
    EXPECT_EQ(Target(macro)->Parents[1], P->Num);
    EXPECT_EQ(Target(macro)->Parents[2], Q->Num);

    // Q of the first playback is still in the macro; the segment QX starts at Q, the
    // start point is X: the implicit end point is Q, not X again.
    EXPECT_EQ(Play({X, qx}), TPlayStep::Executed);
    ASSERT_EQ(macro.ErrorCode, 0);
    EXPECT_EQ(Target(macro)->ObjType, otMiddlePt);
    EXPECT_EQ(Target(macro)->Parents[1], X->Num);
    EXPECT_EQ(Target(macro)->Parents[2], Q->Num);
}

TEST_F(Macros, SegmentStartBindsBothEndPoints) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 300, 100);
    auto* ab = Add(new TGShortLine(doc, A->Num, B->Num, true));
    auto* mid = Add(new TGMiddlePt(doc, A->Num, B->Num, true));
    TMakro& macro = Record({ab}, {mid});
    // Both end points of the segment are implicit starts recorded before it; the command at index
    // 2 takes A and B as parents.
    ASSERT_EQ(macro.Count(), 4);
    EXPECT_EQ(macro.At(0).CmdType, ctImplicitStart);
    EXPECT_EQ(macro.At(1).CmdType, ctImplicitStart);
    EXPECT_EQ(macro.At(2).Parents[1], A->Num);
    EXPECT_EQ(macro.At(2).Parents[2], B->Num);

    TGPoint* P = Point("P", 400, 400);
    TGPoint* Q = Point("Q", 600, 300);
    auto* pq = Add(new TGShortLine(doc, P->Num, Q->Num, true));
    StartPlayback(ctx, 0);
    int ordinal = 0;
    // Only the segment is asked for, as start 1, and its pick runs the whole macro.
    EXPECT_EQ(NextStartObject(ctx, ordinal), 37);
    EXPECT_EQ(ordinal, 1);
    EXPECT_EQ(StartObjectPicked(ctx, doc, pq->Num), TPlayStep::Executed);
    ASSERT_EQ(macro.ErrorCode, 0);
    auto* played = static_cast<TGPoint*>(Target(macro));
    // The midpoint of (400, 400) and (600, 300) is (500, 350).
    EXPECT_DOUBLE_EQ(played->X, 500);
    EXPECT_DOUBLE_EQ(played->Y, 350);
}

TEST_F(Macros, CircleStartBindsCentreAndPoint) {
    TGPoint* M = Point("M", 200, 200);
    TGPoint* A = Point("A", 260, 200);
    auto* k = Add(new TGCircle(doc, M->Num, A->Num, true));
    auto* mid = Add(new TGMiddlePt(doc, M->Num, A->Num, true));
    TMakro& macro = Record({k}, {mid});
    ASSERT_EQ(macro.ErrorCode, 0);
    ASSERT_EQ(macro.Count(), 4);
    // Centre M and point A come first as implicit starts, then the circle, then the midpoint.
    EXPECT_EQ(macro.At(2).ObjType, 49);

    // A fixed-radius circle brings only its centre.
    auto* fixed = Add(new TGFixCircle(doc, M->Num, 40, true));
    // A second macro with starts only; its two commands begin with the centre M.
    TMakro& second = Record({fixed}, {});
    ASSERT_EQ(second.Count(), 2);
    EXPECT_EQ(second.At(0).OldNum, M->Num);

    TGPoint* N = Point("N", 500, 400);
    TGPoint* B = Point("B", 500, 300);
    auto* c2 = Add(new TGCircle(doc, N->Num, B->Num, true));
    // Playing macro 0 on c2 binds its centre N and its point B in place of M and A.
    EXPECT_EQ(Play({c2}, 0), TPlayStep::Executed);
    ASSERT_EQ(macro.ErrorCode, 0);
    EXPECT_EQ(Target(macro)->Parents[1], N->Num);
    EXPECT_EQ(Target(macro)->Parents[2], B->Num);
}

TEST_F(Macros, ExistingTargetIsOnlyShown) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 300, 120);
    auto* m = Add(new TGMSenkr(doc, A->Num, B->Num, true));
    TMakro& macro = Record({A, B}, {m});
    m->SetVisible(false);
    const int count = doc.Count();
    // Played on the very starts it was recorded from, the bisector is found rather than rebuilt:
    // the count stays the same, the target is m, and m is shown again.
    EXPECT_EQ(Play({A, B}), TPlayStep::Executed);
    EXPECT_EQ(macro.ErrorCode, 0);
    EXPECT_EQ(doc.Count(), count);
    EXPECT_EQ(Target(macro), m);
    EXPECT_TRUE(m->Has(gfVisible));
}

TEST_F(Macros, IntersectionPairIsBuiltAndFoundInOrder) {
    TGPoint* M = Point("M", 200, 200);
    TGPoint* A = Point("A", 260, 200);
    TGPoint* P1 = Point("P", 100, 100);
    TGPoint* P2 = Point("Q", 300, 300);
    auto* k = Add(new TGCircle(doc, M->Num, A->Num, true));
    auto* g = Add(new TGLongLine(doc, P1->Num, P2->Num, true));
    auto* d = Add(new TGDoublePt(doc, g->Num, k->Num, true));
    auto* s = Add(new TGSecondPt(doc, d->Num, true));
    TMakro& macro = Record({k, g}, {s});
    ASSERT_EQ(macro.ErrorCode, 0);
    // Circle start: M, A implicit; line start; the pair; the second point again as target.
    ASSERT_EQ(macro.Count(), 7);
    EXPECT_EQ(macro.At(4).ObjType, otDoublePt);
    EXPECT_EQ(macro.At(5).ObjType, otSecondPt);
    EXPECT_EQ(macro.At(6).CmdType, ctTarget);
    // Played on the same objects: both points are found, nothing is built.
    const int count = doc.Count();
    EXPECT_EQ(Play({k, g}), TPlayStep::Executed);
    EXPECT_EQ(macro.ErrorCode, 0);
    EXPECT_EQ(doc.Count(), count);
    // The pair commands take the numbers of the existing objects d and s.
    EXPECT_EQ(macro.At(4).NewNum, d->Num);
    EXPECT_EQ(macro.At(5).NewNum, s->Num);
}

TEST_F(Macros, DerivationErrors) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 300, 120);
    TGPoint* C = Point("C", 200, 300);
    auto* mab = Add(new TGMiddlePt(doc, A->Num, B->Num, true));
    auto* mac = Add(new TGMiddlePt(doc, A->Num, C->Num, true));
    TGPoint* D = Point("D", 50, 50);
    auto* kd = Add(new TGXCircle(doc, D->Num, "d(A;C)", true));
    // Evaluating fails, but the tree is complete: derivable.
    auto* ke = Add(new TGXCircle(doc, D->Num, "SQRT(0-d(A;B))", true));
    ASSERT_NE(ke->TermTree.State, tsValid);

    struct TCase {
        const char* Name;
        std::vector<TGeoObj*> Starts;
        TGeoObj* Target;
        std::int32_t Error;
    };
    // A start cannot also be a target. mac needs C, which is not a start; mab needs A and B while
    // only C and D are given; kd measures A to C, and A is not a start. ke fails to evaluate but
    // its tree is complete, so it records.
    const TCase cases[] = {
        {"start as target", {A, B}, A, meStartAndTarget},
        {"free point not a start", {A, B}, mac, meNotDerivable},
        {"older than every start", {C, D}, mab, meNotDerivable},
        {"term names a non-start", {A, B, D}, kd, meNotDerivable},
        {"evaluation error is derivable", {A, B, D}, ke, 0},
    };
    for (const TCase& c : cases) {
        // Each case records into a fresh macro by calling DeriveObject directly, and the result is
        // read from the macro's error code.
        TMakro& m = NewRecordedMacro(ctx);
        for (TGeoObj* s : c.Starts)
            AddStartObject(m, doc, s->Num);
        DeriveObject(m, doc, c.Target->Num, ctTarget);
        EXPECT_EQ(m.ErrorCode, c.Error) << c.Name;
    }
    EXPECT_STREQ(RecordingErrorText(meStartAndTarget),
                 "Ein Objekt kann nicht gleichzeitig Start- und Zielobjekt sein !");
    EXPECT_STREQ(RecordingErrorText(meNotDerivable),
                 "Dieses Zielobjekt läßt sich nicht aus den Anfangsobjekten ableiten !");
    // An empty or broken term is not derivable.
    TMakro& m = NewRecordedMacro(ctx);
    TTBaum broken(&doc);
    broken.Parse("3+");
    EXPECT_FALSE(TermDerivable(m, &broken));
    TTBaum empty(&doc);
    EXPECT_FALSE(TermDerivable(m, &empty));
    // A null tree passes, since there is no term to check.
    EXPECT_TRUE(TermDerivable(m, nullptr));
}

TEST_F(Macros, IntermediateTargetIsOnlyRemarked) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 300, 120);
    auto* mid = Add(new TGMiddlePt(doc, A->Num, B->Num, true));
    auto* circle = Add(new TGCircle(doc, mid->Num, A->Num, true));
    TMakro& macro = Record({A, B}, {circle, mid});
    ASSERT_EQ(macro.ErrorCode, 0);
    // The circle already derived the midpoint as an intermediate, so naming the midpoint as a
    // target adds no command: the count stays four and its command becomes a target.
    ASSERT_EQ(macro.Count(), 4);
    EXPECT_EQ(macro.At(2).OldNum, mid->Num);
    EXPECT_EQ(macro.At(2).CmdType, ctTarget);
}

TEST_F(Macros, PlaybackFailures) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 300, 120);
    TGPoint* C = Point("C", 300, 300);
    TGPoint* D = Point("D", 400, 300);
    auto* mid = Add(new TGMiddlePt(doc, A->Num, B->Num, true));
    TMakro& midMacro = Record({A, B}, {mid});
    auto* ab = Add(new TGLongLine(doc, A->Num, B->Num, true));
    auto* cd = Add(new TGLongLine(doc, C->Num, D->Num, true));
    auto* x = Add(new TGLxLPt(doc, ab->Num, cd->Num, true));
    TMakro& crossMacro = Record({ab, cd}, {x});
    auto* k = Add(new TGXCircle(doc, C->Num, "d(A;B)", true));
    TMakro& termMacro = Record({A, B, C}, {k});
    ASSERT_EQ(midMacro.ErrorCode + crossMacro.ErrorCode + termMacro.ErrorCode, 0);
    auto* circle = Add(new TGCircle(doc, C->Num, D->Num, true));

    // A circle where a point belongs (a hostile file can say anything): nothing is built.
    int count = doc.Count();
    // The kinds asked for are not checked here: the circle answers the first point start and B the
    // second.
    StartPlayback(ctx, 0);
    int ordinal = 0;
    NextStartObject(ctx, ordinal);
    StartObjectPicked(ctx, doc, circle->Num);
    NextStartObject(ctx, ordinal);
    // Playback still reports Executed; the failure shows only in the macro's error code.
    EXPECT_EQ(StartObjectPicked(ctx, doc, B->Num), TPlayStep::Executed);
    EXPECT_EQ(midMacro.ErrorCode, mePlaybackFailed);
    EXPECT_EQ(doc.Count(), count);

    // A parent that is no command of the macro reads as 0.
    midMacro.At(2).Parents[2] = 999;
    // Replaying with A and C, the midpoint command finds no parent 999, and nothing is built.
    EXPECT_EQ(Play({A, C}, 0), TPlayStep::Executed);
    EXPECT_EQ(midMacro.ErrorCode, mePlaybackFailed);
    EXPECT_EQ(doc.Count(), count);

    // Two parallels: the intersection is built but not defined.
    TGPoint* E = Point("E", 100, 200);
    TGPoint* F = Point("F", 300, 220);
    // E to F runs (200, 20) just as A to B does, so the new line is parallel to ab.
    auto* ef = Add(new TGLongLine(doc, E->Num, F->Num, true));
    EXPECT_EQ(Play({ab, ef}, 1), TPlayStep::Executed);
    EXPECT_EQ(crossMacro.ErrorCode, mePlaybackFailed);
    // The target exists but is not defined, and the error code marks the playback as failed.
    EXPECT_EQ(Target(crossMacro)->ObjType, otLxLPt);
    EXPECT_STREQ(PlaybackErrorText(mePlaybackFailed),
                 "Das Makro konnte nicht korrekt ausgeführt werden !");

    // A term whose measure reference lost its objects cannot be rebuilt.
    termMacro.At(termMacro.Count() - 1).Term->Root->Right->Right.reset();
    // With part of the measure reference gone from the stored tree, rebuilding the term fails
    // before anything is added.
    count = doc.Count();
    EXPECT_EQ(Play({C, D, E}, 2), TPlayStep::Executed);
    EXPECT_EQ(termMacro.ErrorCode, meTermNotRebuilt);
    EXPECT_EQ(doc.Count(), count);
    EXPECT_STREQ(PlaybackErrorText(meTermNotRebuilt),
                 "Ein Term in diesem Makro konnte nicht berechnet werden.");
}

TEST_F(Macros, FixedValuesMustBeFiniteAndPositive) {
    TGPoint* A = Point("A", 100, 100);
    auto* k = Add(new TGFixCircle(doc, A->Num, 50, true));
    TMakro& macro = Record({A}, {k});
    ASSERT_EQ(macro.ErrorCode, 0);
    EXPECT_EQ(macro.At(1).Data, 50);
    TGPoint* P = Point("P", 300, 300);
    // Zero, a negative value, NaN and infinity each fail the playback and add nothing, even though
    // the same start P is picked each time.
    for (double bad : {0.0, -5.0, std::nan(""), static_cast<double>(INFINITY)}) {
        macro.At(1).Data = bad;
        const int count = doc.Count();
        Play({P});
        EXPECT_EQ(macro.ErrorCode, mePlaybackFailed) << bad;
        EXPECT_EQ(doc.Count(), count);
    }
    // A valid value then plays, and the circle takes its radius of 70 from the command's data.
    macro.At(1).Data = 70;
    Play({P});
    ASSERT_EQ(macro.ErrorCode, 0);
    EXPECT_EQ(static_cast<TGFixCircle*>(Target(macro))->Radius, 70);
}

TEST_F(Macros, ListingLines) {
    TGPoint* A = Point("A", 100, 100);
    auto* k = Add(new TGFixCircle(doc, A->Num, 50, true));
    auto* t = Add(new TGXCircle(doc, A->Num, "2", true));
    TMakro& macro = Record({A}, {k, t});
    // Three commands give four lines, because the term command gets a second line that repeats its
    // first and appends a dump of its tree. Data is shown with two decimals, and NewNum is 0 after
    // recording.
    const std::vector<std::string> lines = DumpMacro(macro);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "OldNum=  1 NewNum=  0 CmdType=  0 ObjType= 29");
    EXPECT_EQ(lines[1], "OldNum=  2 NewNum=  0 CmdType=  2 ObjType= 42 Parents: 1  0  0  Data "
                        "=      50.00");
    EXPECT_EQ(lines[2], "OldNum=  3 NewNum=  0 CmdType=  2 ObjType= 43 Parents: 1  0  0  Term=2");
    EXPECT_EQ(lines[3], lines[2] + "(0,  2.00,(),())");
}

} // namespace

namespace {

TEST_F(Macros, FixedLengthSegmentGetsItsBindingAsWhenBuiltByHand) {
    TGPoint* E = Point("E", 400, 400);
    TGPoint* F = Point("F", 460, 400);
    auto* fl = Add(new TGFixLine(doc, E->Num, F->Num, 60, true));
    // BindEndpoints links E and F, as building the fixed segment by hand does.
    fl->BindEndpoints();
    TMakro& macro = Record({E, F}, {fl});
    ASSERT_EQ(macro.ErrorCode, 0);
    EXPECT_EQ(macro.At(2).Data, 60);

    TGPoint* P = Point("P", 100, 100);
    TGPoint* Q = Point("Q", 200, 100);
    // P and Q start 100 apart, yet after playback they are 60 apart: the played segment brings its
    // ends to its length and binds them as friends.
    EXPECT_EQ(Play({P, Q}), TPlayStep::Executed);
    ASSERT_EQ(macro.ErrorCode, 0);
    auto* played = static_cast<TGFixLine*>(Target(macro));
    ASSERT_EQ(played->ObjType, otFixLine);
    EXPECT_TRUE(played->IsDefined());
    EXPECT_NEAR(std::hypot(P->X - Q->X, P->Y - Q->Y), 60, 1e-9);
    EXPECT_TRUE(P->HasFriend(Q->Num) || Q->HasFriend(P->Num));
    // Dragging one end keeps the length.
    doc.MoveAndUpdate(P->Num, 150, 300);
    EXPECT_NEAR(std::hypot(P->X - Q->X, P->Y - Q->Y), 60, 1e-9);
}

} // namespace

namespace {

// The first table lists object codes that may or may not be asked for as starts. The second lists
// pairs of asked kind and picked code; equal numbers are not enough, since kind 12 refuses code
// 12.
TEST(MacroKinds, StartObjectsThatPlaybackCanAskFor) {
    struct TCase {
        std::int32_t Code;
        bool Pickable;
    };
    for (const TCase c :
         {TCase{10, true}, TCase{16, true}, TCase{31, true}, TCase{32, true}, TCase{37, true},
          TCase{41, true}, TCase{42, true}, TCase{43, true}, TCase{48, true}, TCase{52, false},
          TCase{72, false}, TCase{79, false}, TCase{81, false}, TCase{61, false}})
        EXPECT_EQ(IsPickableStartObject(c.Code), c.Pickable) << c.Code;
    struct TAnswer {
        std::int32_t Kind, Code;
        bool Accepted;
    };
    for (const TAnswer a : {TAnswer{29, 10, true}, TAnswer{29, 41, false}, TAnswer{37, 31, true},
                            TAnswer{37, 32, false}, TAnswer{39, 31, true}, TAnswer{39, 48, true},
                            TAnswer{49, 43, true}, TAnswer{49, 10, false}, TAnswer{0, 10, false},
                            TAnswer{12, 12, false}})
        EXPECT_EQ(StartKindAccepts(a.Kind, a.Code), a.Accepted) << a.Kind << " " << a.Code;
}

} // namespace

namespace {

TEST_F(Macros, RemovedObjectsAreRestoredOnlyTargetsShown) {
    TGPoint* A = Point("A", 100, 100);
    TGPoint* B = Point("B", 300, 120);
    TGPoint* C = Point("C", 180, 300);
    auto* mab = Add(new TGMSenkr(doc, A->Num, B->Num, true));
    auto* mbc = Add(new TGMSenkr(doc, B->Num, C->Num, true));
    auto* M = Add(new TGLxLPt(doc, mab->Num, mbc->Num, true));
    TMakro& macro = Record({A, B, C}, {M});
    ASSERT_EQ(macro.ErrorCode, 0);
    // Undo took the bisector of BC and the centre away.
    doc.RemoveWithDescendants(mbc);
    ASSERT_GT(mbc->ListIndex(), doc.LastActive());
    const int count = doc.Count();
    EXPECT_EQ(Play({A, B, C}), TPlayStep::Executed);
    EXPECT_EQ(macro.ErrorCode, 0);
    // Playback brings the removed objects back instead of building new ones, so the count is
    // unchanged.
    EXPECT_EQ(doc.Count(), count);
    EXPECT_TRUE(mbc->IsActive());
    EXPECT_TRUE(M->IsActive());
    EXPECT_FALSE(mbc->Has(gfVisible)); // an intermediate object comes back hidden
    EXPECT_TRUE(M->Has(gfVisible));    // the target is shown
}

TEST_F(Macros, PlaybackStateAtItsEdges) {
    // With no macro in the list, playback cannot start and the mode stays 0.
    EXPECT_FALSE(StartPlayback(ctx, 0));
    EXPECT_EQ(ctx.MacroMode, 0);
    TGPoint* A = Point("A", 100, 100);
    TMakro& onlyStarts = Record({A}, {});
    onlyStarts.At(0).NewNum = 77; // as a file may hold it
    // Starting clears the stored NewNum, so a number left in a file cannot bind an object by
    // accident.
    ASSERT_TRUE(StartPlayback(ctx, 0));
    EXPECT_EQ(onlyStarts.At(0).NewNum, 0);
    // MacroMode is 1 while start objects are awaited.
    EXPECT_EQ(ctx.MacroMode, 1);
    int ordinal = 0;
    EXPECT_EQ(NextStartObject(ctx, ordinal), 29);
    // A macro with no target does nothing after its last pick and leaves playback.
    EXPECT_EQ(StartObjectPicked(ctx, doc, A->Num), TPlayStep::Nothing);
    EXPECT_EQ(ctx.MacroMode, 0);
    // Once playback has ended there is no next start, so the answer is -1.
    EXPECT_EQ(NextStartObject(ctx, ordinal), -1);
    // Index 1 is past the only macro, and -1 lies below the list.
    EXPECT_FALSE(StartPlayback(ctx, 1));
    EXPECT_FALSE(StartPlayback(ctx, -1));
}

} // namespace
