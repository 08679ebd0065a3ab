// Renders the application icon from its SVG into the PNG sizes desktops look for.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

// render_icon ICON.svg OUTDIR SIZE... writes OUTDIR/vorlik-SIZE.png for every size.
int main(int argc, char** argv) {
    // Usage errors exit with 2 and file errors with 1.
    if (argc < 4) {
        std::fprintf(stderr, "render_icon ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    // Set before QGuiApplication is constructed, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: no valid SVG\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        // toInt yields 0 for non-numeric text, which the next check rejects.
        const int size = QString::fromLatin1(argv[i]).toInt();
        // A bad size stops the run, but PNGs for earlier sizes stay written.
        if (size <= 0) return 2;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The SVG is scaled to fill the whole square image.
        svg.render(&painter);
        painter.end();
        // For example, OUTDIR "out" and size 48 give out/vorlik-48.png.
        const QString out =
            QString::fromLocal8Bit(argv[2]) + QStringLiteral("/vorlik-%1.png").arg(size);
        if (!image.save(out)) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
