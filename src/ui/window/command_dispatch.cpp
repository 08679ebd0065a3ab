// ExecuteCommand: checking the inputs of a finished tool, then its action; point and segment.
#include "document/geoobjliste.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "platform/platform.h"
#include "platform/screen_surface.h"
#include "ui/window/main_window.h"
#include "ui/window/texts.h"

namespace {
// Commands that stay active after their action.
bool StaysActive(std::int32_t cmd) {
    switch (cmd) {
    case cmBlinkBase:
    case cmValueTerm:
    case cmEdit:
    case cmBaseLine:
    case cmBaseCircle:
    case cmPolygon:
    case cmTerms:
    case cmAnimate: // waits for another point after a wrong one
        return true;
    default:
        return false;
    }
}
} // namespace

void TMainWindow::ExecuteCommand() {
    if (!RecordingOrPlayback() && FObjectBlink.isActive()) {
        FObjectBlink.stop();
        FDoc->StopBlink();
    }
    const int r = CheckInputs();
    if (r == 0) {
        const auto it = FActions.find(Command);
        if (it != FActions.end()) {
            const std::function<void()> action = it->second;
            action();
        } else if (Command != cmDrag && Command != cmBlinkBase) {
            FPlatform.MessageBox(UiTexts::NotYetAvailable, TMsgType::Information, TMsgButtons::Ok);
        }
    } else if (r >= 1 && r <= 4) {
        static const char* const messages[4] = {UiTexts::InputsNotDistinct, UiTexts::ObjectExists,
                                                UiTexts::InputInvalid, UiTexts::HiddenObjectShown};
        FPlatform.MessageBox(messages[r - 1], TMsgType::Error, TMsgButtons::Ok);
    }
    if (!StaysActive(Command) && !RecordingOrPlayback() && !Animating) EndCommand();
    // The style tool stays armed; each object it restyles is a step of its own.
    if (Command == cmEdit) CommitStep();
    Flush();
}

int TMainWindow::CheckInputs() {
    if (InputsTaken >= 2 && Inputs[1] == Inputs[2]) return 1;
    if (InputsTaken >= 3 && (Inputs[3] == Inputs[1] || Inputs[3] == Inputs[2])) return 1;
    for (int i = 1; i <= InputsTaken && i <= 3; ++i)
        if (!FDoc->FindByNum(Inputs[i])) return 3;
    if (!((Command >= 122 && Command <= 138) || Command == cmAngleArc ||
          Command == cmMeasureDistance))
        return 0;
    // A polygon's corners are existing points, not new objects: a point that hangs on
    // the corner (the free end of a segment of fixed length) must not refuse it, which
    // locked the tool in the same message at every click.
    if (Command == cmPolygon) return 0;
    const TToolDescriptor* row = FindTool(Tools, Command);
    if (!row) return 0;
    const std::int32_t t = row->Creates;
    TGeoObj* f = nullptr;
    if (!FDoc->FindDuplicate(t, Inputs[1], Inputs[2], Inputs[3], WorkX, std::string(), f) || !f)
        return 0;
    const bool removed = f->ListIndex() > FDoc->LastActive();
    if (f->ObjType == t) {
        if (removed) {
            FDoc->Restore(f);
            return 5;
        }
        if (!f->Has(gfVisible)) {
            f->SetVisible(true);
            return 4;
        }
        return 2;
    }
    if (removed) {
        FDoc->DeleteWithDescendants(f);
        return 0;
    }
    if (!f->Has(gfVisible)) {
        f->SetVisible(true);
        return 4;
    }
    return 2;
}

void TMainWindow::RegisterOwnActions() {
    RegisterAction(cmPoint, [this] {
        auto* p = new TGPoint(*FDoc, true, DownX, DownY);
        FDoc->Append(p);
    });
    RegisterAction(cmSegment, [this] {
        auto* s = new TGShortLine(*FDoc, Inputs[1], Inputs[2], true);
        FDoc->Append(s);
    });
    // The base line and base circle start their rubber band at the press; the band
    // follows the pointer and becomes the object at the release.
    auto startBand = [this] {
        WorkX = DownX;
        WorkY = DownY;
        WorkX2 = Command == cmBaseLine ? DownX : 0;
        WorkY2 = Command == cmBaseLine ? DownY : 0;
        FRubberShown = false;
        FCtx.Surface->SetXorMode(true);
    };
    RegisterAction(cmBaseLine, startBand);
    RegisterAction(cmBaseCircle, startBand);
}
