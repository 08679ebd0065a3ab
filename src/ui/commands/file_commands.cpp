// TFileEditCommands: new, load, save, undo and undelete, hide, name, delete, style, zoom, move,
// clear.
#include "ui/commands/file_commands.h"

#include <QFileInfo>
#include <memory>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "io/recovery.h"
#include "kernel/colors.h"
#include "kernel/utility.h"
#include "objects/coordsys.h"
#include "settings/settings_store.h"
#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/help_key.h"
#include "ui/dialogs/name_dlg.h"
#include "ui/window/texts.h"
#include "ui/window/widgets.h"

namespace {

std::string DefaultFileName() {
    return std::string(UiTexts::NoFileName) + UiTexts::GeoExtension;
}

std::string AbsolutePath(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

// Status hint of moving the drawing.
constexpr int kHintMoveDrawing = 19;

} // namespace

TFileEditCommands::TFileEditCommands(TCommandHost& window)
    : QObject(&window), W(window), FNameDlg(new TObjNameDlg(window.Platform(), &window)) {
    setObjectName("FileEditCommands");
    InstallHelpKey(*FNameDlg, DialogHelp::NameDlg,
                   [this](std::int32_t context) { W.ShowHelp(context); });
    W.RecoverAtStart = [this](const std::string& folder) { return OfferRecoveredDrawings(folder); };
    W.RegisterCommand(cmNew, [this](QObject*) { Neu1Click(); });
    W.RegisterCommand(cmLoad, [this](QObject*) { Laden1Click(); });
    W.RegisterCommand(cmSave, [this](QObject*) { Speichern1Click(); });
    W.RegisterCommand(cmSaveAs, [this](QObject*) { Speichernunter1Click(); });
    W.RegisterCommand(cmUndo, [this](QObject*) { UndoClick(); });
    W.RegisterCommand(cmUndoUndo, [this](QObject*) { UndoUndoClick(); });
    W.RegisterCommand(cmName, [this](QObject* sender) { W.SetCommand(cmName, sender); });
    W.RegisterCommand(cmHide, [this](QObject* sender) { HideObjClick(sender); });
    W.RegisterCommand(cmErase, [this](QObject* sender) { W.SetCommand(cmErase, sender); });
    W.RegisterCommand(cmEdit, [this](QObject*) { Zeichnungeditieren1Click(); });
    W.RegisterCommand(cmZoomIn, [this](QObject*) { Zoom(true); });
    W.RegisterCommand(cmZoomOut, [this](QObject*) { Zoom(false); });
    W.RegisterCommand(cmMoveDrawing, [this](QObject*) { Zeichnungverschieben1Click(); });
    W.RegisterCommand(cmClearDrawing, [this](QObject*) { Zeichungganzlschen1Click(); });

    W.RegisterAction(cmHide, [this] { HideAction(); });
    W.RegisterAction(cmName, [this] { NameAction(); });
    W.RegisterAction(cmErase, [this] { DeleteAction(); });
    W.RegisterAction(cmEdit, [this] { StyleAction(); });

    if (!W.LoadDrawingFile)
        W.LoadDrawingFile = [this](const std::string& path) { return LoadFromCommandLine(path); };
}

TGeoObj* TFileEditCommands::Input1() const {
    return W.InputsTaken >= 1 ? W.Doc().FindByNum(W.Inputs[1]) : nullptr;
}

void TFileEditCommands::EndRunningCommand() {
    if (W.Command > 0) W.EndCommand();
}

// ---- files -----------------------------------------------------------------------------------

std::vector<TFileFilter> TFileEditCommands::LoadFilters() {
    return {{CommandTexts::GeoFilesLoad, CommandTexts::GeoPattern}};
}

std::vector<TFileFilter> TFileEditCommands::SaveFilters() {
    return {{CommandTexts::GeoFileSave, CommandTexts::GeoPattern},
            {CommandTexts::BitmapFile, CommandTexts::BmpPattern},
            {CommandTexts::WmfFile, CommandTexts::WmfPattern},
            {CommandTexts::EmfFile, CommandTexts::EmfPattern},
            {CommandTexts::SvgFile, CommandTexts::SvgPattern},
            {CommandTexts::PdfFile, CommandTexts::PdfPattern},
            {CommandTexts::PngFile, CommandTexts::PngPattern},
            {CommandTexts::TexFile, CommandTexts::TexPattern},
            {CommandTexts::TikzFile, CommandTexts::TikzPattern}};
}

TFileEditCommands::TSaveTarget TFileEditCommands::SaveTargetFor(const std::string& chosen,
                                                                int filterIndex) {
    TSaveTarget target;
    target.Path = chosen;
    std::string ext = UpperAscii(ExtensionOf(chosen));
    if (ext.empty()) {
        static const char* const byFilter[9] = {".GEO", ".BMP", ".WMF", ".EMF", ".SVG",
                                                ".PDF", ".PNG", ".tex", ".tikz"};
        const char* added = byFilter[(filterIndex >= 0 && filterIndex < 9) ? filterIndex : 0];
        target.Path += added;
        ext = UpperAscii(added);
    }
    if (PictureTypeOfExtension(ext, target.Kind)) {
        target.Drawing = false;
        return target;
    }
    // A drawing; an extension that is ".GEO" in any letter case keeps its spelling.
    if (ext != ".GEO")
        target.Path = target.Path.substr(0, target.Path.size() - ExtensionOf(target.Path).size()) +
                      UiTexts::GeoExtension;
    return target;
}

void TFileEditCommands::Neu1Click() {
    if (!W.AskSaveChanges()) return;
    EndRunningCommand();
    // The new drawing keeps the coordinate system's grid, visibility and place.
    std::int32_t grid = 1;
    bool visible = true;
    double x = W.Ctx().World.CentreX;
    double y = W.Ctx().World.CentreY;
    if (const TGOrigin* origin = OriginOf(W.Doc())) {
        grid = origin->GridStep;
        visible = origin->IsShown();
        x = origin->X;
        y = origin->Y;
    }
    W.ReplaceDocument(std::make_unique<TGeoObjListe>(W.Ctx()));
    if (ResetTermWindows) ResetTermWindows();
    W.FileName = DefaultFileName();
    W.UpdateCaption();
    W.Doc().EnsureCoordSystem(grid, visible, x, y);
    W.StartHistory(true);
    W.Repaint();
}

void TFileEditCommands::Laden1Click() {
    if (!W.AskSaveChanges()) return;
    // The dialog starts beside the current drawing, if it has a file.
    const std::string start = W.FileName == DefaultFileName() ? std::string() : W.FileName;
    const TFileChoice choice =
        W.Platform().OpenFileDialog(CommandTexts::LoadTitle, LoadFilters(), 0, start);
    if (!choice.Accepted || choice.Path.empty()) return;
    TLoadResult result = LoadDrawing(W.Ctx(), choice.Path, &W.WatchHooks);
    if (!result.StreamError.empty()) {
        W.Platform().MessageBox(result.StreamError, TMsgType::Error, TMsgButtons::Ok);
        return;
    }
    if (result.Code != 0)
        W.Platform().MessageBox(LoadMessage(result, choice.Path), TMsgType::Warning,
                                TMsgButtons::Ok);
    // An accepted file without an object list brings no drawing back: the old one stays,
    // with its own file and its unsaved changes.
    if (!result.Read() || !result.Doc) return;
    EndRunningCommand();
    W.ReplaceDocument(std::move(result.Doc));
    if (DrawingLoaded) DrawingLoaded();
    W.EnsureCoordSystem();
    W.FileName = AbsolutePath(choice.Path);
    W.UpdateCaption();
    W.StartHistory(true);
    W.Repaint();
}

int TFileEditCommands::LoadFromCommandLine(const std::string& path) {
    // A FIFO or a device named on the command line would block the start.
    if (!IsRegularFile(path)) return lrNotOpened;
    TLoadResult result = LoadDrawing(W.Ctx(), path, &W.WatchHooks);
    if (!result.StreamError.empty()) return lrNotOpened;
    if (result.Read() && !result.Doc) return TCommandHost::kLoadedNoDrawing;
    if (result.Read()) {
        W.ReplaceDocument(std::move(result.Doc));
        if (DrawingLoaded) DrawingLoaded();
        W.StartHistory(true);
    }
    return result.Code;
}

bool TFileEditCommands::OfferRecoveredDrawings(const std::string& folder) {
    for (const std::string& path : AbandonedRecoveryFiles(folder)) {
        if (W.Platform().MessageBox(CommandTexts::RecoveryQuestion, TMsgType::Confirmation,
                                    TMsgButtons::YesNo) != TMsgResult::Yes) {
            RemoveAbandoned(path);
            continue;
        }
        TRecoveryLoad r = LoadRecovery(W.Ctx(), path, &W.WatchHooks);
        RemoveAbandoned(path);
        if (!r.Load.StreamError.empty()) {
            W.Platform().MessageBox(r.Load.StreamError, TMsgType::Error, TMsgButtons::Ok);
            return false;
        }
        if (r.Load.Code != 0)
            W.Platform().MessageBox(LoadMessage(r.Load, path), TMsgType::Warning, TMsgButtons::Ok);
        if (!r.Load.Read() || !r.Load.Doc) return false;
        W.ReplaceDocument(std::move(r.Load.Doc));
        if (DrawingLoaded) DrawingLoaded();
        W.EnsureCoordSystem();
        W.FileName = r.FileName.empty() ? DefaultFileName() : r.FileName;
        W.UpdateCaption();
        // Unsaved, so that "Speichern" puts it where it belongs.
        W.StartHistory(false);
        W.Repaint();
        return true;
    }
    return false;
}

bool TFileEditCommands::WriteDrawingTo(const std::string& path) {
    // What changed before the save is a step of its own.
    W.CommitStep();
    std::string error;
    const int r = SaveDrawing(W.Doc(), path, &error, &W.WatchHooks);
    if (r == srSaved) return true;
    // One box: the writer's own reason (the folder is missing, the file cannot be
    // replaced, ...) says more than the general message, which stands in only without it.
    W.Platform().MessageBox(error.empty() ? std::string(CommandTexts::WriteFailed) : error,
                            TMsgType::Error, TMsgButtons::Ok);
    return false;
}

void TFileEditCommands::Speichern1Click() {
    if (W.FileName == DefaultFileName()) {
        Speichernunter1Click();
        return;
    }
    FSaveDialogName = W.FileName;
    if (WriteDrawingTo(W.FileName)) W.DrawingSaved();
}

void TFileEditCommands::Speichernunter1Click() {
    const std::string start = FSaveDialogName.empty() ? W.FileName : FSaveDialogName;
    const TFileChoice choice =
        W.Platform().SaveFileDialog(CommandTexts::SaveTitle, SaveFilters(), 0, start);
    if (!choice.Accepted || choice.Path.empty()) return;
    const TSaveTarget target = SaveTargetFor(choice.Path, choice.FilterIndex);
    if (!target.Drawing) {
        // A picture leaves the drawing's file and its modified state alone.
        if (ExportDrawing)
            ExportDrawing(target.Kind, target.Path);
        else
            W.Platform().MessageBox(UiTexts::NotYetAvailable, TMsgType::Information,
                                    TMsgButtons::Ok);
        return;
    }
    // The file and the caption change only once the drawing is really written.
    if (!WriteDrawingTo(target.Path)) return;
    FSaveDialogName = target.Path;
    W.FileName = AbsolutePath(target.Path);
    W.DrawingSaved();
    W.UpdateCaption();
}

// ---- undo and undelete -----------------------------------------------------------------------

// A macro recording or playback marks the objects it picked: it ends before an object goes
// or comes back, so that no mark goes or comes with it.
void TFileEditCommands::EndMacroCommand() {
    if (W.MacroState() > 0 || W.Command == cmMacroPlay) W.EndCommand();
}

void TFileEditCommands::UndoClick() {
    EndMacroCommand();
    TGeoObjListe& doc = W.Doc();
    if (doc.LastActive() < 5) {
        W.Platform().MessageBox(CommandTexts::NothingToUndo, TMsgType::Information,
                                TMsgButtons::Ok);
        return;
    }
    // Inputs already taken by a running tool may be what goes now.
    if (W.InputsTaken > 0 || W.Command == cmPolygon) W.EndCommand();
    doc.RemoveWithDescendants(doc.At(doc.LastActive()));
    W.Repaint();
}

void TFileEditCommands::UndoUndoClick() {
    EndMacroCommand();
    TGeoObjListe& doc = W.Doc();
    if (doc.LastActive() < doc.Count() - 1) {
        doc.Restore(doc.At(doc.LastActive() + 1));
        W.Repaint();
    } else {
        W.Platform().MessageBox(CommandTexts::NothingToUndelete, TMsgType::Information,
                                TMsgButtons::Ok);
    }
}

// ---- hide and show ---------------------------------------------------------------------------

void TFileEditCommands::HideObjClick(QObject* sender) {
    W.Doc().ShowGhosts();
    W.SetCommand(cmHide, sender);
}

void TFileEditCommands::HideAction() {
    TGeoObjListe& doc = W.Doc();
    TGeoObj* o = Input1();
    if (!o) return;
    doc.HideGhosts();
    W.RedrawPending = !o->IsDrawable();
    if (IsOfKind(20, o->ObjType) && doc.Count() >= 5) {
        // The coordinate system is hidden and shown as a whole; its unit points never show.
        const bool visible = doc.At(0)->Has(gfVisible);
        for (int i = 0; i <= 2; ++i)
            doc.At(i)->SetVisible(!visible);
        for (int i = 3; i <= 4; ++i)
            doc.At(i)->SetVisible(false);
    } else {
        o->SetVisible(!o->IsDrawable());
    }
    // What is shown is part of the drawing and goes into its file.
    W.NoteChange(TStepKind::HideShow);
}

// ---- name -----------------------------------------------------------------------------------

void TFileEditCommands::NameAction() {
    TGeoObj* o = Input1();
    // A name label stands for its owner.
    if (o && IsOfKind(77, o->ObjType)) o = W.Doc().FindByNum(o->Parents[1]);
    if (!o) return;
    if (IsOfKind(69, o->ObjType)) {
        FNameDlg->SetObject(o);
        if (W.Platform().ExecModal(*FNameDlg) == QDialog::Accepted) W.NoteChange(TStepKind::Rename);
        FNameDlg->SetObject(nullptr);
    } else if (o->ObjType == otComment && EditTextBoxInPlace) {
        EditTextBoxInPlace(*o);
    }
}

// ---- delete ---------------------------------------------------------------------------------

void TFileEditCommands::DeleteAction() {
    TGeoObjListe& doc = W.Doc();
    TGeoObj* o = Input1();
    if (!o) return;
    if (!IsOfKind(20, o->ObjType)) {
        // Everything that would go is drawn dashed while the question is open.
        o->MarkForDeletion(true);
        W.PaintBox1()->update();
        const bool yes =
            doc.CountDeleteMarked() < 2 ||
            W.Platform().MessageBox(CommandTexts::ConfirmDelete, TMsgType::Confirmation,
                                    TMsgButtons::YesNo) == TMsgResult::Yes;
        o->UnmarkForDeletion();
        if (yes) doc.RemoveWithDescendants(o);
    } else if (W.Platform().MessageBox(CommandTexts::CoordSysDelete, TMsgType::Confirmation,
                                       TMsgButtons::YesNo) == TMsgResult::Yes) {
        for (int i = 0; i <= 2 && i < doc.Count(); ++i)
            doc.At(i)->SetVisible(false);
        // Converting changes the list; the numbers are collected first.
        std::vector<std::int32_t> fixed;
        for (int i = 0; i < doc.Count(); ++i)
            if (doc.At(i)->ObjType == otCoordPt) fixed.push_back(doc.At(i)->Num);
        for (std::int32_t n : fixed)
            doc.ConvertToFreePoint(n);
        W.NoteChange(TStepKind::Delete);
    }
    W.Repaint();
}

// ---- style ----------------------------------------------------------------------------------

void TFileEditCommands::Zeichnungeditieren1Click() {
    W.ShowToolPage(2);
    W.TabSet1Click(2);
}

void TFileEditCommands::StyleAction() {
    TGeoObj* o = Input1();
    if (o) {
        struct TLineStyle {
            std::int32_t LineStyle;
            std::uint8_t PenStyle;
            std::int32_t PenWidth;
        };
        static const TLineStyle lineStyles[4] = {
            {1, psDot, 1}, {2, psDash, 1}, {3, psSolid, 1}, {4, psSolid, 3}};
        const int line = W.ChosenLineStyle();
        const int point = W.ChosenPointStyle();
        const int color = W.ChosenColor();
        o->Erase();
        if (line >= 1 && line <= 4) {
            const TLineStyle& s = lineStyles[line - 1];
            o->LineStyle = s.LineStyle;
            o->PenStyle = s.PenStyle;
            o->PenWidth = s.PenWidth;
        }
        if (point >= 0 && point <= 3) o->PointStyle = point;
        if (color >= 0 && color <= 7) o->Color = ColorTable[color];
        o->Draw();
        W.RedrawPending = true;
        W.NoteChange(TStepKind::Style);
    }
    W.SetCommand(cmEdit, nullptr);
}

// ---- view ----------------------------------------------------------------------------------

void TFileEditCommands::Zoom(bool in) {
    const double f = W.Ctx().Params.ZoomFaktor;
    if (!(f > 0)) return; // a broken setting must not collapse the drawing
    W.Doc().ZoomAbout(W.PaintBox1()->width() * 0.5, W.PaintBox1()->height() * 0.5,
                      in ? f : 1.0 / f);
    W.NoteChange(in ? TStepKind::ZoomIn : TStepKind::ZoomOut); // every stored position changed
    W.Repaint();
    if (W.RefreshTermWatch) W.RefreshTermWatch();
}

void TFileEditCommands::Zeichnungverschieben1Click() {
    EndRunningCommand();
    W.Command = cmMoveDrawing;
    W.ShowHint(kHintMoveDrawing);
    W.UpdateCursor(Qt::NoModifier);
}

void TFileEditCommands::Zeichungganzlschen1Click() {
    EndRunningCommand();
    W.Doc().ClearDocument();
    // A step that can be undone like every other, so it marks the drawing modified.
    W.NoteChange(TStepKind::Clear);
    if (ResetTermWindows) ResetTermWindows();
    W.Repaint();
}
