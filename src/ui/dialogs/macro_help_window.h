// TMacroHelpWin: the help window of the macro being played back.
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;
class QPushButton;

// Caption "Hilfe zum Makro "name"", the macro's help text read-only and a button
// "Schließen"; shown modally while a macro waits for its start objects.
class TMacroHelpWin : public QDialog {
    Q_OBJECT
public:
    explicit TMacroHelpWin(QWidget* parent = nullptr);

    // Caption and text for a macro; placed 60 pixels right of and 120 pixels below the
    // owner's top-left corner.
    void SetMacro(const std::string& name, const std::string& description);

    QPlainTextEdit* Memo1() const { return FMemo; }
    QPushButton* CloseBtn() const { return FClose; }

private:
    QPlainTextEdit* FMemo;
    QPushButton* FClose;
};
