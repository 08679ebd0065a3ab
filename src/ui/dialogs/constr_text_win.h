// TConstrTextWin: the window "Konstruktionsbeschreibung" with the construction text.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QPlainTextEdit;

// A resizable window with a read-only memo that shows one line per object of the drawing.
// The text is made anew whenever the window paints, so it always shows the drawing as it
// is now.
class TConstrTextWin : public QDialog {
    Q_OBJECT
public:
    // `text` gives the lines of the construction text of the current drawing.
    TConstrTextWin(std::function<std::vector<std::string>()> text, QWidget* parent = nullptr);

    QPlainTextEdit* Memo() const { return FMemo; }

    // Rebuilds the memo's text (it is only replaced when it changed, so the memo keeps its
    // scroll position).
    void FormPaint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<std::vector<std::string>()> FText;
    QPlainTextEdit* FMemo;
    QString FShown;
};
