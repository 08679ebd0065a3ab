// TObjNameDlg: the name dialog, giving an object a new name and showing or hiding its label.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QString;
class TGeoObj;
class TPlatform;

class TObjNameDlg : public QDialog {
    Q_OBJECT
public:
    TObjNameDlg(TPlatform& platform, QWidget* parent = nullptr);

    // The object the dialog names, set before it is shown.
    void SetObject(TGeoObj* o) { FObject = o; }
    TGeoObj* Object() const { return FObject; }

    QLineEdit* Edit1() const { return FEdit1; }
    QCheckBox* CBShowName() const { return FShowName; }
    QPushButton* InfoBtn() const { return FInfo; }
    QPushButton* CancelBtn() const { return FCancel; }
    QPushButton* OkBtn() const { return FOk; }

    void FormShow();
    void InfoBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TPlatform& FPlatform;
    TGeoObj* FObject = nullptr;
    QLineEdit* FEdit1;
    QCheckBox* FShowName;
    QPushButton* FInfo;
    QPushButton* FCancel;
    QPushButton* FOk;
};

// Whether a character may stand in a name: the printable Windows-1252 characters without
// blanks, brackets, punctuation that the terms use, and a few others.
bool IsAllowedNameChar(char32_t c);
// The index (in UTF-16 units) of the first character of the text that may not stand in a
// name, or -1 when all may.
int FirstInvalidNameChar(const QString& text);
