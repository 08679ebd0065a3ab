// The German texts of the settings file, the options dialog and the menu profiles.
#pragma once

namespace SettingsTexts {

// %s: the macro's name.
inline constexpr const char* MakroNichtGespeichert =
    "Das Makro \"%s\" ist noch nicht gespeichert !\r\nWollen Sie es jetzt abspeichern ? ";

// The message a caller shows when ApplyProfile returns false.
inline constexpr const char* ProfilFormatfehler =
    "Formatfehler in den Daten der Menü-Konfiguration!";
// The name ProfileNames always puts at index 0. It stands for the profile that switches nothing
// off.
inline constexpr const char* StandardProfil = "Standard  ( Alle Befehle verfügbar )";
// The opening part of a new profile's name; NeuesProfilEnde closes it.
inline constexpr const char* NeuesProfilStart = "Neue Menükonfiguration (";
inline constexpr const char* NeuesProfilEnde = ")";

} // namespace SettingsTexts

// The options dialog.
namespace SettingsTexts {
// The dialog that edits the parameters of the sets STANDARD and USER.
inline constexpr const char* OptionsCaption = "Einstellungen für die Objektdarstellung";
inline constexpr const char* FieldZoom = "Zoomfaktor : ";
inline constexpr const char* FieldPointSize = "Punktgröße : ";
inline constexpr const char* FieldCatch = "Mausfangbereich : ";
inline constexpr const char* FieldArcRadius = "Radius des Winkelbogens : ";
inline constexpr const char* FieldAnglePrecision = "Genauigkeit des Winkelvergleichs : ";
inline constexpr const char* FieldLocusDistance = "Minimaler Abstand von Ortslinienpunkten : ";
inline constexpr const char* FieldLineWidth = "Linienstärke : ";
inline constexpr const char* FieldFontSize = "Schriftgröße : ";
// The ranges in these hints repeat those in ParamRanges and must be changed together with them.
// HintOneToTen serves both the point size and the catch range.
inline constexpr const char* HintZoom = "Bereich: 1...10";
inline constexpr const char* HintOneToTen = "Bereich : 1...10";
inline constexpr const char* HintArcRadius = "Bereich : 5...50";
// This reads 1e-5 here, while the dialog's fields print values through FormatGeneral with a
// decimal comma, as in 1E-5.
inline constexpr const char* HintAnglePrecision = "Bereich : 1e-5...10";
inline constexpr const char* HintLocusDistance = "Bereich : 1...20";
inline constexpr const char* HintLineWidth = "Bereich : 1...4";
inline constexpr const char* HintFontSize = "Bereich : 6...72 (Punkt)";
inline constexpr const char* AngleOrientation = "Winkelorientierung berücksichtigen";
inline constexpr const char* LocusAutoDelete = "Ortslinien automatisch löschen";
// These load the set "STANDARD" or "USER" and save the set "USER", as ParameterSection names them.
inline constexpr const char* LoadStandard = "Standard-Einstellungen laden";
inline constexpr const char* LoadUser = "User-Einstellungen laden";
inline constexpr const char* SaveUser = "User-Einstellungen sichern";
inline constexpr const char* Cancel = "Abbrechen";
inline constexpr const char* Okay = "Okay";
inline constexpr const char* BadField = "Ein Eingabefeld enthält falsche Daten.";
// The result messages of the three buttons above, one pair for each outcome.
inline constexpr const char* StandardLoaded =
    "Die Einstellungen für die Objektdarstellung wurden auf ihre Standardwerte zurückgesetzt.";
inline constexpr const char* StandardFailed = "Die Einstellungen für Objektdarstellung konnten "
                                              "nicht auf ihre Standardwerte zurückgesetzt werden.";
inline constexpr const char* UserLoaded = "Die Benutzereinstellungen wurden geladen.";
inline constexpr const char* UserFailed = "Die Benutzereinstellungen konnten nicht geladen werden.";
inline constexpr const char* UserSaved =
    "Die aktuellen Einstellungen wurden erfolgreich gespeichert.";
inline constexpr const char* UserSaveFailed =
    "Die aktuellen Einstellungen konnten nicht gespeichert werden !";

// The profile chooser and editor.
inline constexpr const char* ChooserCaption = "Menükonfiguration auswählen";
// The editor's check list shows the captions of ProfileRows. A checked row is a command the
// profile switches off.
inline constexpr const char* EditorCaption = "Menükonfiguration bearbeiten";
inline constexpr const char* New = "Neu...";
inline constexpr const char* Edit = "Editieren...";
inline constexpr const char* Delete = "Löschen";
inline constexpr const char* ProfileName = "Name der Menükonfiguration:";
inline constexpr const char* DisabledCommands = "Liste der deaktivierten Befehle :";
inline constexpr const char* Save = "Speichern";
inline constexpr const char* Help = "Hilfe";
// Shown when the name field is empty or repeats an existing profile name.
inline constexpr const char* NoProfileName =
    "Sie haben der neuen Menükonfiguration noch keinen eindeutigen Namen gegeben.";
// The limit 99 matches kMaxProfileIndex, the highest index that ProfileKey turns into a key.
inline constexpr const char* NoMoreProfiles =
    "Es können höchstens 99 Menükonfigurationen gespeichert werden.";
} // namespace SettingsTexts
