// TObjNameDlg: showing the name, the info box, and Okay with the character and uniqueness checks.
#include "ui/dialogs/name_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/geoobjliste.h"
#include "objects/geoobj.h"
#include "platform/platform.h"
#include "ui/commands/command_texts.h"

namespace {
QString Q(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

// Takes a whole code point rather than a UTF-16 unit. Anything outside the listed ranges and the
// switch is refused, and that includes every character beyond the basic plane, because no listed
// code is that high.
bool IsAllowedNameChar(char32_t c) {
    if (c == 33 || c == 34 || (c >= 36 && c <= 39) || c == 42 || c == 43 || c == 45) return true;
    if ((c >= 47 && c <= 57) || c == 63 || (c >= 65 && c <= 90) || c == 92) return true;
    if (c >= 95 && c <= 122) return true;
    // Acute accent and the German umlauts and sharp s; in Windows-1252 these have the
    // same codes as in Unicode.
    switch (c) {
    case 0xB4:
    case 0xC4:
    case 0xD6:
    case 0xDC:
    case 0xDF:
    case 0xE4:
    case 0xF6:
    case 0xFC:
        return true;
    default:
        return false;
    }
}

// Returns the UTF-16 index of the first refused character, or -1 when every character is allowed,
// which includes empty text. A surrogate pair is joined into one code point and tested at the
// index of its high half; a lone surrogate is tested on its own and refused. Example: for "a b"
// the result is 1, because the space's code, 32, lies below every accepted range.
int FirstInvalidNameChar(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (!IsAllowedNameChar(c)) return static_cast<int>(i);
    }
    return -1;
}

TObjNameDlg::TObjNameDlg(TPlatform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FPlatform(platform) {
    setObjectName("ObjNameDlg");
    setWindowTitle(Q(CommandTexts::NameCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Q(CommandTexts::NameLabel), this));
    FEdit1 = new QLineEdit(this);
    FEdit1->setObjectName("Edit1");
    row->addWidget(FEdit1, 1);
    layout->addLayout(row);
    FShowName = new QCheckBox(Q(CommandTexts::NameShow), this);
    FShowName->setObjectName("CBShowName");
    FShowName->setChecked(true);
    layout->addWidget(FShowName);
    auto* buttons = new QHBoxLayout;
    FInfo = new QPushButton(Q(CommandTexts::NameInfo), this);
    FInfo->setObjectName("InfoBtn");
    FInfo->setAutoDefault(false);
    FCancel = new QPushButton(Q(CommandTexts::ButtonAbbrechen), this);
    FCancel->setObjectName("CancelBtn");
    FCancel->setAutoDefault(false);
    FOk = new QPushButton(Q(CommandTexts::NameOkay), this);
    FOk->setObjectName("OkBtn");
    FOk->setDefault(true);
    buttons->addWidget(FInfo);
    buttons->addStretch(1);
    buttons->addWidget(FCancel);
    buttons->addWidget(FOk);
    layout->addLayout(buttons);
    connect(FInfo, &QPushButton::clicked, this, &TObjNameDlg::InfoBtnClick);
    connect(FCancel, &QPushButton::clicked, this, &TObjNameDlg::CancelBtnClick);
    connect(FOk, &QPushButton::clicked, this, &TObjNameDlg::OkBtnClick);
}

void TObjNameDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The field is refilled from FObject on every showing, so an edit cancelled in one run does not
// carry into the next; with no object the field is emptied. The show-name box is not reset here
// and keeps its last state.
void TObjNameDlg::FormShow() {
    FEdit1->setText(FObject ? QString::fromStdString(FObject->Name()) : QString());
    FEdit1->setFocus();
}

void TObjNameDlg::InfoBtnClick() {
    // Without an object this button does nothing.
    if (FObject) FPlatform.MessageBox(FObject->Describe(), TMsgType::Information, TMsgButtons::Ok);
}

void TObjNameDlg::CancelBtnClick() {
    reject();
}

void TObjNameDlg::OkBtnClick() {
    // Without an object there is nothing to rename, so the dialog closes as cancelled.
    if (!FObject) {
        reject();
        return;
    }
    const QString text = FEdit1->text();
    const int bad = FirstInvalidNameChar(text);
    if (bad >= 0) {
        // When the refused character begins a surrogate pair, the selection covers both units so
        // the whole character is marked. The selection is made before the message box, and
        // setFocus afterwards returns the keyboard to the field.
        const bool pair = text[bad].isHighSurrogate() && bad + 1 < text.size();
        FEdit1->setSelection(bad, pair ? 2 : 1);
        FPlatform.MessageBox(CommandTexts::NameInvalidChar, TMsgType::Error, TMsgButtons::Ok);
        FEdit1->setFocus();
        return;
    }
    const std::string name = text.toStdString();
    TGeoObjListe& doc = FObject->Doc();
    // Names are compared only with objects up to LastActive, and never beyond Count. The object
    // itself is skipped, so keeping its own name passes. An empty text is compared like any other,
    // so it is refused if another object in that range has an empty name.
    for (int i = 0; i <= doc.LastActive() && i < doc.Count(); ++i) {
        const TGeoObj* other = doc.At(i);
        if (other != FObject && other->Name() == name) {
            FEdit1->selectAll();
            FPlatform.MessageBox(CommandTexts::NameUsed, TMsgType::Error, TMsgButtons::Ok);
            FEdit1->setFocus();
            return;
        }
    }
    // The name and its visibility change only after both checks pass; Abbrechen changes nothing.
    FObject->Rename(name);
    FObject->SetNameVisible(FShowName->isChecked());
    accept();
}
