// TExportOptionsDlg: what a PDF or TikZ picture is to be, asked after its file is chosen.
#pragma once

#include <QDialog>

#include "io/picture_export.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

// For a PDF the page ("Maßstabsgetreu" or "Auf Seite einpassen"), for TikZ the beamer slides;
// shown with the choices made last, which "Okay" hands back. Only the choices of the type are
// shown.
class TExportOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TExportOptionsDlg(QWidget* parent = nullptr);

    // Whether the type has choices to ask.
    static bool HasChoices(TPictureType type);
    void SetChoices(TPictureType type, const TPictureOptions& options);
    TPictureOptions Choices() const;

    QRadioButton* TrueScale() const { return FTrueScale; }
    QRadioButton* FitPage() const { return FFitPage; }
    QCheckBox* Slides() const { return FSlides; }
    QPushButton* OkayButton() const { return FOkay; }
    QPushButton* CancelButton() const { return FCancel; }

private:
    TPictureType FType = TPictureType::Pdf;
    QRadioButton* FTrueScale;
    QRadioButton* FFitPage;
    QCheckBox* FSlides;
    QPushButton* FOkay;
    QPushButton* FCancel;
};
