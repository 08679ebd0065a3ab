// The German texts of the desktop seams: message captions, buttons, the help viewer.
#pragma once

namespace PlatformTexts {

// Captions of the message boxes, one per message type.
inline constexpr const char* CaptionError = "Fehler";
inline constexpr const char* CaptionWarning = "Warnung";
inline constexpr const char* CaptionInformation = "Information";
inline constexpr const char* CaptionConfirmation = "Bestätigen";

inline constexpr const char* ButtonOk = "OK";
inline constexpr const char* ButtonYes = "&Ja";
inline constexpr const char* ButtonNo = "&Nein";
inline constexpr const char* ButtonCancel = "Abbrechen";
inline constexpr const char* ButtonRetry = "&Wiederholen";

// File dialogs: the entry that shows every file.
inline constexpr const char* AllFiles = "Alle Dateien (*)";

// The help viewer.
inline constexpr const char* HelpCaption = "VORLIK-Hilfe";
inline constexpr const char* HelpContents = "&Inhalt";
inline constexpr const char* HelpBack = "&Zurück";
inline constexpr const char* HelpForward = "&Vorwärts";
inline constexpr const char* HelpClose = "&Schließen";
// %s: the path of the help file.
inline constexpr const char* HelpUnreadable = "Die Hilfedatei \"%s\" konnte nicht gelesen werden.";
inline constexpr const char* HelpNoTopic =
    "<h1>Kein Hilfethema</h1><p>Zu diesem Stichwort (Nummer %d) gibt es keine Hilfeseite.</p>"
    "<p><a href=\"#inhalt\">Zum Inhaltsverzeichnis</a></p>";
inline constexpr const char* HelpOnHelp =
    "<h1>Das Hilfefenster</h1>"
    "<p>Das Hilfefenster zeigt immer ein Thema der Hilfedatei. Unterstrichene Wörter sind "
    "Verweise: ein Klick darauf öffnet das genannte Thema.</p>"
    "<ul>"
    "<li><b>Inhalt</b> zeigt das Inhaltsverzeichnis mit allen Themen.</li>"
    "<li><b>Zurück</b> geht zum zuvor gezeigten Thema, <b>Vorwärts</b> wieder nach vorn.</li>"
    "<li><b>Schließen</b> (oder die Esc-Taste) schließt das Hilfefenster; das Programm "
    "läuft dabei weiter.</li>"
    "</ul>"
    "<p>Die Taste F1 öffnet die Hilfe zum gerade laufenden Befehl oder zu der Schaltfläche, "
    "über der der Mauszeiger steht &ndash; auch dann, wenn gerade das Hilfefenster den "
    "Tastaturfokus hat. Steht der Mauszeiger über dem Hilfefenster, zeigt F1 diese Seite. Die "
    "Hilfe-Schaltfläche ganz rechts auf jeder Leiste erklärt die Schaltflächen dieser "
    "Leiste.</p>";

} // namespace PlatformTexts
