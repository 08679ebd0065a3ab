// The German texts of the printer dialog, of printing and of the choices of an export.
#pragma once

namespace PrinterTexts {
inline constexpr const char* Caption = "Drucker-Einstellungen";
inline constexpr const char* Scale = "Skalierungsfaktor : ";
inline constexpr const char* Margin = "rel. Randbreite (%) : ";
inline constexpr const char* Active = "Aktiver Drucker : ";
inline constexpr const char* Setup = "Drucker ändern / einrichten ...";
inline constexpr const char* Okay = "Okay";
inline constexpr const char* Print = "Drucken";
inline constexpr const char* Cancel = "Abbrechen";
// How the drawing comes onto the page: at its size on the screen (times the scale factor),
// or filling the page.
inline constexpr const char* TrueScale = "Maßstabsgetreu";
inline constexpr const char* FitToPage = "Auf Seite einpassen";
// The choices asked after the file of a PDF or TikZ picture is chosen.
inline constexpr const char* PdfCaption = "PDF-Export";
inline constexpr const char* PdfTrueScale =
    "Maßstabsgetreu (die Seite hat die Größe der Zeichnung)";
inline constexpr const char* PdfFitToPage = "Auf Seite einpassen (DIN A4)";
inline constexpr const char* TikzCaption = "TikZ-Export";
inline constexpr const char* TikzSlides = "Konstruktionsschritte für Beamer-Folien";
// "%s": the value, written with three and with no decimals.
inline constexpr const char* ScaleRange = "%s liegt nicht im Bereich 0,1 ... 10";
inline constexpr const char* MarginRange = "%s liegt nicht im Bereich 0 ... 50";
// "%s": the text that is no number.
inline constexpr const char* NoNumber = "'%s' ist kein gültiger Fließkommawert";
// No printer, or one that refuses the job.
inline constexpr const char* PrintFailed =
    "Der Druck konnte nicht begonnen werden.\r\nUnter \"Druckeroptionen...\" lässt sich ein "
    "Drucker wählen oder in eine PDF-Datei drucken.";
} // namespace PrinterTexts
