// TPointerKeys: presses, moves and releases on the drawing area; the keyboard.
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/utility.h"
#include "objects/circles.h"
#include "objects/coordsys.h"
#include "objects/lines.h"
#include "objects/loci.h"
#include "objects/points.h"
#include "platform/platform.h"
#include "platform/screen_surface.h"
#include "ui/dialogs/sysmem_win.h"
#include "ui/window/pointer_keys.h"
#include "ui/window/texts.h"
#include "ui/window/widgets.h"

namespace {
// A rubber band counts once it is longer than 5 pixels (squared: 25).
constexpr double kRubberMinSq = 25.0;
// The selection rectangle appears once the pointer moved more than 10 pixels both ways.
constexpr int kSelRectMin = 10;

double SquaredDistance(double x1, double y1, double x2, double y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}
} // namespace

// ---- pointer -----------------------------------------------------------------------------------

void TPointerKeys::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y) {
    // The mouse takes over from the keys: a chosen object drawn selected would leave a trail
    // when dragged.
    EndKeyChoice();
    DownX = x;
    DownY = y;
    DownButton = button;
    DownShift = shift;
    FindCandidates(x, y);
    if (FCtx.LocusState == lsAwaitDrag) {
        FCtx.LocusState = lsDragging;
        shift &= ~Qt::ShiftModifier;
        DownShift = shift;
    }
    const bool shiftHeld = shift.testFlag(Qt::ShiftModifier);
    if (button == Qt::LeftButton) {
        EraseSelectionRect();
        // The running animation has the drawing; it can be dragged while it stands.
        if (Command == cmDrag && AnimationMoving) {
            Candidates.clear();
            FCandidateCodes.clear();
            Flush();
            return;
        }
        if (Command == cmDrag) {
            if (shiftHeld) {
                Command = cmMoveDrawing;
            } else if (!Candidates.empty()) {
                DownNum = Candidates[0];
                TGeoObj* o = FDoc->FindByNum(DownNum);
                if (o && o->ObjType == otBaseCircle) {
                    // The offset from the pointer to the centre, so that the circle moves
                    // without jumping.
                    TGShortLine* c = AsShortLine(o);
                    c->X2 = c->X1 - x;
                    c->Y2 = c->Y1 - y;
                }
                if (o && o->ObjType > 70) Command = cmDragDisplay;
                // Every move of this drag runs the plan built here.
                else if (o)
                    FDoc->PrepareDrag(DownNum);
            } else {
                DownNum = FDoc->FindNearest(x, y);
                if (DownNum == -1) Command = cmSelRect;
            }
        }
        // A drag lasts until the release. A press that a tool takes as input is none: its
        // action may open a dialog, which takes the release.
        FButtonDown = Command == cmDrag || Command == cmDragDisplay || Command == cmMoveDrawing ||
                      Command == cmSelRect;
        if (Command > 0) {
            if (Command == cmLocus && shiftHeld) FCtx.LocusState = lsSeveralPoints;
            switch (Command) {
            case cmDragDisplay: {
                FDoc->DragX = x;
                FDoc->DragY = y;
                TGeoObj* o = Candidates.empty() ? nullptr : FDoc->FindByNum(Candidates[0]);
                if (o && (IsOfKind(79, o->ObjType) || IsOfKind(89, o->ObjType)) && StartDisplayDrag)
                    StartDisplayDrag(*o, x, y);
                if (o) FDoc->PrepareDrag(o->Num);
                break;
            }
            case cmSelRect:
                SelRectState = 1;
                SelRect[0] = x;
                SelRect[1] = y;
                FCtx.Surface->SetXorMode(true);
                FCtx.Surface->SetPen(psDash, kSelRectColor, 1);
                FCtx.Surface->SetBrush(bsClear, 0);
                break;
            case cmBlinkBase:
                break;
            case cmMoveDrawing:
                FDoc->DragX = x;
                FDoc->DragY = y;
                break;
            case cmHistory:
                FormKeyDown(13, Qt::NoModifier);
                break;
            default:
                if (InputsTaken < InputsNeeded) TakeInput();
                if (InputsTaken == InputsNeeded) ExecuteCommand();
                break;
            }
        }
    } else if (button == Qt::RightButton) {
        if (Command > 0 || FCtx.LocusState > 0 || MacroState() > 0 || Animating) {
            FormKeyDown(27, Qt::NoModifier);
        } else {
            DownNum = FDoc->FindNearest(x, y);
            if (DownNum > 0) {
                SetCommand(cmHide, nullptr);
                Inputs[1] = DownNum;
                InputsTaken = 1;
                ExecuteCommand();
            }
        }
    }
    Flush();
}

void TPointerKeys::ShowPosition(int x, int y) {
    if (FDoc->Count() == 0 || FDoc->At(0)->ObjType != otOrigin) return;
    double cx = 0;
    double cy = 0;
    static_cast<const TGOrigin*>(FDoc->At(0))->DeviceToCoord(x, y, cx, cy);
    // Two decimals with the German decimal comma; an "x : y" text fits the small buffer.
    // to_chars into a fixed buffer: this runs on every pointer move, and printf would
    // follow the process locale.
    char text[96] = {};
    char* const last = text + sizeof text - 1;
    char* end = std::to_chars(text, last, cx, std::chars_format::fixed, 2).ptr;
    const std::size_t separator = std::strlen(UiTexts::PositionSeparator);
    if (last - end > static_cast<std::ptrdiff_t>(separator)) {
        std::memcpy(end, UiTexts::PositionSeparator, separator);
        end = std::to_chars(end + separator, last, cy, std::chars_format::fixed, 2).ptr;
    }
    *end = 0;
    for (char* c = text; *c; ++c)
        if (*c == '.') *c = DecimalSeparator();
    // Most moves do not change the hundredths; the label is then left alone.
    if (std::strncmp(text, FPositionText, sizeof FPositionText) == 0) return;
    std::memcpy(FPositionText, text, sizeof FPositionText);
    QLabel* panel = FStatusPanels[0];
    // A label of fixed size takes a new text without a new layout of the whole status bar
    // (which would cost more than the drag itself); its height is the one the bar gave it.
    if (panel->isVisible() && panel->minimumHeight() != panel->height())
        panel->setFixedHeight(panel->height());
    panel->setText(QString::fromLatin1(text));
}

void TPointerKeys::FormMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
                                 int y) {
    ShowPosition(x, y);
    const bool left = buttons.testFlag(Qt::LeftButton);
    if (!left) FindCandidates(x, y);
    switch (Command) {
    case cmDrag:
        if (left && !Candidates.empty()) {
            DragTo(Candidates[0], x, y);
            // New positions are what the file would hold.
            NoteChange(TStepKind::Drag);
            ++UserMoves;
        }
        break;
    case cmDragDisplay:
        if (!Candidates.empty()) {
            DragTo(Candidates[0], x, y);
            NoteChange(TStepKind::Drag);
            ++UserMoves;
        }
        break;
    case cmSelRect:
        if (SelRectState > 0) {
            FCtx.Surface->SetXorMode(true);
            FCtx.Surface->SetPen(psDash, kSelRectColor, 1);
            FCtx.Surface->SetBrush(bsClear, 0);
            if (SelRectState == 2) {
                DrawSelectionRect();
                SelRect[2] = x;
                SelRect[3] = y;
                DrawSelectionRect();
            } else if (std::abs(x - SelRect[0]) > kSelRectMin &&
                       std::abs(y - SelRect[1]) > kSelRectMin) {
                SelRect[2] = x;
                SelRect[3] = y;
                DrawSelectionRect();
                SelRectState = 2;
            }
            FCtx.Surface->SetXorMode(false);
        }
        break;
    case cmMoveDrawing:
        if (left) {
            FDoc->TranslateAll(x - FDoc->DragX, y - FDoc->DragY);
            FDoc->DragX = x;
            FDoc->DragY = y;
            NoteChange(TStepKind::MoveDrawing);
            ++UserMoves;
            Repaint();
        }
        break;
    case cmBaseLine:
    case cmBaseCircle:
        if (left && SquaredDistance(x, y, WorkX, WorkY) > kRubberMinSq) {
            SetRubberPen();
            if (FRubberShown) DrawRubberBand();
            if (Command == cmBaseLine) {
                WorkX2 = x;
                WorkY2 = y;
            } else {
                WorkX2 = std::sqrt(SquaredDistance(x, y, WorkX, WorkY));
            }
            DrawRubberBand();
            FRubberShown = true;
        }
        break;
    default:
        break;
    }
    UpdateCursor(shift);
    Flush();
}

void TPointerKeys::FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    const bool left = button == Qt::LeftButton;
    if (left) EndStill();
    switch (Command) {
    case cmDrag:
        // A drag while the animation stands belongs to the animation's recording.
        if (FCtx.LocusState == lsDragging && !Animating) EndCommand();
        if (FCtx.Params.Ortslinien_löschen && FDoc->LociToDelete) {
            FDoc->DeleteMarkedLoci();
            Repaint();
        }
        break;
    case cmDragDisplay:
        if (left && !Candidates.empty() && EndDisplayDrag)
            if (TGeoObj* o = FDoc->FindByNum(Candidates[0])) EndDisplayDrag(*o);
        break;
    case cmSelRect:
        if (left) {
            SelRectState = SelRectState == 2 ? 3 : 0;
            FCtx.Surface->SetXorMode(false);
        }
        break;
    case cmMoveDrawing:
        if (left) EndCommand();
        break;
    case cmBaseLine:
    case cmBaseCircle:
        if (left) FinishRubberBand(x, y);
        break;
    default:
        break;
    }
    if (left && (Command == cmDragDisplay || Command == cmSelRect)) {
        PrevCommand = Command;
        Command = cmDrag;
        SetCursorShown(TCursorShown::Arrow);
    }
    if (left) {
        FButtonDown = false;
        // A drag from press to release is one step.
        if (Command == cmDrag && FCtx.LocusState == 0 && MacroState() == 0) CommitStep();
        if (FRecoveryDue) WriteRecoveryNow();
    }
    Flush();
}

void TPointerKeys::FinishRubberBand(int x, int y) {
    SetRubberPen();
    if (FRubberShown) DrawRubberBand();
    FRubberShown = false;
    const bool longEnough = SquaredDistance(WorkX, WorkY, x, y) > kRubberMinSq;
    TMsgResult answer = TMsgResult::Ok;
    FCtx.Surface->SetXorMode(false);
    if (Command == cmBaseLine) {
        if (longEnough) {
            auto* line =
                new TGBaseLine(*FDoc, RoundHalfEven(WorkX), RoundHalfEven(WorkY), x, y, true);
            FDoc->Append(line);
        } else {
            answer = FPlatform.MessageBox(UiTexts::BaseLineFailed, TMsgType::Error,
                                          TMsgButtons::CancelRetry);
        }
    } else {
        if (longEnough) {
            auto* circle =
                new TGBaseCircle(*FDoc, RoundHalfEven(WorkX), RoundHalfEven(WorkY), x, y, true);
            FDoc->Append(circle);
        } else {
            answer = FPlatform.MessageBox(UiTexts::BaseCircleFailed, TMsgType::Error,
                                          TMsgButtons::CancelRetry);
        }
    }
    if (answer == TMsgResult::Retry) return; // the next press starts a new band
    EndCommand();
}

void TPointerKeys::FormDblClick() {
    // The second press of the double click has already grabbed a label, text box or measure
    // under the pointer: that drag ends before the object is named or edited.
    if (Command == cmDragDisplay && DownNum > 0) {
        if (TGeoObj* o = FDoc->FindByNum(DownNum); o && EndDisplayDrag) EndDisplayDrag(*o);
        Command = cmDrag;
    }
    if (Command == cmDrag && DownNum > 0) {
        SetCommand(cmName, nullptr);
        Inputs[1] = DownNum;
        InputsTaken = 1;
        ExecuteCommand();
    } else if (Command == cmPolygon) {
        Inputs[1] = NGonFirst;
        InputsTaken = 1;
        ExecuteCommand();
    }
    Flush();
}

// ---- keyboard --------------------------------------------------------------------------------

int TPointerKeys::VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 65 + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return 91;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_ScrollLock:
        return 145;
    default:
        return 0;
    }
}

void TPointerKeys::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(VirtualKeyOf(*event), event->modifiers());
    event->accept();
}

void TPointerKeys::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return; // a held key sends pairs; only the last release counts
    FormKeyUp(VirtualKeyOf(*event), event->modifiers());
    event->accept();
}

void TPointerKeys::RunEnabledCommand(std::int32_t cmd) {
    if (CommandSwitchedOff(cmd))
        FPlatform.Beep();
    else
        RunCommand(cmd);
}

void TPointerKeys::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    const bool arrow = key >= 37 && key <= 40;
    // Modifiers alone belong to the next key; any other key ends a run of key moves.
    if (!arrow && key != 16 && key != 17 && key != 18) EndKeyRun();
    switch (key) {
    case 9:
        if (Command == cmDrag && !ctrl)
            KeyChooseNext(shift.testFlag(Qt::ShiftModifier));
        else
            FPlatform.Beep();
        break;
    case 37:
    case 38:
    case 39:
    case 40:
        if (!KeyMove(key, shift)) FPlatform.Beep();
        break;
    case 13:
    case 32:
        if (Command == cmHistory && HistoryNextStep) HistoryNextStep();
        break;
    case 16:
        if (Command == cmDrag) SetCursorShown(TCursorShown::Hand);
        break;
    case 27:
        EndKeyChoice();
        Sticky = false;
        if (FTabSet->TabIndex() == 2) {
            FTabSet->SetTabIndex(0);
            TabSet1Click(0);
        }
        EndCommand();
        break;
    case 66:
    case 98:
        if (Command == cmDrag) {
            Command = cmBlinkBase;
            FDoc->StartBlinkBaseObjects();
            FObjectBlink.start();
        }
        break;
    case 71:
    case 103:
        RunEnabledCommand(cmZoomIn);
        break;
    case 75:
    case 107:
        RunEnabledCommand(cmZoomOut);
        break;
    case 77:
        if (ctrl && ShowMacroListing) ShowMacroListing();
        break;
    case 83:
    case 115:
        if (ctrl) FPlatform.ExecModal(*FSysMemWin);
        break;
    case 85:
    case 116:
    case 117:
        Repaint();
        break;
    case 87:
    case 114:
    case 119:
        if (Command == cmDrag && IsRepeatable(PrevCommand)) {
            // Commands outside the tool table (zoom, moving the drawing, the coordinate
            // point) are repeated through their click handlers.
            if (CommandSwitchedOff(PrevCommand))
                FPlatform.Beep();
            else if (FindTool(Tools, PrevCommand))
                SetCommand(PrevCommand, nullptr);
            else
                RunCommand(PrevCommand);
        }
        break;
    case 89: // Ctrl+Y
        if (ctrl)
            RunCommand(cmHistRedo);
        else
            FPlatform.Beep();
        break;
    case 90: // Ctrl+Z, Ctrl+Shift+Z
        if (ctrl)
            RunCommand(shift.testFlag(Qt::ShiftModifier) ? cmHistRedo : cmHistUndo);
        else
            FPlatform.Beep();
        break;
    case 112:
        HelpCurrentCommandClick();
        break;
    case 113:
        RunEnabledCommand(cmSave);
        break;
    case 17:   // Ctrl
    case 18:   // Alt
    case 20:   // Caps Lock
    case 91:   // the system key
    case 144:  // Num Lock
        break; // modifiers alone are part of a combination, not a wrong key
    default:
        FPlatform.Beep();
        break;
    }
    Flush();
}

void TPointerKeys::FormKeyUp(int key, Qt::KeyboardModifiers) {
    if (key == 16 && Command == cmDrag) {
        SetCursorShown(TCursorShown::Arrow);
    } else if ((key == 66 || key == 98) && Command == cmBlinkBase) {
        FObjectBlink.stop();
        FDoc->StopBlink();
        Command = cmDrag;
    }
    Flush();
}
