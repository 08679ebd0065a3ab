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
    FAreaAt = global;
    if (isVisible()) ApplyTextArea();
}

void TTextWin::SetTextAreaSize(int width, int height) {
    FAreaSize = QSize(width, height);
    if (isVisible()) ApplyTextArea();
}

void TTextWin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only now are the edit field and its text area laid out in a window never shown.
    ApplyTextArea();
}

void TTextWin::ApplyTextArea() {
    if (!FAreaAt && !FAreaSize) return;
    QRect client = geometry();
    if (FAreaSize) client.setSize(size() + (*FAreaSize - FMemo->viewport()->size()));
    if (FAreaAt) client.moveTopLeft(*FAreaAt - FMemo->viewport()->mapTo(this, QPoint(0, 0)));
    FAreaAt.reset();
    FAreaSize.reset();
    // Placed by its inside, not by its frame: before the window is first shown its frame is
    // unknown, and a position taken as the frame's would let the window manager put the
    // text area a title bar lower (and the text box with it, once the editor closes).
    setGeometry(client);
}
