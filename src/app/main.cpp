// The program's entry point: --version on the console, otherwise the main window.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/context.h"
#include "platform/qt_platform.h"
#include "ui/hauptfenster.h"
#include "ui/texts.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Vorlik %s\n", VORLIK_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(UiTexts::AppTitle));
    QApplication::setApplicationDisplayName(QString::fromUtf8(UiTexts::AppTitle));

    TStartInfo start;
    start.ExePath = QCoreApplication::applicationFilePath().toStdString();
    start.WorkDir = QDir::currentPath().toStdString();
    // The arguments as typed; Qt has taken out only its own options.
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i)
        start.Args.push_back(args[i].toStdString());

    TContext ctx;
    TQtPlatform platform;
    THauptfenster window(ctx, platform, start);
    platform.SetOwner(&window);
    window.show();
    return QApplication::exec();
}
