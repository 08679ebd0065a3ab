// The help book against the program: a topic for every context number the window and its
// dialogs open, each command's caption, hints and messages quoted, every link and picture
// found, and F1 in every dialog opening its topic.
#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/help_file.h"
#include "platform/help_viewer.h"
#include "platform/qt_platform.h"
#include "ui/commands/help_topics.h"
#include "ui/dialogs/help_key.h"
#include "ui/dialogs/menu_cfg_dlg.h"
#include "ui/help_book_messages.h"
#include "ui_fixture.h"

namespace {

std::string HelpPath() {
    return ExeBesideHelpFile() + ".hlp";
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Blanks, line breaks and tabs as single blanks, no blanks at either end.
QString Collapsed(QString s) {
    return s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

// What a reader sees of a topic: the text without tags (a tag counts as a blank, so a line
// break in a quoted message reads like the "\r\n" of the message box) and with entities
// decoded.
QString Readable(const std::string& html) {
    QString s = QString::fromStdString(html);
    s.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return Collapsed(s);
}

// The parts of a message that the help must quote word for word: the text split where the
// program fills in a name or a number.
QStringList QuotedParts(const std::string& message) {
    QStringList parts;
    for (const QString& part : QString::fromStdString(message).split(
             QRegularExpression(QStringLiteral("%[sd]")), Qt::SkipEmptyParts)) {
        const QString p = Collapsed(part);
        if (!p.isEmpty()) parts.push_back(p);
    }
    return parts;
}

// The texts of `quotes` that the topic does not quote.
std::vector<std::string> Missing(const THelpFile& help, const THelpQuotes& quotes) {
    std::vector<std::string> missing;
    const QString topic = Readable(help.Topic(quotes.Context));
    for (const std::string& text : quotes.Texts)
        for (const QString& part : QuotedParts(text))
            if (!topic.contains(part)) missing.push_back(part.toStdString());
    return missing;
}

class HelpBookTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(Help.Load(HelpPath())) << HelpPath();
    }
    THelpFile Help;
};

} // namespace

TEST_F(HelpBookTest, EveryContextTheProgramOpensHasATopic) {
    const std::vector<std::int32_t> contexts = HelpContextsInUse(*Window);
    // The collection reaches menus, buttons, the tool table, tabs and dialogs.
    for (std::int32_t expected : {cmNew, cmMacroNew, cmMainHelp, cmFormHelp, cmDistanceCtrl,
                                  cmValueTerm, cmMacroPlay, cmHelpKeys, cmOptions})
        EXPECT_NE(std::find(contexts.begin(), contexts.end(), expected), contexts.end())
            << expected;
    std::vector<std::int32_t> without;
    for (std::int32_t context : contexts)
        if (!Help.HasTopic(context)) without.push_back(context);
    EXPECT_TRUE(without.empty()) << ::testing::PrintToString(without);
    EXPECT_FALSE(Help.Contents().empty());
}

TEST_F(HelpBookTest, EveryMenuItemAndButtonIsNamedInItsTopic) {
    std::vector<std::string> unnamed;
    int items = 0;
    for (const QAction* item : Window->findChildren<QAction*>()) {
        const int cmd = item->data().toInt();
        if (cmd <= 0) continue;
        ++items;
        const QString caption = Collapsed(QString(item->text()).remove(QLatin1Char('&')));
        if (!Readable(Help.Topic(cmd)).contains(caption))
            unnamed.push_back(std::to_string(cmd) + ": " + caption.toStdString());
    }
    EXPECT_GE(items, 60);
    for (const TSpeedButton* button : Window->findChildren<TSpeedButton*>()) {
        // The style buttons hold values; their page's topic names them all.
        const int topic = button->Group >= 10 ? cmFormHelp : button->LowTag();
        const QString hint = Collapsed(button->toolTip());
        if (!Readable(Help.Topic(topic)).contains(hint))
            unnamed.push_back(std::to_string(topic) + ": " + hint.toStdString());
    }
    EXPECT_TRUE(unnamed.empty()) << ::testing::PrintToString(unnamed);
}

TEST_F(HelpBookTest, EveryToolsTopicQuotesItsStatusHints) {
    std::vector<std::string> missing;
    for (const TToolDescriptor& row : InitialToolTable) {
        // Playing a macro shows the macro's prompts instead of its row's hint, the value
        // dialog the radius or angle hint (both among the extra hints).
        if (row.Cmd == cmMacroPlay || row.Cmd == cmValueTerm) continue;
        for (const std::string& m : Missing(Help, {row.Cmd, {UiTexts::Hints[row.Hint]}}))
            missing.push_back(std::to_string(row.Cmd) + ": " + m);
    }
    for (const THelpQuotes& extra : HelpBookData::ExtraHints)
        for (const std::string& m : Missing(Help, extra))
            missing.push_back(std::to_string(extra.Context) + ": " + m);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(HelpBookTest, EveryCommandsTopicQuotesTheMessagesItCanShow) {
    std::vector<std::string> missing;
    for (const THelpQuotes& quotes : HelpBookData::Messages) {
        EXPECT_TRUE(Help.HasTopic(quotes.Context)) << quotes.Context;
        for (const std::string& m : Missing(Help, quotes))
            missing.push_back(std::to_string(quotes.Context) + ": " + m);
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// The check itself must notice a message that a topic leaves out.
TEST_F(HelpBookTest, AMessageMissingFromItsTopicIsFound) {
    THelpFile help;
    help.Parse("<section id=\"ctx-203\"><h1>Zurück</h1><p>„Es ist kein gültiger "
               "Konstruktionsschritt registriert,<br>der zurückgenommen werden könnte.“</p>"
               "</section><section id=\"ctx-102\"><p>„Die Datei \"<i>x</i>\" hat ein "
               "unbekanntes Format.“</p></section>");
    EXPECT_TRUE(Missing(help, {cmUndo, {CommandTexts::NothingToUndo}}).empty());
    EXPECT_TRUE(Missing(help, {cmLoad, {IoTexts::UnbekanntesFormat}}).empty());
    // "Die Datei \"" stands in the other message; the rest of this one is missing.
    EXPECT_EQ(Missing(help, {cmLoad, {IoTexts::NichtGefunden}}).size(), 1u);
    EXPECT_EQ(Missing(help, {cmUndoUndo, {CommandTexts::NothingToUndelete}}).size(), 1u);
}

TEST_F(HelpBookTest, EveryLinkAndPictureResolves) {
    const std::string html = ReadAll(HelpPath());
    const QDir folder = QFileInfo(QString::fromStdString(HelpPath())).absoluteDir();
    std::vector<std::string> broken;
    std::set<int> linked;
    int links = 0, pictures = 0;
    const QRegularExpression attribute(QStringLiteral("(href|src)=\"([^\"]*)\""));
    for (const QRegularExpressionMatch& m : attribute.globalMatch(QString::fromStdString(html))) {
        const QString target = m.captured(2);
        if (m.captured(1) == QLatin1String("src")) {
            ++pictures;
            if (QImage(folder.filePath(target)).isNull()) broken.push_back(target.toStdString());
            continue;
        }
        ++links;
        if (target == QLatin1String("#inhalt")) continue;
        bool ok = false;
        const int n = target.startsWith(QLatin1String("#ctx-")) ? target.mid(5).toInt(&ok) : 0;
        if (ok && Help.HasTopic(n))
            linked.insert(n);
        else if (target.startsWith(QLatin1Char('#')) || !folder.exists(target))
            broken.push_back(target.toStdString());
    }
    EXPECT_GT(links, 200);
    EXPECT_GE(pictures, 8);
    EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
    // The contents page leads to every topic.
    const QString contents = QString::fromStdString(Help.Contents());
    std::vector<int> notInContents;
    for (std::int32_t context : HelpContextsInUse(*Window))
        if (!contents.contains(QStringLiteral("href=\"#ctx-%1\"").arg(context)))
            notInContents.push_back(context);
    EXPECT_TRUE(notInContents.empty()) << ::testing::PrintToString(notInContents);
}

TEST_F(HelpBookTest, F1InEveryDialogOpensItsTopic) {
    int dialogs = 0;
    std::vector<std::string> wrong;
    for (QWidget* w : Window->findChildren<QWidget*>()) {
        if (!w->isWindow() || HelpContextOf(*w) <= 0) continue;
        ++dialogs;
        const std::int32_t context = HelpContextOf(*w);
        // The topic names the window by its caption (callers may set another caption on
        // the value dialog; its form's own stands in the topic as well).
        if (!Readable(Help.Topic(context)).contains(Collapsed(w->windowTitle())))
            wrong.push_back(w->objectName().toStdString() + " caption " +
                            w->windowTitle().toStdString());
        Platform.HelpTopics.clear();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(w, &f1);
        if (Platform.HelpTopics.size() != 1 || Platform.HelpTopics.back() != context)
            wrong.push_back(w->objectName().toStdString() + " F1");
    }
    EXPECT_GE(dialogs, static_cast<int>(DialogHelp::All().size()));
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST_F(HelpBookTest, TheViewerShowsATopicsPicture) {
    THelpViewer viewer;
    ASSERT_TRUE(viewer.UseFile(HelpPath()));
    viewer.ShowTopic(cmPerpBisector);
    const QVariant picture = viewer.Browser()->document()->resource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("bilder/mittelsenkrechte.png")));
    ASSERT_TRUE(picture.isValid());
    // Loaded pictures are cached as pixmaps; bytes or images would do as well.
    QImage image;
    if (picture.typeId() == QMetaType::QPixmap)
        image = picture.value<QPixmap>().toImage();
    else if (picture.typeId() == QMetaType::QImage)
        image = picture.value<QImage>();
    else
        image = QImage::fromData(picture.toByteArray());
    EXPECT_FALSE(image.isNull()) << picture.typeName();
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Mittelsenkrechte")));
    viewer.close();
}

// Help asked for inside a modal dialog must not be blocked by it; help from the main window
// stays an ordinary window.
TEST_F(HelpBookTest, HelpFromAModalDialogCanBeUsed) {
    THelpViewer viewer;
    ASSERT_TRUE(viewer.UseFile(HelpPath()));
    QDialog dialog(Window.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    Settle();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    viewer.ShowTopic(cmCoordSystem);
    EXPECT_EQ(viewer.windowModality(), Qt::ApplicationModal);
    // A link followed in the help keeps it usable.
    viewer.ShowTopic(cmFix);
    EXPECT_EQ(viewer.windowModality(), Qt::ApplicationModal);
    viewer.close();
    dialog.close();
    Settle();
    viewer.ShowTopic(cmMidPoint);
    EXPECT_EQ(viewer.windowModality(), Qt::NonModal);
    viewer.close();
}

// F1 while the help window has the keyboard: the topic of the button under the pointer, as
// F1 in the main window gives it, without closing the help first.
TEST_F(HelpBookTest, F1InTheHelpWindowFollowsThePointerOverTheButtons) {
    ASSERT_TRUE(Platform.HelpKeyElsewhere);
    Window->SpeedBar()->setCurrentIndex(1);
    Settle();
    for (const auto& [name, topic] : {std::pair<const char*, int>{"MidPoint", cmMidPoint},
                                      {"Perpendicular", cmPerpendicular}}) {
        TSpeedButton* button = Window->Button(name);
        ASSERT_NE(button, nullptr) << name;
        QCursor::setPos(button->mapToGlobal(button->rect().center()));
        Platform.HelpTopics.clear();
        Platform.HelpKeyElsewhere();
        EXPECT_EQ(Platform.HelpTopics, std::vector<int>{topic}) << name;
    }
}

// F1 while the help window has the keyboard: with the pointer elsewhere (over a button of
// the main window) the program is asked for the topic, as its own F1 would be; over the help
// window it explains the help window.
TEST(HelpViewerKeys, F1FollowsThePointerOutOfTheHelpWindow) {
    TQtPlatform platform;
    int asked = 0;
    platform.HelpKeyElsewhere = [&] { ++asked; };
    platform.ShowHelpTopic(HelpPath(), cmMidPoint);
    THelpViewer* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<THelpViewer*>(w); v && v->isVisible()) viewer = v;
    ASSERT_NE(viewer, nullptr);
    viewer->setGeometry(10, 10, 300, 300);
    QCoreApplication::processEvents();
    auto pressF1 = [&] {
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(viewer->Browser(), &f1);
    };
    QCursor::setPos(500, 450);
    pressF1();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(viewer->CurrentPage(), cmMidPoint);
    QCursor::setPos(viewer->frameGeometry().center());
    pressF1();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(viewer->CurrentPage(), -1);
    viewer->close();
}

// The profile editor is made for each use; F1 in it opens the same topic as its "Hilfe".
TEST_F(HelpBookTest, F1InTheProfileEditorOpensItsTopic) {
    Platform.HelpTopics.clear();
    Platform.DialogActions.push_back(
        [](QDialog& chooser) { dynamic_cast<TMenuCfgDlg&>(chooser).NewBtn()->click(); });
    Platform.DialogActions.push_back([this](QDialog& editor) {
        auto& ed = dynamic_cast<TEditMenuConfigWin&>(editor);
        EXPECT_EQ(HelpContextOf(ed), cmProfiles);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(ed.NameEdit(), &f1);
        EXPECT_EQ(Platform.HelpTopics, std::vector<int>{cmProfiles});
    });
    Window->RunCommand(cmProfiles);
    EXPECT_EQ(Platform.HelpTopics, std::vector<int>{cmProfiles});
    EXPECT_TRUE(Help.HasTopic(cmProfiles));
}

// F1 on a highlighted menu item opens the topic of its command.
TEST_F(HelpBookTest, F1OnAMenuItemOpensItsTopic) {
    QAction* item = Window->MenuItem(cmPerpBisector);
    ASSERT_NE(item, nullptr);
    auto* menu = qobject_cast<QMenu*>(item->parent());
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(0, 0));
    Settle();
    menu->setActiveAction(item);
    Platform.HelpTopics.clear();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(menu, &f1);
    EXPECT_EQ(Platform.HelpTopics, std::vector<int>{cmPerpBisector});
    EXPECT_FALSE(menu->isVisible());
    // An item without a command (the help index) leaves F1 to the menu.
    QAction* index = Window->MenuItem(std::string("Index1"));
    ASSERT_NE(index, nullptr);
    auto* helpMenu = qobject_cast<QMenu*>(index->parent());
    helpMenu->popup(QPoint(0, 0));
    Settle();
    helpMenu->setActiveAction(index);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(helpMenu, &again);
    EXPECT_EQ(Platform.HelpTopics.size(), 1u);
    helpMenu->hide();
}
