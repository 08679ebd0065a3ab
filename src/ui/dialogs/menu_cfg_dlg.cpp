// The profile chooser and editor over the settings store.
#include "ui/dialogs/menu_cfg_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/platform.h"
#include "settings/parameters.h"
#include "settings/settings_store.h"
#include "settings/settings_texts.h"
#include "ui/dialogs/caption_fit.h"
#include "ui/dialogs/help_key.h"

namespace {

QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// Every button made here has autoDefault off, so only the one a caller marks with setDefault
// reacts to Return.
QPushButton* Button(QWidget* parent, const char* text, const char* name) {
    auto* b = new QPushButton(Q(text), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- editor ----------------------------------------------------------------------------------

TEditMenuConfigWin::TEditMenuConfigWin(TPlatform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FPlatform(platform) {
    setObjectName("EditMenuConfigWin");
    setWindowTitle(Q(SettingsTexts::EditorCaption));
    setModal(true);
    // Made for each use, after the main window's own dialogs.
    KeepCaptionReadable(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Q(SettingsTexts::ProfileName), this));
    FName = new QLineEdit(this);
    FName->setObjectName("NameEdit");
    layout->addWidget(FName);
    layout->addWidget(new QLabel(Q(SettingsTexts::DisabledCommands), this));
    FList = new QListWidget(this);
    FList->setObjectName("CheckList");
    // Adds one checkable, unchecked row for each entry of ProfileRows, in that order. SetContent
    // and Content address these rows by index from 0 to kProfileRows, so they rely on the list
    // holding at least that many rows in the same order as Checked.
    for (const TProfileRow& row : ProfileRows) {
        auto* item = new QListWidgetItem(Q(row.Caption), FList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    FList->setMinimumSize(360, 320);
    layout->addWidget(FList, 1);
    FSave = Button(this, SettingsTexts::Save, "SaveBtn");
    FSave->setDefault(true);
    auto* cancel = Button(this, SettingsTexts::Cancel, "CancelBtn");
    auto* help = Button(this, SettingsTexts::Help, "HelpBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FSave);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    connect(FSave, &QPushButton::clicked, this, &TEditMenuConfigWin::SaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The button and F1 call OnHelp only if the owner has set it; when it is unset, both do
    // nothing.
    connect(help, &QPushButton::clicked, this, [this] {
        if (OnHelp) OnHelp();
    });
    // F1 does what the "Hilfe" button does.
    InstallHelpKey(*this, DialogHelp::MenuCfgDlg, [this](std::int32_t) {
        if (OnHelp) OnHelp();
    });
}

// The name replaces whatever the field held, and the check mark of row r follows
// content.Checked[r].
void TEditMenuConfigWin::SetContent(const TProfileContent& content) {
    FName->setText(QString::fromStdString(content.Name));
    for (std::size_t r = 0; r < kProfileRows; ++r)
        FList->item(static_cast<int>(r))
            ->setCheckState(content.Checked[r] ? Qt::Checked : Qt::Unchecked);
}

// Reads the current state of the field and the check marks; the chooser calls it only after the
// editor was accepted.
TProfileContent TEditMenuConfigWin::Content() const {
    TProfileContent content;
    content.Name = FName->text().toStdString();
    for (std::size_t r = 0; r < kProfileRows; ++r)
        content.Checked[r] = FList->item(static_cast<int>(r))->checkState() == Qt::Checked;
    return content;
}

// An empty name keeps the editor open after the warning. A name made only of spaces is not empty
// and passes this check.
void TEditMenuConfigWin::SaveClick() {
    if (FName->text().isEmpty()) {
        FPlatform.MessageBox(SettingsTexts::NoProfileName, TMsgType::Warning, TMsgButtons::Ok);
        return;
    }
    accept();
}

// ---- chooser ---------------------------------------------------------------------------------

TMenuCfgDlg::TMenuCfgDlg(TMyIniFile& ini, TPlatform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FIni(ini),
      FPlatform(platform) {
    setObjectName("MenuCfgDlg");
    setWindowTitle(Q(SettingsTexts::ChooserCaption));
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    FList = new QListWidget(this);
    FList->setObjectName("CfgList");
    FList->setMinimumSize(320, 200);
    layout->addWidget(FList, 1);
    auto* column = new QVBoxLayout;
    FOk = Button(this, SettingsTexts::Okay, "OkBtn");
    FOk->setDefault(true);
    auto* cancel = Button(this, SettingsTexts::Cancel, "CancelBtn");
    FNew = Button(this, SettingsTexts::New, "NewMenuCfg");
    FEdit = Button(this, SettingsTexts::Edit, "EditBtn");
    FDel = Button(this, SettingsTexts::Delete, "DelBtn");
    for (QPushButton* b : {FOk, cancel, FNew, FEdit, FDel})
        column->addWidget(b);
    column->addStretch(1);
    layout->addLayout(column);
    connect(FList, &QListWidget::currentRowChanged, this, &TMenuCfgDlg::CfgListChange);
    connect(FOk, &QPushButton::clicked, this, &TMenuCfgDlg::OkBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FNew, &QPushButton::clicked, this, &TMenuCfgDlg::NewMenuCfgClick);
    connect(FEdit, &QPushButton::clicked, this, &TMenuCfgDlg::EditBtnClick);
    connect(FDel, &QPushButton::clicked, this, &TMenuCfgDlg::DelBtnClick);
}

void TMenuCfgDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The list is rebuilt from the settings store on every showing, so additions and deletions made
// earlier appear. The active number comes from USER/Profilnummer: text that does not parse counts
// as 0, and a number outside the list leaves no row current. Example: "2" with 5 profiles selects
// row 2, while "7" selects none. CfgListChange is called directly because setCurrentRow emits
// nothing when the row does not change, for instance when it stays -1 after clear().
void TMenuCfgDlg::FormShow() {
    FList->clear();
    for (const std::string& name : ProfileNames(FIni))
        FList->addItem(QString::fromStdString(name));
    int active = 0;
    if (!ParseInteger(FIni.ReadString("USER", "Profilnummer"), active)) active = 0;
    FList->setCurrentRow(active >= 0 && active < FList->count() ? active : -1);
    CfgListChange();
}

// Rows below kFixedProfiles can be neither edited nor deleted. Only the last row can be deleted,
// because keys come from list positions through ProfileKey(index); removing only the last row
// keeps every other row at the index of its key.
void TMenuCfgDlg::CfgListChange() {
    const int i = FList->currentRow();
    FDel->setEnabled(i >= kFixedProfiles && i == FList->count() - 1);
    FEdit->setEnabled(i >= kFixedProfiles);
}

// OnChoose receives the list row, which is also the profile index. When no row is current, the
// dialog still closes with OK but nothing is chosen.
void TMenuCfgDlg::OkBtnClick() {
    const int i = FList->currentRow();
    if (i >= 0 && OnChoose) OnChoose(i);
    accept();
}

void TMenuCfgDlg::SaveSettings() {
    // The profile stays in the list for this run; the user must know it is not on disk.
    if (!FIni.Save())
        FPlatform.MessageBox(SettingsTexts::UserSaveFailed, TMsgType::Error, TMsgButtons::Ok);
}

void TMenuCfgDlg::NewMenuCfgClick() {
    const int index = FList->count();
    // The new profile takes the next index, which is the current row count, and that index selects
    // its key.
    const std::string key = ProfileKey(index);
    // Keys end at P99: a profile beyond could never be found again.
    if (key.empty()) {
        FPlatform.MessageBox(SettingsTexts::NoMoreProfiles, TMsgType::Error, TMsgButtons::Ok);
        return;
    }
    // A new editor is made on the stack for each use, with this dialog as its parent, and is
    // destroyed when the method returns. OnEditorHelp is passed on so that Hilfe and F1 in the
    // editor reach the owner's help.
    TEditMenuConfigWin editor(FPlatform, this);
    editor.OnHelp = OnEditorHelp;
    TProfileContent content;
    content.Name =
        std::string(SettingsTexts::NeuesProfilStart) + key + SettingsTexts::NeuesProfilEnde;
    editor.SetContent(content);
    // Cancelling leaves both the store and the list untouched. After OK the profile is written to
    // the store and the file saved, and only then is the row added and selected. The row is added
    // even when saving failed, since SaveSettings only reports the failure.
    if (FPlatform.ExecModal(editor) != QDialog::Accepted) return;
    content = editor.Content();
    SaveProfile(FIni, key, content);
    SaveSettings();
    FList->addItem(QString::fromStdString(content.Name));
    FList->setCurrentRow(FList->count() - 1);
    CfgListChange();
}

void TMenuCfgDlg::EditBtnClick() {
    const int index = FList->currentRow();
    // Repeats the guard from CfgListChange, so a direct call on a fixed row does nothing even
    // though the button would be disabled.
    if (index < kFixedProfiles) return;
    const std::string key = ProfileKey(index);
    if (key.empty()) return;
    TEditMenuConfigWin editor(FPlatform, this);
    editor.OnHelp = OnEditorHelp;
    editor.SetContent(LoadProfile(FIni, key));
    if (FPlatform.ExecModal(editor) != QDialog::Accepted) return;
    const TProfileContent content = editor.Content();
    SaveProfile(FIni, key, content);
    SaveSettings();
    // Only the row's text changes. The check marks live in the store, and LoadProfile reads them
    // again on the next edit.
    FList->item(index)->setText(QString::fromStdString(content.Name));
}

void TMenuCfgDlg::DelBtnClick() {
    const int index = FList->currentRow();
    if (index < kFixedProfiles || index != FList->count() - 1) return;
    // The store is changed and saved first, and then the row is removed. takeItem hands the item
    // to the caller, which is why it is deleted here. Afterwards the first row becomes current.
    DeleteProfile(FIni, ProfileKey(index));
    SaveSettings();
    delete FList->takeItem(index);
    FList->setCurrentRow(0);
    CfgListChange();
}
