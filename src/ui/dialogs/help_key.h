// F1 in the dialogs and tool windows: each one names its help topic by a context number.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/window/commands.h"

class QWidget;

// The help topics of the dialogs and tool windows. A dialog that belongs to one command
// opens that command's topic.
namespace DialogHelp {
inline constexpr std::int32_t NameDlg = cmName;                  // "Objektnamen ändern"
inline constexpr std::int32_t KonstDlg = cmFixLine;              // "Konstanten-Eingabe"
inline constexpr std::int32_t KoordDlg = cmCoordPoint;           // "Koordinaten eingeben :"
inline constexpr std::int32_t ValueDlg = cmValueTerm;            // "Wert-Eingabe"
inline constexpr std::int32_t TermDlg = cmTerms;                 // "Term-Eingabe"
inline constexpr std::int32_t TermView = cmTerms;                // "TERMWERTE"
inline constexpr std::int32_t TextWin = cmTextBox;               // "Kommentartext editieren"
inline constexpr std::int32_t PrinterCfgDlg = cmPrinterSetup;    // "Drucker-Einstellungen"
inline constexpr std::int32_t CoordDlg = cmCoordSystem;          // "Koordinatensystem ändern"
inline constexpr std::int32_t ConstrTextWin = cmConstrText;      // "Konstruktionsbeschreibung"
inline constexpr std::int32_t OptionsDlg = cmOptions;            // the options dialog
inline constexpr std::int32_t MenuCfgDlg = cmProfiles;           // the profile chooser and editor
inline constexpr std::int32_t MacroDescDlg = cmMacroDescription; // "Makro-Beschreibung"
inline constexpr std::int32_t MacroHelpWin = cmMacroPlay;        // "Hilfe zum Makro ..."
inline constexpr std::int32_t AnimationWin = cmAnimate;          // "Punkt animieren"
inline constexpr std::int32_t ExportOptionsDlg = cmSaveAs;       // "PDF-Export", "TikZ-Export"

// Every context above, for the check that the help file has a topic for each.
inline const std::vector<std::int32_t>& All() {
    static const std::vector<std::int32_t> all = {
        NameDlg,      KonstDlg,      KoordDlg,     ValueDlg,        TermDlg,    TermView,
        TextWin,      PrinterCfgDlg, CoordDlg,     ConstrTextWin,   OptionsDlg, MenuCfgDlg,
        MacroDescDlg, MacroHelpWin,  AnimationWin, ExportOptionsDlg};
    return all;
}
} // namespace DialogHelp

// Gives `window` its help context: F1 anywhere in it (in controls made before this call)
// calls show(context). The number is kept as the window's property "HelpContext", so it
// can be read back (HelpContextOf).
void InstallHelpKey(QWidget& window, std::int32_t context, std::function<void(std::int32_t)> show);
// The help context given to `window`, 0 when it has none.
std::int32_t HelpContextOf(const QWidget& window);
