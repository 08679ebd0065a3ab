// TQtPlatform: the desktop seams on Qt (messages, file dialogs, help, clipboard, printer).
#pragma once

#include <QPointer>
#include <QPrinter>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

class QFileDialog;
class QWidget;
class THelpViewer;

// The file dialog that OpenFileDialog and SaveFileDialog show (made apart, so that what it
// lists can be checked): each filter reads "Zeichnungen (*.GEO)" and takes files of its
// patterns in any letter case.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, bool save, const std::string& title,
                                            const std::vector<TFileFilter>& filters,
                                            int filterIndex, const std::string& initialPath);

class TQtPlatform : public TPlatform {
public:
    TQtPlatform() = default;
    ~TQtPlatform() override;
    TQtPlatform(const TQtPlatform&) = delete;
    TQtPlatform& operator=(const TQtPlatform&) = delete;

    // The window that message boxes and file dialogs belong to (the main window).
    void SetOwner(QWidget* owner) { FOwner = owner; }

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

private:
    THelpViewer* Viewer();
    bool OpenHelpFile(const std::string& helpFile);

    QPointer<QWidget> FOwner;
    QPointer<THelpViewer> FViewer;
    std::unique_ptr<QPrinter> FPrinter;
};
