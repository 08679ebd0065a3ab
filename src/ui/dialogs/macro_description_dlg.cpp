// TMacroDescDlg: the macro's name and help text, edited before the macro enters the menu.
#include "ui/dialogs/macro_description_dlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/commands/command_texts.h"

namespace {
QString Q(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

// The panel draws no frame of its own; only its layout margins create the inset. The stretch
// factor 1 gives the panel all the spare height of the box layout, so resizing the window grows
// the memo and not the labels or buttons. The panel and the memo belong to owner through Qt
// parenting.
QPlainTextEdit* AddInsetMemo(QWidget& owner, QBoxLayout& layout) {
    auto* panel = new QFrame(&owner);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::NoFrame);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(5, 5, 10, 10);
    auto* memo = new QPlainTextEdit(panel);
    memo->setObjectName("Memo1");
    panelLayout->addWidget(memo);
    layout.addWidget(panel, 1);
    return memo;
}

// Drops each '\r' that comes directly before a '\n', so "a\r\nb" becomes "a\nb". A lone '\r', or
// one at the very end of the text, is kept.
std::string ShownHelpText(const std::string& stored) {
    std::string shown;
    shown.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!(stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n'))
            shown += stored[i];
    return shown;
}

// Puts a '\r' before every '\n', so "a\nb" becomes "a\r\nb". The extra reserve of one sixteenth is
// only an estimate for the line breaks; appending grows the string beyond it when needed.
std::string StoredHelpText(const std::string& shown) {
    std::string stored;
    stored.reserve(shown.size() + shown.size() / 16);
    for (char c : shown) {
        if (c == '\n') stored += '\r';
        stored += c;
    }
    return stored;
}

TMacroDescDlg::TMacroDescDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("MacroDescDlg");
    setWindowTitle(Q(CommandTexts::MacroDescCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(Q(CommandTexts::MacroDescName), this);
    FName = new QLineEdit(this);
    FName->setObjectName("EName");
    nameLabel->setBuddy(FName);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(FName, 1);
    layout->addLayout(nameRow);
    auto* helpLabel = new QLabel(Q(CommandTexts::MacroDescHelp), this);
    layout->addWidget(helpLabel);
    FMemo = AddInsetMemo(*this, *layout);
    // Tab moves the focus to the buttons instead of typing a tab character into the help text.
    FMemo->setTabChangesFocus(true);
    // With the buddy set, the label's mnemonic, when its text has one, puts the focus in the memo.
    helpLabel->setBuddy(FMemo);
    auto* buttons = new QHBoxLayout;
    FOk = new QPushButton(Q(CommandTexts::ButtonOkay), this);
    FOk->setObjectName("OkBtn");
    FOk->setDefault(true);
    FCancel = new QPushButton(Q(CommandTexts::ButtonAbbrechen), this);
    FCancel->setObjectName("CancelBtn");
    FCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    layout->addLayout(buttons);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 300);
}

void TMacroDescDlg::SetMacro(const std::string& name, const std::string& description) {
    FName->setText(QString::fromStdString(name));
    // The stored "\r\n" breaks become '\n' before the text reaches the field. Description() does
    // the reverse, so text with ordinary line breaks returns in stored form.
    FMemo->setPlainText(QString::fromStdString(ShownHelpText(description)));
}

std::string TMacroDescDlg::Name() const {
    return FName->text().toStdString();
}

std::string TMacroDescDlg::Description() const {
    return StoredHelpText(FMemo->toPlainText().toStdString());
}

// Every showing starts in the name field with its text selected, so typing replaces the name that
// SetMacro put there.
void TMacroDescDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FName->setFocus();
    FName->selectAll();
}
