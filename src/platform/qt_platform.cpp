// TQtPlatform: message boxes, file dialogs, modal dialogs, help viewer, clipboard and beep on Qt.
#include "platform/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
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
// Converts the UTF-8 constants of PlatformTexts, which hold umlauts such as "Bestätigen", into
// QString.
QString Text(const char* s) {
    return QString::fromUtf8(s);
}

// "\r\n" in the program's texts is a line break.
QString MessageText(const std::string& text) {
    QString s = QString::fromStdString(text);
    // Only the pair "\r\n" becomes "\n"; a lone "\r" or "\n" stays as it is.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

// "Zeichnungen (*.GEO)": the description with the patterns the user is to see.
QStringList FilterList(const std::vector<TFileFilter>& filters) {
    QStringList list;
    for (const TFileFilter& f : filters) {
        // Qt reads the patterns from the last parentheses, so they come last even after a
        // description with parentheses of its own ("SVG-Grafik (maßstabsgetreu)").
        list << QString::fromStdString(f.Description) + QLatin1String(" (") +
                    QString::fromStdString(f.Patterns) + QLatin1Char(')');
    }
    // With no filters at all the dialog still gets a single "Alle Dateien (*)" entry, so its
    // filter list is never empty; the choice then reports FilterIndex 0.
    if (list.isEmpty()) list << Text(PlatformTexts::AllFiles);
    return list;
}

// Runs the dialog from MakeFileDialog modally and fills a TFileChoice. Accepted stays false when
// the dialog is cancelled or when it returns no path, and Path and FilterIndex then keep their
// defaults.
TFileChoice RunFileDialog(QWidget* owner, bool save, const std::string& title,
                          const std::vector<TFileFilter>& filters, int filterIndex,
                          const std::string& initialPath) {
    const std::unique_ptr<QFileDialog> dialog =
        MakeFileDialog(owner, save, title, filters, filterIndex, initialPath);
    TFileChoice choice;
    if (dialog->exec() != QDialog::Accepted) return choice;
    // value(0) gives an empty string instead of failing when nothing is selected, and the next
    // line treats that like a cancel.
    const QString path = dialog->selectedFiles().value(0);
    if (path.isEmpty()) return choice;
    choice.Accepted = true;
    choice.Path = path.toStdString();
    // Rebuilding the list yields the same strings that MakeFileDialog set, so the position of the
    // selected filter is its index in the caller's vector. With two equal entries the first one
    // wins, and a filter that is not found (-1) becomes 0.
    const int i = static_cast<int>(FilterList(filters).indexOf(dialog->selectedNameFilter()));
    choice.FilterIndex = i < 0 ? 0 : i;
    return choice;
}
} // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, bool save, const std::string& title,
                                            const std::vector<TFileFilter>& filters,
                                            int filterIndex, const std::string& initialPath) {
    auto dialog = std::make_unique<QFileDialog>(owner, QString::fromStdString(title));
    // Qt's own dialog on every desktop: it lists the files of a pattern in any letter case
    // ("a.geo" beside "B.GEO"), which not every desktop's dialog does.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Saving accepts any name, including one that does not exist yet; opening accepts only an
    // existing file.
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList list = FilterList(filters);
    dialog->setNameFilters(list);
    // An index that is negative or past the end selects the first entry.
    dialog->selectNameFilter(list.value(filterIndex, list.value(0)));
    // A folder opens as it is; a file name opens its folder with the name proposed.
    const QString start = QString::fromStdString(initialPath);
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        if (info.isDir()) {
            dialog->setDirectory(start);
        } else {
            // A bare name such as "a.geo" has the path ".", so the dialog keeps its default folder
            // and only proposes the name; "dir/a.geo" opens the absolute path of "dir".
            if (!info.path().isEmpty() && info.path() != QLatin1String("."))
                dialog->setDirectory(info.absolutePath());
            dialog->selectFile(info.fileName());
        }
    }
    return dialog;
}

TQtPlatform::~TQtPlatform() {
    // The viewer is made without a parent, so the platform deletes it here. The QPointer is null
    // if the viewer is already gone, and deleting null does nothing.
    delete FViewer.data();
}

TMsgResult TQtPlatform::MessageBox(const std::string& text, TMsgType type, TMsgButtons buttons) {
    // The box belongs to the window the user works in (a dialog that found a wrong entry,
    // say), so that closing it gives the keyboard back there and not to the main window.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    // The parent is the active modal dialog, else the active window, else the owner. The QPointer
    // turns null if that window is destroyed while the box runs, which the check after exec needs.
    if (!before) before = QApplication::activeWindow();
    QMessageBox box(before ? before.data() : FOwner.data());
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
    // The pointers of buttons that are not in the chosen set stay null, so the comparisons below
    // can only match buttons that were actually added.
    QAbstractButton* ok = nullptr;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* retry = nullptr;
    switch (buttons) {
    case TMsgButtons::Ok:
        ok = box.addButton(Text(PlatformTexts::ButtonOk), QMessageBox::AcceptRole);
        box.setDefaultButton(static_cast<QPushButton*>(ok));
        // With only OK, Escape also counts as OK.
        box.setEscapeButton(ok);
        break;
    case TMsgButtons::YesNo:
        yes = box.addButton(Text(PlatformTexts::ButtonYes), QMessageBox::YesRole);
        no = box.addButton(Text(PlatformTexts::ButtonNo), QMessageBox::NoRole);
        box.setDefaultButton(static_cast<QPushButton*>(yes));
        // Escape answers No here, but Cancel in the three-button set.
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
        // Retry is the default button, so Enter retries and Escape cancels.
        box.setDefaultButton(static_cast<QPushButton*>(retry));
        box.setEscapeButton(cancel);
        break;
    }
    box.exec();
    // Some window managers activate the main window all the same.
    if (before && before->isVisible() && QApplication::activeWindow() != before) {
        before->raise();
        before->activateWindow();
    }
    QAbstractButton* pressed = box.clickedButton();
    // A box closed without any button reports Cancel. The final return also covers the Cancel
    // button itself.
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
    // The viewer is made on first use and lives on its own without a parent window. Its F1 handler
    // looks up HelpKeyElsewhere each time it is pressed, so the main window may set or change that
    // handler after the viewer exists.
    if (!FViewer) {
        FViewer = new THelpViewer(nullptr);
        FViewer->OnHelpKey = [this] {
            if (HelpKeyElsewhere) HelpKeyElsewhere();
        };
    }
    return FViewer.data();
}

// Loads the help file into the viewer and returns true. If the file cannot be read it shows an
// error box and returns false, and the callers then skip the topic or the contents.
bool TQtPlatform::OpenHelpFile(const std::string& helpFile) {
    if (Viewer()->UseFile(helpFile)) return true;
    char buffer[2048];
    // snprintf cuts the message to 2048 bytes, so a very long path may appear shortened in the
    // box.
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
    // Needs no help file: the viewer shows its own page about itself.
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
    // Made on first use in high resolution and kept for the platform's lifetime, so the settings
    // from PrinterSetupDialog stay in force for later print jobs.
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FPrinter;
}

bool TQtPlatform::PrinterSetupDialog() {
    // Runs the setup dialog on the same lazily made printer that Printer() hands to print jobs.
    QPrintDialog dialog(&Printer(), FOwner.data());
    return dialog.exec() == QDialog::Accepted;
}

void TQtPlatform::Beep() {
    QApplication::beep();
}
