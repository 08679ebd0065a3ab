// TDisplayCommands: the measuring commands, the text box commands and the display drags.
#include "ui/commands/display_commands.h"

#include <QGuiApplication>
#include <QTextEdit>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "objects/angles.h"
#include "platform/platform.h"
#include "platform/screen_surface.h"
#include "terms/comment.h"
#include "terms/measures.h"
#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/file_commands.h"
#include "ui/dialogs/help_key.h"
#include "ui/dialogs/text_win.h"
#include "ui/window/widgets.h"

TDisplayCommands::TDisplayCommands(TCommandHost& window)
    : QObject(&window), W(window), FTextWin(new TTextWin(&window)) {
    setObjectName("DisplayCommands");
    InstallHelpKey(*FTextWin, DialogHelp::TextWin,
                   [this](std::int32_t context) { W.ShowHelp(context); });
    // The distance tool picks its command at click time; see AbstaendeMessenClick.
    W.RegisterCommand(cmMeasureDistance, [this](QObject* sender) { AbstaendeMessenClick(sender); });
    W.RegisterCommand(cmDistanceCtrl,
                      [this](QObject* sender) { W.SetCommand(cmDistanceCtrl, sender); });
    W.RegisterCommand(cmMeasureAngle,
                      [this](QObject* sender) { W.SetCommand(cmMeasureAngle, sender); });
    W.RegisterCommand(cmTextBox, [this](QObject*) { TextBoxClick(); });

    // One action serves both distance commands, so the Ctrl variant differs only in its command
    // number.
    auto distance = [this] {
        W.Doc().Append(new TGDistLine(W.Doc(), W.Inputs[1], W.Inputs[2], true));
    };
    W.RegisterAction(cmMeasureDistance, distance);
    W.RegisterAction(cmDistanceCtrl, distance);
    W.RegisterAction(cmMeasureAngle, [this] { MeasureAngle(); });

    // Only movable display objects take part in a display drag; any other object is ignored.
    W.StartDisplayDrag = [](TGeoObj& display, int x, int y) {
        if (auto* d = dynamic_cast<TGMoveObj*>(&display)) d->StartDrag(x, y);
    };
    W.EndDisplayDrag = [this](TGeoObj& display) {
        if (auto* d = dynamic_cast<TGMoveObj*>(&display)) {
            d->EndDrag();
            // A finished drag of a movable object is recorded as a drag step.
            W.NoteChange(TStepKind::Drag);
        }
    };
    // The in-place editor is handed to the file commands only when that child already exists while
    // this constructor runs.
    if (auto* file = W.findChild<TFileEditCommands*>())
        file->EditTextBoxInPlace = [this](TGeoObj& box) { EditTextBoxInPlace(box); };
}

// ---- measuring -------------------------------------------------------------------------------

void TDisplayCommands::AbstaendeMessenClick(QObject* sender) {
    const auto* button = qobject_cast<TSpeedButton*>(sender);
    const Qt::KeyboardModifiers held =
        button ? button->ClickModifiers : QGuiApplication::keyboardModifiers();
    // Ctrl selects the distance command variant.
    W.SetCommand(held.testFlag(Qt::ControlModifier) ? cmDistanceCtrl : cmMeasureDistance, sender);
}

void TDisplayCommands::MeasureAngle() {
    TGeoObjListe& doc = W.Doc();
    TGeoObj* angle = nullptr;
    // An angle on the same three points is restored when it exists; otherwise a new one is
    // appended. Its measure is looked up the same way, keyed on the angle's number.
    if (doc.FindDuplicate(otAngle, W.Inputs[1], W.Inputs[2], W.Inputs[3], 0.0, std::string(),
                          angle) &&
        angle) {
        doc.Restore(angle);
    } else {
        angle = new TGAngle(doc, W.Inputs[1], W.Inputs[2], W.Inputs[3], true);
        doc.Append(angle);
    }
    TGeoObj* measure = nullptr;
    if (doc.FindDuplicate(otAngleWidth, angle->Num, 0, 0, 0.0, std::string(), measure) && measure) {
        doc.Restore(measure);
    } else {
        measure = new TGAngleWidth(doc, angle->Num, true);
        doc.Append(measure);
    }
    // An undefined measure is deleted with its descendants, but the angle is kept.
    if (!measure->Has(gfDefined)) {
        // Nothing was measured that undoing could bring back.
        doc.DeleteWithDescendants(measure);
        W.Platform().MessageBox(CommandTexts::AngleNotMeasured, TMsgType::Error, TMsgButtons::Ok);
    }
}

// ---- text boxes ------------------------------------------------------------------------------

std::vector<std::string> TDisplayCommands::StorableLines() {
    std::vector<std::string> lines = FTextWin->Lines();
    bool replaced = false;
    // The call comes before the || so that every line is checked and cleaned. Otherwise the first
    // replacement would stop the cleaning of the lines after it.
    for (std::string& line : lines)
        replaced = ReplaceUnstorableChars(line) || replaced;
    // FitTextBoxLines both trims the lines and reports whether it cut anything.
    const bool cut = FitTextBoxLines(lines);
    if (replaced)
        W.Platform().MessageBox(CommandTexts::TextCharsReplaced, TMsgType::Warning,
                                TMsgButtons::Ok);
    if (cut) W.Platform().MessageBox(CommandTexts::TextTooLong, TMsgType::Warning, TMsgButtons::Ok);
    return lines;
}

QPoint TDisplayCommands::TextAreaInDrawing() const {
    // The editor's text area is given in screen coordinates, and this maps it into the drawing.
    return W.PaintBox1()->mapFromGlobal(FTextWin->TextAreaOrigin());
}

void TDisplayCommands::TextBoxClick() {
    // The running tool ends first (the hide tool puts its ghosts away); a sticky tool that
    // restarts there gives way to the editor, as to any command chosen from the menu.
    if (W.Command > 0) {
        W.EndCommand();
        if (W.Command > 0) {
            if (W.ToolButton) W.ToolButton->setChecked(false);
            W.ObjectBlink().stop();
            W.Doc().StopBlink();
        }
    }
    // The text box is not a button tool, so no button is kept for it.
    W.ToolButton = nullptr;
    W.Command = cmTextBox;
    W.EraseSelectionRect();
    FTextWin->Clear();
    W.Platform().ExecModal(*FTextWin);
    // After the editor closes, its lines are made storable and become a new box at the text area's
    // position in the drawing.
    const std::vector<std::string> lines = StorableLines();
    const QPoint at = TextAreaInDrawing();
    W.Doc().Append(new TGComment(W.Doc(), TPoint{at.x(), at.y()}, &lines));
    W.EndCommand();
}

void TDisplayCommands::EditTextBoxInPlace(TGeoObj& o) {
    TGComment* box = AsComment(&o);
    if (!box) return;
    // The box is hidden while it is edited, so only the editor's text shows over it.
    box->SetVisible(false);
    // The editor's text area over the box, a little larger, in the drawing font.
    FTextWin->PlaceTextAreaAt(
        W.PaintBox1()->mapToGlobal(QPoint(RoundHalfEven(box->TextX), RoundHalfEven(box->TextY))));
    // The text area is 10 larger than the box in width and in height.
    FTextWin->SetTextAreaSize(box->BoxWidth + 10, box->BoxHeight + 10);
    FTextWin->SetTextFont(QFontOf(W.Ctx().DrawingFont));
    std::vector<std::string> lines;
    box->SplitLines(lines);
    FTextWin->SetLines(lines);
    W.Platform().ExecModal(*FTextWin);
    // The edited lines and the text area's final position replace the box's text and its place,
    // and the box is shown again.
    lines = StorableLines();
    box->SetLines(lines);
    const QPoint at = TextAreaInDrawing();
    box->TextX = at.x();
    box->TextY = at.y();
    box->SetVisible(true);
    // Each edit is recorded as a single text box step.
    W.NoteChange(TStepKind::TextBox);
    // The mode that marks an edited text box. (The press that closed a modal editor never
    // reaches the drawing here, so the next press is the user's own and counts.)
    W.Command = cmTextEdited;
}
