// TMacroDescDlg: the macro-description dialog, a macro's name and its help text.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Makro-Beschreibung": a one-line field "Name :", a multi-line field "Hilfetext :" and the
// buttons "Okay" and "Abbrechen". Created once and reused; the caller fills it, runs it
// modally and reads the fields back after "Okay".
class TMacroDescDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMacroDescDlg(QWidget* parent = nullptr);

    // The help text is kept with "\r\n" between its lines, as macro files hold it.
    void SetMacro(const std::string& name, const std::string& description);
    std::string Name() const;
    std::string Description() const;

    QLineEdit* EName() const { return FName; }
    QPlainTextEdit* Memo1() const { return FMemo; }
    QPushButton* OkBtn() const { return FOk; }
    QPushButton* CancelBtn() const { return FCancel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* FName;
    QPlainTextEdit* FMemo;
    QPushButton* FOk;
    QPushButton* FCancel;
};

// The multi-line field of both macro windows, inset 5 pixels from the left and top edges of
// its panel and 10 from the right and bottom; the panel goes into `layout` and stretches.
QPlainTextEdit* AddInsetMemo(QWidget& owner, class QBoxLayout& layout);

// The conversions between the stored help text ("\r\n" line breaks) and an edit field.
std::string ShownHelpText(const std::string& stored);
std::string StoredHelpText(const std::string& shown);
