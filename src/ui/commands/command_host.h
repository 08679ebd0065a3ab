// TCommandHost: what a command family may ask of the main window: the running command and
// its inputs, the document and context, the platform, repainting, hints and the tool pages.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/history.h"
#include "io/geofile.h"
#include "kernel/context.h"
#include "ui/window/commands.h"

class QLabel;
class QMenu;
class TGeoObj;
class TGeoObjListe;
class TOkayButton;
class TPlatform;
class TScreenSurface;
class TSelectDlg;
class TSettingsCommands;
class TSpeedButton;

// The command families are children of the window that implements this; they read and
// write the command state below and call the operations, never the window class itself.
class TCommandHost : public QMainWindow {
public:
    using QMainWindow::QMainWindow;

    // ---- the running command and its inputs ----
    std::int32_t Command = 0;
    std::int32_t PrevCommand = 0;
    std::int32_t InputsNeeded = 0;
    std::int32_t InputsTaken = 0;
    std::int32_t Inputs[5] = {0, 0, 0, 0, 0}; // slots 1..3; slot 4 stays 0 as a guard
    // Numbers of the objects under the pointer that fit the next input, best first.
    std::vector<std::int32_t> Candidates;
    std::int32_t DownX = 0;
    std::int32_t DownY = 0;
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
    // The profile number given by a "/C" switch on the command line, -1 for none.
    int CommandLineProfile = -1;
    // The tool descriptor table (macro playback rewrites the row of command 145).
    TToolTable Tools = InitialToolTable;

    // Macro state (0 none, 1 start objects, 2 target objects, 3 finishing) and the locus
    // state (0 none … 4 dragging) are the context's: the macros and the loci read them.
    int MacroState() const { return Ctx().MacroMode; }
    int LocusState() const { return Ctx().LocusState; }
    // A locus recording, or a macro recording or playback, is in progress.
    bool RecordingOrPlayback() const {
        return LocusState() > 0 || MacroState() > 0 || Command == cmMacroPlay;
    }

    // ---- switching commands ----
    virtual void SetCommand(std::int32_t cmd, QObject* sender) = 0;
    virtual void EndCommand() = 0;
    virtual void ShowHint(int i) = 0;
    virtual void DisableCommand(std::int32_t n) = 0;
    virtual void EnableAllCommands() = 0;
    virtual void UpdateCursor(Qt::KeyboardModifiers shift) = 0;
    // The click handler of a command (menu item and tool button alike). A command without
    // a handler is not available yet: its items are shown disabled.
    using TClickHandler = std::function<void(QObject* sender)>;
    virtual void RegisterCommand(std::int32_t cmd, TClickHandler handler) = 0;
    // The action ExecuteCommand performs for a command once its inputs are checked.
    virtual void RegisterAction(std::int32_t cmd, std::function<void()> action) = 0;
    // The tool page shown (0-3), and showing one as its tab's click does.
    virtual int ToolPage() const = 0;
    virtual void TabSet1Click(int index) = 0;
    // Selects a tab and its page without the tab's command.
    virtual void ShowToolPage(int index) = 0;
    // The styles chosen on the "Form & Farbe" page: line style 1-4, point style 0-3, colour 0-7.
    virtual int ChosenLineStyle() const = 0;
    virtual int ChosenPointStyle() const = 0;
    virtual int ChosenColor() const = 0;
    virtual const std::vector<QMenu*>& Menus() const = 0;

    // ---- the drawing ----
    virtual TContext& Ctx() const = 0;
    virtual TGeoObjListe& Doc() const = 0;
    // Puts another drawing in place of the current one (new and loaded drawings); the old
    // one is freed.
    virtual void ReplaceDocument(std::unique_ptr<TGeoObjListe> doc) = 0;
    virtual bool AskSaveChanges() = 0;
    virtual void UpdateCaption() = 0;
    // Gives the drawing its coordinate system at indexes 0-4 when it has none.
    virtual void EnsureCoordSystem() = 0;

    // One step of a drag, by the pointer, the keys or the animation: object n goes to (x, y)
    // and everything that depends on it follows through the drag plan; the whole drawing is
    // repainted at the next idle moment. The caller decides whether the drawing changed.
    virtual void DragTo(std::int32_t n, std::int32_t x, std::int32_t y) = 0;
    // After the last step of such a drag (the release, the end of a run of key moves or of
    // the animation): the drawing is repainted in list order.
    virtual void EndDragSteps() = 0;
    // Counts the moves the user makes (pointer drags, key moves, pinches), so that a command
    // can tell whether the user changed the drawing meanwhile.
    std::uint64_t UserMoves = 0;

    // ---- the animation of a bound point ("Punkt animieren...") ----
    // While it runs the window is in drag mode. Animating: from the start to the end,
    // pauses included; AnimationMoving: the point runs now (not paused).
    bool Animating = false;
    bool AnimationMoving = false;
    // Ends the animation (EndCommand, another drawing); the point goes back unless `keep`.
    std::function<void(bool keep)> StopAnimation;

    // ---- undo steps ----
    // A change of the drawing: it is modified now, and what changes until the action ends
    // becomes one undo step of this kind (with None, the running command names it). Cheap
    // and without allocation: a drag calls it on every move.
    virtual void NoteChange(TStepKind kind = TStepKind::None) = 0;
    // The action ends: what changed since the last step becomes one step, and "Modified"
    // follows the history. The window calls it where a command ends, a drag is released
    // and a menu command returns; a key move or gesture calls it when it is done.
    virtual void CommitStep() = 0;
    // A new history for the drawing as it is now (loaded, new, recovered); `saved`: this
    // state is the one in its file.
    virtual void StartHistory(bool saved) = 0;
    // The drawing was written to its file.
    virtual void DrawingSaved() = 0;
    // What the drawing file holds beside the objects, for the history of this drawing and
    // of every drawing after it.
    virtual void SetHistorySideState(TSideState side) = 0;

    // ---- the screen ----
    virtual TPlatform& Platform() const = 0;
    virtual TScreenSurface& Screen() const = 0;
    // The drawing area (the window's paint box).
    virtual QWidget* PaintBox1() const = 0;
    // The whole drawing anew on a cleared image (the classic repaint).
    virtual void Repaint() = 0;
    virtual void EraseSelectionRect() = 0;
    virtual QLabel* StatusPanel(int i) const = 0;
    virtual QTimer& ObjectBlink() = 0;
    virtual TSelectDlg* SelectDlg() const = 0;
    // Help: the topic for a context, or by the selected tab when context <= 0.
    virtual void ShowHelp(std::int32_t context) = 0;

    // ---- seams the command families fill in ----
    // The drawing-file reader used for files named on the command line; returns the
    // problem bits of a load (0 none, 1 size correction, 2 links repaired, 4 unknown
    // format, 8 not opened), or kLoadedNoDrawing for an accepted file without a drawing.
    std::function<int(const std::string& path)> LoadDrawingFile;
    static constexpr int kLoadedNoDrawing = -1;
    // Slots 23 and 24 of a label, text box or measure: grab offset at the press, new
    // position relative to the owner at the release.
    std::function<void(TGeoObj& display, int x, int y)> StartDisplayDrag;
    std::function<void(TGeoObj& display)> EndDisplayDrag;
    // The watch-term trailer of the drawing files, passed to every load and save and to the
    // recovery file.
    TWatchTermHooks WatchHooks;
    // Refreshes the term watch window after a move, if it is visible.
    std::function<void()> RefreshTermWatch;
    // The settings changed the text size (Schriftgröße): windows that show text follow.
    std::function<void()> TextSizeChanged;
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
    // When the window is first shown: stores the command line's profile (-1 none) and
    // switches off what the active profile leaves out. At exit: keeps the parameters.
    std::function<void(int commandLineProfile)> ApplyProfileAtStart;
    std::function<void()> SaveSettingsAtExit;
    // The help window of the macro being played back (instead of the help file).
    std::function<void()> ShowMacroHelp;
    // The "Fertig ?" window of the locus and macro recordings, hidden when they end.
    TOkayButton* OkayButtonWindow = nullptr;
    std::function<void()> HideOkayButton;
    // Told when a macro recording or playback ends (EndCommand), before its marks go:
    // an unfinished recording is dropped.
    std::function<void()> MacroCommandEnded;
    // Told the number of every command that ends (EndCommand), before a sticky tool starts
    // anew: a window that belongs to the command closes with it.
    std::function<void(std::int32_t cmd)> CommandEnded;
    // The ordinal shown in the macro prompt.
    int MacroStartOrdinal = 1;
    // At start-up, before the drawings named on the command line: offers the drawings that
    // runs which crashed left in the recovery folder; true when one was taken over.
    std::function<bool(const std::string& folder)> RecoverAtStart;
};
