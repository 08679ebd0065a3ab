// The German texts of macros: recording and playback errors, file results and defaults.
#pragma once

#include "kernel/texts.h"

namespace MacroTexts {

inline constexpr const char* NamePrefix = "Makro Nr. ";
inline constexpr const char* NoHelp = "-- Keine Hilfe verfügbar! --";

// The version text macro files open with (the same as drawings), and the oldest accepted.
inline constexpr const char* CurrentVersion = "VORLIK 1.4";
inline constexpr const char* OldestVersion = "VORLIK 0.9";

inline constexpr const char* MakroKommandoErwartet = "Makro-Kommando erwartet !";

// Recording.
inline constexpr const char* StartUndZiel =
    "Ein Objekt kann nicht gleichzeitig Start- und Zielobjekt sein !";
inline constexpr const char* NichtAbleitbar =
    "Dieses Zielobjekt läßt sich nicht aus den Anfangsobjekten ableiten !";
inline constexpr const char* UnbekannterFehler =
    "Es ist ein Makrofehler unbekannter Art aufgetreten.\r\nLöschen Sie das Makro und "
    "erstellen Sie es neu !";

// Playback.
inline constexpr const char* TermNichtBerechnet =
    "Ein Term in diesem Makro konnte nicht berechnet werden.";
inline constexpr const char* NichtAusgefuehrt =
    "Das Makro konnte nicht korrekt ausgeführt werden !";

// Files ("%s" is the file name).
inline constexpr const char* UnbekanntesFormat =
    "Die Makrodatei \"%s\" hat ein unbekanntes Format !";
inline constexpr const char* NichtGefunden = "Die Makrodatei \"%s\" konnte nicht gefunden werden !";
inline constexpr const char* NichtGeschrieben = KernelTexts::NichtKorrektGeschrieben;

} // namespace MacroTexts
