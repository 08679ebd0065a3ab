// TDisplayCommands: measuring distances and angles, text boxes, and dragging the displays.
#pragma once

#include <QObject>
#include <string>
#include <vector>

class TGeoObj;
class TCommandHost;
class TTextWin;

// Registers with the window the commands "Abstände messen" (156, with Ctrl 89), "Winkelweite
// messen" (155) and "Textbox einfügen" (90), edits text boxes in place for the name tool, and
// drags labels, measures and text boxes. Owned by the window as its child.
class TDisplayCommands : public QObject {
    Q_OBJECT
public:
    explicit TDisplayCommands(TCommandHost& window);

    TTextWin* TextWin() const { return FTextWin; }

    void AbstaendeMessenClick(QObject* sender);
    void TextBoxClick();
    void EditTextBoxInPlace(TGeoObj& textBox);

private:
    void MeasureAngle();
    // The editor's lines, with what a drawing file cannot hold replaced or cut off; says
    // so when it changed anything.
    std::vector<std::string> StorableLines();
    // The editor's text area in drawing-area coordinates.
    QPoint TextAreaInDrawing() const;

    TCommandHost& W;
    TTextWin* FTextWin;
};
