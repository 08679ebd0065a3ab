// The entry point: --help, --version, --text and --export on the console, otherwise the main
// window.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "io/io_texts.h"
#include "io/recovery.h"
#include "io/text_command.h"
#include "kernel/context.h"
#include "platform/picture_files.h"
#include "platform/qt_platform.h"
#include "ui/app_setup.h"
#include "ui/window/hauptfenster.h"

namespace {
// The command-line forms, as --help lists them.
constexpr const char* kUsage =
    "Aufruf:\n"
    "  vorlik [ZEICHNUNG.GEO ...] [/C<Nummer>]\n"
    "      öffnet das Programmfenster und lädt die genannten Zeichnungen;\n"
    "      /C<Nummer> wählt das Menüprofil mit dieser Nummer.\n"
    "  vorlik --text ZEICHNUNG.GEO\n"
    "      gibt den Konstruktionstext der Zeichnung ohne Fenster aus.\n"
    "  vorlik --export ZEICHNUNG.GEO BILD.{svg,pdf,png,bmp,emf,wmf,tex,tikz}\n"
    "         [--beamer] [--fit-page]\n"
    "      speichert ein Bild der Zeichnung ohne Fenster; die Endung wählt den Typ\n"
    "      (.tex ein LaTeX-Dokument mit TikZ-Bild, .tikz das TikZ-Bild allein).\n"
    "      --beamer: .tex und .tikz bauen die Zeichnung auf Beamer-Folien Schritt\n"
    "      für Schritt auf (\\onslide), .tex als Beamer-Dokument.\n"
    "      --fit-page: .pdf füllt eine A4-Seite (Auf Seite einpassen) statt die\n"
    "      Zeichnung in ihrer Größe auf dem Bildschirm zu zeigen.\n"
    "  vorlik --version\n"
    "      gibt die Versionsnummer aus.\n"
    "  vorlik --help\n"
    "      zeigt diese Übersicht.\n";
} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        // The construction text of a drawing, printed without a window.
        if (std::strcmp(argv[i], "--text") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s\n", IoTexts::TextAufruf);
                return 2;
            }
            return RunTextCommand(argv[i + 1], std::cout, std::cerr);
        }
        // A picture of a drawing, written without a window or a display.
        if (std::strcmp(argv[i], "--export") == 0) {
            const std::vector<std::string> args(argv + i + 1, argv + argc);
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // The console shows our own German messages only, not the toolkit's notes.
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
                if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
            });
            QGuiApplication app(argc, argv);
            return RunExportArguments(args, std::cerr);
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Vorlik %s\n", VORLIK_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    SetUpApplication(app);

    TStartInfo start;
    start.ExePath = QCoreApplication::applicationFilePath().toStdString();
    start.WorkDir = QDir::currentPath().toStdString();
    // The arguments as typed; Qt has taken out only its own options.
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i)
        start.Args.push_back(args[i].toStdString());
    start.RecoveryFolder = RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));

    TContext ctx;
    TQtPlatform platform;
    THauptfenster window(ctx, platform, start);
    platform.SetOwner(&window);
    window.show();
    return QApplication::exec();
}
