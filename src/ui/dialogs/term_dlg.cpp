// The term input dialog: fields, inserting term names, Okay with the syntax check, Abbrechen.
#include "ui/dialogs/term_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/platform.h"
#include "terms/term.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/field_error.h"

namespace {
QString Q(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

TTermEingabeDlg::TTermEingabeDlg(TPlatform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint),
      FPlatform(platform) {
    setObjectName("TermEingabeDlg");
    setWindowTitle(Q(CommandTexts::TermCaption));
    // Non-modal, so the drawing keeps taking clicks while the dialog is open; InsertTermName
    // relies on that.
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel(Q(CommandTexts::TermLabel1), this);
    label1->setObjectName("Label1");
    FEdit1 = new QLineEdit(this);
    FEdit1->setObjectName("EditTerm1");
    FEdit1->setMinimumWidth(320);
    auto* label2 = new QLabel(Q(CommandTexts::TermLabel2), this);
    label2->setObjectName("Label2");
    FEdit2 = new QLineEdit(this);
    FEdit2->setObjectName("EditTerm2");
    layout->addWidget(label1);
    layout->addWidget(FEdit1);
    layout->addWidget(label2);
    layout->addWidget(FEdit2);
    FOkay = new QPushButton(Q(CommandTexts::ButtonOkay), this);
    FOkay->setObjectName("Okay");
    // Okay is the default button, so Enter in either field runs OkayClick; Abbrechen is kept from
    // becoming default when it gets the focus.
    FOkay->setDefault(true);
    FCancel = new QPushButton(Q(CommandTexts::ButtonAbbrechen), this);
    FCancel->setObjectName("Cancel");
    FCancel->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(FOkay);
    row->addWidget(FCancel);
    layout->addLayout(row);
    connect(FOkay, &QPushButton::clicked, this, &TTermEingabeDlg::OkayClick);
    connect(FCancel, &QPushButton::clicked, this, &TTermEingabeDlg::CancelClick);
}

void TTermEingabeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every show, including a re-show of this one instance, puts the caret into the first field.
    FormShow();
}

void TTermEingabeDlg::FormShow() {
    FEdit1->setFocus();
}

void TTermEingabeDlg::InsertTermName(const std::string& text) {
    // The field that had the focus last: a click into the drawing takes the focus from the
    // dialog, not from its field.
    QWidget* focused = focusWidget();
    // Only the two term fields take names; focus on a button or elsewhere inserts nothing.
    auto* field = focused == FEdit1 ? FEdit1 : focused == FEdit2 ? FEdit2 : nullptr;
    if (!field) return;
    field->setText(field->text() + QString::fromStdString(text));
    // The caret goes to the end, so typing or a further inserted name continues after this one.
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

void TTermEingabeDlg::ClearTerms() {
    FEdit1->clear();
    FEdit2->clear();
}

void TTermEingabeDlg::OkayClick() {
    // Without a drawing nothing can be parsed: Okay does nothing and the dialog stays open.
    if (!Document) return;
    for (QLineEdit* field : {FEdit1, FEdit2}) {
        const std::string text = field->text().toStdString();
        // An empty field is not parsed; it passes the check and is handed on as empty text.
        if (text.empty()) continue;
        // A separate tree for each field, used only for this check and dropped afterwards.
        TTBaum scratch(&Document());
        scratch.Parse(text);
        if (scratch.State != tsSyntaxError) continue;
        // The check stops at the first field with a syntax error, so the second field is not
        // checked, and neither Accepted nor Finished is called.
        FPlatform.MessageBox(scratch.ErrorText, TMsgType::Error, TMsgButtons::Ok);
        // The caret just before the first character the parser could not use.
        ReturnToField(*field, std::max(scratch.ErrorPos, 1));
        return;
    }
    // Accepted always comes before Finished(true).
    if (Accepted) Accepted(FEdit1->text().toStdString(), FEdit2->text().toStdString());
    FinishTermInput(true);
}

void TTermEingabeDlg::CancelClick() {
    FinishTermInput(false);
}

// Esc and the close button end the input exactly like Abbrechen.
void TTermEingabeDlg::reject() {
    CancelClick();
}

void TTermEingabeDlg::FinishTermInput(bool show) {
    // The dialog is only hidden, so both fields keep their text for the next use.
    hide();
    if (Finished) Finished(show);
}
