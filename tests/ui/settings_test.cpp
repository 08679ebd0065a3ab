// The settings file in the window: options dialog, restart, menu profiles, /C and macro list.
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/screen_surface.h"
#include "settings/profiles.h"
#include "terms/comment.h"
#include "ui/commands/settings_commands.h"
#include "ui/dialogs/menu_cfg_dlg.h"
#include "ui/dialogs/options_dlg.h"
#include "ui/dialogs/term_view.h"
#include "ui/window/commands.h"
#include "ui_fixture.h"

namespace {

// The command numbers that profile 1 switches off; the tests expect each one disabled after row 1
// of the chooser or "/C:1", and enabled again under profile 0.
const std::vector<int> kProfileOne = {91,  149, 133, 134, 128, 135, 136, 137, 138, 139,
                                      129, 154, 241, 242, 243, 244, 155, 156, 157};

// Helpers queue the action for a modal dialog before running the command that opens it, so the
// queued action is waiting when the dialog appears.
class SettingsTest : public WindowTest {
protected:
    // Reads the whole settings file in binary, so the "\r\n" line ends stay in the text and can be
    // matched, as with "P0501=... \r\n" below.
    std::string FileText() const {
        std::ifstream in(SettingsFile, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every menu item and every tool button of a command (on all pages) is off; not off,
    // it is on when the command is there at all.
    void ExpectOff(int cmd, bool off) {
        // A command the window does not offer at all cannot be on, so the "on" check is skipped
        // for it rather than failed.
        if (!off && !Window->CommandAvailable(cmd)) return;
        // Counts the menu items and buttons found for the command; the check at the end fails a
        // number that matches nothing, so a wrong number cannot pass unnoticed.
        int seen = 0;
        // Menu items are tied to their command through the integer in their data; separators carry
        // none and are skipped.
        for (QMenu* menu : Window->Menus())
            for (QAction* item : menu->actions())
                if (!item->isSeparator() && item->data().toInt() == cmd) {
                    EXPECT_EQ(item->isEnabled(), !off) << "menu item " << cmd;
                    ++seen;
                }
        // Tool buttons are matched by their LowTag, across every page of buttons the window
        // returns.
        for (TSpeedButton* b : Window->Buttons())
            if (b->LowTag() == cmd) {
                EXPECT_EQ(b->isEnabled(), !off) << "button " << cmd;
                ++seen;
            }
        EXPECT_GT(seen, 0) << cmd;
    }
    // Opens the options dialog and lets `act` work in it.
    void Options(const std::function<void(TOptionsDlg&)>& act) {
        // The cast to a reference throws if some other dialog opens first, so a test that opens
        // the wrong dialog fails at once.
        Platform.DialogActions.push_back([act](QDialog& d) { act(dynamic_cast<TOptionsDlg&>(d)); });
        // ASSERT_TRUE in a void helper leaves only the helper; the calling test runs on.
        ASSERT_TRUE(Window->RunCommand(cmOptions));
    }
    // The chooser, then the editors it opens.
    void Chooser(const std::function<void(TMenuCfgDlg&)>& act,
                 const std::function<void(QDialog&)>& editor = nullptr) {
        // The chooser's action is queued first and the editor's second, in the order the two
        // dialogs open.
        Platform.DialogActions.push_back([act](QDialog& d) { act(dynamic_cast<TMenuCfgDlg&>(d)); });
        if (editor) Platform.DialogActions.push_back(editor);
        ASSERT_TRUE(Window->RunCommand(cmProfiles));
    }
};

} // namespace

TEST_F(SettingsTest, FirstStartWritesTheFactoryFile) {
    // The fixture starts with no settings file, so this run writes the factory file, sections and
    // profile names included.
    EXPECT_TRUE(Window->NoIniFound);
    const std::string text = FileText();
    EXPECT_NE(text.find("[STANDARD]"), std::string::npos);
    EXPECT_NE(text.find("[USER]"), std::string::npos);
    EXPECT_NE(text.find("OL_Punktabstand=10"), std::string::npos);
    EXPECT_NE(text.find("P04=Nur affine Objekte"), std::string::npos);
    // The next start is no first start.
    Open();
    EXPECT_FALSE(Window->NoIniFound);
}

TEST_F(SettingsTest, OptionsDialogChangesWhatThePointerCatchesAndTheZoom) {
    TGPoint* p = AddPoint(100, 100);
    Window->FindCandidates(107, 100);
    EXPECT_TRUE(Window->Candidates.empty()); // 7 pixels: outside the factory radius of 5

    // Fields 0 and 4 show the factory zoom 1,5 and the angle precision 0,5 with a decimal comma;
    // field 4 is given "1.5", so a point is accepted too.
    Options([](TOptionsDlg& d) {
        EXPECT_EQ(d.Field(0)->text().toStdString(), "1,5");
        EXPECT_EQ(d.Field(4)->text().toStdString(), "0,5");
        d.Field(0)->setText("2");
        d.Field(1)->setText("4,5");
        d.Field(2)->setText("8");
        d.Field(3)->setText("40");
        d.Field(4)->setText("1.5");
        d.Field(5)->setText("12");
        d.AngleOrient()->setChecked(false);
        d.OkayBtn()->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_DOUBLE_EQ(Ctx.Params.ZoomFaktor, 2);
    EXPECT_EQ(Ctx.Params.Punktgröße, 4); // a half goes to the even neighbour
    EXPECT_EQ(Ctx.Params.Fangbereich, 8);
    EXPECT_DOUBLE_EQ(Ctx.Params.Winkelbogenradius, 40);
    // The precision is typed in degrees and kept in radians: 1.5 times pi over 180 is about
    // 0.02618.
    EXPECT_NEAR(Ctx.Params.Winkelgenauigkeit, 1.5 * 3.141592653589793 / 180, 1e-15);
    EXPECT_DOUBLE_EQ(Ctx.Params.OL_Punktabstand, 12);
    EXPECT_FALSE(Ctx.Params.Winkelorientierung);
    Window->SetCommand(114, nullptr);
    // With the catch radius now 8, the point 7 pixels away becomes a candidate.
    Window->FindCandidates(107, 100);
    EXPECT_EQ(Window->Candidates, std::vector<std::int32_t>{p->Num});
    Window->EndCommand();

    // Zooming in scales about the drawing area's horizontal centre by ZoomFaktor: with x = 100 and
    // a width of 800, cx = 400 and the point moves to 400 + (100 - 400) * 2 = -200.
    const double cx = Area()->width() * 0.5;
    const double x = p->X;
    Window->RunCommand(cmZoomIn);
    EXPECT_NEAR(p->X, cx + (x - cx) * 2, 1e-9);

    // The values are the next start's.
    Open();
    EXPECT_DOUBLE_EQ(Ctx.Params.ZoomFaktor, 2);
    EXPECT_EQ(Ctx.Params.Fangbereich, 8);
    EXPECT_DOUBLE_EQ(Ctx.Params.OL_Punktabstand, 12);
    EXPECT_FALSE(Ctx.Params.Winkelorientierung);
}

TEST_F(SettingsTest, ABadFieldKeepsTheDialogOpenWithTheFieldsBeforeItTakenOver) {
    // Fields are taken over in order until the first bad one: zoom 3 and point size 4.6, rounded
    // to 5, are in effect; the catch radius 0 is refused and gets the focus; the arc radius after
    // it stays at 30.
    Options([&](TOptionsDlg& d) {
        d.Field(0)->setText("3");
        d.Field(1)->setText("4.6");
        d.Field(2)->setText("0");
        d.Field(3)->setText("45");
        d.OkayBtn()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.Field(2));
        EXPECT_EQ(Platform.MessageTexts().back(), "Ein Eingabefeld enthält falsche Daten.");
        EXPECT_DOUBLE_EQ(Ctx.Params.ZoomFaktor, 3); // already in effect
        EXPECT_EQ(Ctx.Params.Punktgröße, 5);
        EXPECT_EQ(Ctx.Params.Fangbereich, 5);
        EXPECT_DOUBLE_EQ(Ctx.Params.Winkelbogenradius, 30); // after the bad field
        // Saving the user set checks the fields too: "abc" in field 1 stops it and moves the focus
        // there.
        d.Field(1)->setText("abc");
        d.findChild<QPushButton*>("SaveUser")->click();
        EXPECT_EQ(d.focusWidget(), d.Field(1));
        d.findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_DOUBLE_EQ(Ctx.Params.ZoomFaktor, 3); // Abbrechen keeps what was taken over
}

TEST_F(SettingsTest, FactoryAndUserSetsAreLoadedAndSaved) {
    // Catch radius 9 is saved as the user set, the standard set brings back 5, and the user set
    // brings 9 back from the file; each load also refreshes the field.
    Options([&](TOptionsDlg& d) {
        d.Field(2)->setText("9");
        d.findChild<QPushButton*>("SaveUser")->click();
        EXPECT_EQ(Platform.MessageTexts().back(),
                  "Die aktuellen Einstellungen wurden erfolgreich gespeichert.");
        d.findChild<QPushButton*>("LoadStandard")->click();
        EXPECT_EQ(Ctx.Params.Fangbereich, 5);
        EXPECT_EQ(d.Field(2)->text().toStdString(), "5");
        EXPECT_EQ(Platform.MessageTexts().back(),
                  "Die Einstellungen für die Objektdarstellung wurden auf ihre Standardwerte "
                  "zurückgesetzt.");
        d.findChild<QPushButton*>("LoadUser")->click();
        EXPECT_EQ(Ctx.Params.Fangbereich, 9);
        EXPECT_EQ(d.Field(2)->text().toStdString(), "9");
        d.findChild<QPushButton*>("CancelBtn")->click();
    });
    // The saved user set stays in the file even though the dialog was cancelled.
    EXPECT_NE(FileText().find("Fangbereich=9"), std::string::npos);
}

TEST_F(SettingsTest, AChosenProfileSwitchesCommandsOffAndSurvivesARestart) {
    Chooser([](TMenuCfgDlg& d) {
        // Five profiles stand in the chooser, with row 0, the standard, current.
        EXPECT_EQ(d.CfgList()->count(), 5);
        EXPECT_EQ(d.CfgList()->currentRow(), 0);
        d.CfgList()->setCurrentRow(1);
        d.OkBtn()->click();
    });
    EXPECT_EQ(Ctx.Params.Profilnummer, 1);
    for (int cmd : kProfileOne)
        ExpectOff(cmd, true);
    ExpectOff(cmPoint, false);
    EXPECT_EQ(Platform.Beeps, 1);

    // After a restart the chosen profile is read back from the file and applied again.
    Open();
    for (int cmd : kProfileOne)
        ExpectOff(cmd, true);
    // Choosing "Standard" switches everything on again.
    Window->Settings->ChooseProfile(0);
    for (int cmd : kProfileOne)
        ExpectOff(cmd, false);
}

TEST_F(SettingsTest, CommandLineForcesAProfileForOneRunOnly) {
    // "/C:1" applies profile 1 for this run; the file holds Profilnummer=1 while the window runs,
    // but the parameters keep 0.
    Open({"/C:1"});
    for (int cmd : kProfileOne)
        ExpectOff(cmd, true);
    EXPECT_NE(FileText().find("Profilnummer=1"), std::string::npos);
    EXPECT_EQ(Ctx.Params.Profilnummer, 0);
    // At exit the number read at the start goes back.
    Window.reset();
    // At exit the number read at the start is written back, so the next start has every command
    // on.
    EXPECT_EQ(FileText().find("Profilnummer=1"), std::string::npos);
    Open();
    for (int cmd : kProfileOne)
        ExpectOff(cmd, false);
}

TEST_F(SettingsTest, ProfilesAreCreatedEditedAndDeleted) {
    // "Neu...": the editor proposes P05; eleven rows checked.
    const auto newEditor = [](QDialog& d) {
        auto& ed = dynamic_cast<TEditMenuConfigWin&>(d);
        EXPECT_EQ(ed.NameEdit()->text().toStdString(), "Neue Menükonfiguration (P05)");
        ed.NameEdit()->clear();
        ed.SaveBtn()->click(); // no name: a warning, the editor stays
        EXPECT_TRUE(ed.isVisible());
        ed.NameEdit()->setText("Klasse 5");
        for (int r = 5; r < 16; ++r)
            ed.CheckList()->item(r)->setCheckState(Qt::Checked);
        ed.SaveBtn()->click();
    };
    Chooser(
        [](TMenuCfgDlg& d) {
            d.NewBtn()->click();
            // The new profile is appended as row 5 and made current, which enables deleting and
            // editing it.
            EXPECT_EQ(d.CfgList()->count(), 6);
            EXPECT_EQ(d.CfgList()->currentRow(), 5);
            EXPECT_TRUE(d.DelBtn()->isEnabled());
            EXPECT_TRUE(d.EditBtn()->isEnabled());
            d.OkBtn()->click();
        },
        newEditor);
    EXPECT_EQ(Platform.MessageTexts().front(),
              "Sie haben der neuen Menükonfiguration noch keinen eindeutigen Namen gegeben.");
    EXPECT_NE(FileText().find("P05=Klasse 5"), std::string::npos);
    // The eleven checked commands are stored in two keys, ten numbers in P0501 and one in P0502,
    // each number followed by a space.
    EXPECT_NE(FileText().find("P0501=115 116 117 118 109 149 126 127 125 131 \r\n"),
              std::string::npos);
    EXPECT_NE(FileText().find("P0502=134 \r\n"), std::string::npos);
    // Commands of the checked rows go off while their neighbours stay on.
    ExpectOff(115, true);
    ExpectOff(134, true);
    ExpectOff(133, false);

    // Editing shows the stored marks; "Löschen" only for the last entry.
    const auto editEditor = [](QDialog& d) {
        auto& ed = dynamic_cast<TEditMenuConfigWin&>(d);
        EXPECT_EQ(ed.NameEdit()->text().toStdString(), "Klasse 5");
        EXPECT_EQ(ed.CheckList()->item(5)->checkState(), Qt::Checked);
        EXPECT_EQ(ed.CheckList()->item(4)->checkState(), Qt::Unchecked);
        ed.CheckList()->item(15)->setCheckState(Qt::Unchecked);
        ed.SaveBtn()->click();
    };
    Chooser(
        [](TMenuCfgDlg& d) {
            EXPECT_EQ(d.CfgList()->currentRow(), 5); // the active profile
            d.EditBtn()->click();
            // Row 4 cannot be deleted or edited; only the added entry at row 5 can.
            d.CfgList()->setCurrentRow(4);
            EXPECT_FALSE(d.DelBtn()->isEnabled());
            EXPECT_FALSE(d.EditBtn()->isEnabled());
            d.CfgList()->setCurrentRow(5);
            d.DelBtn()->click();
            // Deleting leaves five rows and makes row 0 current.
            EXPECT_EQ(d.CfgList()->count(), 5);
            EXPECT_EQ(d.CfgList()->currentRow(), 0);
            d.findChild<QPushButton*>("CancelBtn")->click();
        },
        editEditor);
    // The deletion is already in the file, though the chooser was then cancelled.
    EXPECT_EQ(FileText().find("P05"), std::string::npos) << FileText();
}

TEST_F(SettingsTest, ALockedProfileStaysLockedWhenAParameterSetIsLoaded) {
    Window->Settings->ChooseProfile(1);
    Options([](TOptionsDlg& d) {
        d.findChild<QPushButton*>("LoadStandard")->click();
        d.OkayBtn()->click();
    });
    EXPECT_EQ(Ctx.Params.Profilnummer, 1);
    EXPECT_EQ(Ctx.Params.Fangbereich, 5); // the standard set is there
    Window.reset();
    EXPECT_NE(FileText().find("[USER]"), std::string::npos);
    EXPECT_NE(FileText().find("Profilnummer=1"), std::string::npos) << FileText();
    Open();
    for (int cmd : kProfileOne)
        ExpectOff(cmd, true);
}

TEST_F(SettingsTest, KeysRunNoCommandAProfileSwitchedOff) {
    // A profile without saving, zooming and segments; the segment tool was used before.
    Window.reset();
    // A profile named "Ohne" is appended to the file with CRLF lines; it switches off commands
    // 103, 115, 116 and 122 and becomes index 5 after the restart.
    std::ofstream(SettingsFile, std::ios::app) << "\r\n[PROFILNAMEN]\r\nP05=Ohne\r\n"
                                                  "[PROFILE]\r\nP0501=103 115 116 122\r\n";
    Open();
    TGPoint* p = AddPoint(100, 100);
    // The segment tool is used once and left with Escape, so its key is known before the profile
    // switches it off.
    ClickButton("ShortLine");
    TypeKey(Qt::Key_Escape);
    Window->Settings->ChooseProfile(5);
    ExpectOff(122, true);
    Window->Modified = true;
    const int beeps = Platform.Beeps;
    const std::size_t dialogs = Platform.FileDialogs.size();
    // Each key of a switched-off command only beeps: the current command stays cmDrag, so five
    // keys give five beeps, no zoom and no file dialog.
    for (Qt::Key key : {Qt::Key_G, Qt::Key_K, Qt::Key_F2, Qt::Key_W, Qt::Key_F8}) {
        TypeKey(key);
        EXPECT_EQ(Window->Command, cmDrag) << key;
    }
    EXPECT_EQ(Platform.Beeps, beeps + 5);
    EXPECT_DOUBLE_EQ(p->X, 100);                     // no zoom
    EXPECT_EQ(Platform.FileDialogs.size(), dialogs); // no save
    EXPECT_TRUE(Window->Modified);
    // Standard again: the keys work.
    Window->Settings->ChooseProfile(0);
    // Under the standard profile W starts command 122 again and G zooms, moving the point.
    TypeKey(Qt::Key_W);
    EXPECT_EQ(Window->Command, 122);
    TypeKey(Qt::Key_Escape);
    TypeKey(Qt::Key_G);
    EXPECT_NE(p->X, 100);
}

TEST_F(SettingsTest, AFailedSaveOfAProfileIsShown) {
    // A folder where the settings file was: every save fails.
    ASSERT_EQ(std::remove(SettingsFile.c_str()), 0);
    ASSERT_EQ(::mkdir(SettingsFile.c_str(), 0755), 0);
    const auto editor = [](QDialog& d) {
        auto& ed = dynamic_cast<TEditMenuConfigWin&>(d);
        ed.NameEdit()->setText("Klasse 6");
        ed.SaveBtn()->click();
    };
    // New, edit and delete; each editor saves.
    Platform.DialogActions.push_back([](QDialog& d) {
        auto& chooser = dynamic_cast<TMenuCfgDlg&>(d);
        chooser.NewBtn()->click();
        chooser.EditBtn()->click();
        chooser.DelBtn()->click();
        chooser.findChild<QPushButton*>("CancelBtn")->click();
    });
    Platform.DialogActions.push_back(editor);
    Platform.DialogActions.push_back(editor);
    ASSERT_TRUE(Window->RunCommand(cmProfiles));
    const std::string failed = "Die aktuellen Einstellungen konnten nicht gespeichert werden !";
    // One failure message for each of the three saves.
    EXPECT_EQ(Platform.MessageTexts(), (std::vector<std::string>{failed, failed, failed}));
    Window.reset();
    ::rmdir(SettingsFile.c_str());
}

TEST_F(SettingsTest, AFailedSaveOfAChosenProfileIsShown) {
    // The settings file is again a folder, so saving the chosen profile fails.
    ASSERT_EQ(std::remove(SettingsFile.c_str()), 0);
    ASSERT_EQ(::mkdir(SettingsFile.c_str(), 0755), 0);
    Chooser([](TMenuCfgDlg& d) {
        d.CfgList()->setCurrentRow(1);
        d.OkBtn()->click();
    });
    // The profile holds for this run, but the next start will not know it.
    EXPECT_EQ(Ctx.Params.Profilnummer, 1);
    // The chosen profile is applied for this run although saving it failed; the failure is shown
    // as a message, with no beep.
    ExpectOff(kProfileOne[0], true);
    EXPECT_EQ(Platform.MessageTexts(),
              std::vector<std::string>{"Die aktuellen Einstellungen konnten nicht gespeichert "
                                       "werden !"});
    EXPECT_EQ(Platform.Beeps, 0);
    Window.reset();
    ::rmdir(SettingsFile.c_str());
}

TEST_F(SettingsTest, MacroFilesOfTheLastRunAreReopened) {
    const std::string good = ::testing::TempDir() + "vorlik-settings-gut.mak";
    // One macro file exists and the other does not, so the start reopens the first and reports the
    // second.
    std::ofstream(good) << "x";
    Window.reset();
    std::ofstream(SettingsFile, std::ios::app)
        << "\r\n[Makros]\r\nMakro01=" << good << "\r\nMakro02=" << ::testing::TempDir()
        << "fehlt.mak\r\n";
    // Reopen by hand: the window's reader must be there before the settings are read.
    Platform.Messages.clear();
    std::vector<std::string> opened;
    TStartInfo start;
    start.ExePath = ExeBesideHelpFile();
    start.WorkDir = ::testing::TempDir();
    start.SettingsPath = SettingsFile;
    start.LoadMacroFile = [&](const std::string& path) {
        opened.push_back(path);
        return 0;
    };
    // The window is built by hand so that LoadMacroFile is set before the constructor reads the
    // settings.
    Window = std::make_unique<THauptfenster>(Ctx, Platform, start);
    // Only the existing file reaches the reader; the missing one gives the single message.
    EXPECT_EQ(opened, std::vector<std::string>{good});
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, "Die Makrodatei \"" + ::testing::TempDir() +
                                             "fehlt.mak\" konnte nicht gefunden werden !");
    // At exit the macro part names the files to keep.
    Window->SaveMacroList = [&] { return std::vector<std::string>{good, good + "2"}; };
    Window.reset();
    EXPECT_NE(FileText().find("Makro02=" + good + "2"), std::string::npos);
    std::remove(good.c_str());
}

// The projector settings: thicker pens and larger text on the screen, in the next start's file.
TEST_F(SettingsTest, LinienstaerkeAndSchriftgroesseReachTheDrawingAndTheNextStart) {
    TGPoint* a = AddPoint(100, 300);
    TGPoint* b = AddPoint(500, 300);
    AddSegment(a, b);
    const std::vector<std::string> lines = {"Ein Kasten", "mit zwei Zeilen"};
    auto* box = new TGComment(Doc(), TPoint{100, 100}, &lines);
    Doc().Append(box);
    Window->Repaint();
    // Rows of ink across the segment, away from the points.
    const auto ink = [this] {
        const QImage& image = Window->Screen().Image();
        int rows = 0;
        for (int y = 280; y < 320; ++y)
            if (qGray(image.pixel(300, y)) < 128) ++rows;
        return rows;
    };
    EXPECT_EQ(ink(), 1);
    const int fontBefore = Ctx.DrawingFont.Size;
    const int boxHeight = box->BoxHeight;
    const QFont termFont = Window->findChild<TTermView*>("TermView")->TermVal1()->font();

    Options([](TOptionsDlg& d) {
        // Next to the point size, with the factory values.
        EXPECT_EQ(d.Field(6)->objectName(), "ELineW");
        EXPECT_EQ(d.Field(7)->objectName(), "EFontS");
        EXPECT_EQ(d.Field(6)->text().toStdString(), "1");
        EXPECT_EQ(d.Field(7)->text().toStdString(), "13");
        d.Field(6)->setText("3");
        d.Field(7)->setText("26");
        d.OkayBtn()->click();
    });
    EXPECT_DOUBLE_EQ(Ctx.Params.Linienstärke, 3);
    EXPECT_EQ(Ctx.Params.Schriftgröße, 26);
    // A line width of 3 leaves three rows of ink in the same column.
    EXPECT_EQ(ink(), 3);
    // Labels, measures and text boxes write in the drawing font; the boxes fit it at once.
    EXPECT_GE(Ctx.DrawingFont.Size, 2 * fontBefore - 1);
    // The text box takes its new height at once, more than 1.7 times the old one.
    EXPECT_GT(box->BoxHeight, boxHeight * 17 / 10);
    // The term values grow in proportion (13 points being the window's own font).
    const QFont bigger = Window->findChild<TTermView*>("TermView")->TermVal1()->font();
    EXPECT_NEAR(QFontInfo(bigger).pointSizeF(), 2 * QFontInfo(termFont).pointSizeF(), 0.6);

    // Out of range: the dialog stays, the field keeps the focus.
    Options([&](TOptionsDlg& d) {
        // 4,5 is refused as a line width and keeps the focus in field 6; then 2,5 is taken over
        // and the font size 5 is refused, so field 7 gets the focus.
        d.Field(6)->setText("4,5");
        d.OkayBtn()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.Field(6));
        d.Field(6)->setText("2,5");
        d.Field(7)->setText("5");
        d.OkayBtn()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.Field(7));
        d.findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_DOUBLE_EQ(Ctx.Params.Linienstärke, 2.5); // taken over before the bad field
    EXPECT_EQ(Ctx.Params.Schriftgröße, 26);

    // The exit keeps them for the next start, which draws with them.
    Window.reset();
    // With the parameters reset, the values after the restart can only come from the file.
    Ctx.Params = TParams{};
    Open();
    // The keys are matched byte for byte, each umlaut and the sharp s written as a single byte.
    EXPECT_NE(FileText().find("Linienst\xE4rke=2,5"), std::string::npos);
    EXPECT_NE(FileText().find("Schriftgr\xF6\xDF"
                              "e=26"),
              std::string::npos);
    // The screen draws with the line width read from the file.
    EXPECT_DOUBLE_EQ(Window->Screen().LineFactor(), 2.5);
    EXPECT_GE(Ctx.DrawingFont.Size, 2 * fontBefore - 1);
    // "Standard-Einstellungen laden" gives today's look back.
    Options([](TOptionsDlg& d) {
        // The standard set brings back line width 1 and font size 13, and after OK the screen and
        // the drawing font return to their first sizes.
        d.findChild<QPushButton*>("LoadStandard")->click();
        EXPECT_EQ(d.Field(6)->text().toStdString(), "1");
        EXPECT_EQ(d.Field(7)->text().toStdString(), "13");
        d.OkayBtn()->click();
    });
    EXPECT_DOUBLE_EQ(Window->Screen().LineFactor(), 1);
    EXPECT_EQ(Ctx.DrawingFont.Size, fontBefore);
}
