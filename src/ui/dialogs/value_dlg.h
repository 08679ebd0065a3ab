// The value dialog: a number or a term for the radius of a circle or the size of an angle.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;
class TGeoObjListe;
class TPlatform;

// Shown without blocking, so that a click on a measure can put its term reference into the
// field while it is open. Created once; the field keeps its text between uses and the
// caller sets the caption.
class TWertEingabeDlg : public QDialog {
    Q_OBJECT
public:
    TWertEingabeDlg(TPlatform& platform, QWidget* parent = nullptr);

    // The drawing the typed term refers to.
    std::function<TGeoObjListe&()> Document;
    // "OK" with a usable term: its text, its value with x = 1 (0 for a term over measures,
    // whose value changes with the drawing) and whether it refers to a measure.
    std::function<void(const std::string& text, double value, bool refersToMeasure)> Accepted;
    // "Abbrechen".
    std::function<void()> Cancelled;

    QLineEdit* Edit1() const { return FEdit1; }
    QPushButton* OKBtn() const { return FOk; }
    QPushButton* CancelBtn() const { return FCancel; }

    // Replaces the field's selection (or inserts at the caret) by `text`.
    void InsertAtCaret(const std::string& text);
    // Shows the dialog centred on the screen, or brings it to the front.
    void ShowCentred();

    void FormShow();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    TPlatform& FPlatform;
    QLineEdit* FEdit1;
    QPushButton* FOk;
    QPushButton* FCancel;
};
