// THauptfenster: the main window with menus, tool pages, drawing area, status line and the command
// state.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/context.h"
#include "settings/settings_store.h"
#include "ui/window/commands.h"
#include "ui/window/icons.h"

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class TGeoObj;
class TGeoObjListe;
class TOkayButton;
class TPaintBox;
class TPlatform;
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
};

// Cursor shown over the drawing area: the platform arrow or one of the window's own.
enum class TCursorShown { Arrow, Hand, Help, Cross, CrossCircle, Pliers };

class THauptfenster : public QMainWindow {
    Q_OBJECT
public:
    THauptfenster(TContext& ctx, TPlatform& platform, const TStartInfo& start,
                  QWidget* parent = nullptr);
    ~THauptfenster() override;
    THauptfenster(const THauptfenster&) = delete;
    THauptfenster& operator=(const THauptfenster&) = delete;

    // ---- window state ----
    std::int32_t Command = 0;
    std::int32_t PrevCommand = 0;
    std::int32_t InputsNeeded = 0;
    std::int32_t InputsTaken = 0;
    std::int32_t Inputs[5] = {0, 0, 0, 0, 0}; // slots 1..3; slot 4 stays 0 as a guard
    // Numbers of the objects under the pointer that fit the next input, best first.
    std::vector<std::int32_t> Candidates;
    std::int32_t DownX = 0;
    std::int32_t DownY = 0;
    Qt::MouseButton DownButton = Qt::NoButton;
    Qt::KeyboardModifiers DownShift;
    std::int32_t DownNum = -1;
    std::int32_t SelRectState = 0;
    std::int32_t SelRect[4] = {0, 0, 0, 0};
    double WorkX = 0;
    double WorkY = 0;
    double WorkX2 = 0;
    double WorkY2 = 0;
    std::string TermText;
    std::string FileName;
    std::string IniPath;
    std::string HelpPath;
    bool NoIniFound = false;
    std::int32_t StartLastActive = -1;
    std::int32_t NGonFirst = 0;
    std::int32_t NGonLast = 0;
    std::int32_t HintIndex = 0;
    bool Sticky = false;
    TSpeedButton* ToolButton = nullptr;
    bool Modified = false;
    bool RedrawPending = false;
    // Macro state (0 none, 1 start objects, 2 target objects, 3 finishing) and the locus
    // state (0 none … 4 dragging) are the context's: the macros and the loci read them.
    int MacroState() const { return FCtx.MacroMode; }
    int LocusState() const { return FCtx.LocusState; }
    // The profile number given by a "/C" switch on the command line, -1 for none.
    int CommandLineProfile = -1;
    // The tool descriptor table (macro playback rewrites the row of command 145).
    TToolTable Tools = InitialToolTable;

    // ---- operations of the window ----
    void SetCommand(std::int32_t cmd, QObject* sender);
    void EndCommand();
    void ShowHint(int i);
    void DisableCommand(std::int32_t n);
    void EnableAllCommands();
    void UpdateCursor(Qt::KeyboardModifiers shift);
    std::int32_t HelpContextAtCursor() const;
    std::int32_t HelpContextAt(const QPoint& globalPos) const;
    bool AskSaveChanges();
    void EraseSelectionRect();
    // The whole drawing anew on a cleared image (the classic repaint).
    void Repaint();
    void UpdateCaption();
    // Gives the drawing its coordinate system at indexes 0-4 when it has none (visible,
    // grid step 1, at the centre of the drawing area); no change by the user.
    void EnsureCoordSystem();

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
    void TabSet1Click(int index);
    void ObjectBlinkTimer();
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormDblClick();
    // Keys by their Windows virtual-key codes (letters upper case, 96-105 the keypad digits).
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    static int VirtualKeyOf(const QKeyEvent& event);

    // Help: the topic for a context, or by the selected tab when context <= 0.
    void ShowHelp(std::int32_t context);
    void HelpCurrentCommandClick();

    // ---- parts, for the commands and for tests ----
    TContext& Ctx() const { return FCtx; }
    TGeoObjListe& Doc() const { return *FDoc; }
    // Puts another drawing in place of the current one (new and loaded drawings); the old
    // one is freed.
    void ReplaceDocument(std::unique_ptr<TGeoObjListe> doc);
    TPlatform& Platform() const { return FPlatform; }
    TScreenSurface& Screen() const { return *FScreen; }
    TPaintBox* PaintBox1() const { return FPaintBox; }
    TTabSet* TabSet1() const { return FTabSet; }
    QStackedWidget* SpeedBar() const { return FSpeedBar; }
    QLabel* StatusPanel(int i) const { return FStatusPanels[i == 0 ? 0 : 1]; }
    TSelectDlg* SelectDlg() const { return FSelectDlg; }
    TSysMemWin* SysMemWin() const { return FSysMemWin; }
    QTimer& ObjectBlink() { return FObjectBlink; }
    bool IdleRedrawScheduled() const { return FIdleTimer.isActive(); }
    TSpeedButton* Button(const std::string& name) const;
    const std::vector<TSpeedButton*>& Buttons() const { return FButtons; }
    // Menu items by help-context number (the first with that number), or by object name.
    QAction* MenuItem(std::int32_t cmd) const;
    QAction* MenuItem(const std::string& name) const;
    const std::vector<QMenu*>& Menus() const { return FMenus; }
    TCursorShown CursorShown() const { return FCursorShown; }
    // The styles chosen on the "Form & Farbe" page: line style 1-4, point style 0-3, colour 0-7.
    int ChosenLineStyle() const;
    int ChosenPointStyle() const;
    int ChosenColor() const;

    // The click handler of a command (menu item and tool button alike). A command without
    // a handler is not available yet: its items are shown disabled.
    using TClickHandler = std::function<void(QObject* sender)>;
    void RegisterCommand(std::int32_t cmd, TClickHandler handler);
    bool CommandAvailable(std::int32_t cmd) const { return FHandlers.count(cmd) != 0; }
    // Runs a command's click handler as its menu item would; false when there is none.
    bool RunCommand(std::int32_t cmd, QObject* sender = nullptr);
    // The action ExecuteCommand performs for a command once its inputs are checked.
    void RegisterAction(std::int32_t cmd, std::function<void()> action);

    // The drawing-file reader used for files named on the command line; returns the
    // problem bits of a load (0 none, 1 size correction, 2 links repaired, 4 unknown
    // format, 8 not opened), or kLoadedNoDrawing for an accepted file without a drawing.
    std::function<int(const std::string& path)> LoadDrawingFile;
    static constexpr int kLoadedNoDrawing = -1;

    // Seams to the parts that come with the labels, measures, text boxes, the term watch
    // window, the construction history and the macros; each is left empty until its part
    // is in place, and the window then skips that step.
    // Slots 23 and 24 of a label, text box or measure: grab offset at the press, new
    // position relative to the owner at the release.
    std::function<void(TGeoObj& display, int x, int y)> StartDisplayDrag;
    std::function<void(TGeoObj& display)> EndDisplayDrag;
    // Refreshes the term watch window after a move, if it is visible.
    std::function<void()> RefreshTermWatch;
    // The next step of the construction history (Enter, Space or a press during 151).
    std::function<void()> HistoryNextStep;
    // Ctrl+M: writes the first macro's commands onto the drawing surface.
    std::function<void()> ShowMacroListing;
    // Macro playback: advances to the next start object and returns its type code, with
    // its ordinal among the start objects in `ordinal`.
    std::function<std::int32_t(int& ordinal)> NextMacroStartObject;
    // The settings file reopens the macro files of the last run: opens one macro file
    // (0 loaded, 1 unknown format, 2 not found). At exit: asks about unsaved macros and
    // returns the file names of the macro list in order (empty ones are skipped).
    std::function<int(const std::string& path)> LoadMacroFile;
    std::function<std::vector<std::string>()> SaveMacroList;
    // The settings file, the options dialog and the menu profiles.
    TSettingsCommands* Settings = nullptr;
    // The help window of the macro being played back (instead of the help file).
    std::function<void()> ShowMacroHelp;
    // The "Fertig ?" window of the locus and macro recordings, hidden when they end.
    TOkayButton* OkayButtonWindow = nullptr;
    // Told when a macro recording or playback ends (EndCommand), before its marks go:
    // an unfinished recording is dropped.
    std::function<void()> MacroCommandEnded;
    // The ordinal shown in the macro prompt.
    int MacroStartOrdinal = 1;
    // A locus recording, or a macro recording or playback, is in progress.
    bool RecordingOrPlayback() const {
        return FCtx.LocusState > 0 || MacroState() > 0 || Command == cmMacroPlay;
    }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TPaintBox;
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
    // Schedules the copy of the backing image to the screen.
    void Flush();
    void FinishRubberBand(int x, int y);
    void DrawRubberBand();
    void SetRubberPen();
    void ShowPosition(int x, int y);
    void DrawSelectionRect();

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
    std::map<std::int32_t, std::function<void()>> FActions;
    QTimer FObjectBlink;
    QTimer FIdleTimer;
    bool FShownOnce = false;
    bool FProfileApplied = false;
    TSettingsLocation FSettingsLocation;
    // Command-line arguments waiting for the first FormShow.
    std::vector<std::string> FPendingArgs;
    TCursorShown FCursorShown = TCursorShown::Arrow;
    // Type codes of the candidates, in step with Candidates.
    std::vector<std::int32_t> FCandidateCodes;
    // The text of status panel 0, to leave the label alone when it does not change.
    char FPositionText[96] = "0,00 : 0,00";
    // A rubber band (base line or base circle) is on the screen.
    bool FRubberShown = false;
    QCursor FCursors[5];
};
