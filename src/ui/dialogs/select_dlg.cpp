// TSelectDlg: filling the list, highlighting the first entry on activation, Okay and Abbrechen.
#include "ui/dialogs/select_dlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/window/texts.h"

// Okay is the default button, and a double-click does the same as Okay, so Enter or a double-click
// takes the current row. The window title starts as the object caption; FillObjects and FillMacros
// set it for each use.
TSelectDlg::TSelectDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("SelectDlg");
    setWindowTitle(QString::fromUtf8(UiTexts::SelectObjectCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    FList = new QListWidget(this);
    FList->setObjectName("ListBox1");
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(FList, 1);
    auto* buttons = new QHBoxLayout;
    FOkay = new QPushButton(QString::fromUtf8(UiTexts::SelectOkay), this);
    FOkay->setObjectName("Button1");
    FOkay->setDefault(true);
    FCancel = new QPushButton(QString::fromUtf8(UiTexts::SelectCancel), this);
    FCancel->setObjectName("Button2");
    buttons->addStretch(1);
    buttons->addWidget(FOkay);
    buttons->addWidget(FCancel);
    layout->addLayout(buttons);
    connect(FOkay, &QPushButton::clicked, this, &TSelectDlg::Button1Click);
    connect(FCancel, &QPushButton::clicked, this, &TSelectDlg::Button2Click);
    connect(FList, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    resize(260, 220);
}

// The list is cleared first, so a reused dialog does not append to the old rows. Row i shows
// names[i], which lets SelectedIndex index straight back into the caller's vector.
void TSelectDlg::Fill(const std::vector<std::string>& names) {
    FList->clear();
    for (const std::string& name : names)
        FList->addItem(QString::fromStdString(name));
}

void TSelectDlg::FillObjects(const std::vector<std::string>& names) {
    setWindowTitle(QString::fromUtf8(UiTexts::SelectObjectCaption));
    Fill(names);
}

void TSelectDlg::FillMacros(const std::vector<std::string>& names) {
    setWindowTitle(QString::fromUtf8(UiTexts::SelectMacroCaption));
    Fill(names);
}

void TSelectDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// On each show the index goes back to -1, so a dialog closed with Abbrechen reports no choice.
void TSelectDlg::FormActivate() {
    SelectedIndex = -1;
    if (FList->count() > 0) FList->setCurrentRow(0);
    FList->setFocus();
}

void TSelectDlg::Button1Click() {
    // currentRow() is -1 for an empty list, so Okay on an empty list also reports -1.
    SelectedIndex = FList->currentRow();
    accept();
}

void TSelectDlg::Button2Click() {
    reject();
}
