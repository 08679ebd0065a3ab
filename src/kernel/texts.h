// The German texts the kernel shows or raises, kept together so each can be checked.
#pragma once

#include <string>
#include <string_view>

namespace KernelTexts {

// Stream errors of the record readers; the loader reports them as a failed load.
inline constexpr const char* ObjektPointerErwartet = "ObjektPointer erwartet!";
inline constexpr const char* ObjektPointerListeErwartet = "ObjektPointerListe erwartet!";
inline constexpr const char* StiftDatenErwartet = "Stift-Daten erwartet!";
inline constexpr const char* PinselDatenErwartet = "Pinsel-Daten erwartet!";

// Stream errors of the byte streams themselves.
inline constexpr const char* UnerwartetesDateiende = "Unerwartetes Dateiende!";
inline constexpr const char* UngueltigeAnzahl = "Ungültige Anzahl von Listeneinträgen!";
inline constexpr const char* TextZuLang =
    "Ein Text ist zu lang zum Speichern (höchstens 65535 Zeichen).";
inline constexpr const char* ListeZuLang =
    "Eine Liste ist zu lang zum Speichern (höchstens 32767 Einträge).";
// A file written only in part, or with a value its format cannot hold.
inline constexpr const char* NichtKorrektGeschrieben =
    "Die Datei konnte nicht korrekt geschrieben werden.";
// %s: the file name.
inline constexpr const char* DateiNichtOeffnen = "Die Datei \"%s\" konnte nicht geöffnet werden.";
inline constexpr const char* DateiNichtAnlegen = "Die Datei \"%s\" konnte nicht angelegt werden.";
inline constexpr const char* UmbenennenFehlgeschlagen =
    "Die Datei \"%s\" konnte nicht durch die neue Fassung ersetzt werden.";
inline constexpr const char* FehlerBeimLesen = "Fehler beim Lesen der Datei!";
inline constexpr const char* FehlerBeimSchreiben = "Fehler beim Schreiben der Datei!";
inline constexpr const char* PositionUngueltig = "Ungültige Position im Datenstrom!";

// %s: the text that was to be converted.
inline constexpr const char* KeinGleitkommawert = "'%s' ist kein gültiger Gleitkommawert";

// The text with its first "%s" replaced by the argument.
inline std::string WithArg(std::string_view text, std::string_view arg) {
    std::string result(text);
    if (const auto at = result.find("%s"); at != std::string::npos) result.replace(at, 2, arg);
    return result;
}

} // namespace KernelTexts
