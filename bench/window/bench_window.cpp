// Benchmarks of the real main window (offscreen, or on the X display when the platform is xcb):
// pointer moves while dragging, the deferred whole-drawing redraw against plain QPainter drawing
// of the same shapes, and a pointer move through the event loop against a plain-Qt still layer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "generators/generators.h"
#include "kernel/context.h"
#include "kernel/recording_surface.h"
#include "objects/points.h"
#include "platform/screen_surface.h"
#include "platform/scripted_platform.h"
#include "report/standing_runs.h"
#include "ui/window/hauptfenster.h"
#include "ui/window/widgets.h"

namespace {

// The generators keep their constructions inside 800 × 600; the window is made large enough
// that its drawing area holds that much.
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 820;
constexpr int kMinAreaWidth = 800;
constexpr int kMinAreaHeight = 600;

// A real main window on the scripted platform, shown offscreen, with its start-up repaint done.
struct TBenchWindow {
    std::string SettingsPath = QDir::tempPath().toStdString() + "/vorlik-bench-" +
                               std::to_string(QCoreApplication::applicationPid()) + ".ini";
    TContext Ctx;
    TScriptedPlatform Platform;
    std::unique_ptr<THauptfenster> Window;

    // The window of the benchmarks above; with an area size, the window is then resized so that
    // its drawing area has exactly that size.
    explicit TBenchWindow(int areaWidth = 0, int areaHeight = 0) {
        TStartInfo start;
        // The help file is copied beside the program in the build directory.
        start.ExePath = std::string(VORLIK_BINARY_DIR) + "/vorlik";
        start.WorkDir = QDir::tempPath().toStdString();
        // A settings file of its own: measuring never changes the user's settings.
        start.SettingsPath = SettingsPath;
        Window = std::make_unique<THauptfenster>(Ctx, Platform, start);
        Window->resize(kWindowWidth, kWindowHeight);
        Window->show();
        Settle();
        if (areaWidth > 0 && areaHeight > 0) {
            Window->resize(kWindowWidth + areaWidth - Area()->width(),
                           kWindowHeight + areaHeight - Area()->height());
            Settle();
        }
    }
    ~TBenchWindow() {
        Window.reset();
        std::remove(SettingsPath.c_str());
    }
    TBenchWindow(const TBenchWindow&) = delete;
    TBenchWindow& operator=(const TBenchWindow&) = delete;

    // Lets queued events and zero timers run (the start-up repaint, the idle redraw).
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    TGeoObjListe& Doc() const { return Window->Doc(); }
    QWidget* Area() const { return Window->PaintBox1(); }
    bool AreaLargeEnough() const {
        return Area()->width() >= kMinAreaWidth && Area()->height() >= kMinAreaHeight;
    }

    // A pointer event as the platform would deliver it to the drawing area.
    void Mouse(QEvent::Type type, const QPointF& local, const QPointF& global,
               Qt::MouseButton button, Qt::MouseButtons held) const {
        QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(Area(), &event);
    }
};

// ---- pointer moves ----------------------------------------------------------------------------

// Presses the left button on the point A of the wide construction among `n` other objects and
// moves the pointer back and forth between its two drag targets, one move per iteration.
//
// The event loop is not run between the moves: the deferred full redraw (a zero-interval
// single-shot timer started by the first move) never gets its turn, so the time is that of the
// move itself: the event delivery, the status-line position, the erase, recompute and draw of
// A and its ten dependents, and the cursor. The deferred redraw is measured below on its own.
void BM_WindowWideMove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TBenchWindow w;
    if (!w.AreaLargeEnough()) {
        state.SkipWithError("the drawing area is smaller than 800 x 600");
        return;
    }
    const std::int32_t a = wide(w.Doc(), n);
    w.Window->Repaint();
    TBenchWindow::Settle();

    QPointF local[2];
    QPointF global[2];
    for (int k = 0; k < 2; ++k) {
        local[k] = QPointF(WideDragTargets[k].X, WideDragTargets[k].Y);
        global[k] = w.Area()->mapToGlobal(local[k]);
    }
    w.Mouse(QEvent::MouseButtonPress, local[0], global[0], Qt::LeftButton, Qt::LeftButton);
    if (w.Window->DownNum != a) {
        state.SkipWithError("the press did not catch the point A");
        return;
    }

    std::uint32_t i = 0;
    for (auto _ : state) {
        const std::uint32_t k = ++i & 1;
        w.Mouse(QEvent::MouseMove, local[k], global[k], Qt::NoButton, Qt::LeftButton);
    }

    // The drag really moved A, and the deferred redraw never ran during the moves.
    const auto* pa = static_cast<const TGPoint*>(w.Doc().FindByNum(a));
    const TGenPoint& last = WideDragTargets[i & 1];
    const bool moved = pa && pa->X == last.X && pa->Y == last.Y;
    const bool redrawHeldBack = i == 0 || w.Window->RedrawPending;
    w.Mouse(QEvent::MouseButtonRelease, local[i & 1], global[i & 1], Qt::LeftButton, Qt::NoButton);
    TBenchWindow::Settle();
    if (!moved) state.SkipWithError("the point A did not follow the pointer");
    if (!redrawHeldBack) state.SkipWithError("the deferred redraw ran between the moves");

    state.counters["objects"] = static_cast<double>(w.Doc().Count());
    state.counters["refreshed"] = static_cast<double>(WideRefreshCount(n));
}
BENCHMARK(BM_WindowWideMove)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond);

// ---- dragging a chain, screen update included ---------------------------------------------------

// Delivers the screen updates the moves asked for (the paint events of the drawing area and the
// copy to the window's backing store), but no timer: the deferred redraw stays held back.
void DeliverScreenUpdates() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// A chain of `n` midpoints in a window whose drawing area is areaWidth × areaHeight; the press
// on A and one move per iteration between its drag targets, each followed by the screen update.
// The figure is what the user waits for on a pointer move, on a small and on a large screen.
void ChainDrag(benchmark::State& state, int n, int areaWidth, int areaHeight) {
    TBenchWindow w(areaWidth, areaHeight);
    if (w.Area()->width() != areaWidth || w.Area()->height() != areaHeight) {
        state.SkipWithError("the drawing area did not take the asked size");
        return;
    }
    const TChain c = chain(w.Doc(), n);
    w.Window->Repaint();
    TBenchWindow::Settle();
    QPointF local[2];
    QPointF global[2];
    for (int k = 0; k < 2; ++k) {
        local[k] = QPointF(ChainDragTargets[k].X, ChainDragTargets[k].Y);
        global[k] = w.Area()->mapToGlobal(local[k]);
    }
    w.Mouse(QEvent::MouseButtonPress, local[0], global[0], Qt::LeftButton, Qt::LeftButton);
    DeliverScreenUpdates();
    if (w.Window->DownNum != c.A) {
        state.SkipWithError("the press did not catch the point A");
        return;
    }
    const std::uint64_t planMoves = w.Doc().PlanMoves();
    std::uint32_t i = 0;
    for (auto _ : state) {
        const std::uint32_t k = ++i & 1;
        w.Mouse(QEvent::MouseMove, local[k], global[k], Qt::NoButton, Qt::LeftButton);
        DeliverScreenUpdates();
    }
    const bool planned = w.Doc().PlanMoves() - planMoves == i;
    const bool redrawHeldBack = i == 0 || w.Window->RedrawPending;
    w.Mouse(QEvent::MouseButtonRelease, local[i & 1], global[i & 1], Qt::LeftButton, Qt::NoButton);
    TBenchWindow::Settle();
    if (!planned) state.SkipWithError("a move did not run the drag plan");
    if (!redrawHeldBack) state.SkipWithError("the deferred redraw ran between the moves");
    state.counters["refreshed"] = static_cast<double>(ChainRefreshCount(n));
    state.counters["width"] = areaWidth;
    state.counters["height"] = areaHeight;
}

void BM_WindowChainDrag1280(benchmark::State& state) {
    ChainDrag(state, static_cast<int>(state.range(0)), 1280, 900);
}
BENCHMARK(BM_WindowChainDrag1280)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WindowChainDrag3840(benchmark::State& state) {
    ChainDrag(state, static_cast<int>(state.range(0)), 3840, 2160);
}
BENCHMARK(BM_WindowChainDrag3840)->Arg(10)->Unit(benchmark::kMicrosecond);

// ---- the deferred full redraw against plain QPainter ------------------------------------------

// A shape as the drawing area's surface hands it to Qt, with the index of its pen and brush.
struct TShape {
    enum TKind { Line, Ellipse, Rect } Kind = Line;
    QLineF L;
    QRectF R;
    int Style = 0;
};

// The shapes one whole-drawing redraw produces, and the pens and brushes they use.
struct TShapeList {
    std::vector<TShape> Shapes;
    std::vector<QPen> Pens;
    std::vector<QBrush> Brushes;
    int Other = 0; // calls without a plain counterpart here (text, arcs)
    QSize ImageSize;
};

// The pen the screen surface makes of a TPenSpec (thin pens are cosmetic with a flat cap).
QPen QtPen(const TPenSpec& p) {
    if (p.Style == psClear) return QPen(Qt::NoPen);
    QPen pen(QColorFromTColor(p.Color));
    switch (p.Style) {
    case psDash:
        pen.setStyle(Qt::DashLine);
        break;
    case psDot:
        pen.setStyle(Qt::DotLine);
        break;
    default:
        break;
    }
    if (p.Width <= 1) {
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setWidth(p.Width);
        pen.setCapStyle(pen.style() == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

// Turns what a recording surface holds into plain shapes, with the same geometry the screen
// surface gives Qt (boxes without their right and bottom edge).
TShapeList ShapesOf(const TRecordingSurface& recording, QSize imageSize);

// Records what the window's deferred redraw draws and turns it into plain shapes.
TShapeList RecordRedraw(TBenchWindow& w) {
    TRecordingSurface recording(w.Window->Screen().ClipBox());
    TSurface* screen = w.Ctx.Surface;
    w.Ctx.Surface = &recording;
    w.Doc().DrawAll(w.Doc().LastActive());
    w.Ctx.Surface = screen;
    return ShapesOf(recording, w.Window->Screen().Image().size());
}

// Records what one move of `n` to (x, y) erases and draws.
TShapeList RecordMove(TBenchWindow& w, std::int32_t n, int x, int y) {
    TRecordingSurface recording(w.Window->Screen().ClipBox());
    TSurface* screen = w.Ctx.Surface;
    w.Ctx.Surface = &recording;
    w.Doc().MoveAndUpdate(n, x, y);
    w.Ctx.Surface = screen;
    return ShapesOf(recording, w.Window->Screen().Image().size());
}

TShapeList ShapesOf(const TRecordingSurface& recording, QSize imageSize) {
    TShapeList list;
    list.ImageSize = imageSize;

    std::map<std::pair<int, std::uint64_t>, int> styles;
    TPoint position;
    for (const TDrawRecord& r : recording.Records) {
        TShape s;
        switch (r.Kind) {
        case TDrawKind::MoveTo:
            position = TPoint{r.Ints[0], r.Ints[1]};
            continue;
        case TDrawKind::LineTo:
            s.Kind = TShape::Line;
            s.L = QLineF(position.X, position.Y, r.Ints[0], r.Ints[1]);
            position = TPoint{r.Ints[0], r.Ints[1]};
            if (s.L.p1() == s.L.p2()) continue;
            break;
        case TDrawKind::Ellipse:
        case TDrawKind::Rectangle: {
            s.Kind = r.Kind == TDrawKind::Ellipse ? TShape::Ellipse : TShape::Rect;
            const int x1 = std::min(r.Ints[0], r.Ints[2]);
            const int x2 = std::max(r.Ints[0], r.Ints[2]);
            const int y1 = std::min(r.Ints[1], r.Ints[3]);
            const int y2 = std::max(r.Ints[1], r.Ints[3]);
            s.R = QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
            break;
        }
        case TDrawKind::Arc:
        case TDrawKind::TextOut:
            ++list.Other;
            continue;
        default:
            continue;
        }
        // One entry per distinct pen and brush, in the order they first appear.
        const std::uint64_t pen = (std::uint64_t(std::uint32_t(r.Pen.Style)) << 56) ^
                                  (std::uint64_t(r.Pen.Color) << 24) ^
                                  std::uint64_t(std::uint32_t(r.Pen.Width));
        const int brush = r.Xor || r.Brush.Style == bsClear ? -1 : int(r.Brush.Color & 0xFFFFFF);
        const auto found = styles.find({brush, pen});
        if (found != styles.end()) {
            s.Style = found->second;
        } else {
            s.Style = static_cast<int>(list.Pens.size());
            styles.emplace(std::make_pair(brush, pen), s.Style);
            list.Pens.push_back(QtPen(r.Pen));
            list.Brushes.push_back(brush < 0 ? QBrush(Qt::NoBrush)
                                             : QBrush(QColorFromTColor(TColor(brush))));
        }
        list.Shapes.push_back(s);
    }
    return list;
}

// The shapes straight onto the painter, changing pen and brush only where they change.
void DrawShapes(QPainter& painter, const TShapeList& list) {
    int style = -1;
    for (const TShape& s : list.Shapes) {
        if (s.Style != style) {
            style = s.Style;
            painter.setPen(list.Pens[std::size_t(style)]);
            painter.setBrush(list.Brushes[std::size_t(style)]);
        }
        switch (s.Kind) {
        case TShape::Line:
            painter.drawLine(s.L);
            break;
        case TShape::Ellipse:
            painter.drawEllipse(s.R);
            break;
        case TShape::Rect:
            painter.drawRect(s.R);
            break;
        }
    }
}

void ShapeCounters(benchmark::State& state, const TShapeList& list) {
    state.counters["shapes"] = static_cast<double>(list.Shapes.size());
    state.counters["other"] = static_cast<double>(list.Other);
    state.counters["width"] = list.ImageSize.width();
    state.counters["height"] = list.ImageSize.height();
}

// The chain of `n` midpoints in the window; the start-up repaint has run.
bool OpenChain(benchmark::State& state, TBenchWindow& w, int n) {
    if (!w.AreaLargeEnough()) {
        state.SkipWithError("the drawing area is smaller than 800 x 600");
        return false;
    }
    chain(w.Doc(), n);
    w.Window->Repaint();
    TBenchWindow::Settle();
    return true;
}

// The whole-drawing repaint (a release after a drag, a command that changed the drawing):
// cleared and every object drawn antialiased.
void BM_WindowChainRepaint(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TBenchWindow w;
    if (!OpenChain(state, w, n)) return;
    for (auto _ : state)
        w.Window->Repaint();
    TBenchWindow::Settle();
    ShapeCounters(state, RecordRedraw(w));
    state.counters["objects"] = static_cast<double>(w.Doc().Count());
}
BENCHMARK(BM_WindowChainRepaint)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The same shapes straight onto a cleared QImage of the same size, antialiased as the screen
// is, with a painter kept open as the screen surface keeps its own.
void BM_QPainterChainShapes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TShapeList list;
    {
        TBenchWindow w;
        if (!OpenChain(state, w, n)) return;
        list = RecordRedraw(w);
    }
    QImage image(list.ImageSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (auto _ : state) {
        painter.fillRect(image.rect(), Qt::white);
        DrawShapes(painter, list);
        benchmark::ClobberMemory();
    }
    ShapeCounters(state, list);
}
BENCHMARK(BM_QPainterChainShapes)->Arg(20000)->Unit(benchmark::kMicrosecond);

// What a move of the chain's A erases and draws, antialiased, straight onto a QImage of the
// drawing area's size (1280 × 900): the reference for BM_WindowChainDrag1280 at the same n.
void BM_QPainterChainMoveShapes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    TShapeList moves[2];
    {
        TBenchWindow w(1280, 900);
        const TChain c = chain(w.Doc(), n);
        w.Window->Repaint();
        TBenchWindow::Settle();
        for (int k = 0; k < 2; ++k)
            moves[k] = RecordMove(w, c.A, ChainDragTargets[1 - k].X, ChainDragTargets[1 - k].Y);
    }
    QImage image(moves[0].ImageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    std::uint32_t i = 0;
    for (auto _ : state) {
        DrawShapes(painter, moves[++i & 1]);
        benchmark::ClobberMemory();
    }
    ShapeCounters(state, moves[0]);
}
BENCHMARK(BM_QPainterChainMoveShapes)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---- a pointer move through the event loop, against plain Qt -----------------------------------

// Counts the paint events a widget gets.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

// Posts a pointer move to `target` as the platform does and runs the event loop until the
// widget `painted` has been painted: the event is delivered, the window handles it, the
// update request comes, the paint event copies the image, and the backing store is flushed to
// the display (Xvfb or the offscreen platform).
void MoveThroughEventLoop(QWidget* target, const QPointF& local, const TPaintCounter& painted) {
    const int paints = painted.Paints;
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseMove, local,
                                                        target->mapToGlobal(local), Qt::NoButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    for (int i = 0; i < 20 && painted.Paints == paints; ++i)
        QCoreApplication::processEvents();
}

// The drawing area's logical size for a size in device pixels on this display.
QSize LogicalArea(int deviceWidth, int deviceHeight) {
    const double ratio = qApp->devicePixelRatio();
    return QSize(int(deviceWidth / ratio), int(deviceHeight / ratio));
}

void CommonLoopCounters(benchmark::State& state, int n, int deviceWidth, int deviceHeight) {
    state.counters["n"] = n;
    state.counters["width"] = deviceWidth;
    state.counters["height"] = deviceHeight;
    state.counters["scale"] = qApp->devicePixelRatio();
}

// Our window: chain(n), the press on A, then one move per iteration between its two drag
// targets, each through the event loop. Arguments: n, the area's width and height in device
// pixels.
void BM_LoopChainDrag(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int dw = static_cast<int>(state.range(1));
    const int dh = static_cast<int>(state.range(2));
    const QSize area = LogicalArea(dw, dh);
    TBenchWindow w(area.width(), area.height());
    if (w.Area()->size() != area) {
        state.SkipWithError("the drawing area did not take the asked size");
        return;
    }
    const TChain c = chain(w.Doc(), n);
    w.Window->Repaint();
    TBenchWindow::Settle();
    TPaintCounter painted;
    w.Area()->installEventFilter(&painted);
    QPointF local[2];
    for (int k = 0; k < 2; ++k)
        local[k] = QPointF(ChainDragTargets[k].X, ChainDragTargets[k].Y);
    w.Mouse(QEvent::MouseButtonPress, local[0], w.Area()->mapToGlobal(local[0]), Qt::LeftButton,
            Qt::LeftButton);
    if (w.Window->DownNum != c.A) {
        state.SkipWithError("the press did not catch the point A");
        return;
    }
    // The first move makes the still layer.
    MoveThroughEventLoop(w.Area(), local[1], painted);
    const int paints = painted.Paints;
    std::uint32_t i = 1;
    for (auto _ : state) {
        const std::uint32_t k = ++i & 1;
        MoveThroughEventLoop(w.Area(), local[k], painted);
    }
    const bool everyMovePainted = painted.Paints - paints == int(i - 1);
    const auto* pa = static_cast<const TGPoint*>(w.Doc().FindByNum(c.A));
    const bool moved = pa && pa->X == ChainDragTargets[i & 1].X;
    w.Mouse(QEvent::MouseButtonRelease, local[i & 1], w.Area()->mapToGlobal(local[i & 1]),
            Qt::LeftButton, Qt::NoButton);
    TBenchWindow::Settle();
    w.Area()->removeEventFilter(&painted);
    if (!moved) state.SkipWithError("the point A did not follow the pointer");
    if (!everyMovePainted) state.SkipWithError("a move was not painted");
    CommonLoopCounters(state, n, dw, dh);
}

// The plain-Qt reference: a widget that paints the chain's marks once into a still layer and,
// per move, puts back the former places of the marks from it, draws the marks anew
// antialiased at the device pixel ratio, and updates the changed rectangle.
class TReferenceArea : public QWidget {
public:
    TReferenceArea(int n, QSize size) : FCount(n) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }
    void Prepare() {
        const double ratio = devicePixelRatioF();
        FImage = QImage(size() * ratio, QImage::Format_RGB32);
        FImage.setDevicePixelRatio(ratio);
        FImage.fill(Qt::white);
        {
            // The still layer: the coordinate axes and the fixed end B of the chain.
            QPainter p(&FImage);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(0, height() / 2 + 0.5), QPointF(width(), height() / 2 + 0.5));
            p.drawLine(QPointF(width() / 2 + 0.5, 0), QPointF(width() / 2 + 0.5, height()));
            DrawMark(p, QPointF(500, 300));
        }
        FStill = FImage.copy();
        Place(QPointF(ChainDragTargets[0].X, ChainDragTargets[0].Y));
    }
    // Moves A to `a`: the marks of A and of the midpoints towards B.
    void Place(const QPointF& a) {
        QRect changed;
        QPainter p(&FImage);
        const double ratio = devicePixelRatioF();
        for (const QRectF& r : FMarks) {
            const QRect device = QRectF(r.topLeft() * ratio, r.size() * ratio).toAlignedRect();
            p.save();
            p.resetTransform();
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(device.topLeft(), FStill, device);
            p.restore();
            changed |= r.toAlignedRect();
        }
        FMarks.clear();
        p.setRenderHint(QPainter::Antialiasing);
        QPointF q = a;
        const QPointF b(500, 300);
        for (int i = 0; i <= FCount; ++i) {
            DrawMark(p, q);
            const QRectF r(q.x() - 7, q.y() - 7, 14, 14);
            FMarks.push_back(r);
            changed |= r.toAlignedRect();
            q = (q + b) / 2;
        }
        p.end();
        update(changed);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QRect r = event->rect();
        const double k = FImage.devicePixelRatio();
        p.drawImage(QRectF(r), FImage, QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k));
    }
    void mouseMoveEvent(QMouseEvent* event) override { Place(event->position()); }

private:
    static void DrawMark(QPainter& p, const QPointF& c) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7));
    }
    int FCount;
    QImage FImage;
    QImage FStill;
    std::vector<QRectF> FMarks;
};

void BM_LoopReference(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int dw = static_cast<int>(state.range(1));
    const int dh = static_cast<int>(state.range(2));
    TReferenceArea area(n, LogicalArea(dw, dh));
    area.show();
    TBenchWindow::Settle();
    area.Prepare();
    TPaintCounter painted;
    area.installEventFilter(&painted);
    TBenchWindow::Settle();
    QPointF local[2];
    for (int k = 0; k < 2; ++k)
        local[k] = QPointF(ChainDragTargets[k].X, ChainDragTargets[k].Y);
    const int paints = painted.Paints;
    std::uint32_t i = 0;
    for (auto _ : state) {
        const std::uint32_t k = ++i & 1;
        MoveThroughEventLoop(&area, local[k], painted);
    }
    area.removeEventFilter(&painted);
    if (painted.Paints - paints != int(i)) state.SkipWithError("a move was not painted");
    CommonLoopCounters(state, n, dw, dh);
}

void LoopSizes(benchmark::internal::Benchmark* b) {
    for (const int n : {10, 1000}) {
        b->Args({n, 1280, 900});
        b->Args({n, 3840, 2160});
    }
}
BENCHMARK(BM_LoopChainDrag)->Apply(LoopSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopReference)->Apply(LoopSizes)->Unit(benchmark::kMicrosecond);

// ---- figures across benchmarks ----------------------------------------------------------------

// The console report, keeping the real and CPU time per iteration of every run for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        KeepStandingRuns(runs, FTimes, [](const Run& r, TTimes& t) {
            const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            t.Real = r.GetAdjustedRealTime() / unit;
            t.Cpu = r.GetAdjustedCPUTime() / unit;
            return true;
        });
    }

    // Prints numerator / denominator in real and in CPU time; false when the CPU-time ratio is
    // above the limit (the machine is shared, and other processes stretch the real time of
    // either side at random). Missing runs (filtered out or failed) print nothing.
    bool Ratio(const char* what, const std::string& numerator, const std::string& denominator,
               double limit) const {
        const auto a = FTimes.find(numerator);
        const auto b = FTimes.find(denominator);
        if (a == FTimes.end() || b == FTimes.end() || b->second.Real <= 0 || b->second.Cpu <= 0)
            return true;
        const double real = a->second.Real / b->second.Real;
        const double cpu = a->second.Cpu / b->second.Cpu;
        const bool met = cpu <= limit;
        std::printf("%s (at most %.1f: %s)\n"
                    "    real %10.1f us / %10.1f us = %5.2f\n"
                    "    cpu  %10.1f us / %10.1f us = %5.2f\n",
                    what, limit, met ? "met" : "MISSED", a->second.Real * 1e6, b->second.Real * 1e6,
                    real, a->second.Cpu * 1e6, b->second.Cpu * 1e6, cpu);
        return met;
    }

private:
    struct TTimes {
        double Real = 0; // seconds per iteration
        double Cpu = 0;
        bool Median = false;
    };
    std::map<std::string, TTimes> FTimes;
};

// The offscreen platform warns at every window size hint; the warning says nothing here and
// would break up the table.
void QuietOffscreenWarnings(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    qInstallMessageHandler(QuietOffscreenWarnings);
    QApplication app(argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    bool met = reporter.Ratio("move wide(20000) / wide(100)", "BM_WindowWideMove/20000",
                              "BM_WindowWideMove/100", 1.5);
    met = reporter.Ratio("repaint chain(20000) / QPainter", "BM_WindowChainRepaint/20000",
                         "BM_QPainterChainShapes/20000", 3.0) &&
          met;
    met = reporter.Ratio("drag chain(10): 3840 x 2160 / 1280 x 900", "BM_WindowChainDrag3840/10",
                         "BM_WindowChainDrag1280/10", 1.2) &&
          met;
    met = reporter.Ratio("drag chain(10000) / QPainter erase and draw",
                         "BM_WindowChainDrag1280/10000", "BM_QPainterChainMoveShapes/10000", 1.2) &&
          met;
    // Through the event loop, against the plain-Qt still layer, at this display's scale.
    const std::string scale =
        "(scale " + std::to_string(qApp->devicePixelRatio()).substr(0, 4) + ")";
    for (const char* size : {"1280/900", "3840/2160"})
        for (const int n : {10, 1000}) {
            const std::string args = std::to_string(n) + "/" + size;
            const std::string what = "event loop chain(" + std::to_string(n) + ") on " + size +
                                     " device pixels " + scale + " / plain Qt";
            met = reporter.Ratio(what.c_str(), "BM_LoopChainDrag/" + args,
                                 "BM_LoopReference/" + args, n == 10 ? 1.3 : 1.0) &&
                  met;
        }
    met = reporter.Ratio(("event loop chain(10): 3840 x 2160 / 1280 x 900 " + scale).c_str(),
                         "BM_LoopChainDrag/10/3840/2160", "BM_LoopChainDrag/10/1280/900", 1.2) &&
          met;
    benchmark::Shutdown();
    return met ? 0 : 2;
}
