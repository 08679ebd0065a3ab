// TConstrTextWin: the construction-text window, rebuilt on every paint.
#include "ui/dialogs/constr_text_win.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/commands/command_texts.h"

// The callback is moved in; an empty one leaves the memo empty at every paint.
TConstrTextWin::TConstrTextWin(std::function<std::vector<std::string>()> text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      FText(std::move(text)) {
    setObjectName("ConstrTextWin");
    setWindowTitle(QString::fromUtf8(CommandTexts::ConstrTextCaption));
    setModal(true);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName("Memo1");
    FMemo->setReadOnly(true);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(FMemo);
    resize(560, 360);
}

void TConstrTextWin::FormPaint() {
    QString text;
    bool first = true;
    // Lines are joined with '\n', with none after the last; no callback or no lines give empty
    // text.
    for (const std::string& line : FText ? FText() : std::vector<std::string>{}) {
        if (!first) text += QLatin1Char('\n');
        text += QString::fromStdString(line);
        first = false;
    }
    // Also compares with the memo's own text, so a memo that no longer matches FShown is rewritten
    // even when the lines have not changed.
    if (text == FShown && FMemo->toPlainText() == text) return;
    FShown = text;
    FMemo->setPlainText(text);
}

void TConstrTextWin::paintEvent(QPaintEvent* event) {
    FormPaint();
    QDialog::paintEvent(event);
}

void TConstrTextWin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Fills the memo on showing as well, not only when the window paints.
    FormPaint();
}
