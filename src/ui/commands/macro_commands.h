// TMacroCommands: the Makro menu — recording, playback, describe, delete, load, save, and one
// menu entry per macro.
#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QMenu;
class TMacroDescDlg;
class TMacroHelpWin;
class TMakro;
class TMakroList;
class TCommandHost;

// Registers with the window the click handlers of the commands 141 (record), 142 (delete),
// 143 (load), 144 (save) and 147 (describe), the actions of 141 and 145 (a start object
// picked while recording or playing), and the window's macro seams: the start-object
// prompt, the macro help window, the Ctrl+M listing, the settings file's macro list and
// the end of a recording or playback. Owned by the window as its child.
class TMacroCommands : public QObject {
    Q_OBJECT
public:
    explicit TMacroCommands(TCommandHost& window);

    TMacroDescDlg* DescDlg() const { return FDescDlg; }
    TMacroHelpWin* HelpWin() const { return FHelpWin; }
    // The entries behind the six fixed ones, in list order.
    const std::vector<QAction*>& MacroItems() const { return FItems; }

    // Click handlers.
    void NeuesMakroerstellen1Click(QObject* sender);
    void Makrobeschreibungeditieren1Click();
    void VorhandenesMakrolschen1Click();
    void Makroladen1Click();
    void Makrospeichern1Click();
    // A macro's menu entry: plays macro (position - 6).
    void MacroItemClick(QAction* item);
    void PlayMacro(int index);

    // Makes the menu's macro entries match the macro list again.
    void RebuildMacroMenu();

private:
    TMakroList& List() const;
    QMenu* MacroMenu() const;
    // Ends a macro recording or playback in progress (another macro command comes).
    void EndMacroCommand();
    // Recording: arms command 141 for the next pick; the start mode takes only objects a
    // playback can ask for.
    void ArmRecording();
    void RecordPick();
    void RecordNext();
    void FinishRecording();
    // Drops the macro being recorded, when there is one.
    void DropRecording();
    // Playback.
    std::int32_t NextStartObject(int& ordinal);
    void PlaybackPick();
    void ShowPlaybackHelp();
    void ShowListing();
    // Choosing a macro for describe, delete and save: its index, or -1.
    int ChooseMacro();
    // The save dialog and the writer; false when nothing was written.
    bool SaveMacroWithDialog(int index, const std::string& proposed);
    int OpenMacroFile(const std::string& path);
    // The file dialogs open where the last macro file was loaded or saved.
    void RememberFolder(const std::string& path);
    std::vector<std::string> SaveMacroList();

    TCommandHost& W;
    TMacroDescDlg* FDescDlg;
    TMacroHelpWin* FHelpWin;
    std::vector<QAction*> FItems;
    // The macro being recorded (the last of the list) until it is finished or dropped.
    TMakro* FRecording = nullptr;
    // With a closing '/', or empty before the first file.
    std::string FLastFolder;
};

// The menu caption of a macro name: '&' stays a character, not a mnemonic.
std::string MacroMenuCaption(const std::string& name);
// The path a macro is saved to: the extension becomes ".MAK" unless it is ".MAK" in any
// letter case.
std::string MacroSavePath(const std::string& chosen);
