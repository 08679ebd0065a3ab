// THelpViewer: navigation between the topics of the help file.
#include "platform/help_viewer.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/platform_texts.h"

namespace {
constexpr int kHelpOnHelpPage = -1;
}

THelpViewer::THelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpViewer");
    // An open help window must not keep the program running once the main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QString::fromUtf8(PlatformTexts::HelpCaption));
    resize(560, 600);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton(QString::fromUtf8(PlatformTexts::HelpContents), this);
    FBack = new QPushButton(QString::fromUtf8(PlatformTexts::HelpBack), this);
    FForward = new QPushButton(QString::fromUtf8(PlatformTexts::HelpForward), this);
    auto* close = new QPushButton(QString::fromUtf8(PlatformTexts::HelpClose), this);
    buttons->addWidget(contents);
    buttons->addWidget(FBack);
    buttons->addWidget(FForward);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    FBrowser = new QTextBrowser(this);
    FBrowser->setOpenLinks(false);
    layout->addWidget(FBrowser, 1);
    connect(contents, &QPushButton::clicked, this, [this] { Go(0, true); });
    connect(FBack, &QPushButton::clicked, this, [this] {
        if (FBackStack.empty()) return;
        FForwardStack.push_back(FCurrent);
        const int page = FBackStack.back();
        FBackStack.pop_back();
        Go(page, false);
    });
    connect(FForward, &QPushButton::clicked, this, [this] {
        if (FForwardStack.empty()) return;
        FBackStack.push_back(FCurrent);
        const int page = FForwardStack.back();
        FForwardStack.pop_back();
        Go(page, false);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(FBrowser, &QTextBrowser::anchorClicked, this, &THelpViewer::LinkClicked);
    UpdateButtons();
}

bool THelpViewer::UseFile(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    const long long stamp = info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
    if (path == FFile.Path() && stamp == FFileStamp) return true;
    THelpFile file;
    if (!file.Load(path)) return false;
    FFile = std::move(file);
    FFileStamp = stamp;
    FBrowser->document()->setDefaultStyleSheet(QString::fromStdString(FFile.Style()));
    // Pictures are named relative to the help file ("bilder/lot.png").
    FBrowser->setSearchPaths({info.absolutePath()});
    return true;
}

void THelpViewer::ShowTopic(int context) {
    Go(context, true);
}

void THelpViewer::ShowContents() {
    Go(0, true);
}

void THelpViewer::ShowHelpOnHelp() {
    Go(kHelpOnHelpPage, true);
}

void THelpViewer::Go(int page, bool remember) {
    if (remember && isVisible() && page != FCurrent) {
        FBackStack.push_back(FCurrent);
        FForwardStack.clear();
    }
    FCurrent = page;
    std::string html;
    if (page == kHelpOnHelpPage) {
        html = PlatformTexts::HelpOnHelp;
    } else if (page == 0) {
        html = FFile.Contents();
    } else if (FFile.HasTopic(page)) {
        html = FFile.Topic(page);
    } else {
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, PlatformTexts::HelpNoTopic, page);
        html = buffer;
    }
    FBrowser->setHtml(QString::fromStdString(html));
    UpdateButtons();
    // F1 in a modal dialog: a help window outside that dialog would be blocked, unable to
    // scroll or follow a link, so it becomes modal itself until it is closed. From the main
    // window it stays an ordinary window beside the drawing.
    // (A link followed inside the modal help window keeps it as it is.)
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (modal != this && windowModality() != wanted) {
        // The modality of a window changes only while it is hidden.
        if (isVisible()) hide();
        setWindowModality(wanted);
    }
    show();
    raise();
    activateWindow();
}

void THelpViewer::LinkClicked(const QUrl& url) {
    const QString fragment = url.fragment();
    if (fragment == QLatin1String("inhalt")) {
        Go(0, true);
    } else if (fragment.startsWith(QLatin1String("ctx-"))) {
        bool ok = false;
        const int n = fragment.mid(4).toInt(&ok);
        if (ok) Go(n, true);
    }
}

void THelpViewer::UpdateButtons() {
    FBack->setEnabled(!FBackStack.empty());
    FForward->setEnabled(!FForwardStack.empty());
}

void THelpViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        if (OnHelpKey && !frameGeometry().contains(QCursor::pos()))
            OnHelpKey();
        else
            ShowHelpOnHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}
