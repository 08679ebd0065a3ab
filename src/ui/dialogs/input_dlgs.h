// The constant dialog (a length) and the coordinate dialog (a point's coordinates).
#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TPlatform;

// Asks for one number, the length of a segment in centimetres. Its text stays between
// uses; the caller sets the caption.
class TKonstEingabeDlg : public QDialog {
    Q_OBJECT
public:
    TKonstEingabeDlg(TPlatform& platform, QWidget* parent = nullptr);

    // The number read by "OK".
    double Value = 0;

    QLineEdit* Edit1() const { return FEdit1; }
    QPushButton* OKBtn() const { return FOk; }
    QPushButton* CancelBtn() const { return FCancel; }

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TPlatform& FPlatform;
    QLineEdit* FEdit1;
    QPushButton* FOk;
    QPushButton* FCancel;
};

// Asks for the two coordinates of a point in the drawing's coordinate system.
class TKoordEingabeDlg : public QDialog {
    Q_OBJECT
public:
    TKoordEingabeDlg(TPlatform& platform, QWidget* parent = nullptr);

    // The coordinates read by "OK".
    double X = 0;
    double Y = 0;

    QLineEdit* Edit1() const { return FEdit1; }
    QLineEdit* Edit2() const { return FEdit2; }
    QPushButton* OKBtn() const { return FOk; }
    QPushButton* CancelBtn() const { return FCancel; }

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TPlatform& FPlatform;
    QLineEdit* FEdit1;
    QLineEdit* FEdit2;
    QPushButton* FOk;
    QPushButton* FCancel;
};

// Reads a number typed by the user, with the full stop or the comma as decimal separator;
// false when the text is no number.
bool ReadUserNumber(const QString& text, double& value);
