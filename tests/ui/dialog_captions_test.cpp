// Dialogs and tool windows wide enough for a window manager to show their captions whole.
#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <map>

#include "ui/commands/command_texts.h"
#include "ui/dialogs/macro_help_window.h"
#include "ui/dialogs/menu_cfg_dlg.h"
#include "ui/dialogs/okay_button.h"
#include "ui/window/texts.h"
#include "ui_fixture.h"

namespace {

// What a title bar needs for `caption`: the text in bold, in the desktop's title font but
// never below 11 points (window managers use bold 8 to 11 points), and at least 100 pixels
// for the window's icon and its buttons.
int TitleBarWidth(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    if (font.pointSizeF() < 11) font.setPointSizeF(11);
    return QFontMetrics(font).horizontalAdvance(caption) + 100;
}

QString Q(const char* s) {
    return QString::fromUtf8(s);
}

class DialogCaptionsTest : public WindowTest {
protected:
    // Shows `window` with `caption` as its callers do and checks the width it gets.
    void Check(QDialog& window, const QString& caption) {
        SCOPED_TRACE(window.objectName().toStdString() + ": " + caption.toStdString());
        if (auto* okay = dynamic_cast<TOkayButton*>(&window))
            okay->ShowWithCaption(caption.toUtf8().constData());
        else if (auto* help = dynamic_cast<TMacroHelpWin*>(&window))
            help->SetMacro("Umkreis eines Dreiecks", "Die drei Ecken anklicken.");
        else
            window.setWindowTitle(caption);
        window.show();
        Settle();
        EXPECT_EQ(window.windowTitle(), caption);
        EXPECT_GE(window.width(), TitleBarWidth(caption));
        window.hide();
        Settle();
    }
};

} // namespace

// Each window with the widest caption it can get: the "Fertig ?" window tells start from
// target objects only there.
TEST_F(DialogCaptionsTest, EveryDialogIsWideEnoughForEachOfItsCaptions) {
    // The captions callers give a window besides its own.
    const std::map<std::string, std::vector<QString>> captions = {
        {"WertEingabeDlg",
         {Q(CommandTexts::KreisradiusCaption), Q(CommandTexts::WinkelgroesseCaption)}},
        {"KonstEingabeDlg", {Q(CommandTexts::StreckenlaengeCaption)}},
        {"SelectDlg", {Q(UiTexts::SelectObjectCaption), Q(UiTexts::SelectMacroCaption)}},
        {"OkayButton",
         {Q(CommandTexts::LocusAllPoints), Q(CommandTexts::MacroAllStart),
          Q(CommandTexts::MacroAllTarget)}},
        {"MacroHelpWin",
         {Q(CommandTexts::MacroHelpCaption)
              .replace(QStringLiteral("%s"), QStringLiteral("Umkreis eines Dreiecks"))}},
    };
    int windows = 0;
    for (QDialog* window : Window->findChildren<QDialog*>()) {
        if (!window->isWindow()) continue;
        ++windows;
        std::vector<QString> all = {window->windowTitle()};
        if (const auto it = captions.find(window->objectName().toStdString()); it != captions.end())
            all = it->second;
        for (const QString& caption : all)
            Check(*window, caption);
    }
    // The windows named in the complaint are among them.
    EXPECT_GE(windows, 15);
    for (const char* name : {"OkayButton", "CoordDlg", "KoordEingabeDlg", "TextWin"})
        EXPECT_NE(Window->findChild<QDialog*>(QString::fromLatin1(name)), nullptr) << name;
    // The profile editor is made for each use.
    TEditMenuConfigWin editor(Platform, Window.get());
    Check(editor, editor.windowTitle());
}
