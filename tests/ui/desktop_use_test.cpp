// Faults found by using the window as a teacher would: what the desktop dialogs show the user.
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include "ui/app_setup.h"
#include "ui/commands/command_texts.h"
#include "ui/commands/file_commands.h"
#include "ui/window/commands.h"
#include "ui_fixture.h"

namespace {

// Qt's save dialog puts the suffix of a filter's first pattern into the proposed file name
// whenever that filter is chosen (and at the start for the preselected one).
std::string NameQtProposes(const std::string& name, const TFileFilter& filter) {
    const QStringList patterns =
        QString::fromStdString(filter.Patterns).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString suffix = QFileInfo(patterns.value(0)).suffix();
    const QString current = QString::fromStdString(name);
    const QString own = QFileInfo(current).suffix();
    if (own.isEmpty() || suffix.isEmpty()) return name;
    return (current.left(current.size() - own.size()) + suffix).toStdString();
}

class DesktopUseTest : public WindowTest {};

} // namespace

TEST_F(DesktopUseTest, SaveDialogProposesTheNameThatIsWritten) {
    Window->RunCommand(cmSaveAs);
    ASSERT_EQ(Platform.FileDialogs.size(), 1u);
    const auto& dialog = Platform.FileDialogs[0];
    EXPECT_EQ(dialog.InitialPath, "KEINNAME.GEO");
    const char* const expected[] = {"KEINNAME.GEO", "KEINNAME.BMP", "KEINNAME.WMF",
                                    "KEINNAME.EMF", "KEINNAME.SVG", "KEINNAME.PDF",
                                    "KEINNAME.PNG", "KEINNAME.tex", "KEINNAME.tikz"};
    ASSERT_EQ(dialog.Filters.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        // Whatever filter the user picks, the name in the field is a plain file name...
        const std::string shown = NameQtProposes(dialog.InitialPath, dialog.Filters[i]);
        EXPECT_EQ(shown, expected[i]) << dialog.Filters[i].Description;
        // ...and accepting it writes exactly that file.
        EXPECT_EQ(TFileEditCommands::SaveTargetFor(shown, i).Path, shown);
    }
}

TEST(ApplicationSetUp, CaptionsStayAsWrittenAndQtDialogsSpeakGerman) {
    // A display name of its own would make the desktop append "— VORLIK 1.5" to every
    // caption, "VORLIK 1.5 - [ KEINNAME.GEO ]" included. Without one the display name is
    // the application name and follows it.
    const bool german = SetUpApplication(*qApp);
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "VORLIK 1.5");
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "VORLIK 1.5");
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), "Probe");
    QCoreApplication::setApplicationName(QStringLiteral("VORLIK 1.5"));

    // Qt's texts come with Qt's translations; where they are installed they are used.
    const bool installed =
        QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm");
    EXPECT_EQ(german, installed);
    const std::string cancel =
        QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString();
    const std::string lookIn = QCoreApplication::translate("QFileDialog", "Look in:").toStdString();
    // The other tests meet Qt's texts as they were.
    for (QTranslator* t : qApp->findChildren<QTranslator*>())
        delete t;
    if (installed) {
        EXPECT_EQ(cancel, "Abbrechen");
        EXPECT_NE(lookIn, "Look in:");
    }
}
