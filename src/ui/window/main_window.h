// TMainWindow: the main window with menus, tool pages, drawing area and status line; it keeps
// the command state of TCommandHost and switches commands.
#pragma once

#include <QMainWindow>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/history.h"
#include "kernel/context.h"
#include "settings/settings_store.h"
#include "ui/commands/command_host.h"
#include "ui/window/commands.h"
#include "ui/window/icons.h"
#include "ui/window/widgets.h"

class QAction;
class QTouchEvent;
class QLabel;
class QMenu;
class QStackedWidget;
class TGeoObj;
class TGeoObjListe;
class TOkayButton;
class TPaintBox;
class TPlatform;
class TRecoveryFile;
class TScreenSurface;
class TSelectDlg;
class TSpeedButton;
class TSettingsCommands;
class TSysMemWin;
class TTabSet;

// Where the program was started from and with what.
struct TStartInfo {
    std::string ExePath;           // the executable, full path
    std::string WorkDir;           // the current directory
    std::vector<std::string> Args; // the arguments after the program name
    // The reader for drawing files named on the command line (see LoadDrawingFile);
    // empty: the window's own.
    std::function<int(const std::string& path)> LoadDrawingFile;
    // The reader for the macro files the settings file lists (see LoadMacroFile); empty:
    // the macro commands' own.
    std::function<int(const std::string& path)> LoadMacroFile;
    // The settings file to use instead of the one the program looks for (tests).
    std::string SettingsPath;
    // The folder of the crash recovery files; "" keeps none (tests).
    std::string RecoveryFolder;
};

// Cursor shown over the drawing area: the platform arrow or one of the window's own.
enum class TCursorShown { Arrow, Hand, Help, Cross, CrossCircle, Pliers };

class TMainWindow : public TCommandHost {
    Q_OBJECT
public:
    TMainWindow(TContext& ctx, TPlatform& platform, const TStartInfo& start,
                QWidget* parent = nullptr);
    ~TMainWindow() override;
    TMainWindow(const TMainWindow&) = delete;
    TMainWindow& operator=(const TMainWindow&) = delete;

    // ---- window state (the command state is the host's) ----
    Qt::MouseButton DownButton = Qt::NoButton;
    Qt::KeyboardModifiers DownShift;
    std::int32_t DownNum = -1;

    // ---- operations of the window ----
    void SetCommand(std::int32_t cmd, QObject* sender) override;
    void EndCommand() override;
    void ShowHint(int i) override;
    void DisableCommand(std::int32_t n) override;
    void EnableAllCommands() override;
    // Whether a menu profile switched the command off: its keys must not run it either.
    bool CommandSwitchedOff(std::int32_t n) const { return FSwitchedOff.count(n) != 0; }
    void UpdateCursor(Qt::KeyboardModifiers shift) override;
    std::int32_t HelpContextAtCursor() const;
    std::int32_t HelpContextAt(const QPoint& globalPos) const;
    bool AskSaveChanges() override;
    void EraseSelectionRect() override;
    // The whole drawing anew on a cleared image (the classic repaint).
    void Repaint() override;
    void UpdateCaption() override;
    // Gives the drawing its coordinate system at indexes 0-4 when it has none (visible,
    // grid step 1, at the centre of the drawing area); no change by the user.
    void EnsureCoordSystem() override;

    void DragTo(std::int32_t n, std::int32_t x, std::int32_t y) override;
    void EndDragSteps() override { EndStill(); }

    // ---- choosing and moving by keys (drag mode) ----
    // The object chosen with Tab (shown selected), 0 for none.
    std::int32_t KeyChoice = 0;
    // The chosen object while it is active and drawn, else nullptr.
    TGeoObj* KeyChosen() const;
    // The objects Tab walks through: base points, then labels, measures and text boxes,
    // each in construction order.
    std::vector<std::int32_t> KeyChoices() const;
    void KeyChooseNext(bool backwards);
    void SetKeyChoice(std::int32_t n);
    // Esc, a command or another drawing: the chosen object is let go.
    void EndKeyChoice();
    // Moves the chosen object by an arrow key (virtual-key code 37-40); false when nothing
    // is chosen or the window is not in drag mode.
    bool KeyMove(int key, Qt::KeyboardModifiers shift);
    // A run of key moves ends with any other key, a press or the end of the choice.
    void EndKeyRun();
    bool KeyRunActive() const { return FKeyRun; }
    // "P3 (2,00 | 1,50)": the chosen object's name and position in coordinates.
    std::string KeyChoiceText() const;

    // ---- touch (the drawing area's touch events) ----
    // One finger acts as the left mouse button: a tap presses and releases, a finger that
    // moves presses where it came down and drags. Picking by touch uses a catch radius of
    // kTouchCatchFactor × Fangbereich. A finger held still for kLongPressMs acts as the
    // right button. Two fingers zoom about their centre and move the drawing.
    void FormTouch(QTouchEvent& event);
    static constexpr int kTouchCatchFactor = 3;
    static constexpr int kLongPressMs = 700;
    // How far a finger may wander before it counts as moving, in pixels.
    static constexpr int kTouchSlop = 8;
    // The long press: the timer fired while the finger stayed where it came down.
    void TouchHeld();
    QTimer& LongPressTimer() { return FLongPress; }
    // ---- undo and redo ----
    // A change of the drawing: it is modified now, and what changes until the action ends
    // becomes one undo step of this kind (with None, the running command names it). Cheap
    // and without allocation: a drag calls it on every move.
    void NoteChange(TStepKind kind = TStepKind::None) override;
    // The action ends: what changed since the last step becomes a step, and "Modified"
    // follows the history. Called where a command ends, a drag is released and a menu
    // command returns; a key move or gesture calls it when it is done.
    void CommitStep() override;
    // A new history for the drawing as it is now (loaded, new, recovered); `saved`: this
    // state is the one in its file.
    void StartHistory(bool saved) override;
    // The drawing was written to its file.
    void DrawingSaved() override;
    THistory& History() const { return *FHistory; }
    // "Rückgängig" and "Wiederherstellen".
    void UndoHistoryClick();
    void RedoHistoryClick();
    // Captions and enabled state of the two items and their buttons.
    void UpdateUndoItems();
    // Crash recovery: the unsaved drawing goes to this run's recovery file (or the file goes
    // when nothing is unsaved); at once, or after the drag that runs now.
    void WriteRecoveryNow();
    // The recovery file of this run, or null when the program keeps none.
    const TRecoveryFile* Recovery() const { return FRecovery.get(); }
    // The folder of the recovery files ("" for none).
    const std::string& RecoveryFolder() const { return FRecoveryFolder; }
    // The caption of a step kind ("" for none).
    static const char* StepKindText(TStepKind kind);

    // ---- pointer interaction ----
    void FindCandidates(int x, int y);
    void ResolveAmbiguity();
    void TakeInput();

    // ---- construction commands ----
    void ExecuteCommand();
    int CheckInputs();

    // ---- event handlers ----
    void FormShow();
    void FormPaint();
    void FormResize(int width, int height);
    void FormIdle();
    void FormInvalidate();
    void TabSet1Click(int index) override;
    int ToolPage() const override;
    void ShowToolPage(int index) override;
    void ObjectBlinkTimer();
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormDblClick();
    // Keys by their Windows virtual-key codes (letters upper case, 96-105 the keypad digits).
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    // A key's command: run unless a profile switched it off (then the beep).
    void RunEnabledCommand(std::int32_t cmd);
    static int VirtualKeyOf(const QKeyEvent& event);

    // Help: the topic for a context, or by the selected tab when context <= 0.
    void ShowHelp(std::int32_t context) override;
    void HelpCurrentCommandClick();

    // ---- parts, for the commands and for tests ----
    TContext& Ctx() const override { return FCtx; }
    TGeoObjListe& Doc() const override { return *FDoc; }
    // Puts another drawing in place of the current one (new and loaded drawings); the old
    // one is freed.
    void ReplaceDocument(std::unique_ptr<TGeoObjListe> doc) override;
    TPlatform& Platform() const override { return FPlatform; }
    TScreenSurface& Screen() const override { return *FScreen; }
    TPaintBox* PaintBox1() const override { return FPaintBox; }
    TTabSet* TabSet1() const { return FTabSet; }
    QStackedWidget* SpeedBar() const { return FSpeedBar; }
    QLabel* StatusPanel(int i) const override { return FStatusPanels[i == 0 ? 0 : 1]; }
    TSelectDlg* SelectDlg() const override { return FSelectDlg; }
    TSysMemWin* SysMemWin() const { return FSysMemWin; }
    QTimer& ObjectBlink() override { return FObjectBlink; }
    bool IdleRedrawScheduled() const { return FIdleTimer.isActive(); }
    TSpeedButton* Button(const std::string& name) const;
    const std::vector<TSpeedButton*>& Buttons() const { return FButtons; }
    // Menu items by help-context number (the first with that number), or by object name.
    QAction* MenuItem(std::int32_t cmd) const;
    QAction* MenuItem(const std::string& name) const;
    const std::vector<QMenu*>& Menus() const override { return FMenus; }
    TCursorShown CursorShown() const { return FCursorShown; }
    // The styles chosen on the "Form & Farbe" page: line style 1-4, point style 0-3, colour 0-7.
    int ChosenLineStyle() const override;
    int ChosenPointStyle() const override;
    int ChosenColor() const override;

    // The click handler of a command (menu item and tool button alike). A command without
    // a handler is not available yet: its items are shown disabled.
    void RegisterCommand(std::int32_t cmd, TClickHandler handler) override;
    bool CommandAvailable(std::int32_t cmd) const { return FHandlers.count(cmd) != 0; }
    // Runs a command's click handler as its menu item would; false when there is none.
    bool RunCommand(std::int32_t cmd, QObject* sender = nullptr);
    // The action ExecuteCommand performs for a command once its inputs are checked.
    void RegisterAction(std::int32_t cmd, std::function<void()> action) override;

    // The seams the command families fill in are the host's (LoadDrawingFile and the rest).

protected:
    // After the command families are in place: enables the commands, keeps the command
    // line for the first show, sets caption and hint.
    void FinishCreate();
    const TSettingsLocation& SettingsLocation() const { return FSettingsLocation; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate(const TStartInfo& start);
    void BuildMenus();
    void BuildSpeedBar();
    void BuildStatusBar();
    void RegisterOwnCommands();
    void RegisterOwnActions();
    void LocateFiles(const TStartInfo& start);
    void ProcessCommandLine(const std::vector<std::string>& args);
    void LoadFromCommandLine(const std::string& arg);
    void ShowPage(int index);
    void PressDown(TSpeedButton* button);
    void PopUp(TSpeedButton* button);
    void MenuClick(QAction* item);
    void ButtonClick(TSpeedButton* button);
    void SetCursorShown(TCursorShown kind);
    void StartIdleRedraw();
    // Repairs what erases left (the still layer of a drag, or a repaint of the damaged
    // area) and schedules the copy of the changed part of the backing image to the screen.
    void Flush();
    // Every object drawn anew inside `area` (logical pixels) only.
    void RepaintArea(const QRect& area);
    // Before a move of object n in a drag: the still layer of everything the move does not
    // change, made when the drag plan is known and whenever the plan changed.
    void PrepareStill(std::int32_t n);
    // After a move: a move that changed the drawing's structure (a locus marked for
    // deletion, which then neither erases nor draws itself) ends the still layer.
    void KeepStill();
    // After a drag: the still layer goes and the drawing is repainted in list order.
    void EndStill();
    void FinishRubberBand(int x, int y);
    void DrawRubberBand();
    void SetRubberPen();
    void ShowPosition(int x, int y);
    void DrawSelectionRect();
    void StartKeyRun(const TGeoObj& o);
    void PinchTo(const QPointF& a, const QPointF& b);
    void ShowKeyChoice();
    void AfterHistoryMove();
    void ScheduleRecovery();
    TStepKind KindOfCommand(std::int32_t cmd) const;

    TContext& FCtx;
    TPlatform& FPlatform;
    std::unique_ptr<TScreenSurface> FScreen;
    std::unique_ptr<TGeoObjListe> FDoc;
    TPaintBox* FPaintBox = nullptr;
    TTabSet* FTabSet = nullptr;
    QStackedWidget* FSpeedBar = nullptr;
    QLabel* FStatusPanels[2] = {nullptr, nullptr};
    TSelectDlg* FSelectDlg = nullptr;
    TSysMemWin* FSysMemWin = nullptr;
    std::vector<QMenu*> FMenus;
    std::vector<QAction*> FMenuItems;
    std::vector<TSpeedButton*> FButtons;
    std::map<std::int32_t, TClickHandler> FHandlers;
    std::set<std::int32_t> FSwitchedOff;
    std::map<std::int32_t, std::function<void()>> FActions;
    QTimer FObjectBlink;
    QTimer FIdleTimer;
    bool FShownOnce = false;
    bool FProfileApplied = false;
    TSettingsLocation FSettingsLocation;
    // Command-line arguments waiting for the first FormShow, and until FinishCreate.
    std::vector<std::string> FStartArgs;
    // Command-line arguments waiting for the first FormShow.
    std::vector<std::string> FPendingArgs;
    TCursorShown FCursorShown = TCursorShown::Arrow;
    // Type codes of the candidates, in step with Candidates.
    std::vector<std::int32_t> FCandidateCodes;
    // The text of status panel 0, to leave the label alone when it does not change.
    char FPositionText[96] = "0,00 : 0,00";
    // A rubber band (base line or base circle) is on the screen.
    bool FRubberShown = false;
    // Arrow keys have moved the chosen object since the last other key.
    bool FKeyRun = false;
    // Touch: waiting to see whether a finger taps, drags or is held; dragging as the left
    // button; held (the right button was given); two fingers.
    enum class TTouchMode { None, Waiting, Pointer, LongPressed, Pinch };
    TTouchMode FTouchMode = TTouchMode::None;
    QPoint FTouchStart;
    QPoint FTouchLast;
    Qt::KeyboardModifiers FTouchMods;
    QPointF FPinchCentre;
    double FPinchDistance = 0;
    QTimer FLongPress;
    QCursor FCursors[5];
    // The still layer stands for a drag of this object at this structure version.
    std::int32_t FStillFor = 0;
    std::uint64_t FStillVersion = 0;
    // The drag plan's objects, sorted by address, while the still layer is made.
    std::vector<const TGeoObj*> FStillMoved;
    std::unique_ptr<THistory> FHistory;
    // Changes noted since the last step, and the kind of the step they make.
    bool FChangePending = false;
    TStepKind FPendingKind = TStepKind::None;
    // The command whose click handler runs now (RunCommand), for the kind of its step.
    std::int32_t FRunningCmd = 0;
    // The left button is down in the drawing area: no step ends in the middle of a drag.
    bool FButtonDown = false;
    // Commits changes that no command end caught, once the event loop is idle again.
    QTimer FCommitTimer;
    // Crash recovery: the folder, this run's file, the timer that writes it at most two
    // seconds after a change, and a write held back by a drag.
    std::string FRecoveryFolder;
    std::unique_ptr<TRecoveryFile> FRecovery;
    QTimer FRecoveryTimer;
    bool FRecoveryDue = false;
    // Set by a recovered drawing: the drawings named on the command line are not loaded.
    bool FRecovered = false;
};
