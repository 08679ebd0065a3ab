// The window's own widgets: the owner-drawn tab set, the drawing area and the tool button.
#pragma once

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QRawFont>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class TScreenSurface;
class QTouchEvent;

// A tab set whose tabs the window draws itself: the selected tab's text in black at the
// tab's top-left corner, the others in white two pixels lower on the inactive-caption
// colour, all on a white background.
class TTabSet : public QWidget {
    Q_OBJECT
public:
    explicit TTabSet(QWidget* parent = nullptr);

    void SetTabs(const QStringList& tabs);
    int Count() const { return static_cast<int>(FTabs.size()); }
    QString TabText(int index) const { return FTabs.value(index); }
    int TabIndex() const { return FIndex; }
    // Selects a tab without running the click handler.
    void SetTabIndex(int index);
    QRect TabRect(int index) const;
    int TabAt(const QPoint& p) const;
    // The help context of the tab set, changed on every tab change.
    std::int32_t HelpContext = 0;
    // Runs after the user selected another tab (the tab index is already the new one).
    std::function<void(int)> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    QStringList FTabs;
    std::vector<QRect> FRects;
    int FIndex = 0;
};

// The drawing area. Every drawing lands in the window's backing image; the paint event
// only copies that image and paints the overlays (selection rectangle, rubber bands) over
// it. Size and pointer events go to the handlers the window sets.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent);
    void SetSurface(const TScreenSurface* surface) { FSurface = surface; }

    std::function<void(int width, int height)> OnResize;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
    std::function<void(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int y)> OnMouseMove;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
    std::function<void()> OnDblClick;
    // Touch events, and Tab or Shift+Tab (with the modifiers, Shift for Shift+Tab), which
    // choose objects in the drawing instead of moving the focus.
    std::function<void(QTouchEvent&)> OnTouch;
    std::function<void(Qt::KeyboardModifiers)> OnTab;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    const TScreenSurface* FSurface = nullptr;
};

// The status line's pointer position. It takes a new text on nearly every pointer move, so
// it keeps a fixed size (no new layout of the status bar) and paints itself opaquely: its
// frame, its background and one line of text, without the label's text layout.
class TPositionLabel : public QLabel {
    Q_OBJECT
public:
    explicit TPositionLabel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The frame on its background, painted once per size, look and pixel ratio.
    QPixmap FBack;
    // Glyphs and advances of the characters a position is made of, looked up once per font
    // instead of shaping the text on every paint.
    QRawFont FRawFont;
    std::array<quint32, 128> FGlyphs{};
    std::array<qreal, 128> FAdvances{};
    bool FGlyphsValid = false;
    QList<quint32> FRunGlyphs;
    QList<QPointF> FRunPositions;
};

// A tool button with a tag: the command number in the low 16 bits (or a style value on
// the "Form & Farbe" page) and the number of its tool-bar page in the high 16 bits. It
// remembers the modifier keys of the click that triggered it.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    TSpeedButton(const QString& name, std::int32_t tag, int group, QWidget* parent);

    std::int32_t Tag;
    // 0: no toggle group (the button only flashes); 1-3: the toggle group of pages 0, 1
    // and 3; 10-12: the radio groups of the "Form & Farbe" page.
    int Group;
    Qt::KeyboardModifiers ClickModifiers;

    std::int32_t Page() const { return Tag >> 16; }
    // The low 16 bits read as a signed 16-bit number.
    std::int32_t LowTag() const { return static_cast<std::int16_t>(Tag & 0xFFFF); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
