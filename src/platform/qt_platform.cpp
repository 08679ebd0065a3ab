// TQtPlatform: message boxes, file dialogs, modal dialogs, help viewer, clipboard and beep on Qt.
#include "platform/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <cstdio>

#include "platform/help_viewer.h"
#include "platform/platform_texts.h"

namespace {
QString Text(const char* s) {
    return QString::fromUtf8(s);
}

// "\r\n" in the program's texts is a line break.
QString MessageText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

QString FilterList(const std::vector<TFileFilter>& filters) {
    QStringList list;
    for (const TFileFilter& f : filters) {
        QString entry = QString::fromStdString(f.Description);
        // Qt reads the patterns from the parentheses; add them when the text has none.
        if (!entry.contains(QLatin1Char('(')))
            entry += QLatin1String(" (") + QString::fromStdString(f.Patterns) + QLatin1Char(')');
        list << entry;
    }
    if (list.isEmpty()) list << Text(PlatformTexts::AllFiles);
    return list.join(QLatin1String(";;"));
}

int FilterIndexOf(const QString& selected, const std::vector<TFileFilter>& filters) {
    const QStringList all = FilterList(filters).split(QLatin1String(";;"));
    const int i = static_cast<int>(all.indexOf(selected));
    return i < 0 ? 0 : i;
}

TFileChoice RunFileDialog(QWidget* owner, bool save, const std::string& title,
                          const std::vector<TFileFilter>& filters, int filterIndex,
                          const std::string& initialPath) {
    const QString list = FilterList(filters);
    const QStringList entries = list.split(QLatin1String(";;"));
    QString selected = entries.value(filterIndex, entries.value(0));
    const QString caption = QString::fromStdString(title);
    const QString start = QString::fromStdString(initialPath);
    const QString path = save
                             ? QFileDialog::getSaveFileName(owner, caption, start, list, &selected)
                             : QFileDialog::getOpenFileName(owner, caption, start, list, &selected);
    TFileChoice choice;
    if (path.isEmpty()) return choice;
    choice.Accepted = true;
    choice.Path = path.toStdString();
    choice.FilterIndex = FilterIndexOf(selected, filters);
    return choice;
}
} // namespace

TQtPlatform::~TQtPlatform() {
    delete FViewer.data();
}

TMsgResult TQtPlatform::MessageBox(const std::string& text, TMsgType type, TMsgButtons buttons) {
    QMessageBox box(FOwner.data());
    switch (type) {
    case TMsgType::Error:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(Text(PlatformTexts::CaptionError));
        break;
    case TMsgType::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(Text(PlatformTexts::CaptionWarning));
        break;
    case TMsgType::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(Text(PlatformTexts::CaptionInformation));
        break;
    case TMsgType::Confirmation:
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(Text(PlatformTexts::CaptionConfirmation));
        break;
    }
    box.setText(MessageText(text));
    QAbstractButton* ok = nullptr;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* retry = nullptr;
    switch (buttons) {
    case TMsgButtons::Ok:
        ok = box.addButton(Text(PlatformTexts::ButtonOk), QMessageBox::AcceptRole);
        box.setDefaultButton(static_cast<QPushButton*>(ok));
        box.setEscapeButton(ok);
        break;
    case TMsgButtons::YesNo:
        yes = box.addButton(Text(PlatformTexts::ButtonYes), QMessageBox::YesRole);
        no = box.addButton(Text(PlatformTexts::ButtonNo), QMessageBox::NoRole);
        box.setDefaultButton(static_cast<QPushButton*>(yes));
        box.setEscapeButton(no);
        break;
    case TMsgButtons::YesNoCancel:
        yes = box.addButton(Text(PlatformTexts::ButtonYes), QMessageBox::YesRole);
        no = box.addButton(Text(PlatformTexts::ButtonNo), QMessageBox::NoRole);
        cancel = box.addButton(Text(PlatformTexts::ButtonCancel), QMessageBox::RejectRole);
        box.setDefaultButton(static_cast<QPushButton*>(yes));
        box.setEscapeButton(cancel);
        break;
    case TMsgButtons::CancelRetry:
        cancel = box.addButton(Text(PlatformTexts::ButtonCancel), QMessageBox::RejectRole);
        retry = box.addButton(Text(PlatformTexts::ButtonRetry), QMessageBox::AcceptRole);
        box.setDefaultButton(static_cast<QPushButton*>(retry));
        box.setEscapeButton(cancel);
        break;
    }
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    if (pressed == nullptr) return TMsgResult::Cancel;
    if (pressed == ok) return TMsgResult::Ok;
    if (pressed == yes) return TMsgResult::Yes;
    if (pressed == no) return TMsgResult::No;
    if (pressed == retry) return TMsgResult::Retry;
    return TMsgResult::Cancel;
}

TFileChoice TQtPlatform::OpenFileDialog(const std::string& title,
                                        const std::vector<TFileFilter>& filters, int filterIndex,
                                        const std::string& initialPath) {
    return RunFileDialog(FOwner.data(), false, title, filters, filterIndex, initialPath);
}

TFileChoice TQtPlatform::SaveFileDialog(const std::string& title,
                                        const std::vector<TFileFilter>& filters, int filterIndex,
                                        const std::string& initialPath) {
    return RunFileDialog(FOwner.data(), true, title, filters, filterIndex, initialPath);
}

int TQtPlatform::ExecModal(QDialog& dialog) {
    return dialog.exec();
}

THelpViewer* TQtPlatform::Viewer() {
    if (!FViewer) FViewer = new THelpViewer(nullptr);
    return FViewer.data();
}

bool TQtPlatform::OpenHelpFile(const std::string& helpFile) {
    if (Viewer()->UseFile(helpFile)) return true;
    char buffer[2048];
    std::snprintf(buffer, sizeof buffer, PlatformTexts::HelpUnreadable, helpFile.c_str());
    MessageBox(buffer, TMsgType::Error, TMsgButtons::Ok);
    return false;
}

void TQtPlatform::ShowHelpTopic(const std::string& helpFile, int context) {
    if (OpenHelpFile(helpFile)) Viewer()->ShowTopic(context);
}

void TQtPlatform::ShowHelpContents(const std::string& helpFile) {
    if (OpenHelpFile(helpFile)) Viewer()->ShowContents();
}

void TQtPlatform::ShowHelpOnHelp() {
    Viewer()->ShowHelpOnHelp();
}

void TQtPlatform::SetClipboardImage(const QImage& image) {
    QApplication::clipboard()->setImage(image);
}

void TQtPlatform::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void TQtPlatform::SetClipboardData(QMimeData* data) {
    QApplication::clipboard()->setMimeData(data);
}

QPrinter& TQtPlatform::Printer() {
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}

bool TQtPlatform::PrinterSetupDialog() {
    QPrintDialog dialog(&Printer(), FOwner.data());
    return dialog.exec() == QDialog::Accepted;
}

void TQtPlatform::Beep() {
    QApplication::beep();
}
