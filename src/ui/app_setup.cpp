// Start-up of the Qt application: its name and the German texts of Qt's own dialogs.
#include "ui/app_setup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include "ui/window/accessibility.h"
#include "ui/window/texts.h"

bool SetUpApplication(QCoreApplication& app) {
    QCoreApplication::setApplicationName(QString::fromUtf8(UiTexts::AppTitle));
    // Windows and dialogs made at any time name their controls for screen readers.
    InstallAccessibleNamer(app);
    // The program speaks German whatever the desktop's language is.
    auto* qtTexts = new QTranslator(&app);
    if (!qtTexts->load(QStringLiteral("qtbase_de"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return false;
    }
    QCoreApplication::installTranslator(qtTexts);
    return true;
}
