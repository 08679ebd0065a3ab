// The term input dialog "Term-Eingabe": the two terms the watch window shows.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class TGeoObjListe;
class TPlatform;

// Shown without blocking while command 157 runs, so that clicks on measures put their term
// names into the focused field. Created once; the fields keep their text.
class TTermEingabeDlg : public QDialog {
    Q_OBJECT
public:
    TTermEingabeDlg(TPlatform& platform, QWidget* parent = nullptr);

    // The drawing the terms are parsed in.
    std::function<TGeoObjListe&()> Document;
    // "Okay" with both fields parsed: the texts of the two fields.
    std::function<void(const std::string& term1, const std::string& term2)> Accepted;
    // The end of the term input: after "Okay" (show = true) or "Abbrechen" (false).
    std::function<void(bool show)> Finished;

    QLineEdit* EditTerm1() const { return FEdit1; }
    QLineEdit* EditTerm2() const { return FEdit2; }
    QPushButton* Okay() const { return FOkay; }
    QPushButton* Cancel() const { return FCancel; }

    // Appends `text` to the focused edit field, with the caret at the end; nothing when
    // neither field has the focus.
    void InsertTermName(const std::string& text);
    // Empties both fields.
    void ClearTerms();
    // Closes the dialog and reports the end of the input.
    void FinishTermInput(bool show);

    void FormShow();
    void OkayClick();
    void CancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    TPlatform& FPlatform;
    QLineEdit* FEdit1;
    QLineEdit* FEdit2;
    QPushButton* FOkay;
    QPushButton* FCancel;
};
