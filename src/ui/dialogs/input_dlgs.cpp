// The constant dialog and the coordinate dialog: their fields, OK with the number check, Abbrechen.
#include "ui/dialogs/input_dlgs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kernel/utility.h"
#include "platform/platform.h"
#include "ui/commands/command_texts.h"

namespace {

// Turns the UTF-8 text constants into QString; each dialog source keeps its own copy inside an
// anonymous namespace, so the copies do not clash when linked.
QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// Dialogs without system-menu buttons: only a title bar.
constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Creates the two buttons as children of the dialog and hands them back through the reference
// parameters, so the caller's FOk and FCancel are set before it connects them. OK is the default
// button, so Return in a field presses it. Abbrechen has autoDefault off, so giving it the focus
// does not take the default role away from OK. The stretch pushes both buttons to the right edge.
QHBoxLayout* ButtonRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(Q(CommandTexts::ButtonOK), dialog);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    ok->setAutoDefault(true);
    cancel = new QPushButton(Q(CommandTexts::ButtonAbbrechen), dialog);
    cancel->setObjectName("CancelBtn");
    cancel->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

// Any std::exception from StrToFloatTolerant counts as "no number". Because the throw comes before
// the assignment, value is written only on success, and a failed read leaves the caller's variable
// as it was.
bool ReadUserNumber(const QString& text, double& value) {
    try {
        value = StrToFloatTolerant(text.toStdString());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- the constant dialog -------------------------------------------------------------------

TKonstEingabeDlg::TKonstEingabeDlg(TPlatform& platform, QWidget* parent)
    : QDialog(parent, kDialogFlags), FPlatform(platform) {
    setObjectName("KonstEingabeDlg");
    setWindowTitle(Q(CommandTexts::KonstCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* inFrame = new QVBoxLayout(frame);
    // This is only the first text the field shows. FormShow selects the text rather than resetting
    // it, so a later run of the same dialog object shows the last value typed.
    FEdit1 = new QLineEdit(QStringLiteral("5"), frame);
    FEdit1->setObjectName("Edit1");
    inFrame->addWidget(FEdit1);
    layout->addWidget(frame);
    layout->addLayout(ButtonRow(this, FOk, FCancel));
    connect(FOk, &QPushButton::clicked, this, &TKonstEingabeDlg::OKBtnClick);
    connect(FCancel, &QPushButton::clicked, this, &TKonstEingabeDlg::CancelBtnClick);
}

// FormShow runs after the base class has shown the window, so the field is already visible when it
// asks for the focus.
void TKonstEingabeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TKonstEingabeDlg::FormShow() {
    FEdit1->setFocus();
    FEdit1->selectAll();
}

void TKonstEingabeDlg::OKBtnClick() {
    double v = 0;
    // On a bad number the dialog stays open and Value keeps its previous number. The message box
    // comes first, and the focus then goes back to the field so the user can correct it.
    if (!ReadUserNumber(FEdit1->text(), v)) {
        FPlatform.MessageBox(CommandTexts::InvalidValue, TMsgType::Error, TMsgButtons::Ok);
        FEdit1->setFocus();
        return;
    }
    // Value is assigned only after a successful read and just before accept, so a caller that
    // reads Value after a rejected run sees the old number.
    Value = v;
    accept();
}

void TKonstEingabeDlg::CancelBtnClick() {
    reject();
}

// ---- the coordinate dialog -----------------------------------------------------------------

TKoordEingabeDlg::TKoordEingabeDlg(TPlatform& platform, QWidget* parent)
    : QDialog(parent, kDialogFlags), FPlatform(platform) {
    setObjectName("KoordEingabeDlg");
    setWindowTitle(Q(CommandTexts::KoordCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The defaults are 3 and 2. As in the constant dialog, showing the dialog does not reset these
    // fields; it only selects the text of the first one.
    FEdit1 = new QLineEdit(QStringLiteral("3"), this);
    FEdit1->setObjectName("Edit1");
    FEdit2 = new QLineEdit(QStringLiteral("2"), this);
    FEdit2->setObjectName("Edit2");
    grid->addWidget(new QLabel(Q(CommandTexts::KoordLabelX), this), 0, 0);
    grid->addWidget(FEdit1, 0, 1);
    grid->addWidget(new QLabel(Q(CommandTexts::KoordLabelY), this), 1, 0);
    grid->addWidget(FEdit2, 1, 1);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow(this, FOk, FCancel));
    connect(FOk, &QPushButton::clicked, this, &TKoordEingabeDlg::OKBtnClick);
    connect(FCancel, &QPushButton::clicked, this, &TKoordEingabeDlg::CancelBtnClick);
}

void TKoordEingabeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TKoordEingabeDlg::FormShow() {
    FEdit1->setFocus();
    FEdit1->selectAll();
}

void TKoordEingabeDlg::OKBtnClick() {
    double x = 0;
    double y = 0;
    // Each field is read in turn; the focus goes to the first that holds no number.
    for (QLineEdit* field : {FEdit1, FEdit2}) {
        // target is bound to x or y according to which field this is. Example: with "1,5" in Edit1
        // and "abc" in Edit2, x becomes 1.5, the second read fails, the focus goes to Edit2, and X
        // and Y are left unchanged, because they are assigned only after both reads succeed.
        double& target = field == FEdit1 ? x : y;
        if (!ReadUserNumber(field->text(), target)) {
            FPlatform.MessageBox(CommandTexts::InvalidValue, TMsgType::Error, TMsgButtons::Ok);
            field->setFocus();
            return;
        }
    }
    X = x;
    Y = y;
    accept();
}

void TKoordEingabeDlg::CancelBtnClick() {
    reject();
}
