// TTermCommands: the tools with the value dialog, the term input and the term watch window.
#include "ui/commands/term_commands.h"

#include <QEvent>
#include <QLineEdit>
#include <cmath>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "kernel/mathlib.h"
#include "kernel/utility.h"
#include "objects/points.h"
#include "terms/term_measures.h"
#include "terms/term_objects.h"
#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/file_commands.h"
#include "ui/dialogs/help_key.h"
#include "ui/dialogs/term_dlg.h"
#include "ui/dialogs/term_view.h"
#include "ui/dialogs/value_dlg.h"
#include "ui/window/widgets.h"

// Creates the value dialog, the term dialog and the watch window as children of the main window,
// then wires their callbacks, the commands and actions, the undo side state and the file hooks
// into the window.
TTermCommands::TTermCommands(TCommandHost& window)
    : QObject(&window), W(window), FValue(new TWertEingabeDlg(window.Platform(), &window)),
      FTermDlg(new TTermEingabeDlg(window.Platform(), &window)), FView(new TTermView(&window)) {
    setObjectName("TermCommands");
    // One help handler serves all three windows; each passes its own help context.
    auto help = [this](std::int32_t context) { W.ShowHelp(context); };
    InstallHelpKey(*FValue, DialogHelp::ValueDlg, help);
    InstallHelpKey(*FTermDlg, DialogHelp::TermDlg, help);
    InstallHelpKey(*FView, DialogHelp::TermView, help);
    // The dialogs get a getter rather than a reference, so each call reaches the document the
    // window holds at that moment.
    auto doc = [this]() -> TGeoObjListe& { return W.Doc(); };
    FValue->Document = doc;
    // The third argument of Accepted is ignored here.
    FValue->Accepted = [this](const std::string& text, double value, bool) {
        ValueAccepted(text, value);
    };
    // Command 94 stays: a click on a measure opens the dialog again.
    FValue->Cancelled = [this] { W.Sticky = false; };
    // Left open, the dialog would start its tool in the middle of whatever runs next.
    W.CommandEnded = [this](std::int32_t cmd) {
        if (cmd == cmValueTerm) FValue->hide();
    };
    FTermDlg->Document = doc;
    FTermDlg->Accepted = [this](const std::string& t1, const std::string& t2) {
        TermsAccepted(t1, t2);
    };
    // `show` tells whether the watch window is to open once the term input ends.
    FTermDlg->Finished = [this](bool show) { TermInputFinished(show); };
    // The watched trees resolve their objects by number in a document, so every path that
    // evaluates, stores or restores them sets the document first.
    WatchTerm1.SetDocument(&W.Doc());
    WatchTerm2.SetDocument(&W.Doc());

    // RegisterCommand binds what a click on a tool starts; RegisterAction binds what runs later
    // for the command, reading the inputs gathered in W.Inputs.
    W.RegisterCommand(cmFixCircle,
                      [this](QObject* sender) { KreismitbestimmtemRadius1Click(sender); });
    W.RegisterCommand(cmAngleLine, [this](QObject* sender) { AngleLineClick(sender); });
    W.RegisterCommand(cmTerms, [this](QObject* sender) { Termeingabe1Click(sender); });
    W.RegisterAction(cmFixCircle, [this] { FixCircle(); });
    W.RegisterAction(cmAngleLine, [this] { AngleLine(); });
    W.RegisterAction(cmTerms, [this] { InsertIntoTermDialog(); });
    W.RegisterAction(cmValueTerm, [this] { InsertIntoValueDialog(); });

    // The watched terms are part of the drawing file: their changes are undone with it.
    TSideState side;
    // Both trees are reattached to the current document before writing, so their numbers are
    // resolved against the drawing being recorded.
    side.Write = [this](TStream& s) {
        WatchTerm1.SetDocument(&W.Doc());
        WatchTerm2.SetDocument(&W.Doc());
        WriteWatchTerms(s, WatchTerm1, WatchTerm2);
    };
    // Reading puts the terms back into both trees and into the term dialog's fields.
    side.Read = [this](TStream& s) { RestoreWatchTerms(s); };
    W.SetHistorySideState(std::move(side));

    // Only a visible watch window is recomputed; ShowTermView refreshes it when it opens.
    W.RefreshTermWatch = [this] {
        if (FView->isVisible()) RefreshTermValues();
    };
    W.TextSizeChanged = [this] { FView->SetTextSize(W.Ctx().Params.Schriftgröße); };
    // Without the file commands, clearing and loading a drawing leave the term windows as they
    // are.
    if (auto* files = W.findChild<TFileEditCommands*>()) {
        files->ResetTermWindows = [this] { ResetTermWindows(); };
        files->DrawingLoaded = [this] { DrawingLoaded(); };
    }
    // The terms are written with the file only while the watch window is visible.
    W.WatchHooks.Write = [this](TStream& s) {
        if (FView->isVisible()) WriteWatchTerms(s, WatchTerm1, WatchTerm2);
    };
    // Reading only keeps the terms in FLoaded; DrawingLoaded takes them over afterwards, once
    // ResetTermWindows has emptied the dialog.
    W.WatchHooks.Read = [this](TStream& s, TGeoObjListe& loaded) {
        FLoaded = ReadWatchTerms(s, loaded);
    };
}

// ---- the value dialog (129, 139, 94) -----------------------------------------------------

void TTermCommands::ValueDialogFor(std::int32_t cmd, QObject* sender) {
    // The title names the value asked for: a radius for cmFixCircle, an angle for any other
    // command.
    FValue->setWindowTitle(QString::fromUtf8(cmd == cmFixCircle
                                                 ? CommandTexts::KreisradiusCaption
                                                 : CommandTexts::WinkelgroesseCaption));
    // WorkY keeps the command that waits for the value; ValueAccepted and InsertIntoValueDialog
    // round it back to a command number.
    W.WorkY = cmd;
    W.SetCommand(cmValueTerm, sender);
    // The same hint numbers go with the same commands in InsertIntoValueDialog.
    W.ShowHint(cmd == cmFixCircle ? 23 : 27);
    FValue->ShowCentred();
}

void TTermCommands::KreismitbestimmtemRadius1Click(QObject* sender) {
    ValueDialogFor(cmFixCircle, sender);
}

void TTermCommands::AngleLineClick(QObject* sender) {
    ValueDialogFor(cmAngleLine, sender);
}

void TTermCommands::ValueAccepted(const std::string& text, double value) {
    // An Accepted that arrives after another command has taken over does nothing.
    if (W.Command != cmValueTerm) return; // its pick mode has ended
    // TermText is the text the new object is built from; WorkX is its value, which AngleLine uses
    // to tell a constant angle.
    W.TermText = text;
    W.WorkX = value;
    // The dialog's pick mode ends here without EndCommand, which would restart a sticky
    // tool and open the dialog once more.
    W.Command = 0;
    // Starts the waiting command with the same tool button; for example, WorkY 139.0 rounds to 139
    // and the angle-line tool starts.
    W.SetCommand(RoundHalfEven(W.WorkY), W.ToolButton);
}

std::string TTermCommands::ClickedTermName() const {
    // Inputs is read from index 1, and only once at least one input has been taken.
    TGeoObj* measure = W.InputsTaken >= 1 ? W.Doc().FindByNum(W.Inputs[1]) : nullptr;
    // Only distances and angle widths have term names; any other object, or none, gives "".
    if (!measure || (measure->ObjType != otDistLine && measure->ObjType != otAngleWidth)) return {};
    return TermMeasures::TermName(*measure);
}

void TTermCommands::InsertIntoValueDialog() {
    const std::string name = ClickedTermName();
    // An empty name inserts nothing, but the dialog is still shown again.
    if (!name.empty()) FValue->InsertAtCaret(name);
    // Re-enters cmValueTerm so that the next measure click lands here again.
    W.SetCommand(cmValueTerm, W.ToolButton);
    // The hint follows the command that is still waiting; any other value shows no new hint.
    const std::int32_t pending = RoundHalfEven(W.WorkY);
    if (pending == cmFixCircle) W.ShowHint(23);
    if (pending == cmAngleLine) W.ShowHint(27);
    FValue->ShowCentred();
}

void TTermCommands::FixCircle() {
    // The circle is built from the first input and the text last accepted in the value dialog.
    auto* c = new TGXCircle(W.Doc(), W.Inputs[1], W.TermText, true);
    W.Doc().Append(c);
}

void TTermCommands::AngleLine() {
    TGeoObjListe& doc = W.Doc();
    const TGPoint* p = AsPoint(doc.FindByNum(W.Inputs[1]));
    const TGPoint* v = AsPoint(doc.FindByNum(W.Inputs[2]));
    TGeoObj* o = doc.FindByNum(W.Inputs[3]);
    const TGPoint* op = AsPoint(o);
    // Unless all three inputs are points, no line is made and StartLastActive is left as it was.
    if (!p || !v || !op) return;
    // Only a value farther than Eps from zero is signed here; otherwise TermText stays as typed.
    if (std::fabs(W.WorkX) > Eps) {
        // A constant angle turns towards the orientation point.
        double w = W.WorkX;
        // c is the cross product of (op − v) and (p − v), so its sign gives the side of the ray
        // from v through p on which op lies. For v=(0,0), p=(1,0) and op=(0,1), c = 0·0 − 1·1 =
        // −1, so w=30 becomes −30.
        const double c = (op->X - v->X) * (p->Y - v->Y) - (op->Y - v->Y) * (p->X - v->X);
        if (c * w < 0) w = -w;
        // The signed number replaces the typed text, so the line is built from it.
        W.TermText = FormatFixed(w, 2, 6);
    }
    // A point made for this command only gave the orientation.
    if (o->ListIndex() > W.StartLastActive) {
        o->SetVisible(false);
        doc.DeleteWithDescendants(o);
    }
    W.StartLastActive = -1;
    auto* line = new TGXLine(doc, W.Inputs[1], W.Inputs[2], W.TermText, true);
    doc.Append(line);
}

// ---- the term input (157) and the watch window ---------------------------------------------

void TTermCommands::Termeingabe1Click(QObject* sender) {
    // The watch window is hidden while the terms are edited; TermInputFinished may show it again.
    FView->hide();
    W.SetCommand(cmTerms, sender);
    FTermDlg->show();
    FTermDlg->raise();
    FTermDlg->activateWindow();
}

void TTermCommands::InsertIntoTermDialog() {
    const std::string name = ClickedTermName();
    // An empty name inserts nothing, but the term dialog is still brought forward.
    if (!name.empty()) FTermDlg->InsertTermName(name);
    W.SetCommand(cmTerms, W.ToolButton);
    FTermDlg->show();
    FTermDlg->raise();
    FTermDlg->activateWindow();
}

// Both trees are parsed against the current document, and the change is recorded as a term step,
// so undo brings the earlier terms back through the side state.
void TTermCommands::TermsAccepted(const std::string& term1, const std::string& term2) {
    WatchTerm1.SetDocument(&W.Doc());
    WatchTerm2.SetDocument(&W.Doc());
    WatchTerm1.Parse(term1);
    WatchTerm2.Parse(term2);
    W.NoteChange(TStepKind::Term);
}

void TTermCommands::RestoreWatchTerms(TStream& s) {
    TakeWatchTerms(ReadWatchTerms(s, W.Doc()));
}

void TTermCommands::TakeWatchTerms(const TWatchTermsRead& read) {
    // Each tree is paired with its dialog field, so both terms take the same path.
    TTBaum* watch[2] = {&WatchTerm1, &WatchTerm2};
    QLineEdit* fields[2] = {FTermDlg->EditTerm1(), FTermDlg->EditTerm2()};
    for (int i = 0; i < 2; ++i) {
        // A term the read did not bring is cleared rather than kept.
        if (read.Present[i])
            *watch[i] = read.Terms[i];
        else
            watch[i]->Clear();
        watch[i]->SetDocument(&W.Doc());
        // The field shows the text rebuilt from the tree after it has been attached to the current
        // document.
        RebuildWatchText(*watch[i]);
        fields[i]->setText(QString::fromStdString(watch[i]->Text));
    }
}

void TTermCommands::TermInputFinished(bool show) {
    // EndCommand releases the tool button.
    if (W.Command == cmTerms) W.EndCommand();
    if (show) ShowTermView();
}

void TTermCommands::ShowTermView() {
    FView->SetTextSize(W.Ctx().Params.Schriftgröße);
    // The placement happens only at the first showing; later showings keep the window wherever it
    // was.
    if (!FViewPlaced) {
        // First shown at the drawing's top right corner, clear of menus and tools.
        FView->adjustSize();
        const QWidget* area = W.PaintBox1();
        const QPoint corner = area->mapToGlobal(QPoint(area->width(), 0));
        // The right edge goes 8 pixels inside the area's right edge and 8 below its top; for a
        // corner at (1000,100) and a frame 200 wide, that puts the window at (792,108).
        FView->move(corner.x() - FView->frameGeometry().width() - 8, corner.y() + 8);
        FViewPlaced = true;
        FViewFollows = true;
        // Both positions are recorded so that eventFilter can tell a move by the program from a
        // move by the user.
        FOwnerPos = W.pos();
        FViewPos = FView->pos();
        // The filter is installed once, and eventFilter removes it once the user has moved the
        // view.
        W.installEventFilter(this);
    }
    FView->show();
    RefreshTermValues();
}

bool TTermCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &W && event->type() == QEvent::Move && FViewFollows) {
        // A view that is no longer at FViewPos was moved by the user.
        if (FView->pos() != FViewPos) {
            // Moved by the user: it stays where they put it.
            FViewFollows = false;
            W.removeEventFilter(this);
        } else {
            // Shifts the view by the main window's move; for a main window moving from (100,100)
            // to (150,120), a view at (792,108) goes to (842,128).
            FView->move(FViewPos + (W.pos() - FOwnerPos));
            FViewPos = FView->pos();
            FOwnerPos = W.pos();
        }
    }
    // Events are passed on unchanged.
    return QObject::eventFilter(watched, event);
}

void TTermCommands::RefreshTermValues() {
    // The watched terms follow the drawing shown now, by the numbers in their trees.
    WatchTerm1.SetDocument(&W.Doc());
    WatchTerm2.SetDocument(&W.Doc());
    FView->ShowValues(WatchValueText(WatchTerm1, DecimalSeparator()),
                      WatchValueText(WatchTerm2, DecimalSeparator()));
}

void TTermCommands::ResetTermWindows() {
    FTermDlg->ClearTerms();
    FView->hide();
}

void TTermCommands::DrawingLoaded() {
    ResetTermWindows();
    // FLoaded is cleared afterwards, so a later file that brings no watched terms gives empty
    // terms rather than these.
    TakeWatchTerms(FLoaded);
    // Taken before the clearing: the watch window opens only if the file brought a term.
    const bool any = FLoaded.Any();
    for (int i = 0; i < 2; ++i) {
        FLoaded.Present[i] = false;
        FLoaded.Terms[i].Clear();
    }
    if (any) ShowTermView();
}
