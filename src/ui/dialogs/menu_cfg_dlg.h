// TMenuCfgDlg and TEditMenuConfigWin: choosing, creating, editing and deleting menu profiles.
#pragma once

#include <QDialog>
#include <functional>

#include "settings/profiles.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class TMyIniFile;
class TPlatform;

// The profile editor "Menükonfiguration bearbeiten": a name and the 44 check marks.
class TEditMenuConfigWin : public QDialog {
    Q_OBJECT
public:
    TEditMenuConfigWin(TPlatform& platform, QWidget* parent = nullptr);
    void SetContent(const TProfileContent& content);
    TProfileContent Content() const;

    QLineEdit* NameEdit() const { return FName; }
    QListWidget* CheckList() const { return FList; }
    QPushButton* SaveBtn() const { return FSave; }
    // "Speichern": closes with OK unless the name is empty (a warning then).
    void SaveClick();
    std::function<void()> OnHelp;

private:
    TPlatform& FPlatform;
    QLineEdit* FName;
    QListWidget* FList;
    QPushButton* FSave;
};

// The profile chooser "Menükonfiguration auswählen".
class TMenuCfgDlg : public QDialog {
    Q_OBJECT
public:
    TMenuCfgDlg(TMyIniFile& ini, TPlatform& platform, QWidget* parent = nullptr);

    void FormShow();
    void CfgListChange();
    void OkBtnClick();
    void NewMenuCfgClick();
    void EditBtnClick();
    void DelBtnClick();

    QListWidget* CfgList() const { return FList; }
    QPushButton* EditBtn() const { return FEdit; }
    QPushButton* DelBtn() const { return FDel; }
    QPushButton* NewBtn() const { return FNew; }
    QPushButton* OkBtn() const { return FOk; }

    // "Okay" with an entry chosen: the window makes it the active profile.
    std::function<void(int index)> OnChoose;
    std::function<void()> OnEditorHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Writes the settings file; a failure is shown.
    void SaveSettings();
    TMyIniFile& FIni;
    TPlatform& FPlatform;
    QListWidget* FList;
    QPushButton* FOk;
    QPushButton* FNew;
    QPushButton* FEdit;
    QPushButton* FDel;
};
