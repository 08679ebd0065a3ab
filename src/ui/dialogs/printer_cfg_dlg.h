// TPrinterCfgDlg: the dialog "Drucker-Einstellungen" (scale factor, margin, active printer).
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;
class QRadioButton;
class QPushButton;
class TPlatform;

// Edits a copy of the printer scale and margin, and whether the drawing is printed to scale
// ("Maßstabsgetreu") or fills the page ("Auf Seite einpassen", which needs no scale factor). A
// field's value is taken when the field is left or confirmed with Enter, and again before "Okay"
// and "Drucken" act, so a value typed and confirmed there is the one used; a refused value brings
// the message and the last accepted value back, and the dialog stays open.
class TPrinterCfgDlg : public QDialog {
    Q_OBJECT
public:
    // Results besides Rejected ("Abbrechen", closing the window).
    static constexpr int ResultOk = 1;
    static constexpr int ResultPrint = 2;

    TPrinterCfgDlg(TPlatform& platform, QWidget* parent = nullptr);

    // The values shown when the dialog opens.
    void SetValues(double scale, double margin, bool fit = false);
    double Scale() const { return FScale; }
    double Margin() const { return FMargin; }
    bool Fit() const;

    QLineEdit* SkalFaktor() const { return FSkal; }
    QLineEdit* RandBreite() const { return FRand; }
    QLineEdit* ActPrinter() const { return FPrinter; }
    QRadioButton* TrueScale() const { return FTrueScale; }
    QRadioButton* FitPage() const { return FFitPage; }
    QPushButton* Button1() const { return FSetup; }
    QPushButton* Button2() const { return FOkay; }
    QPushButton* Button3() const { return FPrint; }
    QPushButton* Button4() const { return FCancel; }

    // The handlers of the form.
    void FormShow();
    bool SkalFaktorExit();
    bool RandBreiteExit();
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Finish(int result);
    void Refused();
    void ShowPrinterName();

    TPlatform& FPlatform;
    double FScale = 1.0;
    double FMargin = 0.0;
    bool FFit = false;
    bool FJustRefused = false;
    QLineEdit* FSkal;
    QLineEdit* FRand;
    QLineEdit* FPrinter;
    QRadioButton* FTrueScale;
    QRadioButton* FFitPage;
    QPushButton* FSetup;
    QPushButton* FOkay;
    QPushButton* FPrint;
    QPushButton* FCancel;
};
