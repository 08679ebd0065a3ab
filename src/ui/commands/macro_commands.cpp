// TMacroCommands: recording and playing macros in the window, the description and help windows,
// macro files, the Makro menu's entries and the Ctrl+M listing.
#include "ui/commands/macro_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <exception>

#include "document/geoobjliste.h"
#include "kernel/utility.h"
#include "macros/macro_texts.h"
#include "macros/makro.h"
#include "objects/geoobj.h"
#include "platform/platform.h"
#include "settings/settings_texts.h"
#include "ui/commands/command_host.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/help_key.h"
#include "ui/dialogs/macro_description_dlg.h"
#include "ui/dialogs/macro_help_window.h"
#include "ui/dialogs/okay_button.h"
#include "ui/dialogs/select_dlg.h"
#include "ui/window/widgets.h"

namespace {

// The Makro menu is the sixth; its macro entries follow the five fixed items and the
// separator.
constexpr int kMacroMenu = 5;
// Each macro entry's place among the menu's actions, minus this count, gives its index in the
// list. For example, the action at position 7 plays macro 1.
constexpr int kFixedEntries = 6;
// The input kinds of command 141: in start mode only points, lines and circles (what a
// playback can ask for), in target mode any object up to the text boxes.
constexpr std::int32_t kStartPickKind = 47;
// ArmRecording writes one of these two kinds into the first input of the macro tool's row,
// depending on the recording mode.
constexpr std::int32_t kTargetPickKind = 78;

// Only the first "%s" is replaced, and a text without one comes back unchanged. For example,
// "a%sb" with "x" gives "axb".
std::string Fill(const char* text, const std::string& value) {
    std::string s = text;
    const std::size_t at = s.find("%s");
    if (at != std::string::npos) s.replace(at, 2, value);
    return s;
}

std::vector<TFileFilter> MacroFilters() {
    return {{CommandTexts::MacroFiles, CommandTexts::MakPattern}};
}

// A file name proposed from a macro name: a folder separator cannot stand in it.
std::string ProposedFileName(const std::string& name, const char* extension) {
    // An empty name falls back to "Makro". Only '/' is replaced, so "a/b" with ".mak" gives
    // "a_b.mak".
    std::string file = name.empty() ? std::string("Makro") : name;
    for (char& c : file)
        if (c == '/') c = '_';
    return file + extension;
}

} // namespace

// Each '&' is doubled so the menu shows it literally instead of taking it as a mnemonic marker.
// For example, "A&B" becomes "A&&B". The reserve is only a size hint.
std::string MacroMenuCaption(const std::string& name) {
    std::string caption;
    caption.reserve(name.size() + 2);
    for (char c : name) {
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

// The extension is compared in upper case, so any letter case of the macro extension is kept as
// typed. Any other extension is cut off and replaced; a name without one gets the macro extension
// appended.
std::string MacroSavePath(const std::string& chosen) {
    const std::string ext = ExtensionOf(chosen);
    if (UpperAscii(ext) == CommandTexts::MakExtension) return chosen;
    return chosen.substr(0, chosen.size() - ext.size()) + CommandTexts::MakExtension;
}

TMacroCommands::TMacroCommands(TCommandHost& window)
    : QObject(&window), W(window), FDescDlg(new TMacroDescDlg(&window)),
      FHelpWin(new TMacroHelpWin(&window)) {
    setObjectName("MacroCommands");
    // One help callback serves both windows, each under its own context number.
    auto help = [this](std::int32_t context) { W.ShowHelp(context); };
    InstallHelpKey(*FDescDlg, DialogHelp::MacroDescDlg, help);
    InstallHelpKey(*FHelpWin, DialogHelp::MacroHelpWin, help);
    W.RegisterCommand(cmMacroNew, [this](QObject* sender) { NeuesMakroerstellen1Click(sender); });
    W.RegisterCommand(cmMacroDescription, [this](QObject*) { Makrobeschreibungeditieren1Click(); });
    W.RegisterCommand(cmMacroDelete, [this](QObject*) { VorhandenesMakrolschen1Click(); });
    W.RegisterCommand(cmMacroLoad, [this](QObject*) { Makroladen1Click(); });
    W.RegisterCommand(cmMacroSave, [this](QObject*) { Makrospeichern1Click(); });
    W.RegisterAction(cmMacroNew, [this] { RecordPick(); });
    W.RegisterAction(cmMacroPlay, [this] { PlaybackPick(); });

    // The hook is only installed when the okay button window already exists at construction. Its
    // button drives RecordNext.
    if (W.OkayButtonWindow) W.OkayButtonWindow->OnMacroNext = [this] { RecordNext(); };
    W.NextMacroStartObject = [this](int& ordinal) { return NextStartObject(ordinal); };
    W.ShowMacroHelp = [this] { ShowPlaybackHelp(); };
    W.ShowMacroListing = [this] { ShowListing(); };
    // This lets the host drop an unfinished recording. FinishRecording clears FRecording before
    // its own EndCommand, so a finished macro is not removed by this.
    W.MacroCommandEnded = [this] { DropRecording(); };
    // Both handlers are filled only while empty, so handlers the window already has take
    // precedence.
    if (!W.LoadMacroFile)
        W.LoadMacroFile = [this](const std::string& path) { return OpenMacroFile(path); };
    if (!W.SaveMacroList) W.SaveMacroList = [this] { return SaveMacroList(); };

    // Whoever changed the list (a reader given to the window, say), the menu shows it.
    if (QMenu* menu = MacroMenu())
        connect(menu, &QMenu::aboutToShow, this, &TMacroCommands::RebuildMacroMenu);
    // This first build makes the entries exist before the menu is ever opened; later builds run on
    // aboutToShow.
    RebuildMacroMenu();
}

TMakroList& TMacroCommands::List() const {
    // The list belongs to the context, which the reader and the player also use. This object keeps
    // only a pointer to the macro being recorded, and menu actions.
    return MacroListOf(W.Ctx());
}

QMenu* TMacroCommands::MacroMenu() const {
    const std::vector<QMenu*>& menus = W.Menus();
    // With fewer than six menus this returns null, and every menu method then does nothing.
    return menus.size() > kMacroMenu ? menus[kMacroMenu] : nullptr;
}

// ---- the menu's macro entries ------------------------------------------------------------

void TMacroCommands::RebuildMacroMenu() {
    QMenu* menu = MacroMenu();
    if (!menu) return;
    const TMakroList& list = List();
    std::vector<QString> captions;
    // The macro still being recorded gets no entry.
    for (int i = 0; i < list.Count(); ++i)
        if (&list.At(i) != FRecording)
            captions.push_back(QString::fromStdString(MacroMenuCaption(list.At(i).Name)));
    // When the captions match the current entries one for one, the early return keeps each opening
    // of the menu from recreating its actions.
    bool same = captions.size() == FItems.size();
    for (std::size_t i = 0; same && i < captions.size(); ++i)
        same = FItems[i]->text() == captions[i];
    if (same) return;
    for (QAction* item : FItems) {
        menu->removeAction(item);
        // Destruction is deferred to the event loop, so an action whose signal is being delivered
        // is not destroyed during it.
        item->deleteLater();
    }
    FItems.clear();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        QAction* item = menu->addAction(captions[i]);
        item->setObjectName(QStringLiteral("MacroItem%1").arg(i + 1));
        // The menu's F1 filter reads this property first, so F1 on any macro entry opens the
        // playback topic.
        item->setProperty("HelpContext", cmMacroPlay);
        connect(item, &QAction::triggered, this, [this, item] { MacroItemClick(item); });
        FItems.push_back(item);
    }
}

void TMacroCommands::MacroItemClick(QAction* item) {
    QMenu* menu = MacroMenu();
    if (!menu) return;
    // An entry that is no longer in the menu gives a negative index, which PlayMacro ignores.
    PlayMacro(static_cast<int>(menu->actions().indexOf(item)) - kFixedEntries);
}

void TMacroCommands::EndMacroCommand() {
    // This ends a running recording, a running playback, or any other command while a macro mode
    // is set.
    if (W.Command == cmMacroNew || W.Command == cmMacroPlay || W.MacroState() > 0) W.EndCommand();
}

// ---- recording -----------------------------------------------------------------------------

void TMacroCommands::ArmRecording() {
    // In start mode (state 1) only the start kinds can be picked; otherwise any object up to text
    // boxes can. Re-setting the command arms the tool for the next pick.
    if (TToolDescriptor* row = FindTool(W.Tools, cmMacroNew))
        row->Inputs[0] = W.MacroState() == 1 ? kStartPickKind : kTargetPickKind;
    W.SetCommand(cmMacroNew, nullptr);
}

void TMacroCommands::NeuesMakroerstellen1Click(QObject* sender) {
    EndMacroCommand();
    // Every recording begins in start mode, whatever the row held from an earlier one.
    if (TToolDescriptor* row = FindTool(W.Tools, cmMacroNew)) row->Inputs[0] = kStartPickKind;
    W.SetCommand(cmMacroNew, sender);
    // The new macro already sits in the list. It stays referenced by FRecording until
    // FinishRecording keeps or removes it, or DropRecording removes it.
    FRecording = &NewRecordedMacro(W.Ctx());
    if (W.OkayButtonWindow) W.OkayButtonWindow->ShowWithCaption(CommandTexts::MacroAllStart);
    W.ObjectBlink().start();
}

void TMacroCommands::RecordPick() {
    TGeoObj* o = W.InputsTaken >= 1 ? W.Doc().FindByNum(W.Inputs[1]) : nullptr;
    // A pick without a recording, or one that found no object, ends the command.
    if (!FRecording || !o) {
        W.EndCommand();
        return;
    }
    const int mode = W.MacroState();
    if (mode == 1 && !IsPickableStartObject(o->ObjType)) {
        // An angle, a label or a text box could never be asked for at playback.
        W.Platform().Beep();
        ArmRecording();
        return;
    }
    o->EraseIfShown();
    // Start objects are only selected, while targets are also marked, so the two stay
    // distinguishable while blinking.
    o->SetFlag(static_cast<std::uint16_t>(mode == 2 ? gfSelected | gfMarked : gfSelected));
    o->DrawIfShown();
    if (mode == 1) {
        AddStartObject(*FRecording, W.Doc(), o->Num);
    } else {
        DeriveObject(*FRecording, W.Doc(), o->Num, ctTarget);
        // A nonzero error code from deriving the target ends the recording with a message.
        if (FRecording->ErrorCode != 0) {
            W.Platform().MessageBox(RecordingErrorText(FRecording->ErrorCode), TMsgType::Error,
                                    TMsgButtons::Ok);
            W.EndCommand(); // drops the macro
            return;
        }
    }
    // The tool is re-armed in the same mode, so several objects of one mode can be picked in a
    // row.
    ArmRecording();
}

void TMacroCommands::RecordNext() {
    // Outside a recording, the okay button does nothing here.
    if (W.Command != cmMacroNew || !FRecording) return;
    // The first press moves from start objects to targets; the second press finishes the macro.
    if (W.MacroState() == 1) {
        W.Ctx().MacroMode = 2;
        if (W.OkayButtonWindow) W.OkayButtonWindow->ShowWithCaption(CommandTexts::MacroAllTarget);
        ArmRecording();
    } else if (W.MacroState() == 2) {
        FinishRecording();
    }
}

void TMacroCommands::FinishRecording() {
    W.Ctx().MacroMode = 3;
    if (W.OkayButtonWindow) W.OkayButtonWindow->hide();
    W.ObjectBlink().stop();
    W.Doc().StopBlink();
    // The macro is detached before EndCommand, so DropRecording finds nothing to remove.
    TMakro* macro = FRecording;
    FRecording = nullptr;
    TMakroList& list = List();
    int index = -1;
    for (int i = 0; i < list.Count(); ++i)
        if (&list.At(i) == macro) index = i;
    // With fewer than two recorded commands the macro is removed without asking.
    if (index >= 0 && macro->Count() < 2) {
        list.Remove(index);
    } else if (index >= 0) {
        FDescDlg->SetMacro(macro->Name, macro->Description);
        // Cancelling the description dialog discards the whole macro.
        if (W.Platform().ExecModal(*FDescDlg) == QDialog::Accepted) {
            // A name is needed for the menu entry; an emptied field keeps the old one.
            if (!FDescDlg->Name().empty()) macro->Name = FDescDlg->Name();
            macro->Description = FDescDlg->Description();
            RebuildMacroMenu();
            W.Platform().MessageBox(Fill(CommandTexts::MacroCreated, macro->Name),
                                    TMsgType::Information, TMsgButtons::Ok);
        } else {
            list.Remove(index);
            W.Platform().MessageBox(CommandTexts::MacroNotCreated, TMsgType::Warning,
                                    TMsgButtons::Ok);
        }
    }
    W.EndCommand();
}

void TMacroCommands::DropRecording() {
    if (!FRecording) return;
    TMakroList& list = List();
    // The macro is found by address, and at most one entry is removed.
    for (int i = 0; i < list.Count(); ++i)
        if (&list.At(i) == FRecording) {
            list.Remove(i);
            break;
        }
    FRecording = nullptr;
}

// ---- playback ------------------------------------------------------------------------------

void TMacroCommands::PlayMacro(int index) {
    EndMacroCommand();
    // An index outside the list, such as a negative one from MacroItemClick, is ignored.
    if (index < 0 || index >= List().Count()) return;
    // A macro without a start object (only a damaged file makes one) has nothing to ask.
    const TMakro& macro = List().At(index);
    bool asks = false;
    // This scans every command for a start command.
    for (const TMakroCmd& cmd : macro.Commands)
        asks = asks || cmd.CmdType == ctStart;
    if (!asks) {
        W.Platform().MessageBox(PlaybackErrorText(mePlaybackFailed), TMsgType::Error,
                                TMsgButtons::Ok);
        return;
    }
    // The running command ends first: ending it later would end the playback as well.
    if (W.Command > 0) {
        W.Sticky = false;
        W.EndCommand();
    }
    // When StartPlayback refuses, no play command is set.
    if (!StartPlayback(W.Ctx(), index)) return;
    W.SetCommand(cmMacroPlay, nullptr);
}

std::int32_t TMacroCommands::NextStartObject(int& ordinal) {
    // The ordinal is set to 1 before any early return, so the caller always gets a defined value.
    ordinal = 1;
    if (W.MacroState() != 1 || !PlayedMacro(W.Ctx())) return 0;
    // This calls the global function of the same name with the context. A negative kind is
    // reported as 0, the same as no question.
    const std::int32_t kind = ::NextStartObject(W.Ctx(), ordinal);
    return kind < 0 ? 0 : kind;
}

void TMacroCommands::PlaybackPick() {
    TMakro* macro = PlayedMacro(W.Ctx());
    if (!macro || W.MacroState() != 1) {
        W.EndCommand();
        return;
    }
    const TToolDescriptor* row = FindTool(W.Tools, cmMacroPlay);
    // The kind being asked for is the first input of the play tool's row, or 0 when there is no
    // row.
    const std::int32_t kind = row ? row->Inputs[0] : 0;
    const TGeoObj* o = W.InputsTaken >= 1 ? W.Doc().FindByNum(W.Inputs[1]) : nullptr;
    if (!o || !StartKindAccepts(kind, o->ObjType)) {
        // Nothing of the kind asked for: the question stands.
        W.Platform().Beep();
        W.SetCommand(cmMacroPlay, nullptr);
        return;
    }
    // AskNext re-arms the tool for the next start object. Nothing and Executed both fall through
    // to ending the command, and Executed reports only negative error codes.
    switch (StartObjectPicked(W.Ctx(), W.Doc(), o->Num)) {
    case TPlayStep::AskNext:
        W.SetCommand(cmMacroPlay, nullptr);
        return;
    case TPlayStep::Nothing:
        break;
    case TPlayStep::Executed:
        if (macro->ErrorCode < 0)
            W.Platform().MessageBox(PlaybackErrorText(macro->ErrorCode), TMsgType::Error,
                                    TMsgButtons::Ok);
        break;
    }
    W.EndCommand();
}

void TMacroCommands::ShowPlaybackHelp() {
    const TMakro* macro = PlayedMacro(W.Ctx());
    // Without a running playback there is nothing to describe.
    if (!macro) return;
    FHelpWin->SetMacro(macro->Name, macro->Description);
    W.Platform().ExecModal(*FHelpWin);
}

void TMacroCommands::ShowListing() {
    // Only the first macro in the list is listed, and only when a drawing surface exists.
    if (List().Count() == 0 || !W.Ctx().Surface) return;
    const std::vector<std::string> lines = DumpMacro(List().At(0));
    TSurface& s = *W.Ctx().Surface;
    s.SetPen(psSolid, 0x000000, 1);
    // Rows are drawn straight onto the surface, 20 pixels apart from (20, 20). For example, row 2
    // lands at y = 60.
    for (std::size_t r = 0; r < lines.size(); ++r)
        s.TextOut(20, 20 * static_cast<int>(r) + 20, lines[r]);
    W.PaintBox1()->update();
}

// ---- describe, delete, load, save ------------------------------------------------------------

int TMacroCommands::ChooseMacro() {
    const TMakroList& list = List();
    // The result is -1 for an empty list, a cancelled dialog, or a selection outside the list. A
    // single macro is chosen without asking.
    if (list.Count() == 0) {
        W.Platform().MessageBox(CommandTexts::NoMacro, TMsgType::Information, TMsgButtons::Ok);
        return -1;
    }
    if (list.Count() == 1) return 0;
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.At(i).Name);
    TSelectDlg& dlg = *W.SelectDlg();
    dlg.FillMacros(names);
    if (W.Platform().ExecModal(dlg) != QDialog::Accepted) return -1;
    const int chosen = dlg.SelectedIndex;
    return chosen >= 0 && chosen < list.Count() ? chosen : -1;
}

void TMacroCommands::Makrobeschreibungeditieren1Click() {
    EndMacroCommand();
    const int index = ChooseMacro();
    if (index < 0) return;
    TMakro& macro = List().At(index);
    FDescDlg->SetMacro(macro.Name, macro.Description);
    if (W.Platform().ExecModal(*FDescDlg) != QDialog::Accepted) return;
    // As in FinishRecording, an emptied name field keeps the old name.
    if (!FDescDlg->Name().empty()) macro.Name = FDescDlg->Name();
    macro.Description = FDescDlg->Description();
    // The caption may have changed, so the entries are rebuilt.
    RebuildMacroMenu();
}

void TMacroCommands::VorhandenesMakrolschen1Click() {
    EndMacroCommand();
    const int index = ChooseMacro();
    if (index < 0) return;
    List().Remove(index);
    RebuildMacroMenu();
}

void TMacroCommands::RememberFolder(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    // The folder is stored absolute and with a trailing '/', so a file name can be appended
    // directly. For example, "/x/m.mak" gives "/x/".
    FLastFolder = file.absolutePath().toStdString() + '/';
}

int TMacroCommands::OpenMacroFile(const std::string& path) {
    int result = mlNotAMacroFile;
    // An exception from the reader is reported as an unknown format. The menu is rebuilt only
    // after a successful load.
    try {
        result = ::LoadMacroFile(W.Ctx(), path);
    } catch (const std::exception&) {
        result = mlNotAMacroFile; // a damaged file counts as one of unknown format
    }
    if (result == mlLoaded) RebuildMacroMenu();
    return result;
}

void TMacroCommands::Makroladen1Click() {
    EndMacroCommand();
    const TFileChoice choice =
        W.Platform().OpenFileDialog(CommandTexts::MacroLoadTitle, MacroFilters(), 0, FLastFolder);
    if (!choice.Accepted || choice.Path.empty()) return;
    const int result = OpenMacroFile(choice.Path);
    // The folder is remembered only after a successful load.
    if (result == mlLoaded) RememberFolder(choice.Path);
    // Any other code besides these and success is reported as a file not found.
    if (result == mlNotAMacroFile)
        W.Platform().MessageBox(Fill(MacroTexts::UnbekanntesFormat, choice.Path), TMsgType::Error,
                                TMsgButtons::Ok);
    else if (result == mlCommandExpected)
        W.Platform().MessageBox(MacroTexts::MakroKommandoErwartet, TMsgType::Error,
                                TMsgButtons::Ok);
    else if (result != mlLoaded)
        W.Platform().MessageBox(Fill(MacroTexts::NichtGefunden, choice.Path), TMsgType::Error,
                                TMsgButtons::Ok);
}

bool TMacroCommands::SaveMacroWithDialog(int index, const std::string& proposed) {
    const TFileChoice choice =
        W.Platform().SaveFileDialog(CommandTexts::MacroSaveTitle, MacroFilters(), 0, proposed);
    if (!choice.Accepted || choice.Path.empty()) return false;
    // The chosen name always ends in the macro extension before it is written.
    const std::string path = MacroSavePath(choice.Path);
    int result = msFailed;
    try {
        // An exception from the writer counts as a failed write. The folder is remembered only
        // after a successful write.
        result = ::SaveMacroFile(W.Ctx(), path, index);
    } catch (const std::exception&) {
        result = msFailed;
    }
    if (result == msWritten) {
        RememberFolder(path);
        return true;
    }
    W.Platform().MessageBox(MacroTexts::NichtGeschrieben, TMsgType::Error, TMsgButtons::Ok);
    return false;
}

void TMacroCommands::Makrospeichern1Click() {
    EndMacroCommand();
    const int index = ChooseMacro();
    if (index < 0) return;
    const TMakro& macro = List().At(index);
    // The macro's stored file name is proposed first. Without one, the last folder plus a name
    // derived from the macro's name is proposed.
    const std::string proposed =
        macro.MacroFileName.empty()
            ? FLastFolder + ProposedFileName(macro.Name, CommandTexts::MakExtension)
            : macro.MacroFileName;
    SaveMacroWithDialog(index, proposed);
}

std::vector<std::string> TMacroCommands::SaveMacroList() {
    TMakroList& list = List();
    for (int i = 0; i < list.Count(); ++i) {
        TMakro& macro = list.At(i);
        // A macro whose file still exists is passed over without a question.
        if (!macro.MacroFileName.empty() &&
            QFileInfo::exists(QString::fromStdString(macro.MacroFileName)))
            continue;
        const TMsgResult answer =
            W.Platform().MessageBox(Fill(SettingsTexts::MakroNichtGespeichert, macro.Name),
                                    TMsgType::Warning, TMsgButtons::YesNo);
        if (answer == TMsgResult::Yes)
            SaveMacroWithDialog(i, ProposedFileName(macro.Name, ".mak"));
        else
            macro.MacroFileName.clear();
    }
    // Only macros that still have a file name are returned.
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        if (!list.At(i).MacroFileName.empty()) names.push_back(list.At(i).MacroFileName);
    return names;
}
