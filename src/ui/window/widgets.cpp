// The owner-drawn tab set, the drawing area that copies the backing image, and the tool button.
#include "ui/window/widgets.h"

#include <QGlyphRun>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

#include "platform/screen_surface.h"

// ---- TTabSet ----------------------------------------------------------------------------

namespace {
// The classic inactive-caption colour on which the unselected tabs sit.
const QColor kInactiveCaption(128, 128, 128);
// How far each tab's sides slant inward from its top corners to its bottom corners. Each tab is
// also twice this wider than its text, and neighbouring tabs overlap by half of it.
constexpr int kTabSlant = 6;
// The x of the first tab's left edge.
constexpr int kTabStart = 4;
} // namespace

TTabSet::TTabSet(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTabSet::SetTabs(const QStringList& tabs) {
    FTabs = tabs;
    // An empty list leaves no tab selected (-1). Layout rebuilds FRects so that it matches the new
    // FTabs before the repaint.
    FIndex = tabs.isEmpty() ? -1 : 0;
    Layout();
    update();
}

void TTabSet::SetTabIndex(int index) {
    // An index out of range, or the one already selected, changes nothing. OnClick is never called
    // from here.
    if (index < 0 || index >= Count() || index == FIndex) return;
    FIndex = index;
    update();
}

void TTabSet::Layout() {
    FRects.clear();
    const QFontMetrics metrics(font());
    int x = kTabStart;
    for (const QString& text : FTabs) {
        // A tab is its text's advance plus two slants wide and one pixel less than the widget
        // tall. The next tab starts kTabSlant / 2 = 3 px before this one ends. Example: texts of
        // 40 and 30 px give rects at x = 4 (w = 52) and x = 4 + 52 - 3 = 53 (w = 42).
        const int w = metrics.horizontalAdvance(text) + 2 * kTabSlant;
        FRects.emplace_back(x, 0, w, height() - 1);
        x += w - kTabSlant / 2;
    }
}

QRect TTabSet::TabRect(int index) const {
    // Any index outside FRects gives an empty QRect, which contains no point, so FIndex = -1
    // simply falls through in TabAt.
    if (index < 0 || index >= static_cast<int>(FRects.size())) return QRect();
    return FRects[static_cast<std::size_t>(index)];
}

int TTabSet::TabAt(const QPoint& p) const {
    // The selected tab lies on top of its neighbours.
    if (TabRect(FIndex).contains(p)) return FIndex;
    // Outside the selected tab, the lowest index wins where two rectangles overlap. -1 means the
    // point is on no tab.
    for (int i = 0; i < static_cast<int>(FRects.size()); ++i)
        if (FRects[static_cast<std::size_t>(i)].contains(p)) return i;
    return -1;
}

void TTabSet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The rectangles' height follows the widget's height, so they are rebuilt after every resize.
    Layout();
}

void TTabSet::paintEvent(QPaintEvent*) {
    // Rebuilds the rectangles when their count differs from the tab count, so that every FRects
    // index used below exists.
    if (static_cast<int>(FRects.size()) != Count()) Layout();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(96, 96, 96));
    painter.drawLine(0, 0, width(), 0);
    painter.setFont(font());
    auto drawTab = [&](int i) {
        const QRect r = FRects[static_cast<std::size_t>(i)];
        const bool selected = i == FIndex;
        QPainterPath shape;
        // The path is left open: fillPath fills it as if closed, while drawPath strokes only the
        // two slanted sides and the bottom, so the tab has no outline along its top.
        shape.moveTo(r.left(), r.top());
        shape.lineTo(r.left() + kTabSlant, r.bottom());
        shape.lineTo(r.right() - kTabSlant, r.bottom());
        shape.lineTo(r.right(), r.top());
        // Antialiasing is on only for the slanted outline and off again for the text and the
        // joining line below.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(shape, selected ? QColor(Qt::white) : kInactiveCaption);
        painter.setPen(QColor(64, 64, 64));
        painter.drawPath(shape);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The text at the tab's top-left corner; an unselected tab's two pixels lower.
        painter.setPen(selected ? Qt::black : Qt::white);
        const QFontMetrics metrics(font());
        const int top = r.top() + (selected ? 0 : 2);
        painter.drawText(QPoint(r.left() + kTabSlant, top + metrics.ascent()),
                         FTabs[static_cast<int>(i)]);
    };
    // Unselected tabs first and the selected one last, so it paints over the overlapping edges of
    // its neighbours. This matches the priority TabAt gives it.
    for (int i = 0; i < Count(); ++i)
        if (i != FIndex) drawTab(i);
    if (FIndex >= 0) {
        drawTab(FIndex);
        // The selected tab joins the page above it.
        const QRect r = FRects[static_cast<std::size_t>(FIndex)];
        painter.setPen(Qt::white);
        // Paints over the dark line at y = 0 between the tab's top corners, leaving the selected
        // tab open to the page.
        painter.drawLine(r.left() + 1, 0, r.right() - 1, 0);
    }
}

void TTabSet::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int index = TabAt(event->position().toPoint());
    // A click off every tab, or on the selected one, does nothing. Otherwise FIndex and the
    // repaint come before OnClick, as its contract states.
    if (index < 0 || index == FIndex) return;
    FIndex = index;
    update();
    if (OnClick) OnClick(index);
}

// ---- TPaintBox --------------------------------------------------------------------------

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    // The paint event covers every pixel of its rectangle, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a pressed button reach OnMouseMove as well.
    setMouseTracking(true);
    // Strong focus lets key events, Tab among them, reach this widget.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Touch comes as touch events, so that a long press and two fingers can be told apart.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    if (!FSurface) {
        painter.fillRect(r, Qt::white);
        return;
    }
    // The image holds device pixels: at the widget's own ratio this is a plain copy.
    const QImage& image = FSurface->Image();
    // Scales the logical update rectangle to device pixels for the source. Example: ratio 2 and
    // rect (10, 5, 20, 10) read source (20, 10, 40, 20) into the 20×10 target.
    const double k = image.devicePixelRatio();
    painter.drawImage(QRectF(r), image,
                      QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k));
    // Overlays go after the image so that they lie on top of it.
    FSurface->PaintOverlays(painter);
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (OnResize) OnResize(width(), height());
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Moves pass buttons(), the set held down, while press and release pass button(), the one that
    // changed.
    if (OnMouseMove) OnMouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

bool TPaintBox::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // All four touch phases go to OnTouch and are accepted. Accepting TouchBegin is what keeps
        // the rest of the touch sequence coming to this widget.
        if (OnTouch) OnTouch(*static_cast<QTouchEvent*>(event));
        event->accept();
        return true;
    default:
        break;
    }
    // Tab has to be caught in event(): QWidget::event would otherwise use it to move the focus
    // before keyPressEvent ever sees it.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Tab with Ctrl or Alt keeps its default handling.
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Qt::KeyboardModifiers mods = key->modifiers();
            // Qt reports Shift+Tab as Backtab. Adding Shift makes OnTab see Shift even where
            // Backtab arrives without it.
            if (key->key() == Qt::Key_Backtab) mods |= Qt::ShiftModifier;
            if (OnTab) OnTab(mods);
            key->accept();
            return true;
        }
    }
    // Every other event, and Tab with Ctrl or Alt, takes the default path.
    return QWidget::event(event);
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: the press handler runs first, then the
    // double-click handler.
    const QPoint p = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
    // Only a left-button double click reaches OnDblClick; with any other button it acts as a plain
    // press.
    if (event->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

// ---- TSpeedButton -------------------------------------------------------------------------

TSpeedButton::TSpeedButton(const QString& name, std::int32_t tag, int group, QWidget* parent)
    : QToolButton(parent), Tag(tag), Group(group) {
    setObjectName(name);
    // Clicking a tool button leaves the keyboard focus where it was, for example in the drawing
    // area.
    setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event) {
    // Stored before the base handler runs, so whatever it triggers can already read the modifiers.
    ClickModifiers = event->modifiers();
    QToolButton::mousePressEvent(event);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    // The click is emitted during the release; the modifiers of that moment count.
    ClickModifiers = event->modifiers();
    QToolButton::mouseReleaseEvent(event);
}

void TSpeedButton::keyPressEvent(QKeyEvent* event) {
    ClickModifiers = event->modifiers();
    // Keyboard activation records its modifiers the same way.
    QToolButton::keyPressEvent(event);
}

// ---- TPositionLabel ----------------------------------------------------------------------------

TPositionLabel::TPositionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPositionLabel::resizeEvent(QResizeEvent* event) {
    // Drops the cached background; the next paint builds it again at the new size.
    FBack = QPixmap();
    QLabel::resizeEvent(event);
}

void TPositionLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
        // A new font invalidates the glyph table as well as the background; palette and style
        // changes need only a new background.
        FGlyphsValid = false;
        FBack = QPixmap();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        FBack = QPixmap();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

void TPositionLabel::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // Rebuilt when missing or when the pixel ratio has changed, sized in device pixels. Example: a
    // 100×20 label at ratio 1.5 gets a 150×30 pixmap.
    if (FBack.isNull() || FBack.devicePixelRatio() != ratio) {
        FBack = QPixmap(size() * ratio);
        FBack.setDevicePixelRatio(ratio);
        FBack.fill(palette().window().color());
        QPainter back(&FBack);
        drawFrame(&back);
    }
    if (!FGlyphsValid) {
        FRawFont = QRawFont::fromFont(font());
        // Looks up one glyph and advance for each code unit 0–127. A character the font has no
        // glyph for gets glyph 0 and advance 0.
        for (std::size_t c = 0; c < FGlyphs.size(); ++c) {
            const QList<quint32> glyph =
                FRawFont.glyphIndexesForString(QString(QChar(char16_t(c))));
            FGlyphs[c] = glyph.isEmpty() ? 0 : glyph[0];
            const QList<QPointF> advance =
                FRawFont.advancesForGlyphIndexes(QList<quint32>{FGlyphs[c]});
            FAdvances[c] = advance.isEmpty() ? 0 : advance[0].x();
        }
        FGlyphsValid = true;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, FBack);
    const QString shown = text();
    const QRect r = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    // Centres the font's height in the contents rectangle. Example: top 2, height 20, font height
    // 16 and ascent 12 put the baseline at 2 + 2 + 12 = 16.
    const int baseline = r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent();
    p.setPen(palette().windowText().color());
    // A position is plain ASCII; anything else (never shown here today) is drawn as text.
    FRunGlyphs.resize(shown.size());
    // The run buffers are members, so they are resized to the text rather than allocated again on
    // every paint.
    FRunPositions.resize(shown.size());
    // As a framed label does: half an x of indent before the text.
    const int indent =
        this->indent() >= 0
            ? this->indent()
            : (frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    const qreal start = r.left() + indent;
    qreal x = start;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown[i].unicode();
        // At the first code unit of 128 or above, the whole string is drawn with drawText from the
        // start. Nothing of the partial run has been drawn yet, so nothing is painted twice.
        if (c >= FGlyphs.size()) {
            p.drawText(QPointF(start, baseline), shown);
            return;
        }
        FRunGlyphs[i] = FGlyphs[c];
        FRunPositions[i] = QPointF(x, baseline);
        // Positions just add up the advances, with no kerning between characters.
        x += FAdvances[c];
    }
    QGlyphRun run;
    run.setRawFont(FRawFont);
    run.setGlyphIndexes(FRunGlyphs);
    run.setPositions(FRunPositions);
    // The positions are already absolute widget coordinates, so the run is drawn at offset (0, 0).
    p.drawGlyphRun(QPointF(0, 0), run);
}
