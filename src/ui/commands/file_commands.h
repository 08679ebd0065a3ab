// TFileEditCommands: the file commands, undo and undelete, the edit tools and the view commands.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "io/geofile.h"
#include "io/picture_export.h"
#include "platform/platform.h"

class TGeoObj;
class TCommandHost;
class TObjNameDlg;

// The picture formats "Speichern unter" offers besides drawing files.
using TExportKind = TPictureType;

// Registers with the window the handlers and actions of New, Load, Save, Save as, Undo,
// Undelete, naming, hiding, deleting, styling, zooming, moving and clearing the drawing.
// Owned by the window as its child.
class TFileEditCommands : public QObject {
    Q_OBJECT
public:
    explicit TFileEditCommands(TCommandHost& window);

    TObjNameDlg* NameDlg() const { return FNameDlg; }

    // Seams to parts that come later; each is skipped while empty.
    // Writes a picture of the drawing; false when it failed (the export reports why).
    std::function<bool(TExportKind kind, const std::string& path)> ExportDrawing;
    // Empties the term dialog and hides the term watch window (new and cleared drawings).
    std::function<void()> ResetTermWindows;
    // Called when a loaded drawing has taken the place of the old one.
    std::function<void()> DrawingLoaded;
    // Edits a text box in place (the name tool on a text box).
    std::function<void(TGeoObj& textBox)> EditTextBoxInPlace;

    // Click handlers.
    void Neu1Click();
    void Laden1Click();
    void Speichern1Click();
    void Speichernunter1Click();
    void UndoClick();
    void UndoUndoClick();
    void HideObjClick(QObject* sender);
    void Zeichnungeditieren1Click();
    void Zoom(bool in);
    void Zeichnungverschieben1Click();
    void Zeichungganzlschen1Click();

    // Reads a drawing named on the command line into the window; the problem bits of the
    // load, a damaged file counting as one that could not be read.
    int LoadFromCommandLine(const std::string& path);
    // At start-up: offers the unsaved drawing of each run that ended without cleaning up,
    // newest first. True when one was taken over (with its own file name, modified); "Nein"
    // and a damaged file delete it.
    bool OfferRecoveredDrawings(const std::string& folder);

    // The filter lists of the two file dialogs.
    static std::vector<TFileFilter> LoadFilters();
    static std::vector<TFileFilter> SaveFilters();
    // The name "Speichern unter" writes for the chosen name and filter entry (0-based),
    // and what it writes there: a drawing, or a picture of `kind`.
    struct TSaveTarget {
        std::string Path;
        bool Drawing = true;
        TExportKind Kind = TExportKind::Bitmap;
    };
    static TSaveTarget SaveTargetFor(const std::string& chosen, int filterIndex);

private:
    void HideAction();
    void NameAction();
    void DeleteAction();
    void StyleAction();
    // Writes the drawing; reports a failure and returns false.
    bool WriteDrawingTo(const std::string& path);
    // Ends a running tool whose inputs would outlive a change of the whole drawing.
    void EndRunningCommand();
    void EndMacroCommand();
    TGeoObj* Input1() const;

    TCommandHost& W;
    TObjNameDlg* FNameDlg;
    // The name the save dialog starts with.
    std::string FSaveDialogName;
};
