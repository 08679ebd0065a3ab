// TMacroHelpWin: the played macro's help text, read-only, beside the main window.
#include "ui/dialogs/macro_help_window.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/commands/command_texts.h"
#include "ui/dialogs/macro_description_dlg.h"

// Unlike the description dialog, this window has a close button in its title bar. QDialog treats
// closing it that way as reject, while Schließen calls accept; neither returns any data.
TMacroHelpWin::TMacroHelpWin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("MacroHelpWin");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    FMemo = AddInsetMemo(*this, *layout);
    FMemo->setReadOnly(true);
    // The memo has no label of its own, so it takes the help label's text, with every " :"
    // removed, as its accessible name.
    FMemo->setAccessibleName(QString::fromUtf8(CommandTexts::MacroDescHelp).remove(" :"));
    auto* buttons = new QHBoxLayout;
    FClose = new QPushButton(QString::fromUtf8(CommandTexts::MacroHelpClose), this);
    FClose->setObjectName("CloseBtn");
    FClose->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(FClose);
    layout->addLayout(buttons);
    connect(FClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(400, 260);
}

void TMacroHelpWin::SetMacro(const std::string& name, const std::string& description) {
    QString caption = QString::fromUtf8(CommandTexts::MacroHelpCaption);
    // Each "%s" in the caption text is replaced by the macro name as plain text, not as a printf
    // format.
    caption.replace(QLatin1String("%s"), QString::fromStdString(name));
    setWindowTitle(caption);
    FMemo->setPlainText(QString::fromStdString(ShownHelpText(description)));
    // Without a parent widget the window stays wherever the system places it. The offset is
    // measured from the owner's frame, which includes its title bar.
    if (const QWidget* owner = parentWidget())
        move(owner->frameGeometry().topLeft() + QPoint(60, 120));
}
