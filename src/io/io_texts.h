// The German texts of drawing files: load results, stream errors and save failures.
#pragma once

#include <string>
#include <string_view>

#include "kernel/texts.h"

namespace IoTexts {

// The text with its first "%s" replaced by the argument. Built by appending: gcc 12
// takes std::string::replace on a constant text for an overlapping copy.
inline std::string Fill(std::string_view text, std::string_view arg) {
    const std::size_t at = text.find("%s");
    std::string result(text.substr(0, at));
    if (at == std::string_view::npos) return result;
    result.append(arg).append(text.substr(at + 2));
    return result;
}

// The version text every drawing and macro file opens with; older ones are read too.
inline constexpr const char* CurrentVersion = "VORLIK 1.4";
inline constexpr const char* OldestVersion = "VORLIK 0.9";

// Warnings after loading, one per result code; "%s" is the file name.
inline constexpr const char* GroessenkorrekturMisslungen =
    "Die automatische Größenkorrektur ist nicht gelungen.";
inline constexpr const char* FalscheLinks =
    "Es wurden falsche Links gefunden und ein Reparaturversuch unternommen.";
inline constexpr const char* UnbekanntesFormat = "Die Datei \"%s\" hat ein unbekanntes Format.";
inline constexpr const char* NichtGefunden =
    "Die Datei \"%s\" konnte nicht gefunden / geöffnet werden.";
inline constexpr const char* MehrereProbleme = "Es gab mehrere Probleme beim Laden!";

// Stream errors of the drawing records. The unknown-type message continues with the
// position of the object in the list, ". Objekt hat Id " and the tag.
inline constexpr const char* UnbekannterObjekttyp = "Unbekannter Objekttyp! \n";
inline constexpr const char* ObjektHatId = ". Objekt hat Id ";
inline constexpr const char* PunkteListeErwartet = "PunkteListe erwartet!";
inline constexpr const char* OrtsLinienPunktErwartet = "OrtsLinienPunkt erwartet!";
inline constexpr const char* TermObjektErwartet = "TermObjekt erwartet!";

// Saving.
inline constexpr const char* NichtKorrektGeschrieben = KernelTexts::NichtKorrektGeschrieben;
// The file stores object numbers in 16 bits; a larger number would come back as another.
inline constexpr const char* ObjektnummerZuGross =
    "Die Zeichnung enthält Objektnummern über 32767. Solche Nummern kann eine "
    "Zeichnungsdatei nicht aufnehmen; die Zeichnung wurde daher nicht gespeichert.";
// "%s": the type code of an object that has no record in the file format.
inline constexpr const char* ObjektNichtSpeicherbar =
    "Ein Objekt vom Typ %s kann nicht in einer Zeichnungsdatei gespeichert werden.";

// The command line that prints the construction text.
inline constexpr const char* TextAufruf = "Aufruf: vorlik --text ZEICHNUNG.GEO";
// The command line that writes a picture of a drawing.
inline constexpr const char* ExportAufruf =
    "Aufruf: vorlik --export ZEICHNUNG.GEO BILD.{svg,pdf,png,bmp,emf,wmf,tex,tikz} [--beamer] "
    "[--fit-page]";
// The options of --export that only some types have.
inline constexpr const char* ExportNurTikz =
    "--beamer (Konstruktionsschritte für Beamer-Folien) gilt nur für .tex und .tikz.";
inline constexpr const char* ExportNurPdf = "--fit-page (Auf Seite einpassen) gilt nur für .pdf.";
inline constexpr const char* ExportUnbekannterTyp =
    "Bilder können als SVG, PDF, PNG, BMP, EMF, WMF, TEX oder TIKZ gespeichert werden; die "
    "Endung des Bildes sagt, welcher Typ.";

// The comments of a TikZ picture. "%s": the drawing's file name.
inline constexpr const char* TikzKopf =
    "Vorlik: %s, maßstabsgetreu (1 cm der Zeichnung ist 1 cm auf dem Papier)";
// A beamer document shrinks the picture to its frame; the picture itself keeps its scale.
inline constexpr const char* TikzKopfFolien =
    "Vorlik: %s, auf Beamer-Folien Schritt für Schritt; das tikzpicture ist maßstabsgetreu, die "
    "Folie verkleinert es auf ihre Größe";
inline constexpr const char* TikzAnfang =
    "---- Bild von Vorlik: von hier bis zur Endezeile ausschneiden ----";
inline constexpr const char* TikzEnde = "---- Bild von Vorlik: Ende ----";
inline constexpr const char* TikzUrsprung =
    "Koordinaten in cm, der Ursprung ist der des Koordinatensystems der Zeichnung";
inline constexpr const char* TikzEcke =
    "Koordinaten in cm, der Ursprung ist die linke untere Ecke des Bildes";

} // namespace IoTexts
