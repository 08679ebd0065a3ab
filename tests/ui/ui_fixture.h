// The fixture of the window tests: a real main window with a scripted platform, and event helpers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "document/geoobjliste.h"
#include "kernel/context.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "platform/scripted_platform.h"
#include "ui/window/hauptfenster.h"
#include "ui/window/widgets.h"

// The help file beside a pretended executable in the source tree, so that the window
// finds it the way the program finds its own.
inline std::string ExeBesideHelpFile() {
    return std::string(VORLIK_TEST_DATA) + "/../../src/ui/help/vorlik";
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // The window saves its settings as it goes; each test starts from a new file.
    ~WindowTest() override {
        Window.reset();
        std::remove(SettingsFile.c_str());
    }

    // A new window (the previous one is closed without questions).
    void Open(const std::vector<std::string>& args = {},
              const std::string& exe = ExeBesideHelpFile(),
              std::function<int(const std::string&)> loader = nullptr,
              QSize size = QSize(800, 600)) {
        Window.reset();
        TStartInfo start;
        start.ExePath = exe;
        start.WorkDir = ::testing::TempDir();
        start.Args = args;
        start.LoadDrawingFile = std::move(loader);
        start.SettingsPath = SettingsFile;
        Window = std::make_unique<THauptfenster>(Ctx, Platform, start);
        Window->resize(size);
        Window->show();
        Settle();
    }

    // Lets queued events and zero timers (the idle redraw) run.
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    TGeoObjListe& Doc() { return Window->Doc(); }
    QWidget* Area() { return Window->PaintBox1(); }

    TGPoint* AddPoint(double x, double y) {
        auto* p = new TGPoint(Doc(), true, x, y);
        Doc().Append(p);
        return p;
    }
    TGShortLine* AddSegment(TGeoObj* a, TGeoObj* b) {
        auto* s = new TGShortLine(Doc(), a->Num, b->Num, true);
        Doc().Append(s);
        return s;
    }

    void Mouse(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
        const QPointF local(x, y);
        QMouseEvent event(type, local, Area()->mapToGlobal(local), button, buttons, mods);
        QApplication::sendEvent(Area(), &event);
    }
    void Press(int x, int y, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, x, y, b, b, mods);
    }
    void Move(int x, int y, Qt::MouseButtons held = Qt::NoButton,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseMove, x, y, Qt::NoButton, held, mods);
    }
    void Release(int x, int y, Qt::MouseButton b = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonRelease, x, y, b, Qt::NoButton, mods);
    }
    void Click(int x, int y, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Press(x, y, b, mods);
        Release(x, y, b, mods);
    }
    void DoubleClick(int x, int y) {
        Click(x, y);
        Mouse(QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        Release(x, y);
    }
    void Drag(int x1, int y1, int x2, int y2, int steps = 4,
              Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Press(x1, y1, Qt::LeftButton, mods);
        for (int i = 1; i <= steps; ++i)
            Move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps, Qt::LeftButton, mods);
        Release(x2, y2, Qt::LeftButton, mods);
    }

    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent event(type, key, mods);
        QApplication::sendEvent(Window.get(), &event);
    }
    void KeyDown(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Key(QEvent::KeyPress, key, mods);
    }
    void KeyUp(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        Key(QEvent::KeyRelease, key, mods);
    }
    void TypeKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        KeyDown(key, mods);
        KeyUp(key, mods);
    }

    // A click on a tool button as the user makes it, modifiers included.
    void ClickButton(const std::string& name, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        TSpeedButton* b = Window->Button(name);
        ASSERT_NE(b, nullptr) << name;
        const QPointF centre(b->width() / 2.0, b->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, centre, b->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, mods);
        QApplication::sendEvent(b, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, b->mapToGlobal(centre),
                            Qt::LeftButton, Qt::NoButton, mods);
        QApplication::sendEvent(b, &release);
    }

    std::string Hint() const { return Window->StatusPanel(1)->text().toStdString(); }

    // Kept per process, so that tests running side by side never share a settings file.
    std::string SettingsFile = ::testing::TempDir() + "vorlik-test-" +
                               std::to_string(QCoreApplication::applicationPid()) + ".ini";
    TContext Ctx;
    TScriptedPlatform Platform;
    std::unique_ptr<THauptfenster> Window;
};
