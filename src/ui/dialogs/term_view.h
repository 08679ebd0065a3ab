// The term watch window "TERMWERTE": the values of the two watched terms.
#pragma once

#include <QWidget>
#include <string>

class QLineEdit;

// A small tool window above the main window with two read-only fields. Created once.
class TTermView : public QWidget {
    Q_OBJECT
public:
    explicit TTermView(QWidget* parent = nullptr);

    QLineEdit* TermVal1() const { return FVal1; }
    QLineEdit* TermVal2() const { return FVal2; }

    // Shows the two texts; leaves a field alone when its text does not change.
    void ShowValues(const std::string& value1, const std::string& value2);
    // The values' text grows with the drawing's (Schriftgröße in points): the window's own
    // font at the factory size, in proportion otherwise.
    void SetTextSize(int points);

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* FVal1;
    QLineEdit* FVal2;
    int FTextSize;
};
