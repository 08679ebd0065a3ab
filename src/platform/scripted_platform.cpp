// TScriptedPlatform: queued answers and a record of every message, dialog and help request.
#include "platform/scripted_platform.h"

#include <QDialog>
#include <QDir>

TMsgResult TScriptedPlatform::MessageBox(const std::string& text, TMsgType type,
                                         TMsgButtons buttons) {
    // The next queued answer is taken whatever the buttons are; only with an empty queue does the
    // method choose one itself. The message is recorded with its final answer before
    // WhileMessageShown runs, so the hook sees what will be returned.
    TMsgResult answer;
    if (!MessageAnswers.empty()) {
        answer = MessageAnswers.front();
        MessageAnswers.pop_front();
    } else if (buttons == TMsgButtons::Ok) {
        // An OK-only message with nothing queued is answered without counting as unanswered.
        answer = TMsgResult::Ok;
    } else {
        ++Unanswered;
        // Every button set other than OK-only and YesNo gets Cancel.
        answer = buttons == TMsgButtons::YesNo ? TMsgResult::No : TMsgResult::Cancel;
    }
    Messages.push_back({text, type, buttons, answer});
    // The hook receives a reference into Messages, which is valid only until the next message is
    // pushed.
    if (WhileMessageShown) WhileMessageShown(Messages.back());
    return answer;
}

TFileChoice TScriptedPlatform::OpenFileDialog(const std::string& title,
                                              const std::vector<TFileFilter>& filters, int,
                                              const std::string& initialPath) {
    // The dialog is recorded before the queue is checked, so an unanswered dialog still appears in
    // FileDialogs; the filter index is not recorded.
    FileDialogs.push_back({false, title, filters, initialPath});
    if (FileAnswers.empty()) {
        ++Unanswered;
        return {};
    }
    TFileChoice choice = FileAnswers.front();
    FileAnswers.pop_front();
    return choice;
}

TFileChoice TScriptedPlatform::SaveFileDialog(const std::string& title,
                                              const std::vector<TFileFilter>& filters, int,
                                              const std::string& initialPath) {
    // Open and save dialogs share the one FileAnswers queue, so a test queues their answers in
    // call order.
    FileDialogs.push_back({true, title, filters, initialPath});
    if (FileAnswers.empty()) {
        ++Unanswered;
        return {};
    }
    TFileChoice choice = FileAnswers.front();
    FileAnswers.pop_front();
    return choice;
}

int TScriptedPlatform::ExecModal(QDialog& dialog) {
    DialogsShown.push_back(dialog.objectName().toStdString());
    // The result is preset to Rejected, so a dialog that the action neither accepts nor rejects
    // returns Rejected.
    dialog.setResult(QDialog::Rejected);
    // show() rather than exec(): the show handlers run without a modal loop, and the queued action
    // runs at once.
    dialog.show();
    if (DialogActions.empty()) {
        ++Unanswered;
    } else {
        auto action = std::move(DialogActions.front());
        DialogActions.pop_front();
        action(dialog);
    }
    // Rejecting only a dialog that is still visible keeps the result of an action that called
    // accept() or reject() itself.
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
}

void TScriptedPlatform::ShowHelpTopic(const std::string& helpFile, int context) {
    // Only the last help file is kept, while every topic is appended.
    HelpFile = helpFile;
    HelpTopics.push_back(context);
}

void TScriptedPlatform::ShowHelpContents(const std::string& helpFile) {
    HelpFile = helpFile;
    ++HelpContentsShown;
}

void TScriptedPlatform::ShowHelpOnHelp() {
    ++HelpOnHelpShown;
}

void TScriptedPlatform::SetClipboardImage(const QImage& image) {
    ClipboardImage = image;
}

void TScriptedPlatform::SetClipboardText(const std::string& text) {
    ClipboardText = text;
}

void TScriptedPlatform::Beep() {
    ++Beeps;
}

std::vector<std::string> TScriptedPlatform::MessageTexts() const {
    std::vector<std::string> texts;
    texts.reserve(Messages.size());
    for (const TShownMessage& m : Messages)
        texts.push_back(m.Text);
    return texts;
}

void TScriptedPlatform::SetClipboardData(QMimeData* data) {
    // Takes ownership of `data` and deletes the previous object.
    ClipboardData.reset(data);
}

QPrinter& TScriptedPlatform::Printer() {
    // The printer is made once and reused; later calls only renew its output file name.
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        FPrinter->setOutputFormat(QPrinter::PdfFormat);
        FPrinter->setPrinterName(QString());
    }
    if (PrinterOutput.empty())
        PrinterOutput = QDir::temp().filePath("vorlik_scripted_print.pdf").toStdString();
    // Set on every call, so a test may change PrinterOutput between two prints.
    FPrinter->setOutputFileName(QString::fromStdString(PrinterOutput));
    return *FPrinter;
}

bool TScriptedPlatform::PrinterSetupDialog() {
    // Counted before the queue is checked, so a dialog without an answer is counted both here and
    // in Unanswered.
    ++PrinterSetupsShown;
    if (PrinterSetupAnswers.empty()) {
        ++Unanswered;
        return false;
    }
    const bool answer = PrinterSetupAnswers.front();
    PrinterSetupAnswers.pop_front();
    return answer;
}
