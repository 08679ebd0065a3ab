// The value dialog: its field, OK with the term check, Abbrechen, and insertion of measures.
#include "ui/dialogs/value_dlg.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "terms/term.h"
#include "terms/term_objects.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/field_error.h"

namespace {
QString Q(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

TWertEingabeDlg::TWertEingabeDlg(TPlatform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FPlatform(platform) {
    setObjectName("WertEingabeDlg");
    setWindowTitle(Q(CommandTexts::WertCaption));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame");
    auto* inFrame = new QVBoxLayout(frame);
    FEdit1 = new QLineEdit(QStringLiteral("5"), frame);
    FEdit1->setObjectName("Edit1");
    FEdit1->setMinimumWidth(220);
    inFrame->addWidget(FEdit1);
    layout->addWidget(frame);
    FOk = new QPushButton(Q(CommandTexts::ButtonOK), this);
    FOk->setObjectName("OKBtn");
    FOk->setDefault(true);
    FCancel = new QPushButton(Q(CommandTexts::ButtonAbbrechen), this);
    FCancel->setObjectName("CancelBtn");
    FCancel->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(FOk);
    row->addWidget(FCancel);
    layout->addLayout(row);
    connect(FOk, &QPushButton::clicked, this, &TWertEingabeDlg::OKBtnClick);
    connect(FCancel, &QPushButton::clicked, this, &TWertEingabeDlg::CancelBtnClick);
}

void TWertEingabeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TWertEingabeDlg::FormShow() {
    FEdit1->setFocus();
}

void TWertEingabeDlg::ShowCentred() {
    if (!isVisible()) {
        adjustSize();
        if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = s->geometry();
            move(area.center() - rect().center());
        }
    }
    show();
    raise();
    activateWindow();
}

void TWertEingabeDlg::InsertAtCaret(const std::string& text) {
    // QLineEdit::insert replaces the selection, as typing would.
    FEdit1->insert(QString::fromStdString(text));
}

void TWertEingabeDlg::OKBtnClick() {
    const std::string text = FEdit1->text().toStdString();
    bool usable = false;
    double value = 0;
    bool measured = false;
    int errorPos = 0;
    if (Document) {
        TTBaum term(&Document());
        term.Parse(text);
        if (term.State == tsSyntaxError) errorPos = term.ErrorPos;
        if (term.State == tsValid) {
            // Decided from the tree, not from letters: "W(A;B;C)" is as much a measured
            // angle as "w(A;B;C)".
            measured = TermRefersToMeasure(term.Root.get());
            term.Evaluate(value, 1.0);
            // A term over measures is taken even while a measure is undefined: the object
            // then waits until it can be drawn. A plain number must have a value.
            usable = measured || term.State == tsValid;
        }
    }
    if (!usable) {
        FPlatform.MessageBox(CommandTexts::InvalidValue, TMsgType::Error, TMsgButtons::Ok);
        // A misspelt term shows where it goes wrong; a value that cannot be computed (1/0,
        // LOG(0)) is selected whole.
        ReturnToField(*FEdit1, errorPos);
        return;
    }
    hide();
    if (Accepted) Accepted(text, measured ? 0.0 : value, measured);
}

void TWertEingabeDlg::CancelBtnClick() {
    hide();
    if (Cancelled) Cancelled();
}

void TWertEingabeDlg::reject() {
    // Esc is "Abbrechen".
    CancelBtnClick();
}
