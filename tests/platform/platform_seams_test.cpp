// The desktop seams: help file and viewer, scripted platform, memory figures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/help_file.h"
#include "platform/help_viewer.h"
#include "platform/memory_status.h"
#include "platform/scripted_platform.h"

namespace {

// Makes a widgets application only when none exists yet. argc, argv and app are static because
// QApplication keeps references to its arguments and must outlive every test that needs it.
void EnsureApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// VORLIK_TEST_DATA is supplied by the build. The path climbs two directories from there to reach
// the help file shipped with the program.
std::string HelpFilePath() {
    return std::string(VORLIK_TEST_DATA) + "/../../src/ui/help/vorlik.hlp";
}

} // namespace

// Only sections whose id is ctx- followed by digits and that close become topics, keyed by those
// digits. The section with id inhalt becomes the contents page, and the style block is kept apart.
TEST(HelpFile, SplitsTopicsByContextNumber) {
    THelpFile file;
    file.Parse("<html><head><style>h1 { color: red; }</style></head><body>"
               "<section id=\"inhalt\"><p>Inhalt</p></section>"
               "<section id=\"ctx-121\"><h1>Punkt</h1></section>"
               "<section id=\"ctx-x5\">kaputt</section>"
               "<section id=\"andere\">nichts</section>"
               "<section id=\"ctx-7\">sieben</section>"
               "<section id=\"ctx-9\">ohne Ende");
    EXPECT_EQ(file.Style(), "h1 { color: red; }");
    EXPECT_EQ(file.Contents(), "<p>Inhalt</p>");
    EXPECT_EQ(file.Topic(121), "<h1>Punkt</h1>");
    EXPECT_EQ(file.Topic(7), "sieben");
    EXPECT_FALSE(file.HasTopic(9)); // a section that never closes is no topic
    EXPECT_FALSE(file.HasTopic(5));
    // Two topics remain, 121 and 7. x5 is no number, andere lacks the prefix, and ctx-9 never
    // closes.
    EXPECT_EQ(file.TopicCount(), 2);
    // Asking for a missing topic gives an empty string, not a failure.
    EXPECT_EQ(file.Topic(122), "");
}

// Guards the real help file in two ways. A fixed list of topic numbers must exist, and every ctx
// link in its raw text must lead to a topic the parser found.
TEST(HelpFile, TheProgramsHelpFileHasEveryTopicItLinksTo) {
    THelpFile file;
    ASSERT_TRUE(file.Load(HelpFilePath()));
    for (int topic : {164, 165, 166, 220, 111, 161, 119, 240, 113, 121, 122, 126, 127})
        EXPECT_TRUE(file.HasTopic(topic)) << topic;
    EXPECT_FALSE(file.Contents().empty());

    std::ifstream in(HelpFilePath());
    std::stringstream text;
    text << in.rdbuf();
    const std::string html = text.str();
    // Group 1 captures only the digits, which go to std::stoi.
    const std::regex link("href=\"#ctx-([0-9]+)\"");
    int links = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link);
         it != std::sregex_iterator(); ++it) {
        ++links;
        EXPECT_TRUE(file.HasTopic(std::stoi((*it)[1]))) << (*it)[1];
    }
    // Requiring more than 30 matches keeps the loop from passing when the pattern matches nothing.
    EXPECT_GT(links, 30);
    EXPECT_FALSE(THelpFile().Load(HelpFilePath() + ".fehlt"));
}

TEST(HelpViewer, ShowsTopicsFollowsLinksAndGoesBack) {
    EnsureApplication();
    THelpViewer viewer;
    ASSERT_TRUE(viewer.UseFile(HelpFilePath()));
    EXPECT_FALSE(viewer.UseFile(HelpFilePath() + ".fehlt"));
    viewer.ShowTopic(122);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.CurrentPage(), 122);
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("Strecke zwischen 2 Punkten"));

    // Emitting anchorClicked stands for a user click. A ctx-N link shows topic N, and the contents
    // page reports as 0.
    emit viewer.Browser()->anchorClicked(QUrl("#ctx-121"));
    EXPECT_EQ(viewer.CurrentPage(), 121);
    emit viewer.Browser()->anchorClicked(QUrl("#inhalt"));
    EXPECT_EQ(viewer.CurrentPage(), 0);
    // An outside link leaves the page as it was and, as the back steps below show, adds nothing to
    // the history.
    emit viewer.Browser()->anchorClicked(QUrl("https://example.org/"));
    EXPECT_EQ(viewer.CurrentPage(), 0);

    // The back button is found by its label. If several match, the last one found wins.
    QPushButton* back = nullptr;
    for (QPushButton* b : viewer.findChildren<QPushButton*>())
        if (b->text().contains("Zurück")) back = b;
    ASSERT_NE(back, nullptr);
    // The history holds 122 then 121. Two steps back reach 122, after which the button is
    // disabled.
    back->click();
    EXPECT_EQ(viewer.CurrentPage(), 121);
    back->click();
    EXPECT_EQ(viewer.CurrentPage(), 122);
    EXPECT_FALSE(back->isEnabled());

    // A topic missing from the file still shows a page, and that page names the number.
    viewer.ShowTopic(4711);
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("4711"));
    viewer.ShowHelpOnHelp();
    EXPECT_EQ(viewer.CurrentPage(), -1);
    viewer.close();
}

// MessageAnswers are used in order, and every call is recorded in Messages. Questions that find no
// queued answer add to Unanswered.
TEST(ScriptedPlatform, AnswersFromItsQueuesAndRecordsWhatWasShown) {
    EnsureApplication();
    TScriptedPlatform p;
    p.MessageAnswers = {TMsgResult::Retry};
    EXPECT_EQ(p.MessageBox("a", TMsgType::Error, TMsgButtons::CancelRetry), TMsgResult::Retry);
    // With the queue empty, a box offering only Ok answers Ok and is not counted, since it asks
    // nothing.
    EXPECT_EQ(p.MessageBox("b", TMsgType::Information, TMsgButtons::Ok), TMsgResult::Ok);
    EXPECT_EQ(p.Unanswered, 0);
    // Questions without a queued answer get the cautious answer and are counted.
    EXPECT_EQ(p.MessageBox("c", TMsgType::Warning, TMsgButtons::YesNoCancel), TMsgResult::Cancel);
    EXPECT_EQ(p.MessageBox("d", TMsgType::Confirmation, TMsgButtons::YesNo), TMsgResult::No);
    EXPECT_EQ(p.Unanswered, 2);
    EXPECT_EQ(p.MessageTexts(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(p.Messages[0].Type, TMsgType::Error);
    EXPECT_EQ(p.Messages[2].Answer, TMsgResult::Cancel);

    // The open dialog uses this queued choice. The save dialog then finds the queue empty, is
    // declined and becomes the third unanswered call.
    p.FileAnswers.push_back({true, "/tmp/x.geo", 1});
    const TFileChoice chosen = p.OpenFileDialog("Laden", {{"Zeichnungen", "*.geo"}}, 0, "");
    EXPECT_TRUE(chosen.Accepted);
    EXPECT_EQ(chosen.Path, "/tmp/x.geo");
    EXPECT_FALSE(p.SaveFileDialog("Speichern", {}, 0, "").Accepted);
    ASSERT_EQ(p.FileDialogs.size(), 2u);
    EXPECT_TRUE(p.FileDialogs[1].Save);
    EXPECT_EQ(p.Unanswered, 3);

    QDialog dialog;
    dialog.setObjectName("Probe");
    bool visibleInAction = false;
    // Queued actions run while the dialog is shown, which is why the action sees it visible. Here
    // the action ends the dialog by accepting it.
    p.DialogActions.push_back([&](QDialog& d) {
        visibleInAction = d.isVisible();
        d.accept();
    });
    EXPECT_EQ(p.ExecModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(visibleInAction);
    EXPECT_FALSE(dialog.isVisible());
    // No action: the dialog is rejected and closed.
    EXPECT_EQ(p.ExecModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    // Each ExecModal call records the dialog's object name, whether or not an action handled it.
    EXPECT_EQ(p.DialogsShown, (std::vector<std::string>{"Probe", "Probe"}));
    EXPECT_EQ(p.Unanswered, 4);
}

TEST(MemoryStatus, ParsesTheKernelsFigures) {
    TMemoryStatus s;
    ASSERT_TRUE(ParseMemInfo("MemTotal:       16000000 kB\n"
                             "MemFree:         2000000 kB\n"
                             "MemAvailable:    4000000 kB\n"
                             "SwapTotal:       1000000 kB\n"
                             "SwapFree:         250000 kB\n",
                             s));
    EXPECT_EQ(s.TotalPhys, 16000000);
    EXPECT_EQ(s.AvailPhys, 4000000);
    EXPECT_EQ(s.TotalSwap, 1000000);
    EXPECT_EQ(s.FreeSwap, 250000);
    // Load is the share not available: 4000000 of 16000000 available leaves 75 percent.
    EXPECT_EQ(s.LoadPercent, 75);

    // Old kernels have no MemAvailable; a key must stand at the start of its line.
    TMemoryStatus old;
    ASSERT_TRUE(ParseMemInfo("MemTotal: 1000 kB\nMemFree: 100 kB\nXSwapTotal: 5 kB\n", old));
    // AvailPhys falls back to MemFree, so 100 of 1000 free gives 90. XSwapTotal does not match
    // SwapTotal, and -1 marks the figure as unknown.
    EXPECT_EQ(old.AvailPhys, 100);
    EXPECT_EQ(old.LoadPercent, 90);
    EXPECT_EQ(old.TotalSwap, -1);

    TMemoryStatus none;
    // Input without figures fails and leaves the load at -1.
    EXPECT_FALSE(ParseMemInfo("", none));
    EXPECT_EQ(none.LoadPercent, -1);
    // Reserved comes from VmSize (200), not VmPeak (300). Without VmSize the parse fails.
    EXPECT_TRUE(ParseProcStatus("Name:\tvorlik\nVmPeak:\t  300 kB\nVmSize:\t  200 kB\n", none));
    EXPECT_EQ(none.Reserved, 200);
    EXPECT_FALSE(ParseProcStatus("Name:\tvorlik\n", none));

    // Live figures differ between machines, so only their signs are checked.
    const TMemoryStatus live = ReadMemoryStatus();
    EXPECT_GT(live.TotalPhys, 0);
    EXPECT_GT(live.Reserved, 0);
    EXPECT_GE(live.Heap, 0);
}
