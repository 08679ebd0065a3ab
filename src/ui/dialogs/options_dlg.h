// TOptionsDlg: the dialog "Einstellungen für die Objektdarstellung".
#pragma once

#include <QDialog>

#include "kernel/context.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TMyIniFile;
class TPlatform;

// Edits the display parameters in place: values already taken over stay even when the
// dialog is cancelled, as the classic dialog had it. The settings store keeps the sets.
class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    // EZoomF … EOLDist, then ELineW (Linienstärke) and EFontS (Schriftgröße).
    static constexpr int FieldCount = 8;

    TOptionsDlg(TParams& params, TMyIniFile& ini, TPlatform& platform, QWidget* parent = nullptr);

    // Fills the fields from the current values.
    void FormShow();
    // Takes the fields over from top to bottom, then the check boxes; false at the first bad
    // field, which then has the focus (the fields above it are taken over).
    bool TakeOver();
    void OkayClick();
    void LoadStandardClick();
    void LoadUserClick();
    void SaveUserClick();

    QLineEdit* Field(int i) const { return FFields[i]; } // EZoomF … EOLDist, ELineW, EFontS
    QCheckBox* AngleOrient() const { return FAngleOrient; }
    QCheckBox* LocusAutoDel() const { return FLocusAutoDel; }
    QPushButton* OkayBtn() const { return FOkay; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // ReadParameters of one set into the program's values, the profile number left alone.
    bool ReadSet(const char* section);
    TParams& FParams;
    TMyIniFile& FIni;
    TPlatform& FPlatform;
    QLineEdit* FFields[FieldCount];
    QCheckBox* FAngleOrient;
    QCheckBox* FLocusAutoDel;
    QPushButton* FOkay;
};
