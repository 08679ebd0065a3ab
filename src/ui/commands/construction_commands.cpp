// TConstructionCommands: click handlers and actions of the construction tools, with their messages.
#include "ui/commands/construction_commands.h"

#include <QStackedWidget>
#include <cmath>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/coordpoint.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "platform/platform.h"
#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/help_key.h"
#include "ui/dialogs/input_dlgs.h"
#include "ui/window/widgets.h"

namespace {
// The status hint shown once the length of a fixed segment is known.
constexpr int kHintStartAndDirection = 26;
} // namespace

// Only the too-close and fixed-to-point results bring a message, as an error and as information.
// The bound and not-applicable results pass silently, so a caller that needs to act on success has
// to test the result itself.
void ReportBinding(TCommandHost& window, TBindResult result) {
    switch (result) {
    case TBindResult::TooClose:
        window.Platform().MessageBox(CommandTexts::BindTooClose, TMsgType::Error, TMsgButtons::Ok);
        break;
    case TBindResult::FixedToPoint:
        window.Platform().MessageBox(CommandTexts::BindFixedToPoint, TMsgType::Information,
                                     TMsgButtons::Ok);
        break;
    case TBindResult::Bound:
    case TBindResult::NotApplicable:
        break;
    }
}

// Both input dialogs are made once, here, with the window as their parent. Each gets a help key
// that asks the window for its help context.
TConstructionCommands::TConstructionCommands(TCommandHost& window)
    : QObject(&window), W(window), FKonst(new TKonstEingabeDlg(window.Platform(), &window)),
      FKoord(new TKoordEingabeDlg(window.Platform(), &window)) {
    setObjectName("ConstructionCommands");
    auto help = [this](std::int32_t context) { W.ShowHelp(context); };
    InstallHelpKey(*FKonst, DialogHelp::KonstDlg, help);
    InstallHelpKey(*FKoord, DialogHelp::KoordDlg, help);
    // These tools need no setup when chosen. Their click only arms the command, and the action
    // registered below does the work once the inputs are taken.
    for (std::int32_t cmd : {cmLine, cmCircle, cmIntersection, cmMidPoint, cmMirror, cmPerpBisector,
                             cmBisector, cmParallel, cmPerpendicular, cmAngleArc, cmPointOnLine})
        Tool(cmd);
    W.RegisterCommand(cmTriangle, [this](QObject* sender) { TriangleClick(sender); });
    W.RegisterCommand(cmPolygon, [this](QObject* sender) { NEck1Click(sender); });
    W.RegisterCommand(cmFixLine, [this](QObject* sender) { FixLineClick(sender); });
    W.RegisterCommand(cmCoordPoint,
                      [this](QObject* sender) { PunktmitKoordinatenxy1Click(sender); });

    // Reads the window's input list when the action runs, not when it is registered. Index 1 is
    // the first object taken, 2 the second and 3 the third; the actions shown here never read
    // index 0.
    auto in = [this](int i) { return W.Inputs[i]; };
    W.RegisterAction(cmPointOnLine, [this] { PointOnLine(); });
    // Each construction action wraps its inputs in a new object and appends it. For example, the
    // circle tool passes Inputs[1] and Inputs[2] to TGCircle in the order they were taken.
    W.RegisterAction(cmLine, [this, in] { Add(new TGLongLine(W.Doc(), in(1), in(2), true)); });
    W.RegisterAction(cmCircle, [this, in] { Add(new TGCircle(W.Doc(), in(1), in(2), true)); });
    W.RegisterAction(cmTriangle, [this] { Triangle(); });
    W.RegisterAction(cmFixLine, [this] { FixLine(); });
    W.RegisterAction(cmPolygon, [this] { PolygonStep(); });
    W.RegisterAction(cmIntersection, [this] { Intersection(); });
    W.RegisterAction(cmMidPoint, [this, in] { Add(new TGMiddlePt(W.Doc(), in(1), in(2), true)); });
    W.RegisterAction(cmMirror, [this, in] { Add(new TGMirrorPt(W.Doc(), in(1), in(2), true)); });
    W.RegisterAction(cmPerpBisector,
                     [this, in] { Add(new TGMSenkr(W.Doc(), in(1), in(2), true)); });
    W.RegisterAction(cmBisector,
                     [this, in] { Add(new TGWHalb(W.Doc(), in(1), in(2), in(3), true)); });
    W.RegisterAction(cmParallel, [this, in] { Add(new TGParall(W.Doc(), in(1), in(2), true)); });
    W.RegisterAction(cmPerpendicular, [this, in] { Add(new TGLot(W.Doc(), in(1), in(2), true)); });
    W.RegisterAction(cmAngleArc,
                     [this, in] { Add(new TGAngle(W.Doc(), in(1), in(2), in(3), true)); });
}

void TConstructionCommands::Tool(std::int32_t cmd) {
    // The click arms the command with the sender, so the window can keep that button as the tool's
    // button.
    W.RegisterCommand(cmd, [this, cmd](QObject* sender) { W.SetCommand(cmd, sender); });
}

void TConstructionCommands::Add(TGeoObj* o) {
    W.Doc().Append(o);
}

// ---- point on a line ----------------------------------------------------------------------

void TConstructionCommands::PointOnLine() {
    // The new point sits at the press position and is appended before binding, because
    // BindPointToLine needs its number in the document. Inputs[1] is the line it is to be bound
    // to.
    auto* p = new TGPoint(W.Doc(), true, W.DownX, W.DownY);
    Add(p);
    ReportBinding(W, BindPointToLine(W.Doc(), p->Num, W.Inputs[1]));
}

// ---- triangle and polygon -------------------------------------------------------------------

void TConstructionCommands::AddSide(std::int32_t a, std::int32_t b) {
    TGeoObjListe& doc = W.Doc();
    TGeoObj* found = nullptr;
    // An existing segment is reused only when FindDuplicate reports a match and also hands back a
    // non-null object. Otherwise a new segment is made, so repeating a triangle on the same
    // corners does not pile up segments.
    if (doc.FindDuplicate(otShortLine, a, b, 0, 0.0, std::string(), found) && found)
        doc.Restore(found);
    else
        Add(new TGShortLine(doc, a, b, true));
}

void TConstructionCommands::Triangle() {
    const std::int32_t a = W.Inputs[1];
    const std::int32_t b = W.Inputs[2];
    const std::int32_t c = W.Inputs[3];
    // The three sides run a-b, b-c and c-a, which closes the triangle back to its first corner.
    AddSide(a, b);
    AddSide(b, c);
    AddSide(c, a);
}

void TConstructionCommands::TriangleClick(QObject* sender) {
    const auto* button = qobject_cast<TSpeedButton*>(sender);
    // Ctrl turns the triangle button into the polygon tool. The modifiers are those recorded on a
    // speed button, so a menu item or any other sender always starts the plain triangle.
    if (button && button->ClickModifiers.testFlag(Qt::ControlModifier))
        NEck1Click(sender);
    else
        W.SetCommand(cmTriangle, sender);
}

void TConstructionCommands::NEck1Click(QObject* sender) {
    // Zero in both fields means that no corner has been taken yet, so each new polygon starts from
    // scratch.
    W.NGonFirst = 0;
    W.NGonLast = 0;
    W.SetCommand(cmPolygon, sender);
}

// Called once for each corner taken. Taking corners 7, 9 and 12 and then 7 again runs as follows:
// 7 becomes the first and last corner, 9 adds side 7-9, 12 adds side 9-12, and choosing 7 again
// reaches the closing branch below, which adds side 12-7.
void TConstructionCommands::PolygonStep() {
    const std::int32_t a = W.Inputs[1];
    if (a != W.NGonFirst) {
        if (W.NGonFirst == 0) W.NGonFirst = a;
        // The second press of a double click on the newest corner takes it again; a side
        // from a corner to itself would be no side.
        if (W.NGonLast > 0 && W.NGonLast != a) AddSide(W.NGonLast, a);
        W.NGonLast = a;
        // Re-armed for the next corner; the button that started the polygon stays down
        // until the polygon is closed or abandoned.
        TSpeedButton* button = W.ToolButton;
        // SetCommand is given no sender here, so the button saved just before is put back
        // afterwards and stays recorded as the tool's button.
        W.SetCommand(cmPolygon, nullptr);
        W.ToolButton = button;
        return;
    }
    // Choosing the first corner again before any other corner was taken means there is nothing to
    // close: NGonLast is still 0, or it equals NGonFirst.
    if (W.NGonLast < 1 || W.NGonLast == W.NGonFirst)
        W.Platform().MessageBox(CommandTexts::TooFewCorners, TMsgType::Information,
                                TMsgButtons::Ok);
    else
        AddSide(W.NGonLast, W.NGonFirst);
    // The tool hands over to dragging whether or not the polygon could be closed. PrevCommand
    // records that it was the polygon tool.
    W.PrevCommand = cmPolygon;
    W.Command = cmDrag;
}

// ---- intersection ----------------------------------------------------------------------------

void TConstructionCommands::Intersection() {
    TGeoObjListe& doc = W.Doc();
    const TGeoObj* l1 = doc.FindByNum(W.Inputs[1]);
    const TGeoObj* l2 = doc.FindByNum(W.Inputs[2]);
    // An input number that no longer finds an object makes nothing, and no message is shown.
    if (!l1 || !l2) return;
    if (IsOfKind(49, l1->ObjType) || IsOfKind(49, l2->ObjType)) {
        // The circle comes second.
        const bool secondIsCircle = IsOfKind(49, l2->ObjType);
        // Whichever of the two inputs passes the kind test is passed to TGDoublePt as its second
        // parent, and the other input as the first. When both pass, they keep the order in which
        // they were taken.
        const std::int32_t other = secondIsCircle ? W.Inputs[1] : W.Inputs[2];
        const std::int32_t circle = secondIsCircle ? W.Inputs[2] : W.Inputs[1];
        auto* d = new TGDoublePt(doc, other, circle, true);
        Add(d);
        // When one intersection is an existing point, only the other one is new.
        if (d->Parents[3] == 0) Add(new TGSecondPt(doc, d->Num, true));
    } else {
        // Neither input passed the kind test, so the two are intersected with TGLxLPt in the order
        // taken.
        Add(new TGLxLPt(doc, W.Inputs[1], W.Inputs[2], true));
    }
}

// ---- segment of fixed length -------------------------------------------------------------

void TConstructionCommands::FixLineClick(QObject* sender) {
    W.SetCommand(cmFixLine, sender);
    // The caption is set on every click because the same constant dialog is kept for the whole
    // session.
    FKonst->setWindowTitle(QString::fromUtf8(CommandTexts::StreckenlaengeCaption));
    if (W.Platform().ExecModal(*FKonst) == QDialog::Accepted) {
        // The length entered is scaled into WorkX for FixLine to use later. For example, a value
        // of 5 with a ScreenScale of 20 gives 100.
        W.WorkX = FKonst->Value * W.Ctx().ScreenScale;
        W.ShowHint(kHintStartAndDirection);
    } else {
        // Cancelling drops stickiness first, so EndCommand does not restart the tool.
        W.Sticky = false;
        W.EndCommand();
    }
}

void TConstructionCommands::FixLine() {
    TGeoObjListe& doc = W.Doc();
    TGPoint* a = AsPoint(doc.FindByNum(W.Inputs[1]));
    TGPoint* b = AsPoint(doc.FindByNum(W.Inputs[2]));
    // Both inputs must be points; otherwise nothing is made.
    if (!a || !b) return;
    const double length = W.WorkX;
    const double dx = b->X - a->X;
    const double dy = b->Y - a->Y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Two points closer than Eps give no direction to measure the length along.
    if (d < Eps) {
        W.Platform().MessageBox(CommandTexts::PointsTooClose, TMsgType::Error, TMsgButtons::Ok);
        return;
    }
    // The end point lies at the given length from a, on the ray toward b. For a at (0,0), b at
    // (30,40) and a length of 100, d is 50 and the target is (60,80).
    const int tx = RoundHalfEven(a->X + dx * length / d);
    const int ty = RoundHalfEven(a->Y + dy * length / d);
    // The target is also stored as the document's drag position.
    doc.DragX = tx;
    doc.DragY = ty;

    // A derived point, or a free point that already follows another point at a fixed
    // distance, only gives the direction: the segment gets a new end point.
    const bool directionOnly =
        b->ObjType != otPoint || (b->Parents[1] > 0 && AsPoint(doc.FindByNum(b->Parents[1])));
    // In this case b stays where it is, and a new free point at the target becomes the segment's
    // end.
    if (directionOnly) {
        auto* end = new TGPoint(doc, true, tx, ty);
        Add(end);
        auto* s = new TGFixLine(doc, a->Num, end->Num, length, true);
        Add(s);
        s->BindEndpoints();
        return;
    }

    bool circular = false;
    // Circularity is tested in both directions and stops at the first failure. A pass that needed
    // a binding to be released only shows a notice and goes on to the next direction.
    for (int k = 0; k < 2 && !circular; ++k) {
        const TCircularity c =
            k == 0 ? TestCircularity(doc, a->Num, b->Num) : TestCircularity(doc, b->Num, a->Num);
        if (c == TCircularity::PassesAfterRelease)
            W.Platform().MessageBox(CommandTexts::BindingReleased, TMsgType::Information,
                                    TMsgButtons::Ok);
        circular = c == TCircularity::Fails;
    }
    if (circular) {
        // Yes makes a plain segment on a and b instead. No makes nothing.
        if (W.Platform().MessageBox(CommandTexts::FixLineCircular, TMsgType::Error,
                                    TMsgButtons::YesNo) == TMsgResult::Yes)
            Add(new TGShortLine(doc, a->Num, b->Num, true));
        return;
    }
    const std::int32_t bn = b->Num;
    // Here b itself becomes the end, so after binding it is moved to the target and its
    // descendants are updated.
    auto* s = new TGFixLine(doc, a->Num, bn, length, true);
    Add(s);
    s->BindEndpoints();
    doc.MoveAndUpdate(bn, tx, ty);
    // A fixed segment that is still undefined after the move gets an error message, but it stays
    // in the document.
    if (!s->Has(gfDefined))
        W.Platform().MessageBox(CommandTexts::FixLineInvalid, TMsgType::Error, TMsgButtons::Ok);
}

// ---- point with coordinates ------------------------------------------------------------------

void TConstructionCommands::PunktmitKoordinatenxy1Click(QObject* sender) {
    auto* button = qobject_cast<TSpeedButton*>(sender);
    // Nothing needs to end when no tool is running, or when the coordinate point tool is chosen
    // again.
    if (W.Command > 0 && W.Command != cmCoordPoint) {
        // The running tool ends first, as when any other tool is chosen; a sticky tool that
        // restarts there gives way to this one.
        W.EndCommand();
        if (W.Command > 0) {
            if (W.ToolButton) W.ToolButton->setChecked(false);
            W.ObjectBlink().stop();
            W.Doc().StopBlink();
        }
    }
    W.Command = cmCoordPoint;
    // Like every tool outside the construction page's range, it shows the main page.
    if (W.ToolPage() == 2) {
        W.ShowToolPage(0);
    }
    if (button) {
        W.ToolButton = button;
        button->setChecked(true);
        // Shift makes the tool sticky. A click without Shift keeps any stickiness that is already
        // set.
        W.Sticky = button->ClickModifiers.testFlag(Qt::ShiftModifier) || W.Sticky;
    } else {
        W.ToolButton = nullptr;
    }
    // On acceptance the dialog's X and Y are kept in WorkX and WorkY, and a coordinate point is
    // made from them. Cancelling drops stickiness, and the command ends either way.
    if (W.Platform().ExecModal(*FKoord) == QDialog::Accepted) {
        W.WorkX = FKoord->X;
        W.WorkY = FKoord->Y;
        Add(new TGCoordPt(W.Doc(), true, W.WorkX, W.WorkY));
    } else {
        W.Sticky = false;
    }
    W.EndCommand();
}
