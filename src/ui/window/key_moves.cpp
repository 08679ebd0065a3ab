// Drag mode by keys: Tab chooses a draggable object, the arrow keys move it, Esc lets it go.
#include <QLabel>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "document/point_motion.h"
#include "kernel/utility.h"
#include "objects/coordsys.h"
#include "objects/loci.h"
#include "objects/points.h"
#include "platform/platform.h"
#include "terms/comment.h"
#include "terms/labels.h"
#include "terms/measures.h"
#include "ui/window/key_moves.h"
#include "ui/window/texts.h"
#include "ui/window/widgets.h"

namespace {

// The first object of a drawing after the coordinate system.
constexpr int kFirstOwnObject = 5;
// Virtual-key codes of the arrow keys.
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;

// Labels, text boxes and measures: what the pointer drags in mode 1.
bool IsDisplay(const TGeoObj& o) {
    return o.ObjType > 70 && IsOfKind(1, o.ObjType);
}

// Base points first (free ones and those bound to a line or circle), then the displays.
bool Choosable(const TGeoObj& o, bool displays) {
    if (!o.IsDrawable()) return false;
    return displays ? IsDisplay(o) : o.ObjType == otPoint;
}

// Where a display stands: a label's or text box's text corner, a measure's box centre.
void DisplayPosition(const TGeoObj& o, double& x, double& y) {
    x = 0;
    y = 0;
    if (o.ObjType >= otPointName && o.ObjType <= otAngleName) {
        const auto& label = static_cast<const TGName&>(o);
        x = label.TextX;
        y = label.TextY;
    } else if (o.ObjType == otComment) {
        const auto& box = static_cast<const TGComment&>(o);
        x = box.TextX;
        y = box.TextY;
    } else if (o.ObjType == otDistLine || o.ObjType == otAngleWidth) {
        static_cast<const TGDistLine&>(o).BoxCentre(x, y);
    }
}

// Two decimals with the user interface's decimal separator; never "-0,00".
std::string Coordinate(double v) {
    char text[64] = {};
    char* end = std::to_chars(text, text + sizeof text - 1, v, std::chars_format::fixed, 2).ptr;
    *end = 0;
    std::string s = text;
    if (s == "-0.00") s = "0.00";
    for (char& c : s)
        if (c == '.') c = DecimalSeparator();
    return s;
}

} // namespace

std::vector<std::int32_t> TKeyMoves::KeyChoices() const {
    std::vector<std::int32_t> list;
    const int last = std::min(FDoc->LastActive(), FDoc->Count() - 1);
    for (bool displays : {false, true})
        for (int i = kFirstOwnObject; i <= last; ++i)
            if (Choosable(*FDoc->At(i), displays)) list.push_back(FDoc->At(i)->Num);
    return list;
}

void TKeyMoves::KeyChooseNext(bool backwards) {
    EndKeyRun();
    const std::vector<std::int32_t> list = KeyChoices();
    if (list.empty()) {
        FPlatform.Beep();
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    std::ptrdiff_t at = std::find(list.begin(), list.end(), KeyChoice) - list.begin();
    if (at == count || !KeyChosen())
        at = backwards ? count - 1 : 0;
    else
        at = (at + (backwards ? count - 1 : 1)) % count;
    SetKeyChoice(list[static_cast<std::size_t>(at)]);
}

void TKeyMoves::SetKeyChoice(std::int32_t n) {
    if (TGeoObj* old = KeyChosen()) old->ClearFlag(gfSelected);
    KeyChoice = n;
    if (TGeoObj* o = KeyChosen()) o->SetFlag(gfSelected);
    Repaint();
    ShowKeyChoice();
}

std::string TKeyMoves::KeyChoiceText() const {
    TGeoObj* o = KeyChosen();
    if (!o) return {};
    double x = 0, y = 0;
    if (const TGPoint* p = AsPoint(o)) {
        x = p->X;
        y = p->Y;
    } else {
        DisplayPosition(*o, x, y);
    }
    double cx = x, cy = y;
    if (const TGOrigin* origin = OriginOf(*FDoc)) origin->DeviceToCoord(x, y, cx, cy);
    std::string name = o->Name();
    if (name.empty()) name = o->Describe();
    return name + UiTexts::ChoiceOpen + Coordinate(cx) + UiTexts::ChoiceSeparator + Coordinate(cy) +
           UiTexts::ChoiceClose;
}

void TKeyMoves::ShowKeyChoice() {
    const QString text = QString::fromStdString(KeyChoiceText());
    FStatusPanels[1]->setText(text);
    // A screen reader announces the change of the drawing area's description.
    FPaintBox->setAccessibleDescription(text);
}

bool TKeyMoves::KeyMove(int key, Qt::KeyboardModifiers shift) {
    TGeoObj* o = KeyChosen();
    if (!o || Command != cmDrag || AnimationMoving) return false;
    const double ddx = key == kRight ? 1 : key == kLeft ? -1 : 0;
    const double ddy = key == kDown ? 1 : key == kUp ? -1 : 0;
    double dx = ddx;
    double dy = ddy;
    if (shift.testFlag(Qt::ShiftModifier)) {
        dx *= 10;
        dy *= 10;
    }
    std::int32_t tx = 0;
    std::int32_t ty = 0;
    bool targetSet = false;
    const TGOrigin* origin = OriginOf(*FDoc);
    const bool gridShown = origin && origin->Has(gfVisible) && origin->GridStep > 0 &&
                           std::abs(origin->UnitX.X) > 1e-9 && std::abs(origin->UnitY.Y) > 1e-9;
    if (shift.testFlag(Qt::ControlModifier) && gridShown) {
        const double step = origin->GridStep;
        const TGPoint* p = AsPoint(o);
        if (p && BoundPathOf(*FDoc, *o).Kind == TPointPath::None) {
            // To the next grid line that way: a point on the grid stays on it.
            double cx = 0, cy = 0;
            origin->DeviceToCoord(p->X, p->Y, cx, cy);
            const double tolX = 0.5 / std::abs(origin->UnitX.X);
            const double tolY = 0.5 / std::abs(origin->UnitY.Y);
            const double sx = ddx * (origin->UnitX.X > 0 ? 1 : -1);
            const double sy = ddy * (origin->UnitY.Y > 0 ? 1 : -1);
            if (sx > 0) cx = step * (std::floor((cx + tolX) / step) + 1);
            if (sx < 0) cx = step * (std::ceil((cx - tolX) / step) - 1);
            if (sy > 0) cy = step * (std::floor((cy + tolY) / step) + 1);
            if (sy < 0) cy = step * (std::ceil((cy - tolY) / step) - 1);
            double x = 0, y = 0;
            origin->CoordToDevice(cx, cy, x, y);
            tx = static_cast<std::int32_t>(std::nearbyint(x));
            ty = static_cast<std::int32_t>(std::nearbyint(y));
            targetSet = true;
        } else {
            dx = ddx * step * std::abs(origin->UnitX.X);
            dy = ddy * step * std::abs(origin->UnitY.Y);
        }
    }
    if (!FKeyRun) StartKeyRun(*o);
    if (IsDisplay(*o)) {
        // A display moves by the step from wherever it stands: grabbed at (0, 0).
        if (StartDisplayDrag) StartDisplayDrag(*o, 0, 0);
        DragTo(o->Num, static_cast<std::int32_t>(std::nearbyint(dx)),
               static_cast<std::int32_t>(std::nearbyint(dy)));
        if (EndDisplayDrag) EndDisplayDrag(*o);
    } else {
        if (!targetSet) KeyMoveTarget(*FDoc, *o, dx, dy, tx, ty);
        DragTo(o->Num, tx, ty);
    }
    // The selected look is drawn with a wider pen than erasing takes away: the picture is
    // painted anew, or the chosen object would leave a trail.
    Repaint();
    RedrawPending = false;
    // New positions are what the file would hold.
    NoteChange(TStepKind::KeyMove);
    ++UserMoves;
    ShowKeyChoice();
    return true;
}

void TKeyMoves::StartKeyRun(const TGeoObj& o) {
    FKeyRun = true;
    // A locus recording waiting for its drag records the key moves as it would a drag.
    if (FCtx.LocusState == lsAwaitDrag) FCtx.LocusState = lsDragging;
    FDoc->PrepareDrag(o.Num);
}
