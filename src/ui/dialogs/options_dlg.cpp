// TOptionsDlg: fields, ranges and the buttons that load and save the parameter sets.
#include "ui/dialogs/options_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "kernel/utility.h"
#include "platform/platform.h"
#include "settings/parameters.h"
#include "settings/settings_store.h"
#include "settings/settings_texts.h"

namespace {

// Turns the UTF-8 text constants of SettingsTexts into QString for captions, hints and buttons;
// the umlauts in those texts need UTF-8 decoding.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// Converts the angle precision between radians, as FParams.Winkelgenauigkeit holds it, and the
// degrees shown in field 4: a typed 30 becomes 30·π/180 ≈ 0.5236 in the parameters.
constexpr double kPi = 3.141592653589793;

// One edit field: the object name given to its QLineEdit, the caption of its label, its tooltip,
// and the range that TakeOver checks it against, inclusive at both ends.
struct TFieldDef {
    const char* Name;
    const char* Caption;
    const char* Hint;
    TParamRange Range;
};
// Ties the table and the FFields array to the header's FieldCount; a table with more entries than
// this does not compile.
constexpr int kFieldCount = TOptionsDlg::FieldCount;
// Indexed as Field(i); the last two (the projector settings) came later.
const TFieldDef kFields[kFieldCount] = {
    {"EZoomF", SettingsTexts::FieldZoom, SettingsTexts::HintZoom, ParamRanges::ZoomFaktor},
    {"EPointS", SettingsTexts::FieldPointSize, SettingsTexts::HintOneToTen,
     ParamRanges::Punktgröße},
    {"EMouseC", SettingsTexts::FieldCatch, SettingsTexts::HintOneToTen, ParamRanges::Fangbereich},
    {"EAngleR", SettingsTexts::FieldArcRadius, SettingsTexts::HintArcRadius,
     ParamRanges::Winkelbogenradius},
    {"EAngleE", SettingsTexts::FieldAnglePrecision, SettingsTexts::HintAnglePrecision,
     ParamRanges::Winkelgenauigkeit},
    {"EOLDist", SettingsTexts::FieldLocusDistance, SettingsTexts::HintLocusDistance,
     ParamRanges::OL_Punktabstand},
    {"ELineW", SettingsTexts::FieldLineWidth, SettingsTexts::HintLineWidth,
     ParamRanges::Linienstärke},
    {"EFontS", SettingsTexts::FieldFontSize, SettingsTexts::HintFontSize,
     ParamRanges::Schriftgröße},
};
// The fields from top to bottom, the order in which they are taken over: the line width
// and the text size next to the point size.
const int kFieldOrder[kFieldCount] = {0, 1, 6, 7, 2, 3, 4, 5};

} // namespace

// The grid rows follow kFieldOrder, but FFields stays indexed by field number. Row 2 therefore
// holds Field(6), the line width. Every widget is parented to the dialog and is deleted with it.
TOptionsDlg::TOptionsDlg(TParams& params, TMyIniFile& ini, TPlatform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FParams(params),
      FIni(ini), FPlatform(platform) {
    setObjectName("OptionsDlg");
    setWindowTitle(Q(SettingsTexts::OptionsCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int row = 0; row < kFieldCount; ++row) {
        const int i = kFieldOrder[row];
        auto* label = new QLabel(Q(kFields[i].Caption), this);
        FFields[i] = new QLineEdit(this);
        FFields[i]->setObjectName(kFields[i].Name);
        FFields[i]->setToolTip(Q(kFields[i].Hint));
        FFields[i]->setFixedWidth(100);
        // A mnemonic in the caption, if there is one, moves the focus to this field.
        label->setBuddy(FFields[i]);
        grid->addWidget(label, row, 0);
        grid->addWidget(FFields[i], row, 1);
    }
    layout->addLayout(grid);
    FAngleOrient = new QCheckBox(Q(SettingsTexts::AngleOrientation), this);
    FAngleOrient->setObjectName("CB_AngleOrient");
    FLocusAutoDel = new QCheckBox(Q(SettingsTexts::LocusAutoDelete), this);
    FLocusAutoDel->setObjectName("CB_OLAutoDel");
    layout->addWidget(FAngleOrient);
    layout->addWidget(FLocusAutoDel);

    // None of these buttons is auto-default, so Enter in a field never presses a load, save or
    // cancel button; it goes to the one default button, Okay.
    auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(Q(text), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    auto* loadStandard = button(SettingsTexts::LoadStandard, "LoadStandard");
    auto* loadUser = button(SettingsTexts::LoadUser, "LoadUser");
    auto* saveUser = button(SettingsTexts::SaveUser, "SaveUser");
    auto* cancel = button(SettingsTexts::Cancel, "CancelBtn");
    FOkay = button(SettingsTexts::Okay, "OkayBtn");
    // Enter anywhere in the dialog runs OkayClick, and with it the full check in TakeOver.
    FOkay->setDefault(true);
    auto* sets = new QHBoxLayout;
    sets->addWidget(loadStandard);
    sets->addWidget(loadUser);
    sets->addWidget(saveUser);
    layout->addLayout(sets);
    auto* close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(FOkay);
    close->addWidget(cancel);
    layout->addLayout(close);

    connect(loadStandard, &QPushButton::clicked, this, &TOptionsDlg::LoadStandardClick);
    connect(loadUser, &QPushButton::clicked, this, &TOptionsDlg::LoadUserClick);
    connect(saveUser, &QPushButton::clicked, this, &TOptionsDlg::SaveUserClick);
    // Cancel only closes the dialog. The load buttons have already written a set into FParams
    // through ReadSet, and a cancel does not undo that.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FOkay, &QPushButton::clicked, this, &TOptionsDlg::OkayClick);
}

// Each show refills every field from FParams, so text left in a field by an earlier cancelled
// session is discarded.
void TOptionsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TOptionsDlg::FormShow() {
    // Filled by field index, not by row, to match kFields. The integer parameters are cast so that
    // FormatGeneral formats all eight values alike, and the angle precision is shown in degrees.
    const double values[kFieldCount] = {FParams.ZoomFaktor,
                                        static_cast<double>(FParams.Punktgröße),
                                        static_cast<double>(FParams.Fangbereich),
                                        FParams.Winkelbogenradius,
                                        FParams.Winkelgenauigkeit * 180.0 / kPi,
                                        FParams.OL_Punktabstand,
                                        FParams.Linienstärke,
                                        static_cast<double>(FParams.Schriftgröße)};
    for (int i = 0; i < kFieldCount; ++i)
        FFields[i]->setText(QString::fromStdString(FormatGeneral(values[i])));
    FAngleOrient->setChecked(FParams.Winkelorientierung);
    FLocusAutoDel->setChecked(FParams.Ortslinien_löschen);
    // Okay has the focus, so a plain Enter accepts the values as shown.
    FOkay->setFocus();
}

// The focus is set before the field is parsed, so when the method returns false the bad field
// already has the focus for the user. Each valid field is written before the next one is checked.
bool TOptionsDlg::TakeOver() {
    for (const int i : kFieldOrder) {
        FFields[i]->setFocus();
        double v = 0;
        try {
            v = StrToFloatTolerant(FFields[i]->text().toStdString());
        } catch (const EConvertError&) {
            return false;
        }
        // Written as a negated "inside the range" test, so a NaN fails it as well.
        if (!(v >= kFields[i].Range.Min && v <= kFields[i].Range.Max)) return false;
        switch (i) {
        case 0:
            FParams.ZoomFaktor = v;
            break;
        case 1:
            // The range check sees the typed value before rounding; only the stored integer is
            // rounded.
            FParams.Punktgröße = RoundHalfEven(v);
            break;
        case 2:
            FParams.Fangbereich = RoundHalfEven(v);
            break;
        case 3:
            FParams.Winkelbogenradius = v;
            break;
        case 4:
            FParams.Winkelgenauigkeit = v * kPi / 180.0;
            break;
        case 5:
            FParams.OL_Punktabstand = v;
            break;
        case 6:
            FParams.Linienstärke = v;
            break;
        // Index 7, the text size; kFieldOrder holds no index other than 0 to 7.
        default:
            FParams.Schriftgröße = RoundHalfEven(v);
            break;
        }
    }
    // The check boxes are taken over only when all eight fields have passed.
    FParams.Winkelorientierung = FAngleOrient->isChecked();
    FParams.Ortslinien_löschen = FLocusAutoDel->isChecked();
    return true;
}

// On a bad field the dialog stays open with the message, and the focus sits on the field that
// TakeOver refused.
void TOptionsDlg::OkayClick() {
    if (!TakeOver()) {
        FPlatform.MessageBox(SettingsTexts::BadField, TMsgType::Error, TMsgButtons::Ok);
        return;
    }
    accept();
}

bool TOptionsDlg::ReadSet(const char* section) {
    // The active profile is chosen in the chooser only: a parameter set loaded here must not
    // unlock a locked one (the exit writes the number back).
    const int profile = FParams.Profilnummer;
    // The profile number is put back whether or not the read succeeds.
    const bool read = ReadParameters(FIni, section, FParams);
    FParams.Profilnummer = profile;
    return read;
}

// The fields are refreshed only after a successful read; after a failure they still show what they
// showed before.
void TOptionsDlg::LoadStandardClick() {
    if (ReadSet("STANDARD")) {
        FormShow();
        FPlatform.MessageBox(SettingsTexts::StandardLoaded, TMsgType::Information, TMsgButtons::Ok);
    } else {
        FPlatform.MessageBox(SettingsTexts::StandardFailed, TMsgType::Error, TMsgButtons::Ok);
    }
}

void TOptionsDlg::LoadUserClick() {
    if (ReadSet("USER")) {
        FormShow();
        FPlatform.MessageBox(SettingsTexts::UserLoaded, TMsgType::Information, TMsgButtons::Ok);
    } else {
        FPlatform.MessageBox(SettingsTexts::UserFailed, TMsgType::Error, TMsgButtons::Ok);
    }
}

// The fields are taken over first, so the USER set holds exactly what the fields show. FParams
// keeps the new values even when the file cannot be saved, and the dialog stays open in both
// cases.
void TOptionsDlg::SaveUserClick() {
    if (!TakeOver()) {
        FPlatform.MessageBox(SettingsTexts::BadField, TMsgType::Error, TMsgButtons::Ok);
        return;
    }
    WriteParameters(FIni, "USER", FParams);
    if (FIni.Save())
        FPlatform.MessageBox(SettingsTexts::UserSaved, TMsgType::Information, TMsgButtons::Ok);
    else
        FPlatform.MessageBox(SettingsTexts::UserSaveFailed, TMsgType::Error, TMsgButtons::Ok);
}
