// TTextWin: the edit field, its visual lines and the placing of its text area.
#include "ui/dialogs/text_win.h"

#include <QAbstractTextDocumentLayout>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>

#include "ui/commands/command_texts.h"

namespace {
constexpr int kEditorFontPixels = 13;
} // namespace

TTextWin::TTextWin(QWidget* parent) : QDialog(parent), FMemo(new QTextEdit(this)) {
    setObjectName("TextWin");
    setWindowTitle(QString::fromUtf8(CommandTexts::TextWinCaption));
    // A tool window with only a close button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FMemo);
    FMemo->setObjectName("Memo1");
    FMemo->setAcceptRichText(false);
    FMemo->setLineWrapMode(QTextEdit::WidgetWidth);
    FMemo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(kEditorFontPixels);
    SetTextFont(font);
    resize(300, 160);
}

void TTextWin::SetTextFont(const QFont& font) {
    FMemo->setFont(font);
    QPalette p = FMemo->palette();
    p.setColor(QPalette::Text, Qt::black);
    FMemo->setPalette(p);
}

void TTextWin::Clear() {
    FMemo->clear();
}

void TTextWin::SetLines(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromUtf8(line.data(), qsizetype(line.size()));
    FMemo->setPlainText(list.join(QLatin1Char('\n')));
}

std::vector<std::string> TTextWin::Lines() const {
    std::vector<std::string> lines;
    QTextDocument* doc = FMemo->document();
    // The layout of the whole text for the field's present width.
    doc->documentLayout()->documentSize();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        const int count = layout ? layout->lineCount() : 0;
        if (count <= 1) {
            lines.push_back(text.toStdString());
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const QTextLine line = layout->lineAt(i);
            QString part = text.mid(line.textStart(), line.textLength());
            // A wrapped line ends at the blank the field broke it at.
            if (i + 1 < count) {
                while (part.endsWith(QLatin1Char(' ')))
                    part.chop(1);
            }
            lines.push_back(part.toStdString());
        }
    }
    // An empty field holds no line at all.
    if (lines.size() == 1 && lines[0].empty()) lines.clear();
    return lines;
}

QPoint TTextWin::TextAreaOrigin() const {
    return FMemo->viewport()->mapToGlobal(QPoint(0, 0));
}

void TTextWin::PlaceTextAreaAt(const QPoint& global) {
    // The text area's offset in the window stays the same while the window moves.
    const QPoint offset = TextAreaOrigin() - mapToGlobal(QPoint(0, 0));
    move(pos() + (global - offset - mapToGlobal(QPoint(0, 0))));
}

void TTextWin::SetTextAreaSize(int width, int height) {
    const QSize area = FMemo->viewport()->size();
    resize(size() + QSize(width - area.width(), height - area.height()));
}
