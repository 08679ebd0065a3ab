// Pointer and keyboard on the real window: tools taking inputs, picking, dragging, modes and keys.
#include <QDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <cstdint>
#include <cstdio>

#include "io/geofile.h"
#include "kernel/mathlib.h"
#include "objects/angles.h"
#include "objects/derived_points.h"
#include "platform/screen_surface.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/dialogs/sysmem_win.h"
#include "ui/window/texts.h"
#include "ui_fixture.h"

namespace {

std::vector<std::string> Rows(const QListWidget* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->count(); ++i)
        rows.push_back(list->item(i)->text().toStdString());
    return rows;
}

// Chooses a row of the selection dialog and presses "Okay", as the user does.
std::function<void(QDialog&)> ChooseRow(int row, std::vector<std::string>* shown = nullptr,
                                        int* highlighted = nullptr) {
    return [=](QDialog& dialog) {
        auto& select = dynamic_cast<TSelectDlg&>(dialog);
        if (shown) *shown = Rows(select.ListBox1());
        if (highlighted) *highlighted = select.ListBox1()->currentRow();
        select.ListBox1()->setCurrentRow(row);
        select.Button1()->click();
    };
}

std::function<void(QDialog&)> PressCancel() {
    return [](QDialog& dialog) { dynamic_cast<TSelectDlg&>(dialog).Button2()->click(); };
}

} // namespace

TEST_F(WindowTest, SegmentToolTakesExistingPointsOrCreatesNewOnes) {
    TGPoint* a = AddPoint(100, 100);
    ClickButton("ShortLine");
    EXPECT_EQ(Window->Command, 122);
    EXPECT_EQ(Hint(), "Anfangs- und Endpunkt der Strecke angeben.");
    EXPECT_TRUE(Window->Button("ShortLine")->isChecked());
    EXPECT_EQ(Window->InputsNeeded, 2);
    EXPECT_TRUE(Window->ObjectBlink().isActive()); // taken inputs blink

    const int before = Doc().Count();
    Click(101, 99); // on a
    EXPECT_EQ(Window->InputsTaken, 1);
    EXPECT_EQ(Window->Inputs[1], a->Num);
    EXPECT_TRUE(a->Has(gfBlink));
    EXPECT_EQ(Doc().Count(), before);

    Click(300, 120); // empty space: a new point there, then the segment
    ASSERT_EQ(Doc().Count(), before + 2);
    auto* b = AsPoint(Doc().At(Doc().LastActive() - 1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ObjType, otPoint);
    EXPECT_DOUBLE_EQ(b->X, 300);
    EXPECT_DOUBLE_EQ(b->Y, 120);
    TGeoObj* s = Doc().At(Doc().LastActive());
    EXPECT_EQ(s->ObjType, otShortLine);
    EXPECT_EQ(s->Parents[1], a->Num);
    EXPECT_EQ(s->Parents[2], b->Num);
    EXPECT_FALSE(a->Has(gfBlink));

    // The tool has ended.
    EXPECT_EQ(Window->Command, 0);
    EXPECT_EQ(Window->PrevCommand, 122);
    EXPECT_FALSE(Window->Button("ShortLine")->isChecked());
    EXPECT_FALSE(Window->ObjectBlink().isActive());
    EXPECT_EQ(Hint(), "Zugmodus");
    EXPECT_TRUE(Window->Modified);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WindowTest, SegmentToolPressOnASegmentMakesANewPointThere) {
    TGPoint* a = AddPoint(100, 300);
    TGPoint* b = AddPoint(300, 300);
    AddSegment(a, b);
    Window->RunCommand(122);
    Click(200, 301); // on the segment, which is no point
    ASSERT_EQ(Window->InputsTaken, 1);
    TGeoObj* p = Doc().FindByNum(Window->Inputs[1]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ObjType, otPoint);
    EXPECT_DOUBLE_EQ(AsPoint(p)->X, 200);
}

TEST_F(WindowTest, ASegmentGivesItsEndPointsAndAnAngleItsThreePoints) {
    TGPoint* a = AddPoint(100, 300);
    TGPoint* b = AddPoint(300, 300);
    AddSegment(a, b);
    TGPoint* c = AddPoint(100, 150);
    auto* angle = new TGAngle(Doc(), b->Num, a->Num, c->Num, true);
    Doc().Append(angle);

    // The midpoint tool asks for a segment or a point first (kind 31).
    Window->SetCommand(133, nullptr);
    Click(200, 301);
    EXPECT_EQ(Window->InputsTaken, 2);
    EXPECT_EQ(Window->Inputs[1], a->Num);
    EXPECT_EQ(Window->Inputs[2], b->Num);
    EXPECT_EQ(Window->Command, 0); // executed at once (its action comes with the
                                   // construction commands)
    // The angle bisector asks for an angle or a point first (kind 59).
    Window->SetCommand(136, nullptr);
    TGeoObj* found = nullptr;
    for (int y = 260; y < 300 && !found; ++y)
        for (int x = 100; x < 140 && !found; ++x) {
            Window->FindCandidates(x, y);
            if (!Window->Candidates.empty() && Window->Candidates[0] == angle->Num) found = angle;
        }
    ASSERT_NE(found, nullptr) << "no place on the angle's arc found";
    Window->TakeInput();
    EXPECT_EQ(Window->InputsTaken, 3);
    EXPECT_EQ(Window->Inputs[1], b->Num);
    EXPECT_EQ(Window->Inputs[2], a->Num);
    EXPECT_EQ(Window->Inputs[3], c->Num);
}

TEST_F(WindowTest, CheckOfInputsReportsSameInputsAndDuplicates) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(200, 100);
    Window->RunCommand(122);
    Click(100, 100);
    Click(100, 100);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, UiTexts::InputsNotDistinct);
    EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Error);
    EXPECT_EQ(Window->Command, 0);

    TGShortLine* s = AddSegment(a, b);
    const int count = Doc().Count();
    Window->RunCommand(122);
    Click(200, 100);
    Click(100, 100);
    ASSERT_EQ(Platform.Messages.size(), 2u);
    EXPECT_EQ(Platform.Messages[1].Text, UiTexts::ObjectExists);
    EXPECT_EQ(Doc().Count(), count);

    s->SetVisible(false);
    Window->RunCommand(122);
    Click(100, 100);
    Click(200, 100);
    ASSERT_EQ(Platform.Messages.size(), 3u);
    EXPECT_EQ(Platform.Messages[2].Text, UiTexts::HiddenObjectShown);
    EXPECT_TRUE(s->Has(gfVisible));
    EXPECT_EQ(Doc().Count(), count);

    // A removed segment (undo) comes back without a word.
    Doc().RemoveWithDescendants(s);
    Window->RunCommand(122);
    Click(100, 100);
    Click(200, 100);
    EXPECT_EQ(Platform.Messages.size(), 3u);
    EXPECT_EQ(s->ListIndex(), Doc().LastActive());
}

TEST_F(WindowTest, CandidatesComeOrderedByRankAndAgeWithinTheCatchRadius) {
    TGPoint* older = AddPoint(100, 100);
    TGPoint* newer = AddPoint(102, 101);
    TGPoint* far = AddPoint(160, 100);
    TGShortLine* s = AddSegment(older, far);
    Window->SetCommand(114, nullptr); // kind 100: anything
    Window->FindCandidates(101, 100);
    EXPECT_EQ(Window->Candidates, (std::vector<std::int32_t>{older->Num, newer->Num, s->Num}));

    // Exactly Fangbereich pixels away is outside.
    Window->FindCandidates(130, 105);
    EXPECT_TRUE(Window->Candidates.empty());
    Window->FindCandidates(130, 104);
    EXPECT_EQ(Window->Candidates, (std::vector<std::int32_t>{s->Num}));
    Window->FindCandidates(164, 100);
    EXPECT_EQ(Window->Candidates, (std::vector<std::int32_t>{far->Num}));
    Window->FindCandidates(159, 101);
    EXPECT_EQ(Window->Candidates, (std::vector<std::int32_t>{far->Num, s->Num}));

    // In drag mode only what can be dragged: free points, not the segment.
    Window->EndCommand();
    Window->FindCandidates(130, 100);
    EXPECT_TRUE(Window->Candidates.empty());
    Window->FindCandidates(101, 100);
    EXPECT_EQ(Window->Candidates, (std::vector<std::int32_t>{older->Num, newer->Num}));
    // A hidden object is no candidate.
    older->SetVisible(false);
    Window->FindCandidates(101, 100);
    EXPECT_EQ(Window->Candidates, (std::vector<std::int32_t>{newer->Num}));
}

TEST_F(WindowTest, TwoPointsUnderThePointerAreResolvedByTheSelectionDialog) {
    TGPoint* p1 = AddPoint(100, 100);
    TGPoint* p2 = AddPoint(103, 100);
    p1->SetName("A");
    p2->SetName("B");
    std::vector<std::string> shown;
    int highlighted = -2;
    Platform.DialogActions.push_back(ChooseRow(1, &shown, &highlighted));
    Window->RunCommand(122);
    Click(101, 100);
    ASSERT_EQ(Platform.DialogsShown, std::vector<std::string>{"SelectDlg"});
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(highlighted, 0);
    EXPECT_EQ(Window->SelectDlg()->windowTitle().toStdString(), "Objekt auswählen...");
    ASSERT_EQ(Window->InputsTaken, 1);
    EXPECT_EQ(Window->Inputs[1], p2->Num);

    // Abbrechen takes nothing; the tool keeps waiting for its second point.
    Platform.DialogActions.push_back(PressCancel());
    const int count = Doc().Count();
    Click(101, 100);
    EXPECT_EQ(Platform.DialogsShown.size(), 2u);
    EXPECT_EQ(Window->InputsTaken, 1);
    EXPECT_EQ(Window->Command, 122);
    EXPECT_EQ(Doc().Count(), count);
    EXPECT_EQ(Platform.Unanswered, 0);
}

TEST_F(WindowTest, HideToolPrefersThePointOverTheLineItLiesOn) {
    TGPoint* a = AddPoint(100, 200);
    TGPoint* b = AddPoint(300, 200);
    AddSegment(a, b);
    TGPoint* c = AddPoint(200, 200); // on the segment
    Window->SetCommand(112, nullptr);
    Window->FindCandidates(200, 200);
    ASSERT_EQ(Window->Candidates.size(), 2u);
    Window->ResolveAmbiguity();
    EXPECT_EQ(Window->Candidates, std::vector<std::int32_t>{c->Num});
    EXPECT_TRUE(Platform.DialogsShown.empty());

    // Two crossing segments have the same category: the dialog decides.
    AddSegment(AddPoint(500, 350), AddPoint(700, 350));
    AddSegment(AddPoint(600, 300), AddPoint(600, 420));
    Window->FindCandidates(600, 350);
    ASSERT_EQ(Window->Candidates.size(), 2u);
    Platform.DialogActions.push_back(PressCancel());
    Window->ResolveAmbiguity();
    EXPECT_EQ(Platform.DialogsShown.size(), 1u);
    EXPECT_EQ(Window->Candidates[0], 0); // none chosen
}

TEST_F(WindowTest, PointToolCreatesAtThePressAndStickyToolsRestartUntilEsc) {
    ClickButton("BasePoint");
    EXPECT_EQ(Hint(), "Einen Punkt (durch Klicken) erzeugen.");
    Click(120, 130);
    TGeoObj* p = Doc().At(Doc().LastActive());
    ASSERT_EQ(p->ObjType, otPoint);
    EXPECT_DOUBLE_EQ(AsPoint(p)->X, 120);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_FALSE(Window->Button("BasePoint")->isChecked());

    ClickButton("BasePoint", Qt::ShiftModifier);
    EXPECT_TRUE(Window->Sticky);
    const int count = Doc().Count();
    Click(150, 130);
    Click(180, 130);
    Click(210, 130);
    EXPECT_EQ(Doc().Count(), count + 3);
    EXPECT_EQ(Window->Command, 121);
    EXPECT_TRUE(Window->Button("BasePoint")->isChecked());

    TypeKey(Qt::Key_Escape);
    EXPECT_FALSE(Window->Sticky);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_FALSE(Window->Button("BasePoint")->isChecked());
    Click(240, 130);
    EXPECT_EQ(Doc().Count(), count + 3);
}

TEST_F(WindowTest, ChoosingAnotherToolEndsTheRunningOne) {
    ClickButton("ShortLine");
    Click(100, 100);
    ClickButton("BasePoint");
    EXPECT_EQ(Window->Command, 121);
    EXPECT_EQ(Window->PrevCommand, 122);
    EXPECT_FALSE(Window->Button("ShortLine")->isChecked());
    EXPECT_TRUE(Window->Button("BasePoint")->isChecked());
    EXPECT_EQ(Window->InputsTaken, 0);
    EXPECT_EQ(Hint(), "Einen Punkt (durch Klicken) erzeugen.");
    // An unknown number changes nothing but says so.
    Window->SetCommand(999, nullptr);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, "Dies ist ein unbekannter Befehl!");
    EXPECT_EQ(Window->Command, 121);
}

TEST_F(WindowTest, AStickyToolReplacedByAnotherCommandLeavesNoButtonDown) {
    // The sticky tool restarts itself when it is ended; the new command then replaces it,
    // so only the new command's button (if any) may be down, and nothing blinks for the
    // replaced tool.
    ClickButton("ShortLine", Qt::ShiftModifier);
    ASSERT_TRUE(Window->Sticky);
    Click(100, 100);
    Window->MenuItem(cmName)->trigger();
    EXPECT_EQ(Window->Command, cmName);
    EXPECT_FALSE(Window->Button("ShortLine")->isChecked());
    EXPECT_FALSE(Window->ObjectBlink().isActive());
    EXPECT_EQ(Hint(), "Das zu benennende Objekt eingeben.");

    ClickButton("ShortLine", Qt::ShiftModifier);
    ASSERT_TRUE(Window->Sticky);
    ClickButton("HideObj");
    EXPECT_EQ(Window->Command, cmHide);
    EXPECT_FALSE(Window->Button("ShortLine")->isChecked());
    EXPECT_TRUE(Window->Button("HideObj")->isChecked());
}

TEST_F(WindowTest, DraggingAFreePointMovesItAndItsDependents) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(300, 150);
    TGShortLine* s = AddSegment(a, b);
    auto* m = new TGMiddlePt(Doc(), a->Num, b->Num, true);
    Doc().Append(m);
    Window->Repaint();
    Settle();
    Move(101, 101);
    EXPECT_EQ(Window->CursorShown(), TCursorShown::Pliers);
    Press(101, 101);
    EXPECT_EQ(Window->DownNum, a->Num);
    // The press built the drag plan, and the moves run it.
    EXPECT_TRUE(Doc().DragPlanReady(a->Num));
    const std::uint64_t planMoves = Doc().PlanMoves();
    Move(120, 110, Qt::LeftButton);
    EXPECT_EQ(Doc().PlanMoves(), planMoves + 1);
    EXPECT_DOUBLE_EQ(a->X, 120);
    EXPECT_DOUBLE_EQ(s->X1, 120);
    EXPECT_DOUBLE_EQ(s->Y1, 110);
    EXPECT_TRUE(Window->RedrawPending);
    EXPECT_TRUE(Window->IdleRedrawScheduled());
    Settle(); // the idle moment repairs the whole drawing
    EXPECT_FALSE(Window->RedrawPending);
    Move(160, 200, Qt::LeftButton);
    Release(160, 200);
    EXPECT_DOUBLE_EQ(a->Y, 200);
    EXPECT_DOUBLE_EQ(s->Y1, 200);
    EXPECT_DOUBLE_EQ(m->X, 230);
    EXPECT_DOUBLE_EQ(m->Y, 175);
    EXPECT_EQ(Window->Command, 0);
    // The picture shows the segment at its new place and nothing at the old one.
    Settle();
    const QImage& image = Window->Screen().Image();
    EXPECT_NE(image.pixel(230, 175), qRgb(255, 255, 255)); // midpoint of the new segment
    EXPECT_EQ(image.pixel(200, 125), qRgb(255, 255, 255)); // midpoint of the first one
    // The status line shows the pointer in the drawing's coordinates.
    const QString position = Window->StatusPanel(0)->text();
    EXPECT_TRUE(position.contains(QLatin1String(" : "))) << position.toStdString();
    EXPECT_TRUE(position.contains(QLatin1Char(','))) << position.toStdString();
}

// The position changes on nearly every pointer move: it must neither lay out the status bar
// anew nor look different from the framed label it replaces.
TEST_F(WindowTest, ThePositionChangesWithoutANewLayoutAndLooksLikeAFramedLabel) {
    struct TLayoutCounter : QObject {
        int Requests = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++Requests;
            return false;
        }
    } counter;
    QLabel* position = Window->StatusPanel(0);
    Move(100, 100);
    Settle();
    Window->statusBar()->installEventFilter(&counter);
    QString last = position->text();
    for (int i = 1; i <= 5; ++i) {
        Move(100 + 37 * i, 100 + 11 * i);
        Settle();
        EXPECT_NE(position->text(), last);
        last = position->text();
    }
    Window->statusBar()->removeEventFilter(&counter);
    EXPECT_EQ(counter.Requests, 0);

    // Pixel for pixel what a label with the same font, frame and text shows, apart from the
    // placing of single glyphs: the same dark pixels in the same columns give it away.
    QLabel label;
    label.setFont(position->font());
    label.setFrameShape(position->frameShape());
    label.setFrameShadow(position->frameShadow());
    label.setContentsMargins(position->contentsMargins());
    label.setText(position->text());
    label.setFixedSize(position->size());
    const QImage ours = position->grab().toImage();
    const QImage theirs = label.grab().toImage();
    ASSERT_EQ(ours.size(), theirs.size());
    int differing = 0;
    int dark = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            if (qGray(theirs.pixel(x, y)) < 128) ++dark;
            if (ours.pixel(x, y) != theirs.pixel(x, y)) ++differing;
        }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(differing, 0);
}

TEST_F(WindowTest, APressOnAnObjectThatCannotBeDraggedDoesNothingButADoubleClickNamesIt) {
    TGPoint* a = AddPoint(100, 300);
    TGPoint* b = AddPoint(300, 300);
    AddSegment(a, b);
    auto* m = new TGMiddlePt(Doc(), a->Num, b->Num, true);
    Doc().Append(m);
    Press(201, 301);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_EQ(Window->DownNum, m->Num);
    Move(250, 340, Qt::LeftButton);
    Release(250, 340);
    EXPECT_EQ(Window->SelRectState, 0);
    EXPECT_DOUBLE_EQ(m->Y, 300);
    EXPECT_DOUBLE_EQ(a->Y, 300);

    // The double click starts "Objekt benennen" on it: the name dialog opens.
    DoubleClick(201, 301);
    EXPECT_EQ(Window->PrevCommand, 113);
    EXPECT_EQ(Window->Inputs[1], m->Num);
    ASSERT_EQ(Platform.DialogsShown.size(), 1u);
    EXPECT_EQ(Platform.DialogsShown[0], "ObjNameDlg");
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WindowTest, SelectionRectangleAppearsOnlyBeyondTenPixelsBothWays) {
    Window->Repaint();
    const QImage clean = Window->Screen().Image().copy();
    Press(100, 80);
    EXPECT_EQ(Window->Command, 2);
    EXPECT_EQ(Window->SelRectState, 1);
    Move(130, 88, Qt::LeftButton); // only 8 pixels down
    EXPECT_EQ(Window->SelRectState, 1);
    EXPECT_EQ(Window->Screen().Image(), clean);
    Move(111, 91, Qt::LeftButton);
    EXPECT_EQ(Window->SelRectState, 2);
    Move(150, 130, Qt::LeftButton);
    Release(150, 130);
    EXPECT_EQ(Window->SelRectState, 3);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_EQ(Window->PrevCommand, 2);
    EXPECT_EQ(Window->SelRect[2], 150);
    // An overlay: the widget shows it over the image, which stays as it was.
    EXPECT_EQ(Window->Screen().Image(), clean);
    const QImage shown = Area()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(shown.pixel(100, 100), clean.pixel(100, 100)); // left edge
    EXPECT_EQ(shown.pixel(120, 100), clean.pixel(120, 100)); // inside

    // The next press removes it again and leaves the picture as it was.
    Press(600, 80);
    EXPECT_EQ(Window->SelRectState, 1);
    Release(600, 80);
    EXPECT_EQ(Window->SelRectState, 0);
    EXPECT_EQ(Window->Screen().Image(), clean);

    // A repaint keeps a shown rectangle; the window becoming active removes it.
    Drag(100, 80, 150, 130);
    ASSERT_EQ(Window->SelRectState, 3);
    const QImage withRect = Window->Screen().Image().copy();
    TypeKey(Qt::Key_U);
    EXPECT_EQ(Window->Screen().Image(), withRect);
    EXPECT_EQ(Window->SelRectState, 3);
    Window->FormInvalidate();
    EXPECT_EQ(Window->SelRectState, 0);
    EXPECT_EQ(Window->Screen().Image(), clean);
}

TEST_F(WindowTest, ShiftPressMovesTheWholeDrawing) {
    TGPoint* a = AddPoint(100, 100);
    const double originX = AsPoint(Doc().At(0))->X;
    Drag(600, 80, 630, 100, 3, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(a->X, 130);
    EXPECT_DOUBLE_EQ(a->Y, 120);
    EXPECT_DOUBLE_EQ(AsPoint(Doc().At(0))->X, originX + 30);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_EQ(Window->PrevCommand, 117);
}

TEST_F(WindowTest, HoldingBMakesTheFreeBaseObjectsBlink) {
    TGPoint* a = AddPoint(100, 100);
    TGPoint* b = AddPoint(200, 100);
    TGShortLine* s = AddSegment(a, b);
    KeyDown(Qt::Key_B);
    EXPECT_EQ(Window->Command, 3);
    EXPECT_TRUE(Window->ObjectBlink().isActive());
    EXPECT_TRUE(a->Has(gfBlink));
    EXPECT_TRUE(b->Has(gfBlink));
    EXPECT_FALSE(s->Has(gfBlink));
    // Auto-repeated releases while the key is held change nothing.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(Window.get(), &repeat);
    EXPECT_EQ(Window->Command, 3);
    KeyUp(Qt::Key_B);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_FALSE(Window->ObjectBlink().isActive());
    EXPECT_FALSE(a->Has(gfBlink));
    // Keypad 2 does the same; B does nothing while a tool runs.
    KeyDown(Qt::Key_2, Qt::KeypadModifier);
    EXPECT_EQ(Window->Command, 3);
    KeyUp(Qt::Key_2, Qt::KeypadModifier);
    Window->RunCommand(122);
    KeyDown(Qt::Key_B);
    EXPECT_EQ(Window->Command, 122);
}

TEST_F(WindowTest, RightClickCancelsARunningToolOrHidesTheObjectInDragMode) {
    ClickButton("ShortLine", Qt::ShiftModifier);
    Click(100, 100);
    Click(300, 300, Qt::RightButton);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_FALSE(Window->Sticky);
    EXPECT_FALSE(Window->Button("ShortLine")->isChecked());

    // In drag mode the hide tool runs on the object under the pointer and hides it.
    TGPoint* a = AddPoint(200, 100);
    Click(200, 100, Qt::RightButton);
    EXPECT_EQ(Window->PrevCommand, 112);
    EXPECT_EQ(Window->Inputs[1], a->Num);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_FALSE(a->Has(gfVisible));
    EXPECT_TRUE(Platform.Messages.empty());
    // On empty space nothing happens.
    Click(600, 100, Qt::RightButton);
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WindowTest, TabChangesSwitchPagesAndTheEditTool) {
    auto selectTab = [&](int index) {
        const QRect r = Window->TabSet1()->TabRect(index);
        const QPointF at(r.center());
        QMouseEvent press(QEvent::MouseButtonPress, at, Window->TabSet1()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Window->TabSet1(), &press);
    };
    selectTab(2);
    EXPECT_EQ(Window->TabSet1()->TabIndex(), 2);
    EXPECT_EQ(Window->SpeedBar()->currentIndex(), 2);
    EXPECT_EQ(Window->Command, 119);
    EXPECT_EQ(Hint(), "Das zu bearbeitende Objekt angeben.");
    EXPECT_EQ(Window->TabSet1()->HelpContext, 113);

    // A construction tool chosen meanwhile shows its page and keeps running.
    Window->RunCommand(122);
    EXPECT_EQ(Window->TabSet1()->TabIndex(), 1);
    EXPECT_EQ(Window->SpeedBar()->currentIndex(), 1);
    EXPECT_EQ(Window->Command, 122);

    selectTab(2);
    Window->SetCommand(112, nullptr); // any other command: the main page
    EXPECT_EQ(Window->TabSet1()->TabIndex(), 0);
    EXPECT_EQ(Window->Command, 112);

    // A tab chosen by the user ends the running command.
    selectTab(3);
    EXPECT_EQ(Window->Command, 0);
    EXPECT_EQ(Window->SpeedBar()->currentIndex(), 3);
    EXPECT_EQ(Window->TabSet1()->HelpContext, 240);

    // Esc on the "Form & Farbe" page goes back to the main page.
    selectTab(2);
    TypeKey(Qt::Key_Escape);
    EXPECT_EQ(Window->TabSet1()->TabIndex(), 0);
    EXPECT_EQ(Window->Command, 0);
}

TEST_F(WindowTest, ClosingAModifiedDrawingAsksFirst) {
    AddPoint(100, 100);
    ASSERT_TRUE(Window->Modified);
    Platform.MessageAnswers.push_back(TMsgResult::Cancel);
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, "Die aktuelle Zeichnung ist noch nicht gespeichert.\r\n"
                                         "Wollen Sie sie jetzt abspeichern?");
    EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Warning);
    EXPECT_EQ(Platform.Messages[0].Buttons, TMsgButtons::YesNoCancel);

    // Yes asks for a file name; cancelling that keeps the drawing open rather than lost.
    Platform.MessageAnswers.push_back(TMsgResult::Yes);
    Platform.FileAnswers.push_back({false, "", 0});
    EXPECT_FALSE(Window->close());
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Platform.FileDialogs.size(), 1u);

    // "Ende" from the menu, answered No: closes without saving.
    Platform.MessageAnswers.push_back(TMsgResult::No);
    Window->MenuItem(107)->trigger();
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(WindowTest, ClosingAndSavingWritesTheDrawingThenCloses) {
    const std::string path = ::testing::TempDir() + "vorlik_close_save.GEO";
    std::remove(path.c_str());
    AddPoint(100, 100)->SetName("Q");
    Platform.MessageAnswers.push_back(TMsgResult::Yes);
    Platform.FileAnswers.push_back({true, path, 0});
    EXPECT_TRUE(Window->close());
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Window->Modified);
    TContext other;
    TLoadResult r = LoadDrawing(other, path);
    ASSERT_TRUE(r.Doc) << r.StreamError;
    EXPECT_EQ(r.Doc->At(r.Doc->LastActive())->Name(), "Q");
    std::remove(path.c_str());
}

// Clicking into an inactive window repaints it for the activation, possibly right after
// the press has started a selection rectangle or a rubber band in exclusive-or mode.
TEST_F(WindowTest, ARepaintWhileAToolDrawsInExclusiveOrPaintsTheDrawingPlainly) {
    AddPoint(100, 100);
    Window->Repaint();
    const QRgb black = Window->Screen().Image().pixel(100, 100);
    ASSERT_EQ(qGray(black), 0);
    const QRgb axis = Window->Screen().Image().pixel(
        20, RoundHalfEven(AsPoint(Doc().At(0))->Y)); // the x axis, light grey

    Press(250, 450); // nothing there: a selection rectangle begins
    ASSERT_EQ(Window->Command, 2);
    Window->FormInvalidate();
    EXPECT_EQ(Window->Screen().Image().pixel(100, 100), black);
    EXPECT_EQ(Window->Screen().Image().pixel(20, RoundHalfEven(AsPoint(Doc().At(0))->Y)), axis);
    // The rectangle still works afterwards and leaves nothing behind.
    Move(300, 500, Qt::LeftButton);
    Release(300, 500);
    Window->Repaint();
    EXPECT_EQ(Window->Screen().Image().pixel(100, 100), black);

    ClickButton("BaseLine");
    Press(200, 400);
    Move(260, 420, Qt::LeftButton);
    Window->FormInvalidate();
    EXPECT_EQ(Window->Screen().Image().pixel(100, 100), black);
    Release(300, 400);
    EXPECT_EQ(Doc().At(Doc().LastActive())->ObjType, otBaseLine);
    Window->Repaint();
    EXPECT_EQ(Window->Screen().Image().pixel(100, 100), black);
}

TEST_F(WindowTest, AnUnmodifiedDrawingClosesWithoutAQuestion) {
    EXPECT_TRUE(Window->close());
    EXPECT_TRUE(Platform.Messages.empty());
}

TEST_F(WindowTest, RubberBandsMakeBaseLinesAndCircles) {
    ClickButton("BaseLine");
    EXPECT_EQ(Hint(), "Die Gerade aufziehen.");
    Window->Repaint();
    const QImage clean = Window->Screen().Image().copy();
    Press(100, 100);
    EXPECT_EQ(Window->Command, 126);
    Move(150, 120, Qt::LeftButton);
    // The band is an overlay over the image.
    EXPECT_TRUE(Window->Screen().HasOverlays());
    EXPECT_EQ(Window->Screen().Image(), clean);
    Move(200, 100, Qt::LeftButton);
    Release(200, 100);
    TGeoObj* line = Doc().At(Doc().LastActive());
    EXPECT_EQ(line->ObjType, otBaseLine);
    EXPECT_EQ(Window->Command, 0);

    // Too short: the question, and Retry keeps the tool for a new band.
    Window->RunCommand(127);
    Platform.MessageAnswers.push_back(TMsgResult::Retry);
    const int count = Doc().Count();
    Press(300, 300);
    Move(302, 301, Qt::LeftButton);
    Release(302, 301);
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, UiTexts::BaseCircleFailed);
    EXPECT_EQ(Platform.Messages[0].Buttons, TMsgButtons::CancelRetry);
    EXPECT_EQ(Window->Command, 127);
    EXPECT_EQ(Doc().Count(), count);
    Press(300, 300);
    Move(330, 300, Qt::LeftButton);
    Move(340, 300, Qt::LeftButton);
    Release(340, 300);
    TGeoObj* circle = Doc().At(Doc().LastActive());
    ASSERT_EQ(circle->ObjType, otBaseCircle);
    EXPECT_DOUBLE_EQ(AsShortLine(circle)->X1, 300);
    EXPECT_EQ(Window->Command, 0);
    // No trace of the bands is left: the picture equals a fresh repaint.
    const QImage incremental = Window->Screen().Image().copy();
    Window->Repaint();
    EXPECT_EQ(incremental, Window->Screen().Image());
}

TEST_F(WindowTest, CursorFollowsTheModeAndWhatLiesUnderThePointer) {
    AddPoint(100, 100);
    Move(600, 80);
    EXPECT_EQ(Window->CursorShown(), TCursorShown::Arrow);
    Move(600, 80, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(Window->CursorShown(), TCursorShown::Hand);
    Move(100, 100);
    EXPECT_EQ(Window->CursorShown(), TCursorShown::Pliers);
    Window->RunCommand(122);
    Move(100, 100);
    EXPECT_EQ(Window->CursorShown(), TCursorShown::CrossCircle);
    Move(600, 80);
    EXPECT_EQ(Window->CursorShown(), TCursorShown::Cross);
    TypeKey(Qt::Key_Escape);
    EXPECT_EQ(Window->CursorShown(), TCursorShown::Arrow);
    KeyDown(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(Window->CursorShown(), TCursorShown::Hand);
    KeyUp(Qt::Key_Shift);
    EXPECT_EQ(Window->CursorShown(), TCursorShown::Arrow);
}

TEST_F(WindowTest, KeysRepeatTheLastToolShowMemoryAndBeepOtherwise) {
    ClickButton("ShortLine");
    TypeKey(Qt::Key_Escape);
    TypeKey(Qt::Key_W);
    EXPECT_EQ(Window->Command, 122);
    TypeKey(Qt::Key_Escape);
    TypeKey(Qt::Key_F8);
    EXPECT_EQ(Window->Command, 122);
    EXPECT_EQ(Window->ToolButton, nullptr); // repeated as from the menu
    TypeKey(Qt::Key_Escape);

    Platform.DialogActions.push_back([](QDialog& dialog) {
        auto& memory = dynamic_cast<TSysMemWin&>(dialog);
        EXPECT_EQ(memory.windowTitle().toStdString(), "Verfügbarer Speicher");
        EXPECT_NE(memory.Value(1).find(" kB"), std::string::npos) << memory.Value(1);
        EXPECT_NE(memory.Value(0).find(" %"), std::string::npos) << memory.Value(0);
        memory.accept();
    });
    TypeKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Platform.DialogsShown, std::vector<std::string>{"SysMemWin"});
    TypeKey(Qt::Key_S); // without Ctrl: nothing
    EXPECT_EQ(Platform.DialogsShown.size(), 1u);
    EXPECT_EQ(Platform.Beeps, 0);

    TypeKey(Qt::Key_Q);
    TypeKey(Qt::Key_Left);
    EXPECT_EQ(Platform.Beeps, 2);
    TypeKey(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Platform.Beeps, 2);
    EXPECT_EQ(Platform.Unanswered, 0);
}

TEST_F(WindowTest, HelpOpensTheTopicOfTheCommandOrOfWhatLiesUnderThePointer) {
    // Over the "Mittelpunkt" button of the construction page.
    Window->TabSet1()->SetTabIndex(1);
    Window->TabSet1Click(1);
    Settle();
    TSpeedButton* mid = Window->Button("MidPoint");
    EXPECT_EQ(Window->HelpContextAt(mid->mapToGlobal(mid->rect().center())), 133);
    // Over the tab set: its context; elsewhere nothing.
    const QPoint tabs = Window->TabSet1()->mapToGlobal(QPoint(700, 10));
    EXPECT_EQ(Window->HelpContextAt(tabs), 111);
    EXPECT_EQ(Window->HelpContextAt(Area()->mapToGlobal(QPoint(50, 50))), 0);
    // While a tool runs: that tool.
    Window->RunCommand(122);
    EXPECT_EQ(Window->HelpContextAt(Area()->mapToGlobal(QPoint(50, 50))), 122);
    TypeKey(Qt::Key_F1);
    ASSERT_FALSE(Platform.HelpTopics.empty());
    EXPECT_EQ(Platform.HelpTopics.back(), 122);
    EXPECT_EQ(Platform.HelpFile, QFileInfo(QString::fromStdString(ExeBesideHelpFile() + ".hlp"))
                                     .absoluteFilePath()
                                     .toStdString());

    // Nothing under the pointer: the page's topic.
    TypeKey(Qt::Key_Escape);
    Window->ShowHelp(0);
    EXPECT_EQ(Platform.HelpTopics.back(), 111);
    Window->MenuItem(165)->trigger();
    EXPECT_EQ(Platform.HelpTopics.back(), 165);
    Window->MenuItem("Index1")->trigger();
    EXPECT_EQ(Platform.HelpContentsShown, 1);
    Window->MenuItem("HilfezurWindowsHilfe1")->trigger();
    EXPECT_EQ(Platform.HelpOnHelpShown, 1);
}

TEST_F(WindowTest, VirtualKeyCodesFollowTheWindowsTable) {
    struct TCase {
        int Key;
        Qt::KeyboardModifiers Mods;
        int Code;
    };
    const TCase cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 13}, {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Space, Qt::NoModifier, 32},  {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_Escape, Qt::NoModifier, 27}, {Qt::Key_B, Qt::NoModifier, 66},
        {Qt::Key_2, Qt::KeypadModifier, 98},  {Qt::Key_2, Qt::NoModifier, 50},
        {Qt::Key_7, Qt::KeypadModifier, 103}, {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_G, Qt::NoModifier, 71},      {Qt::Key_K, Qt::NoModifier, 75},
        {Qt::Key_F1, Qt::NoModifier, 112},    {Qt::Key_F4, Qt::ControlModifier, 115},
        {Qt::Key_F8, Qt::NoModifier, 119},    {Qt::Key_W, Qt::NoModifier, 87},
    };
    for (const TCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.Key, c.Mods);
        EXPECT_EQ(THauptfenster::VirtualKeyOf(event), c.Code) << c.Key;
    }
}
