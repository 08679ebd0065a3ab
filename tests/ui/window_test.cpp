// The main window as it starts: menus, tool pages, tabs, status line, caption, files and command
// line.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <cstdio>
#include <fstream>

#include "platform/screen_surface.h"
#include "ui/window/accessibility.h"
#include "ui/window/icons.h"
#include "ui/window/texts.h"
#include "ui_fixture.h"

namespace {

// Removes every '&' so that a Qt mnemonic title such as "&Datei" compares equal to the plain
// "Datei". An escaped "&&" loses both characters.
std::string Plain(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char('&'));
    return s.toStdString();
}

// Every menu with its items in order (separators left out) and their context numbers.
struct TExpectedItem {
    const char* Caption;
    int Context;
};

// Built once on first call and kept as a function-local static. The order of menus and items is
// the order the test walks in. The Hilfe items with context 0 carry no help context, so they
// cannot be told apart by number.
const std::vector<std::pair<std::string, std::vector<TExpectedItem>>>& ExpectedMenus() {
    static const std::vector<std::pair<std::string, std::vector<TExpectedItem>>> menus = {
        {"Datei",
         {{"Neu", 101},
          {"Laden...", 102},
          {"Speichern", 103},
          {"Speichern unter...", 104},
          {"Druckeroptionen...", 105},
          {"Drucken", 106},
          {"Ende", 107}}},
        {"Bearbeiten",
         {{"Rückgängig", 205},
          {"Wiederherstellen", 206},
          {"Einen Konstruktionsschritt zurück", 203},
          {"Letzte Löschung widerrufen", 204},
          {"Kopieren", 201},
          {"Objekt benennen", 113},
          {"Objekt verstecken / anzeigen", 112},
          {"Objekt löschen", 114},
          {"Zeichnung editieren", 119},
          {"Zeichnung vergrößern", 115},
          {"Zeichnung verkleinern", 116},
          {"Zeichnung verschieben", 117},
          {"Zeichung ganz löschen", 118}}},
        {"Zeichnen",
         {{"Punkt", 121},
          {"Punkt auf einer Linie", 109},
          {"Punkt mit Koordinaten (x|y)", 149},
          {"Gerade aufziehen", 126},
          {"Kreislinie aufziehen", 127},
          {"Dreieck", 125},
          {"N-Eck", 131},
          {"Winkelbogen", 154}}},
        {"Konstruieren",
         {{"Schnittpunkt(e) zweier Linien", 132},
          {"Symmetrischer Punkt", 134},
          {"Mittelpunkt", 133},
          {"Strecke zwischen 2 Punkten", 122},
          {"Strecke fester Länge", 128},
          {"Gerade durch 2 Punkte", 123},
          {"Mittelsenkrechte", 135},
          {"Winkelhalbierende", 136},
          {"Parallele", 137},
          {"Lot / Senkrechte", 138},
          {"Gerade in bestimmtem Winkel", 139},
          {"Kreis durch Mittelpunkt und Kreispunkt", 124},
          {"Kreis mit bestimmtem Radius", 129}}},
        {"Messen",
         {{"Abstände messen", 156},
          {"Winkelweite messen", 155},
          {"Termeingabe...", 157},
          {"Koordinatensystem", 241},
          {"Punkt fixieren", 242},
          {"Punkt auf Gitterpunkt schieben", 244},
          {"Punktfixierung aufheben", 243}}},
        {"Makro",
         {{"Neues Makro erstellen", 141},
          {"Makrobeschreibung editieren", 147},
          {"Vorhandenes Makro löschen", 142},
          {"Makro laden...", 143},
          {"Makro speichern...", 144}}},
        {"Verschiedenes",
         {{"Ortslinien aufzeichnen", 158},
          {"Ortslinien löschen", 159},
          {"Punkt an Linie binden", 152},
          {"Bindung eines Punktes lösen", 153},
          {"Punkt animieren...", 160},
          {"Rückblende", 151},
          {"Konstruktionstext zeigen...", 92},
          {"Textbox einfügen", 90},
          {"Menükonfiguration wählen...", 91},
          {"Einstellungen...", 231}}},
        {"Hilfe",
         {{"Index", 0},
          {"Hilfe zum aktuellen Befehl", 0},
          {"Hilfe zum Hilfefenster", 0},
          {"Grundlagen", 164},
          {"Das Vorlik-Fenster", 165},
          {"Tastatur und Maus", 166},
          {"Über Vorlik...", 0}}},
    };
    return menus;
}

} // namespace

// Menus are compared by position, so the bar must hold exactly as many menus as `ExpectedMenus`
// lists, in that order. Separators are dropped before counting, so only captions and item data are
// checked. Each item's `data()` holds its context number; the caption is streamed on failure to
// show which item differs.
TEST_F(WindowTest, MenuBarHoldsEveryItemInOrderWithItsCommandNumber) {
    const auto& expected = ExpectedMenus();
    ASSERT_EQ(Window->Menus().size(), expected.size());
    for (std::size_t m = 0; m < expected.size(); ++m) {
        QMenu* menu = Window->Menus()[m];
        EXPECT_EQ(Plain(menu->title()), expected[m].first);
        std::vector<QAction*> items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) items.push_back(a);
        ASSERT_EQ(items.size(), expected[m].second.size()) << expected[m].first;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->text().toStdString(), expected[m].second[i].Caption);
            EXPECT_EQ(items[i]->data().toInt(), expected[m].second[i].Context)
                << expected[m].second[i].Caption;
        }
    }
    // The Makro menu ends with a separator, behind which the macros are listed.
    EXPECT_TRUE(Window->Menus()[5]->actions().back()->isSeparator());
}

TEST_F(WindowTest, OnlyCommandsThatWorkAreEnabled) {
    // Each number is looked up with `MenuItem`, and the result is dereferenced without a null
    // check. An unknown number therefore crashes the test instead of failing it.
    for (int cmd : {101, 102, 103, 107, 113, 121, 122, 123, 126, 127, 129, 133, 139, 155, 156, 157,
                    164, 165, 166})
        EXPECT_TRUE(Window->MenuItem(cmd)->isEnabled()) << cmd;
    for (int cmd : {91, 92, 151, 152, 153, 158, 159, 241, 242, 243, 244, 231})
        EXPECT_TRUE(Window->MenuItem(cmd)->isEnabled()) << cmd;
    // These three Hilfe items all have context 0 in `ExpectedMenus`, so they are found by object
    // name instead of by number.
    for (const char* name : {"Index1", "HilfezumaktuellenBefehl1", "HilfezurWindowsHilfe1"})
        EXPECT_TRUE(Window->MenuItem(name)->isEnabled()) << name;
    // Buttons are looked up by object name and, like the menu items above, used without a null
    // check.
    for (const char* name :
         {"BasePoint", "ShortLine", "BaseLine", "BaseCircle", "MainHelp", "ConstrHelp",
          "SpeedButton51", "SpeedButton8", "StyleBold", "ColorGreen", "FileNew", "MidPoint",
          "Circle", "SpeedButton5", "FixCircle", "AngleLine"})
        EXPECT_TRUE(Window->Button(name)->isEnabled()) << name;
    for (const char* name : {"MakeTrace", "EraseTrace", "BindPoint2Line", "ReleasePoint",
                             "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"})
        EXPECT_TRUE(Window->Button(name)->isEnabled()) << name;
}

TEST_F(WindowTest, DisableCommandSwitchesMenuItemsAndButtonsOffUntilAllAreEnabled) {
    // Disabling 122 must switch off both its menu item and the "ShortLine" button. "BasePoint"
    // must stay on, so the match is by number, not a blanket disable.
    Window->DisableCommand(122);
    EXPECT_FALSE(Window->MenuItem(122)->isEnabled());
    EXPECT_FALSE(Window->Button("ShortLine")->isEnabled());
    EXPECT_TRUE(Window->Button("BasePoint")->isEnabled());
    // A style value on the "Form & Farbe" page is matched like a command number.
    Window->DisableCommand(3);
    EXPECT_FALSE(Window->Button("StyleNormal")->isEnabled());
    EXPECT_FALSE(Window->Button("ColorBlue")->isEnabled());
    // One call re-enables everything disabled above, including the style buttons matched through
    // value 3.
    Window->EnableAllCommands();
    EXPECT_TRUE(Window->MenuItem(122)->isEnabled());
    EXPECT_TRUE(Window->Button("ShortLine")->isEnabled());
    EXPECT_TRUE(Window->Button("ColorBlue")->isEnabled());
    EXPECT_TRUE(Window->MenuItem(141)->isEnabled()); // the macro commands have their handlers
}

// The tests run with a German locale, as on a German desktop: the images must still be
// valid SVG, with points in their numbers.
TEST_F(WindowTest, ToolImagesKeepTheirDecimalPointsOnAGermanDesktop) {
    // The locale is probed through `snprintf`. If the run is not under a German locale, the
    // assertion stops the test: otherwise the comma check below would pass without testing
    // anything.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ(probe, "2,5") << "the window tests should run under de_DE.UTF-8";
    // Matches an attribute value that starts after `="` and holds a number written with a decimal
    // comma, e.g. `width="2,5"`. A value such as `"2.5"` does not match.
    const QRegularExpression comma(QStringLiteral("=\"[-0-9.]*,[0-9]"));
    for (TSpeedButton* b : Window->Buttons()) {
        const std::string svg = ToolIconSvg(b->objectName().toStdString());
        EXPECT_FALSE(QString::fromStdString(svg).contains(comma)) << svg;
    }
    // The cursor image goes through the same check as the tool icons.
    EXPECT_FALSE(QString::fromStdString(CursorSvg(TCursorKind::Pliers)).contains(comma));
}

TEST_F(WindowTest, ToolPagesCarryTaggedButtonsWithHintsAndIcons) {
    // Four tool pages are expected, and the bar has a fixed height of 41 pixels.
    ASSERT_EQ(Window->SpeedBar()->count(), 4);
    EXPECT_EQ(Window->SpeedBar()->height(), 41);
    int perPage[4] = {0, 0, 0, 0};
    for (TSpeedButton* b : Window->Buttons()) {
        ASSERT_GE(b->Page(), 0);
        ASSERT_LE(b->Page(), 3);
        // `Page()` was range-checked just above, so it is a valid index into `perPage`.
        ++perPage[b->Page()];
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        // Each button must be a child of the page widget at its own page index, which ties
        // `Page()` to where the button really appears.
        EXPECT_EQ(b->parentWidget(), Window->SpeedBar()->widget(b->Page()));
    }
    // The four page counts add up to 62 buttons in `Buttons()`.
    EXPECT_EQ(perPage[0], 16);
    EXPECT_EQ(perPage[1], 20);
    EXPECT_EQ(perPage[2], 17);
    EXPECT_EQ(perPage[3], 9);

    struct TCase {
        const char* Name;
        int Tag;
        const char* Hint;
    };
    // Tags are written as a multiple of 65536 plus a number. On the first page the multiple is
    // zero, so FileNew's tag 101 equals the Neu menu item's context. BasePoint's 65657 is 65536 +
    // 121, and 121 is also the Punkt menu item's context.
    const TCase cases[] = {
        {"FileNew", 101, "Neue Zeichnung"},
        {"HideObj", 112, "Objekt verbergen / anzeigen"},
        {"MainHelp", 220, "Hilfe zur Hauptleiste"},
        {"BasePoint", 65657, "Basispunkt"},
        {"ShortLine", 65536 + 122, "Strecke zwischen 2 Punkten"},
        {"Perpendicular", 65536 + 138, "Lotgerade"},
        {"CoordPoint", 65536 + 149, "Punkt mit Koordinaten (x;y)"},
        {"ConstrHelp", 65536 + 111, "Hilfe zur Konstruktionsleiste"},
        {"StyleDotted", 2 * 65536 + 1, "punktierte Linien"},
        {"PointHollowSquare", 2 * 65536 + 3, "Punkte als hohle Quadrate"},
        {"ColorGreen", 2 * 65536 + 7, "Grüne Farbe"},
        {"SpeedButton51", 2 * 65536 + 161, "Hilfe zur \"Form und Farbe\"-Leiste"},
        {"SpeedButton5", 3 * 65536 + 156, "Abstand messen"},
        {"SpeedButton3", 3 * 65536 + 244, "Punkt an den nächsten Gitterpunkt fixieren"},
        {"SpeedButton8", 3 * 65536 + 240, "Hilfe zur \"Messen und Rechnen\"-Leiste"},
    };
    for (const TCase& c : cases) {
        TSpeedButton* b = Window->Button(c.Name);
        ASSERT_NE(b, nullptr) << c.Name;
        EXPECT_EQ(b->Tag, c.Tag) << c.Name;
        EXPECT_EQ(b->toolTip().toStdString(), c.Hint) << c.Name;
    }
    // The three style groups start with normal lines, filled circles and black.
    EXPECT_EQ(Window->ChosenLineStyle(), 3);
    EXPECT_EQ(Window->ChosenPointStyle(), 0);
    EXPECT_EQ(Window->ChosenColor(), 0);
}

TEST_F(WindowTest, StartsInDragModeWithAnEmptyDrawingAndItsCoordinateSystem) {
    // "KEINNAME.GEO" is the file name of a drawing that has not been saved.
    EXPECT_EQ(Window->windowTitle().toStdString(), "VORLIK 1.5 - [ KEINNAME.GEO ]");
    // The German locale gives the decimal comma in the position readout.
    EXPECT_EQ(Window->StatusPanel(0)->text().toStdString(), "0,00 : 0,00");
    // At least 100 pixels, and room for a long position in the font really used.
    const QLabel* position = Window->StatusPanel(0);
    EXPECT_GE(position->width(), 100);
    // The position panel must fit the widest expected readout, a four-digit negative pair, in its
    // actual font. A label that is merely wide enough in pixels would not pass if the font is
    // larger.
    EXPECT_LE(position->fontMetrics().horizontalAdvance(QStringLiteral("-8888,88 : -8888,88")),
              position->contentsRect().width());
    EXPECT_EQ(Hint(), "Zugmodus");
    EXPECT_EQ(Window->Command, 0);
    // The empty drawing already holds five objects, and the first one must be the origin. The last
    // active index is 4, the last of the five.
    EXPECT_EQ(Doc().Count(), 5);
    EXPECT_EQ(Doc().LastActive(), 4);
    EXPECT_EQ(Doc().At(0)->ObjType, otOrigin);
    EXPECT_FALSE(Window->Modified);
    EXPECT_EQ(Window->TabSet1()->TabIndex(), 0);
    EXPECT_EQ(Window->SpeedBar()->currentIndex(), 0);
    EXPECT_EQ(Window->TabSet1()->height(), 23);
    EXPECT_EQ(Window->ObjectBlink().interval(), 333);
    EXPECT_FALSE(Window->ObjectBlink().isActive());
    // The context must draw onto the window's own screen surface.
    EXPECT_EQ(Ctx.Surface, static_cast<TSurface*>(&Window->Screen()));
    // The coordinate system sits at the centre of the drawing area.
    EXPECT_DOUBLE_EQ(Ctx.World.CentreX, Area()->width() * 0.5);
    EXPECT_DOUBLE_EQ(Ctx.World.CentreY, Area()->height() * 0.5);
    // The off-screen image has exactly the drawing area's size. The resize test below checks that
    // this stays true.
    EXPECT_EQ(Window->Screen().Image().size(), Area()->size());
    EXPECT_TRUE(Platform.Messages.empty());

    const QStringList tabs = {"  Hauptleiste  ", "  Konstruieren  ", "  Form & Farbe  ",
                              "  Messen & Rechnen  "};
    ASSERT_EQ(Window->TabSet1()->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Window->TabSet1()->TabText(i), tabs[i]);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // `physicalSize` is in millimetres, so the expected scale is pixels per centimetre. Screens
    // that report a zero width are skipped, which avoids dividing by zero.
    if (screen->physicalSize().width() > 0) {
        EXPECT_DOUBLE_EQ(Ctx.ScreenScale,
                         screen->geometry().width() * 10.0 / screen->physicalSize().width());
    }
}

TEST_F(WindowTest, MissingHelpFileIsReportedOnceAtStartUp) {
    Platform.Messages.clear();
    // An executable path inside a folder that does not exist yields exactly one Information
    // message. The help path is still the executable path with ".hlp" appended.
    Open({}, ::testing::TempDir() + "no_such_dir/vorlik");
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, UiTexts::NoHelpFile);
    EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Information);
    EXPECT_EQ(Window->HelpPath, ::testing::TempDir() + "no_such_dir/vorlik.hlp");
}

// Installed, the program lives in bin/ and its help in share/vorlik/.
TEST_F(WindowTest, AnInstalledProgramFindsItsHelpInShare) {
    const QString prefix = QString::fromStdString(::testing::TempDir()) + "vorlik_prefix";
    // The prefix is removed before and after the test, so an earlier failed run cannot leave a
    // help file behind.
    QDir(prefix).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
    ASSERT_TRUE(QDir().mkpath(prefix + "/share/vorlik"));
    // The help file is copied from beside the test's own executable path.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(ExeBesideHelpFile() + ".hlp"),
                            prefix + "/share/vorlik/vorlik.hlp"));
    Platform.Messages.clear();
    // With the help file found under share/vorlik, no message is shown.
    Open({}, (prefix + "/bin/vorlik").toStdString());
    EXPECT_TRUE(Platform.Messages.empty());
    EXPECT_EQ(Window->HelpPath, (prefix + "/share/vorlik/vorlik.hlp").toStdString());
    QDir(prefix).removeRecursively();
}

// Screen readers can name every control: of the window, and of every dialog it made.
TEST_F(WindowTest, EveryControlHasAnAccessibleName) {
    // The walk starts from the window and adds other top-level widgets that pass the filter below.
    QList<QWidget*> roots{Window.get()};
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != Window.get() && top->isAncestorOf(Window.get()) == false &&
            Window->isAncestorOf(top))
            roots.push_back(top);
    std::vector<std::string> unnamed;
    int controls = 0;
    for (QWidget* root : roots) {
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            // `NeedsAccessibleName` decides which widgets count as controls; all other widgets are
            // skipped.
            if (!NeedsAccessibleName(*w)) continue;
            // Parts of composite controls (a combo box's popup list, a spin box's field)
            // are spoken through their owner.
            if (qobject_cast<QComboBox*>(w->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                (w->parentWidget() && w->parentWidget()->inherits("QComboBoxPrivateContainer")))
                continue;
            // Only controls that survive both filters are counted.
            ++controls;
            if (w->accessibleName().trimmed().isEmpty())
                unnamed.push_back(w->window()->objectName().toStdString() + "/" +
                                  w->objectName().toStdString() + " (" +
                                  w->metaObject()->className() + ")");
        }
    }
    // The lower bound on `controls` guards against a walk that finds almost nothing: then an empty
    // `unnamed` list would prove nothing.
    EXPECT_GT(controls, 80);
    EXPECT_TRUE(unnamed.empty()) << ::testing::PrintToString(unnamed);
    // A tool button says its hint; a dialog button its caption.
    EXPECT_EQ(Window->Button("ShortLine")->accessibleName().toStdString(),
              "Strecke zwischen 2 Punkten");
}

TEST_F(WindowTest, TheAboutBoxNamesVersionAndLicence) {
    QAction* about = nullptr;
    // The about action is found by object name. If several actions share that name, the last one
    // wins.
    for (QAction* a : Window->findChildren<QAction*>())
        if (a->objectName() == "UeberVorlik1") about = a;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isEnabled());
    EXPECT_EQ(about->text().toStdString(), "Über Vorlik...");
    Platform.Messages.clear();
    // Triggering the action must produce exactly one Information message, with "Version " followed
    // by `VORLIK_VERSION` and the licence name.
    about->trigger();
    ASSERT_EQ(Platform.Messages.size(), 1u);
    const std::string& text = Platform.Messages[0].Text;
    EXPECT_NE(text.find(std::string("Version ") + VORLIK_VERSION), std::string::npos) << text;
    EXPECT_NE(text.find("GNU General Public License, Version 3"), std::string::npos) << text;
    EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Information);
}

TEST_F(WindowTest, ResizingGivesTheWorldTheNewDrawingArea) {
    Window->resize(700, 500);
    // `Settle` runs before checking, so the resize has reached the drawing area.
    Settle();
    EXPECT_EQ(Window->Screen().Image().size(), Area()->size());
    EXPECT_DOUBLE_EQ(Ctx.World.CentreX, Area()->width() * 0.5);
    // After the resize, the world's clip rectangle ends two pixels short of the new area width.
    EXPECT_EQ(Ctx.World.ClipRect.Right, Area()->width() - 2);
}

TEST_F(WindowTest, CommandLineFilesAreLoadedOrReportedWithTheirProblem) {
    struct TCase {
        int Result;
        std::string Message;
    };
    const std::string arg = "zeichnung.geo";
    // The results act as flags: 12 is 8 + 4, two flags at once, and it gets the general "mehrere
    // Probleme" message instead of either single one. Names appear only in the messages for 4 and
    // 8.
    const TCase cases[] = {
        {1, "Die automatische Größenkorrektur ist nicht gelungen."},
        {2, "Es wurden falsche Links gefunden und ein Reparaturversuch unternommen."},
        {4, "Die Datei \"zeichnung.geo\" hat ein unbekanntes Format."},
        {8, "Die Datei \"zeichnung.geo\" konnte nicht gefunden / geöffnet werden."},
        {12, "Es gab mehrere Probleme beim Laden!"},
    };
    for (const TCase& c : cases) {
        Platform.Messages.clear();
        std::vector<std::string> loaded;
        // The injected loader records each path it is given and returns the case's result. It must
        // be called exactly once, with the argument as written.
        Open({arg}, ExeBesideHelpFile(), [&](const std::string& path) {
            loaded.push_back(path);
            return c.Result;
        });
        EXPECT_EQ(loaded, std::vector<std::string>{arg});
        ASSERT_EQ(Platform.Messages.size(), 1u) << c.Result;
        EXPECT_EQ(Platform.Messages[0].Text, c.Message);
        EXPECT_EQ(Platform.Messages[0].Type, TMsgType::Warning);
        // After any failed load, the window keeps the name of an unsaved drawing.
        EXPECT_EQ(Window->FileName, "KEINNAME.GEO");
    }

    // A stream error while reading counts as a file that could not be read.
    Platform.Messages.clear();
    // A loader that throws must produce the same text as result 8, the not-found-or-not-opened
    // message.
    Open({arg}, ExeBesideHelpFile(),
         [](const std::string&) -> int { throw std::runtime_error("Stift-Daten erwartet!"); });
    ASSERT_EQ(Platform.Messages.size(), 1u);
    EXPECT_EQ(Platform.Messages[0].Text, cases[3].Message);

    // A good load names the window after the file's full path.
    Platform.Messages.clear();
    // With a loader that returns 0, the mixed arguments produce no message. The window takes the
    // absolute path of "zeichnung.geo" under the current directory, and "/C:2" sets profile 2.
    Open({"x", "/unbekannt", arg, "/C:2"}, ExeBesideHelpFile(),
         [](const std::string&) { return 0; });
    EXPECT_TRUE(Platform.Messages.empty());
    const std::string full = QDir::current().absoluteFilePath("zeichnung.geo").toStdString();
    EXPECT_EQ(Window->FileName, full);
    EXPECT_EQ(Window->windowTitle().toStdString(), "VORLIK 1.5 - [ " + full + " ]");
    EXPECT_EQ(Window->CommandLineProfile, 2);
}

TEST_F(WindowTest, CommandLineFilesThatAreMissingOrNoDrawingsAreReported) {
    const std::string existing = ::testing::TempDir() + "vorhanden.geo";
    // The real loader runs here. A file that holds only "VORLIK 1.4" is reported as an unknown
    // format, and a missing file as not found. The two messages appear in argument order.
    std::ofstream(existing) << "VORLIK 1.4";
    Platform.Messages.clear();
    Open({existing, ::testing::TempDir() + "fehlt.geo"});
    ASSERT_EQ(Platform.Messages.size(), 2u);
    EXPECT_EQ(Platform.Messages[0].Text,
              "Die Datei \"" + existing + "\" hat ein unbekanntes Format.");
    EXPECT_EQ(Platform.Messages[1].Text,
              "Die Datei \"" + ::testing::TempDir() +
                  "fehlt.geo\" konnte nicht gefunden / geöffnet werden.");
}

TEST_F(WindowTest, ProfileSwitchTakesTheLeadingDigits) {
    struct TCase {
        const char* Arg;
        int Profile;
    };
    // Traced: the switch is case-insensitive, and ':' or '=' or nothing may follow the C. "/C:12x"
    // keeps the leading 12. "/Cx5" has no leading digit and gives 0, while a bare "/C" gives -1.
    const TCase cases[] = {{"/C:1", 1},    {"/c=2", 2}, {"/C3", 3},
                           {"/C:12x", 12}, {"/Cx5", 0}, {"/C", -1}};
    for (const TCase& c : cases) {
        Open({c.Arg});
        EXPECT_EQ(Window->CommandLineProfile, c.Profile) << c.Arg;
    }
}
