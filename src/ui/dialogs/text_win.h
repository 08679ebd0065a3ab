// TTextWin: the text editor window in which text boxes are written and edited.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

class QTextEdit;

// A resizable tool window filled by its edit field, without buttons: closing it ends the
// editing. Created once and reused.
class TTextWin : public QDialog {
    Q_OBJECT
public:
    explicit TTextWin(QWidget* parent = nullptr);

    QTextEdit* Memo1() const { return FMemo; }

    // The lines as the edit field shows them: a line it wraps counts as several.
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    void Clear();
    // The top-left corner of the text area on the screen.
    QPoint TextAreaOrigin() const;
    // Moves the window so that the text area's top-left corner lies at `global`; a hidden
    // window goes there when it is shown next.
    void PlaceTextAreaAt(const QPoint& global);
    // Gives the text area this size (the window grows around it, and never gets narrower
    // than its caption); a hidden window gets it when it is shown next.
    void SetTextAreaSize(int width, int height);
    // The font of the text; the colour is black.
    void SetTextFont(const QFont& font);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Puts the text area where and as large as asked; needs the window laid out.
    void ApplyTextArea();

    QTextEdit* FMemo;
    std::optional<QPoint> FAreaAt;
    std::optional<QSize> FAreaSize;
};
