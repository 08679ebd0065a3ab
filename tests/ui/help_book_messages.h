// What the help book must quote for each command: the messages the command can show and the
// status-line hints it gives besides its tool-table row. The texts come from the program's
// texts headers, so a changed message fails the help book's test until its topic follows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/io_texts.h"
#include "kernel/texts.h"
#include "macros/macro_texts.h"
#include "settings/settings_texts.h"
#include "terms/term_texts.h"
#include "terms/term_watch.h"
#include "ui/commands/command_texts.h"
#include "ui/dialogs/printer_texts.h"
#include "ui/window/commands.h"
#include "ui/window/texts.h"

struct THelpQuotes {
    std::int32_t Context;
    std::vector<std::string> Texts;
};

namespace HelpBookData {

inline const std::string DistinctInputs = UiTexts::InputsNotDistinct;
inline const std::string Exists = UiTexts::ObjectExists;
inline const std::string HiddenShown = UiTexts::HiddenObjectShown;

// The macro menu's messages.
inline const std::string MacroStartAndTarget = MacroTexts::StartUndZiel;
inline const std::string MacroNotDerivable = MacroTexts::NichtAbleitbar;
inline const std::string MacroUnknownError = MacroTexts::UnbekannterFehler;
inline const std::string MacroCreated = CommandTexts::MacroCreated;
inline const std::string MacroNotCreated = CommandTexts::MacroNotCreated;
inline const std::string NoMacro = CommandTexts::NoMacro;
inline const std::string MacroCommandExpected = MacroTexts::MakroKommandoErwartet;
inline const std::string MacroTermFailed = MacroTexts::TermNichtBerechnet;
inline const std::string MacroFailed = MacroTexts::NichtAusgefuehrt;

// Every message a command can show, by the topic that explains it.
inline const std::vector<THelpQuotes> Messages = {
    // The messages any tool can give stand on the basics page.
    {cmHelpBasics, {UiTexts::InputInvalid, UiTexts::NotYetAvailable, UiTexts::UnknownCommand}},
    {cmNew, {UiTexts::AskSaveChanges}},
    // The question at the start after a crash stands with undo, which names what is kept.
    {cmHistUndo, {CommandTexts::RecoveryQuestion}},
    {cmLoad,
     {UiTexts::AskSaveChanges, IoTexts::GroessenkorrekturMisslungen, IoTexts::FalscheLinks,
      IoTexts::UnbekanntesFormat, IoTexts::NichtGefunden, IoTexts::MehrereProbleme}},
    {cmSave,
     {CommandTexts::WriteFailed, KernelTexts::DateiNichtAnlegen, KernelTexts::FehlerBeimSchreiben,
      KernelTexts::UmbenennenFehlgeschlagen, IoTexts::ObjektnummerZuGross,
      TermTexts::TermNummerZuGross, IoTexts::ObjektNichtSpeicherbar}},
    {cmSaveAs,
     {CommandTexts::WriteFailed, KernelTexts::DateiNichtAnlegen, KernelTexts::FehlerBeimSchreiben,
      KernelTexts::UmbenennenFehlgeschlagen, IoTexts::ObjektnummerZuGross,
      IoTexts::ObjektNichtSpeicherbar}},
    {cmPrinterSetup, {PrinterTexts::NoNumber, PrinterTexts::ScaleRange, PrinterTexts::MarginRange}},
    {cmPrint, {PrinterTexts::PrintFailed}},
    {cmEnd, {UiTexts::AskSaveChanges, SettingsTexts::MakroNichtGespeichert}},
    {cmUndo, {CommandTexts::NothingToUndo}},
    {cmUndoUndo, {CommandTexts::NothingToUndelete}},
    {cmName, {CommandTexts::NameInvalidChar, CommandTexts::NameUsed}},
    {cmErase, {CommandTexts::ConfirmDelete, CommandTexts::CoordSysDelete}},
    {cmPointOnLine, {CommandTexts::BindTooClose, CommandTexts::BindFixedToPoint}},
    {cmCoordPoint, {CommandTexts::InvalidValue}},
    {cmBaseLine, {UiTexts::BaseLineFailed}},
    {cmBaseCircle, {UiTexts::BaseCircleFailed}},
    {cmTriangle, {DistinctInputs}},
    {cmPolygon, {CommandTexts::TooFewCorners}},
    {cmAngleArc, {DistinctInputs, Exists, HiddenShown}},
    {cmIntersection, {DistinctInputs, Exists, HiddenShown}},
    {cmMirror, {Exists, HiddenShown}},
    {cmMidPoint, {DistinctInputs, Exists, HiddenShown}},
    {cmSegment, {DistinctInputs, Exists, HiddenShown}},
    {cmFixLine,
     {CommandTexts::InvalidValue, CommandTexts::PointsTooClose, CommandTexts::FixLineCircular,
      CommandTexts::BindingReleased, CommandTexts::FixLineInvalid, DistinctInputs, Exists,
      HiddenShown}},
    {cmLine, {DistinctInputs, Exists, HiddenShown}},
    {cmPerpBisector, {DistinctInputs, Exists, HiddenShown}},
    {cmBisector, {DistinctInputs, Exists, HiddenShown}},
    {cmParallel, {Exists, HiddenShown}},
    {cmPerpendicular, {Exists, HiddenShown}},
    {cmAngleLine, {CommandTexts::InvalidValue, DistinctInputs}},
    {cmCircle, {DistinctInputs, Exists, HiddenShown}},
    {cmFixCircle, {CommandTexts::InvalidValue, Exists, HiddenShown}},
    {cmMeasureDistance, {DistinctInputs, Exists, HiddenShown}},
    {cmDistanceCtrl, {DistinctInputs, Exists, HiddenShown}},
    {cmMeasureAngle, {DistinctInputs, CommandTexts::AngleNotMeasured}},
    {cmTerms,
     {TermTexts::Syntaxfehler, TermTexts::KlammerAufErwartet,
      std::string("')") + TermTexts::ErwartetSuffix, TermTexts::FaktorErwartet,
      TermTexts::UnbekannterBezeichner, TermTexts::ExponentErwartet, TermTexts::UnbekanntesObjekt,
      TermTexts::SemikolonErwartet, TermTexts::UngueltigesWinkelmass, WatchInvalidText}},
    {cmValueTerm, {CommandTexts::InvalidValue}},
    {cmBind, {CommandTexts::BindTooClose, CommandTexts::BindFixedToPoint}},
    {cmAnimate,
     {CommandTexts::AnimateOnlyBound, CommandTexts::AnimationTempo, CommandTexts::AnimationPause,
      CommandTexts::AnimationResume, CommandTexts::AnimationEnd}},
    {cmHistory, {CommandTexts::HistoryEmpty}},
    {cmTextBox, {CommandTexts::TextCharsReplaced, CommandTexts::TextTooLong}},
    {cmProfiles,
     {SettingsTexts::NoProfileName, SettingsTexts::NoMoreProfiles,
      SettingsTexts::ProfilFormatfehler}},
    {cmOptions,
     {SettingsTexts::BadField, SettingsTexts::StandardLoaded, SettingsTexts::StandardFailed,
      SettingsTexts::UserLoaded, SettingsTexts::UserFailed, SettingsTexts::UserSaved,
      SettingsTexts::UserSaveFailed}},
    {cmMacroNew,
     {MacroStartAndTarget, MacroNotDerivable, MacroUnknownError, MacroCreated, MacroNotCreated}},
    {cmMacroDescription, {NoMacro}},
    {cmMacroDelete, {NoMacro}},
    {cmMacroLoad, {MacroTexts::UnbekanntesFormat, MacroTexts::NichtGefunden, MacroCommandExpected}},
    {cmMacroSave, {NoMacro, IoTexts::NichtKorrektGeschrieben}},
    {cmMacroPlay, {MacroTermFailed, MacroFailed}},
};

// Status-line texts a command shows besides the hint of its tool-table row: the value
// dialogs' hints before the points are asked for, the locus drag, the history, the
// macro prompts and the drag mode.
inline const std::vector<THelpQuotes> ExtraHints = {
    {cmFixLine, {UiTexts::Hints[25], UiTexts::Hints[26]}},
    {cmFixCircle, {UiTexts::Hints[23]}},
    {cmAngleLine, {UiTexts::Hints[27]}},
    {cmValueTerm, {UiTexts::Hints[23], UiTexts::Hints[27]}},
    {cmLocus, {UiTexts::Hints[21]}},
    {cmHistory, {UiTexts::Hints[22]}},
    {cmMoveDrawing, {UiTexts::Hints[19]}},
    {cmHelpWindow, {UiTexts::Hints[0]}},
    {cmMacroPlay,
     {UiTexts::MacroPromptMiddle, UiTexts::MacroPrompts[0], UiTexts::MacroPrompts[1],
      UiTexts::MacroPrompts[2], UiTexts::MacroPrompts[3], UiTexts::MacroPrompts[4]}},
};

} // namespace HelpBookData
