// TPlatform: the seams to the desktop (messages, file dialogs, modal dialogs, help, clipboard,
// beep).
#pragma once

#include <functional>
#include <string>
#include <vector>

class QDialog;
class QImage;
class QMimeData;
class QPrinter;

// The four kinds of message the program shows; each has its own caption and icon.
enum class TMsgType { Error, Warning, Information, Confirmation };

// The button sets of the message boxes.
enum class TMsgButtons { Ok, YesNo, YesNoCancel, CancelRetry };

// The button that closed a message box (Cancel also when it was closed otherwise).
enum class TMsgResult { Ok, Yes, No, Cancel, Retry };

// One entry of a file dialog's filter list: the description "Zeichnungen" with the
// blank-separated patterns "*.GEO", shown as "Zeichnungen (*.GEO)". The dialog lists the
// files of the patterns in any letter case.
struct TFileFilter {
    std::string Description;
    std::string Patterns;
};

// What a file dialog returned; FilterIndex counts from 0 in the list handed in.
struct TFileChoice {
    bool Accepted = false;
    std::string Path;
    int FilterIndex = 0;
};

// Everything the user interface asks of the desktop goes through here, so that tests can
// answer dialogs and read every message without a person at the screen.
class TPlatform {
public:
    virtual ~TPlatform() = default;

    // "\r\n" in the text is a line break.
    virtual TMsgResult MessageBox(const std::string& text, TMsgType type, TMsgButtons buttons) = 0;
    virtual TFileChoice OpenFileDialog(const std::string& title,
                                       const std::vector<TFileFilter>& filters, int filterIndex,
                                       const std::string& initialPath) = 0;
    virtual TFileChoice SaveFileDialog(const std::string& title,
                                       const std::vector<TFileFilter>& filters, int filterIndex,
                                       const std::string& initialPath) = 0;
    // Runs a dialog modally; returns QDialog::Accepted or QDialog::Rejected.
    virtual int ExecModal(QDialog& dialog) = 0;

    // The help viewer: one topic of a help file by its context number, its contents page,
    // and the page that explains the viewer itself.
    virtual void ShowHelpTopic(const std::string& helpFile, int context) = 0;
    virtual void ShowHelpContents(const std::string& helpFile) = 0;
    virtual void ShowHelpOnHelp() = 0;
    // What F1 in the help window does when the pointer is not over it: set by the main
    // window to its own F1 (the topic of the running command or of the button under the
    // pointer), so the help follows the user without being closed first.
    std::function<void()> HelpKeyElsewhere;

    virtual void SetClipboardImage(const QImage& image) = 0;
    // Every form of a copied picture at once, so each program takes the best; the
    // clipboard takes ownership.
    virtual void SetClipboardData(QMimeData* data) = 0;
    // The printer that print jobs go to, and its setup dialog (true when confirmed).
    virtual QPrinter& Printer() = 0;
    virtual bool PrinterSetupDialog() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual void Beep() = 0;
};
