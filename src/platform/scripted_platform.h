// TScriptedPlatform: the desktop seams for tests; answers come from queues, everything shown is
// kept.
#pragma once

#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

struct TShownMessage {
    std::string Text;
    TMsgType Type;
    TMsgButtons Buttons;
    TMsgResult Answer;
};

struct TShownFileDialog {
    bool Save;
    std::string Title;
    std::vector<TFileFilter> Filters;
    std::string InitialPath;
};

class TScriptedPlatform : public TPlatform {
public:
    // Answers handed out in order. With no answer queued a message with only OK is
    // answered OK; any other question counts as unanswered and gets the cautious answer
    // (Cancel, or No where there is no Cancel).
    std::deque<TMsgResult> MessageAnswers;
    std::deque<TFileChoice> FileAnswers;
    // Each modal dialog is shown (so its show handlers run), handed to the next action,
    // and rejected if the action left it open. With no action queued it is rejected and
    // counted as unanswered.
    std::deque<std::function<void(QDialog&)>> DialogActions;
    // Runs while each message is up: what the desktop does meanwhile (a window manager
    // may, for instance, hand the keyboard to the box's owner when the box closes).
    std::function<void(const TShownMessage&)> WhileMessageShown;

    std::vector<TShownMessage> Messages;
    std::vector<TShownFileDialog> FileDialogs;
    std::vector<std::string> DialogsShown; // object names of the modal dialogs
    std::vector<int> HelpTopics;
    std::string HelpFile;
    int HelpContentsShown = 0;
    int HelpOnHelpShown = 0;
    QImage ClipboardImage;
    // What "Kopieren" put on the clipboard last.
    std::unique_ptr<QMimeData> ClipboardData;
    // The printer writes PDF to PrinterOutput (a temporary file unless a test names one).
    std::string PrinterOutput;
    // Answers of the printer-setup dialog; none queued counts as unanswered (cancelled).
    std::deque<bool> PrinterSetupAnswers;
    int PrinterSetupsShown = 0;
    std::string ClipboardText;
    int Beeps = 0;
    int Unanswered = 0;

    TMsgResult MessageBox(const std::string& text, TMsgType type, TMsgButtons buttons) override;
    TFileChoice OpenFileDialog(const std::string& title, const std::vector<TFileFilter>& filters,
                               int filterIndex, const std::string& initialPath) override;
    TFileChoice SaveFileDialog(const std::string& title, const std::vector<TFileFilter>& filters,
                               int filterIndex, const std::string& initialPath) override;
    int ExecModal(QDialog& dialog) override;
    void ShowHelpTopic(const std::string& helpFile, int context) override;
    void ShowHelpContents(const std::string& helpFile) override;
    void ShowHelpOnHelp() override;
    void SetClipboardImage(const QImage& image) override;
    void SetClipboardText(const std::string& text) override;
    void SetClipboardData(QMimeData* data) override;
    QPrinter& Printer() override;
    bool PrinterSetupDialog() override;
    void Beep() override;

    // The texts of all messages shown so far, in order.
    std::vector<std::string> MessageTexts() const;

private:
    std::unique_ptr<QPrinter> FPrinter;
};
