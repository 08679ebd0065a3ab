// THelpViewer: the help window, showing one topic of the help file at a time.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/help_file.h"

class QTextBrowser;
class QPushButton;
class QUrl;

class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* parent = nullptr);

    // Loads the file anew when the path differs or it changed on disk; false when it
    // cannot be read.
    bool UseFile(const std::string& path);
    void ShowTopic(int context);
    void ShowContents();
    void ShowHelpOnHelp();

    // F1 while the viewer has the keyboard: over the viewer it shows the page about the
    // viewer itself; elsewhere (the pointer on a button of the main window, say) it calls
    // this, so that the program answers as its own F1 would.
    std::function<void()> OnHelpKey;

    // What the viewer shows now: a context number, 0 for the contents, -1 for the page
    // about the viewer itself.
    int CurrentPage() const { return FCurrent; }
    QTextBrowser* Browser() const { return FBrowser; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Go(int page, bool remember);
    void LinkClicked(const QUrl& url);
    void UpdateButtons();

    THelpFile FFile;
    long long FFileStamp = 0;
    QTextBrowser* FBrowser;
    QPushButton* FBack;
    QPushButton* FForward;
    int FCurrent = 0;
    std::vector<int> FBackStack;
    std::vector<int> FForwardStack;
};
