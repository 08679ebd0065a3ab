// TExportOptionsDlg: the page of a PDF and the slides of a TikZ picture.
#include "ui/dialogs/export_options_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialogs/printer_texts.h"

TExportOptionsDlg::TExportOptionsDlg(QWidget* parent)
    : QDialog(parent),
      FTrueScale(new QRadioButton(QString::fromUtf8(PrinterTexts::PdfTrueScale), this)),
      FFitPage(new QRadioButton(QString::fromUtf8(PrinterTexts::PdfFitToPage), this)),
      FSlides(new QCheckBox(QString::fromUtf8(PrinterTexts::TikzSlides), this)),
      FOkay(new QPushButton(QString::fromUtf8(PrinterTexts::Okay), this)),
      FCancel(new QPushButton(QString::fromUtf8(PrinterTexts::Cancel), this)) {
    setObjectName("ExportOptionsDlg");
    FTrueScale->setObjectName("TrueScale");
    FFitPage->setObjectName("FitPage");
    FSlides->setObjectName("Slides");
    FOkay->setObjectName("Okay");
    FCancel->setObjectName("Cancel");
    FOkay->setDefault(true);
    FCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOkay);
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTrueScale);
    layout->addWidget(FFitPage);
    layout->addWidget(FSlides);
    layout->addLayout(buttons);
    connect(FOkay, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog starts as the PDF dialog with default options, so it has a state before any
    // SetChoices.
    SetChoices(TPictureType::Pdf, {});
}

bool TExportOptionsDlg::HasChoices(TPictureType type) {
    // Every other type has nothing to ask.
    return type == TPictureType::Pdf || type == TPictureType::Tex || type == TPictureType::Tikz;
}

void TExportOptionsDlg::SetChoices(TPictureType type, const TPictureOptions& options) {
    FType = type;
    const bool pdf = type == TPictureType::Pdf;
    // Any type other than Pdf, Tex included, gets the TikZ caption and the slides box.
    setWindowTitle(QString::fromUtf8(pdf ? PrinterTexts::PdfCaption : PrinterTexts::TikzCaption));
    FTrueScale->setVisible(pdf);
    FFitPage->setVisible(pdf);
    FSlides->setVisible(!pdf);
    (options.FitPage ? FFitPage : FTrueScale)->setChecked(true);
    FSlides->setChecked(options.Slides);
    FOkay->setFocus();
    // Resizes to the widgets now visible, since the two types show different rows.
    adjustSize();
}

TPictureOptions TExportOptionsDlg::Choices() const {
    TPictureOptions o;
    // Only the shown type's choice is read; the other option keeps its default from
    // TPictureOptions.
    if (FType == TPictureType::Pdf)
        o.FitPage = FFitPage->isChecked();
    else
        o.Slides = FSlides->isChecked();
    return o;
}
