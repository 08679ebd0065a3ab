// TPrinterCfgDlg: printer scale and margin with their range checks, and the printer setup.
#include "ui/dialogs/printer_cfg_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "kernel/utility.h"
#include "platform/platform.h"
#include "ui/dialogs/printer_texts.h"

namespace {
// Fixed notation with the German decimal comma, right-aligned in six places like "%6.3f".
std::string Shown(double value, int decimals, int width) {
    // Formats the number, then swaps each '.' for DecimalSeparator(): Shown(1.5, 3, 0) gives
    // "1.500", shown as "1,500" with a comma separator.
    std::string text = FormatFixed(value, decimals, width);
    for (char& c : text)
        if (c == '.') c = DecimalSeparator();
    return text;
}

// Puts the value into the first "%s" of the format: ScaleRange with " 12,000" becomes " 12,000
// liegt nicht im Bereich 0,1 ... 10". The user's text is not read as a format, so a '%' in it
// stays literal.
std::string Fill(const char* format, const std::string& value) {
    std::string text(format);
    return text.replace(text.find("%s"), 2, value);
}
} // namespace

// Every widget is created in the initializer list and parented to the dialog. The object names are
// the form's names, which the accessors in the header expose.
TPrinterCfgDlg::TPrinterCfgDlg(TPlatform& platform, QWidget* parent)
    : QDialog(parent), FPlatform(platform), FSkal(new QLineEdit(this)), FRand(new QLineEdit(this)),
      FPrinter(new QLineEdit(this)),
      FTrueScale(new QRadioButton(QString::fromUtf8(PrinterTexts::TrueScale), this)),
      FFitPage(new QRadioButton(QString::fromUtf8(PrinterTexts::FitToPage), this)),
      FSetup(new QPushButton(QString::fromUtf8(PrinterTexts::Setup), this)),
      FOkay(new QPushButton(QString::fromUtf8(PrinterTexts::Okay), this)),
      FPrint(new QPushButton(QString::fromUtf8(PrinterTexts::Print), this)),
      FCancel(new QPushButton(QString::fromUtf8(PrinterTexts::Cancel), this)) {
    setObjectName("PrinterCfgDlg");
    setWindowTitle(QString::fromUtf8(PrinterTexts::Caption));
    FSkal->setObjectName("SkalFaktor");
    FRand->setObjectName("RandBreite");
    FPrinter->setObjectName("ActPrinter");
    FTrueScale->setObjectName("TrueScale");
    FFitPage->setObjectName("FitPage");
    // The printer name changes only through Button1Click, after the setup dialog has run.
    FPrinter->setReadOnly(true);
    FPrinter->setMinimumWidth(220);
    FSetup->setObjectName("Button1");
    FOkay->setObjectName("Button2");
    FPrint->setObjectName("Button3");
    FCancel->setObjectName("Button4");
    // Only Okay is default, and Setup, Print and Cancel are not auto-default. Enter in a field
    // therefore emits editingFinished, then presses Okay, which runs Finish(ResultOk).
    FOkay->setDefault(true);
    for (QPushButton* b : {FSetup, FPrint, FCancel})
        b->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(FTrueScale, 0, 0, 1, 2);
    fields->addWidget(new QLabel(QString::fromUtf8(PrinterTexts::Scale), this), 1, 0);
    fields->addWidget(FSkal, 1, 1);
    fields->addWidget(FFitPage, 2, 0, 1, 2);
    fields->addWidget(new QLabel(QString::fromUtf8(PrinterTexts::Margin), this), 3, 0);
    fields->addWidget(FRand, 3, 1);
    fields->addWidget(new QLabel(QString::fromUtf8(PrinterTexts::Active), this), 4, 0);
    fields->addWidget(FPrinter, 4, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {FOkay, FPrint, FCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(FSetup);
    layout->addLayout(buttons);

    // editingFinished fires on Enter and when the field loses the focus; each of these runs the
    // check of that field.
    connect(FSkal, &QLineEdit::editingFinished, this, [this] { SkalFaktorExit(); });
    connect(FRand, &QLineEdit::editingFinished, this, [this] { RandBreiteExit(); });
    // A page filled by the drawing has no use for a scale factor.
    connect(FFitPage, &QRadioButton::toggled, FSkal, &QLineEdit::setDisabled);
    connect(FSetup, &QPushButton::clicked, this, [this] { Button1Click(); });
    // done(result) makes exec() return 1 for Okay and 2 for Drucken; Cancel's reject returns
    // QDialog::Rejected, which is 0.
    connect(FOkay, &QPushButton::clicked, this, [this] { Finish(ResultOk); });
    connect(FPrint, &QPushButton::clicked, this, [this] { Finish(ResultPrint); });
    connect(FCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Only stores the values; they reach the widgets in FormShow when the dialog is shown. Call it
// before exec().
void TPrinterCfgDlg::SetValues(double scale, double margin, bool fit) {
    FScale = scale;
    FMargin = margin;
    FFit = fit;
}

// Reads the radio button, so the user's choice is returned after the dialog closes; FFit holds
// only the initial choice.
bool TPrinterCfgDlg::Fit() const {
    return FFitPage->isChecked();
}

void TPrinterCfgDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The scale is shown with three decimals and the margin with none. The explicit setDisabled covers
// the case where the radio button was already checked, since then no toggled signal arrives.
void TPrinterCfgDlg::FormShow() {
    FSkal->setText(QString::fromStdString(Shown(FScale, 3, 0)));
    FRand->setText(QString::fromStdString(Shown(FMargin, 0, 0)));
    (FFit ? FFitPage : FTrueScale)->setChecked(true);
    FSkal->setDisabled(FFit);
    ShowPrinterName();
}

// A printer set to write a PDF file may report an empty name; the field then shows "PDF" rather
// than nothing.
void TPrinterCfgDlg::ShowPrinterName() {
    QPrinter& printer = FPlatform.Printer();
    QString name = printer.printerName();
    if (name.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat) name = "PDF";
    FPrinter->setText(name);
}

// Both kinds of refusal, no number or out of range, show a message, put back the last accepted
// FScale and return false. The range is 0.1 to 10 inclusive: a typed 12 brings the message "
// 12,000 liegt nicht im Bereich 0,1 ... 10", and the field returns to "1,000" when FScale is 1.
bool TPrinterCfgDlg::SkalFaktorExit() {
    double value = 0;
    try {
        value = StrToFloatTolerant(FSkal->text().toStdString());
    } catch (const EConvertError&) {
        FPlatform.MessageBox(Fill(PrinterTexts::NoNumber, FSkal->text().toStdString()),
                             TMsgType::Error, TMsgButtons::Ok);
        FSkal->setText(QString::fromStdString(Shown(FScale, 3, 0)));
        Refused();
        return false;
    }
    if (value > 10 || value < 0.1) {
        FPlatform.MessageBox(Fill(PrinterTexts::ScaleRange, Shown(value, 3, 6)), TMsgType::Error,
                             TMsgButtons::Ok);
        FSkal->setText(QString::fromStdString(Shown(FScale, 3, 0)));
        Refused();
        return false;
    }
    FScale = value;
    return true;
}

// The limits are 0 and 50 inclusive. An accepted value is stored unrounded: a typed 12.5 stays
// 12.5 in FMargin, although FormShow later shows it with no decimals.
bool TPrinterCfgDlg::RandBreiteExit() {
    double value = 0;
    try {
        value = StrToFloatTolerant(FRand->text().toStdString());
    } catch (const EConvertError&) {
        FPlatform.MessageBox(Fill(PrinterTexts::NoNumber, FRand->text().toStdString()),
                             TMsgType::Error, TMsgButtons::Ok);
        FRand->setText(QString::fromStdString(Shown(FMargin, 0, 0)));
        Refused();
        return false;
    }
    if (value > 50 || value < 0) {
        FPlatform.MessageBox(Fill(PrinterTexts::MarginRange, Shown(value, 0, 6)), TMsgType::Error,
                             TMsgButtons::Ok);
        FRand->setText(QString::fromStdString(Shown(FMargin, 0, 0)));
        Refused();
        return false;
    }
    FMargin = value;
    return true;
}

// The user may choose another printer in the setup dialog, so the name is read again afterwards.
void TPrinterCfgDlg::Button1Click() {
    FPlatform.PrinterSetupDialog();
    ShowPrinterName();
}

void TPrinterCfgDlg::Refused() {
    // The Enter that confirmed the refused value also reaches "Okay" once the message is
    // closed: the dialog stays open until this event has passed.
    FJustRefused = true;
    // A zero single-shot runs once control returns to the event loop, which is after the key event
    // now being handled. The flag therefore blocks only that one Okay or Drucken.
    QTimer::singleShot(0, this, [this] { FJustRefused = false; });
}

// Any early return leaves the dialog open. A field that still has the focus or has unchecked edits
// has not yet passed through editingFinished, so it is checked here. The modified flag is cleared
// first so that the field is checked only once. The scale is skipped while "Auf Seite einpassen"
// disables it, and the first refused field stops the finish.
void TPrinterCfgDlg::Finish(int result) {
    if (FJustRefused) return;
    // The field being edited counts as left: its value is checked and taken first.
    if (FSkal->isEnabled() && (FSkal->hasFocus() || FSkal->isModified())) {
        FSkal->setModified(false);
        if (!SkalFaktorExit()) return;
    }
    if (FRand->hasFocus() || FRand->isModified()) {
        FRand->setModified(false);
        if (!RandBreiteExit()) return;
    }
    done(result);
}
