// The German texts of the user interface, each exactly as the user sees it.
#pragma once

namespace UiTexts {

// ---- the application and the window caption ----
inline constexpr const char* AppTitle = "VORLIK 1.5";
// Repeats AppTitle and opens a bracket; CaptionEnd closes it, so a caption built from the two
// around a name reads "VORLIK 1.5 - [ name ]", with the blanks inside the brackets coming from
// these two texts.
inline constexpr const char* CaptionStart = "VORLIK 1.5 - [ ";
inline constexpr const char* CaptionEnd = " ]";
// Written in capitals, as GeoExtension and the help file name VORLIK.HLP in NoHelpFile are.
inline constexpr const char* NoFileName = "KEINNAME";
// Includes the leading dot, so it is appended to a bare name as it stands, with no separator of
// its own.
inline constexpr const char* GeoExtension = ".GEO";
// A position is shown with a decimal comma and two places after it, x before y, joined by the same
// blank, colon, blank as PositionSeparator; this is the text for both coordinates at zero.
inline constexpr const char* StartPosition = "0,00 : 0,00";
// The longest position the status line is made wide enough for.
inline constexpr const char* WidestPosition = "-8888,88 : -8888,88";
// The same separator as inside StartPosition and WidestPosition, so a position put together from
// two numbers keeps the width the status line is sized for.
inline constexpr const char* PositionSeparator = " : ";
// The object chosen by keys in the status line: "P3 (2,00 | 1,50)".
inline constexpr const char* ChoiceOpen = " (";
// A vertical bar stands between the chosen object's coordinates, while a plain position uses
// PositionSeparator, so the two forms can be told apart in the status line.
inline constexpr const char* ChoiceSeparator = " | ";
// Closes what ChoiceOpen opened; no blank comes before it, so the last coordinate runs straight
// into the parenthesis.
inline constexpr const char* ChoiceClose = ")";

// ---- menus ----
inline constexpr const char* MenuDatei = "&Datei";
inline constexpr const char* MenuBearbeiten = "&Bearbeiten";
inline constexpr const char* MenuZeichnen = "&Zeichnen";
inline constexpr const char* MenuKonstruieren = "&Konstruieren";
inline constexpr const char* MenuMessen = "&Messen";
// The mnemonic sits on the second letter because M is already taken by MenuMessen; the eight
// top-level menus mark D, B, Z, K, M, A, V and H, all different.
inline constexpr const char* MenuMakro = "M&akro";
inline constexpr const char* MenuVerschiedenes = "&Verschiedenes";
inline constexpr const char* MenuHilfe = "&Hilfe";

// None of the item texts carries an ampersand, so the items get no marked letter of their own.
inline constexpr const char* ItemNeu = "Neu";
// Three dots end the texts of Laden, Speichern unter, Druckeroptionen, Termeingabe and several
// others below, while Speichern and Drucken have none.
inline constexpr const char* ItemLaden = "Laden...";
inline constexpr const char* ItemSpeichern = "Speichern";
inline constexpr const char* ItemSpeichernUnter = "Speichern unter...";
inline constexpr const char* ItemDruckeroptionen = "Druckeroptionen...";
inline constexpr const char* ItemDrucken = "Drucken";
inline constexpr const char* ItemEnde = "Ende";

// Shown alone only while nothing can be undone or the step has no kind; otherwise UpdateUndoItems
// appends KindSeparator and the step's text, e.g. "Rückgängig: Ziehen" after a drag.
inline constexpr const char* ItemRueckgaengig = "Rückgängig";
// Built the same way for redo, e.g. "Wiederherstellen: Binden"; the same caption also becomes the
// tool tip of any button tagged with the redo command.
inline constexpr const char* ItemWiederherstellen = "Wiederherstellen";
// The captions with the step's kind: "Rückgängig: Ziehen".
inline constexpr const char* KindSeparator = ": ";
// Its words match StepSchrittZurueck, the text the undo captions use for a step of kind UndoStep,
// which KindOfCommand gives to cmUndo; going one construction step back is thus itself a step of
// the history.
inline constexpr const char* ItemUndo = "Einen Konstruktionsschritt zurück";
// Matches StepWiderrufen, the text for kind Undelete, which KindOfCommand gives to cmUndoUndo, so
// restoring a deletion can in turn be undone.
inline constexpr const char* ItemUndoUndo = "Letzte Löschung widerrufen";
inline constexpr const char* ItemKopieren = "Kopieren";
inline constexpr const char* ItemBenennen = "Objekt benennen";
inline constexpr const char* ItemVerstecken = "Objekt verstecken / anzeigen";
inline constexpr const char* ItemLoeschen = "Objekt löschen";
inline constexpr const char* ItemEditieren = "Zeichnung editieren";
inline constexpr const char* ItemVergroessern = "Zeichnung vergrößern";
inline constexpr const char* ItemVerkleinern = "Zeichnung verkleinern";
inline constexpr const char* ItemVerschieben = "Zeichnung verschieben";
inline constexpr const char* ItemGanzLoeschen = "Zeichung ganz löschen";

inline constexpr const char* ItemPunkt = "Punkt";
inline constexpr const char* ItemPunktAufLinie = "Punkt auf einer Linie";
inline constexpr const char* ItemPunktKoordinaten = "Punkt mit Koordinaten (x|y)";
inline constexpr const char* ItemGeradeAufziehen = "Gerade aufziehen";
inline constexpr const char* ItemKreislinieAufziehen = "Kreislinie aufziehen";
inline constexpr const char* ItemDreieck = "Dreieck";
// The N is part of the text; the corners are given one after another, as the status hint "Die
// Eckpunkte des N-Ecks eingeben." asks.
inline constexpr const char* ItemNEck = "N-Eck";
inline constexpr const char* ItemWinkelbogen = "Winkelbogen";

// The "(e)" is part of the text, since two lines can meet in more than one point, e.g. a straight
// line and a circle in two.
inline constexpr const char* ItemSchnittpunkt = "Schnittpunkt(e) zweier Linien";
inline constexpr const char* ItemSymmetrischerPunkt = "Symmetrischer Punkt";
inline constexpr const char* ItemMittelpunkt = "Mittelpunkt";
inline constexpr const char* ItemStrecke = "Strecke zwischen 2 Punkten";
inline constexpr const char* ItemStreckeFest = "Strecke fester Länge";
inline constexpr const char* ItemGerade = "Gerade durch 2 Punkte";
inline constexpr const char* ItemMittelsenkrechte = "Mittelsenkrechte";
inline constexpr const char* ItemWinkelhalbierende = "Winkelhalbierende";
inline constexpr const char* ItemParallele = "Parallele";
inline constexpr const char* ItemLot = "Lot / Senkrechte";
inline constexpr const char* ItemGeradeWinkel = "Gerade in bestimmtem Winkel";
inline constexpr const char* ItemKreis = "Kreis durch Mittelpunkt und Kreispunkt";
inline constexpr const char* ItemKreisRadius = "Kreis mit bestimmtem Radius";

inline constexpr const char* ItemAbstaende = "Abstände messen";
inline constexpr const char* ItemWinkelweite = "Winkelweite messen";
inline constexpr const char* ItemTermeingabe = "Termeingabe...";
inline constexpr const char* ItemKoordinatensystem = "Koordinatensystem";
inline constexpr const char* ItemFixieren = "Punkt fixieren";
inline constexpr const char* ItemGitterpunkt = "Punkt auf Gitterpunkt schieben";
inline constexpr const char* ItemFixierungAufheben = "Punktfixierung aufheben";

// The macro items carry no dots except loading and saving, the two that end in "...".
inline constexpr const char* ItemMakroNeu = "Neues Makro erstellen";
inline constexpr const char* ItemMakroBeschreibung = "Makrobeschreibung editieren";
inline constexpr const char* ItemMakroLoeschen = "Vorhandenes Makro löschen";
inline constexpr const char* ItemMakroLaden = "Makro laden...";
inline constexpr const char* ItemMakroSpeichern = "Makro speichern...";

inline constexpr const char* ItemOrtslinien = "Ortslinien aufzeichnen";
inline constexpr const char* ItemOrtslinienLoeschen = "Ortslinien löschen";
inline constexpr const char* ItemBinden = "Punkt an Linie binden";
inline constexpr const char* ItemLoesen = "Bindung eines Punktes lösen";
inline constexpr const char* ItemAnimieren = "Punkt animieren...";
inline constexpr const char* ItemRueckblende = "Rückblende";
inline constexpr const char* ItemKonstruktionstext = "Konstruktionstext zeigen...";
inline constexpr const char* ItemTextbox = "Textbox einfügen";
inline constexpr const char* ItemMenuekonfiguration = "Menükonfiguration wählen...";
inline constexpr const char* ItemEinstellungen = "Einstellungen...";

inline constexpr const char* ItemIndex = "Index";
inline constexpr const char* ItemHilfeBefehl = "Hilfe zum aktuellen Befehl";
inline constexpr const char* ItemHilfeHilfe = "Hilfe zum Hilfefenster";
inline constexpr const char* ItemGrundlagen = "Grundlagen";
inline constexpr const char* ItemFenster = "Das Vorlik-Fenster";
inline constexpr const char* ItemTastatur = "Tastatur und Maus";
inline constexpr const char* ItemUeber = "Über Vorlik...";
// "%s": the program's version.
inline constexpr const char* AboutText =
    "VORLIK – Geometrie mit Zirkel und Lineal\r\nVersion %s\r\n\r\n"
    "Freie Software: Sie dürfen das Programm unter den Bedingungen der GNU General Public "
    "License, Version 3 oder (nach Ihrer Wahl) jeder späteren Version, weitergeben und "
    "verändern. Es wird OHNE JEDE GEWÄHRLEISTUNG bereitgestellt.";

// ---- the kinds of undo steps, as the captions of undo and redo name them ----
inline constexpr const char* StepKonstruieren = "Konstruieren";
// Shown for both cmDrag and cmDragDisplay, which KindOfCommand maps to the same kind, so their
// undo captions are identical.
inline constexpr const char* StepZiehen = "Ziehen";
// The text for MoveDrawing; besides cmMoveDrawing, a two-finger gesture that moves the drawing
// without scaling records this kind.
inline constexpr const char* StepVerschieben = "Zeichnung verschieben";
inline constexpr const char* StepLoeschen = "Löschen";
inline constexpr const char* StepSchrittZurueck = "Konstruktionsschritt zurück";
inline constexpr const char* StepWiderrufen = "Löschung widerrufen";
inline constexpr const char* StepVerbergen = "Verbergen / Anzeigen";
inline constexpr const char* StepBenennen = "Benennen";
inline constexpr const char* StepFormFarbe = "Form & Farbe";
// cmTextBox and cmTextEdited both map to this kind.
inline constexpr const char* StepTextbox = "Textbox";
// cmTerms and cmValueTerm both map to this kind.
inline constexpr const char* StepTerm = "Term";
inline constexpr const char* StepKoordinatensystem = "Koordinatensystem";
inline constexpr const char* StepFixieren = "Punkt fixieren";
inline constexpr const char* StepFixierungAufheben = "Fixierung aufheben";
inline constexpr const char* StepGitterpunkt = "Auf Gitterpunkt schieben";
inline constexpr const char* StepBinden = "Binden";
inline constexpr const char* StepBindungLoesen = "Bindung lösen";
inline constexpr const char* StepOrtslinie = "Ortslinie";
inline constexpr const char* StepOrtslinienLoeschen = "Ortslinien löschen";
// Also the kind of a pinch whose finger distance grew: PinchTo notes ZoomIn for a factor above 1,
// e.g. fingers going from 100 to 150 pixels apart give 1.5; a factor above 2 is clamped to 2.
inline constexpr const char* StepVergroessern = "Vergrößern";
inline constexpr const char* StepVerkleinern = "Verkleinern";
inline constexpr const char* StepGanzLoeschen = "Zeichnung ganz löschen";
inline constexpr const char* StepMakro = "Makro";
// Three commands share this kind: cmMeasureDistance, cmMeasureAngle and cmDistanceCtrl.
inline constexpr const char* StepMessen = "Messen";
// No command maps to this kind in KindOfCommand; a step carries it only when the code noting the
// change names it explicitly.
inline constexpr const char* StepTasten = "Verschieben mit Tasten";

// ---- the tab set (two blanks on either side belong to the text) ----
inline constexpr const char* TabHauptleiste = "  Hauptleiste  ";
inline constexpr const char* TabKonstruieren = "  Konstruieren  ";
inline constexpr const char* TabFormFarbe = "  Form & Farbe  ";
inline constexpr const char* TabMessen = "  Messen & Rechnen  ";

// ---- tool button hints ----
inline constexpr const char* HintFileNew = "Neue Zeichnung";
inline constexpr const char* HintFileLoad = "Zeichnung laden";
inline constexpr const char* HintFileSave = "Zeichnung speichern";
inline constexpr const char* HintFilePrint = "Zeichnung drucken";
// Any button tagged cmHistUndo has its tool tip rewritten by UpdateUndoItems to the undo caption
// with the step kind, e.g. "Rückgängig: Löschen", and is enabled only while something can be
// undone.
inline constexpr const char* HintRueckgaengig = "Rückgängig";
inline constexpr const char* HintWiederherstellen = "Wiederherstellen";
// The same words as ItemUndo, kept as a separate text for the tool tip.
inline constexpr const char* HintUndo = "Einen Konstruktionsschritt zurück";
inline constexpr const char* HintUndoUndo = "Letzte Löschung widerrufen";
inline constexpr const char* HintNameObj = "Objekt benennen";
inline constexpr const char* HintHideObj = "Objekt verbergen / anzeigen";
inline constexpr const char* HintEraseObj = "Objekt löschen";
inline constexpr const char* HintMakeTrace = "Ortslinie aufzeichnen";
inline constexpr const char* HintEraseTrace = "Ortslinie löschen";
inline constexpr const char* HintBindPoint2Line = "Punkt an Linie binden";
inline constexpr const char* HintReleasePoint = "Bindung eines Punktes lösen";
inline constexpr const char* HintMainHelp = "Hilfe zur Hauptleiste";

inline constexpr const char* HintBasePoint = "Basispunkt";
inline constexpr const char* HintPointOnLine = "Punkt auf einer Linie";
inline constexpr const char* HintCoordPoint = "Punkt mit Koordinaten (x;y)";
inline constexpr const char* HintBaseLine = "Basisgerade";
inline constexpr const char* HintBaseCircle = "Basiskreis";
inline constexpr const char* HintTriangle = "Dreieck";
inline constexpr const char* HintIntersection = "Schnitt zweier Linien";
inline constexpr const char* HintMirrorPoint = "Spiegelpunkt";
inline constexpr const char* HintMidPoint = "Mittelpunkt";
inline constexpr const char* HintShortLine = "Strecke zwischen 2 Punkten";
inline constexpr const char* HintFixLine = "Strecke mit fester Länge";
inline constexpr const char* HintLongLine = "Gerade durch 2 Punkte";
inline constexpr const char* HintPerpBisector = "Mittelsenkrechte";
inline constexpr const char* HintBisector = "Winkelhalbierende";
inline constexpr const char* HintParallelLine = "Parallele";
inline constexpr const char* HintPerpendicular = "Lotgerade";
inline constexpr const char* HintAngleLine = "Gerade in bestimmtem Winkel";
inline constexpr const char* HintCircle = "Kreis durch Mittelpunkt und Kreispunkt";
inline constexpr const char* HintFixCircle = "Kreis mit bestimmtem Radius";
inline constexpr const char* HintConstrHelp = "Hilfe zur Konstruktionsleiste";

// Four line styles from thin to bold, then four point shapes, filled and hollow circles and
// squares, then eight colours.
inline constexpr const char* HintDotted = "punktierte Linien";
inline constexpr const char* HintDashed = "gestrichelte Linien";
inline constexpr const char* HintNormal = "normale Linien";
inline constexpr const char* HintBold = "fette Linien";
inline constexpr const char* HintFilledCircles = "Punkte als gefüllte Kreise";
inline constexpr const char* HintHollowCircles = "Punkte als hohle Kreise";
inline constexpr const char* HintFilledSquares = "Punkte als gefüllte Quadrate";
inline constexpr const char* HintHollowSquares = "Punkte als hohle Quadrate";
inline constexpr const char* HintBlack = "Schwarze Farbe";
inline constexpr const char* HintGray = "Graue Farbe";
inline constexpr const char* HintRed = "Rote Farbe";
inline constexpr const char* HintBlue = "Blaue Farbe";
inline constexpr const char* HintYellow = "Gelbe Farbe";
inline constexpr const char* HintMagenta = "Magenta Farbe";
inline constexpr const char* HintBrown = "Braune Farbe";
inline constexpr const char* HintGreen = "Grüne Farbe";
// The backslashes escape quotation marks that appear in the hint; the bar's name is written with
// "und" here, where TabFormFarbe has an ampersand.
inline constexpr const char* HintFormHelp = "Hilfe zur \"Form und Farbe\"-Leiste";

inline constexpr const char* HintMeasureDistance = "Abstand messen";
inline constexpr const char* HintMeasureAngle = "Winkel messen";
inline constexpr const char* HintTerms = "Term(e) eingeben";
inline constexpr const char* HintCoordSystem = "Koordinatensystem verändern";
inline constexpr const char* HintFixPoint = "Punkt fixieren";
inline constexpr const char* HintGridPoint = "Punkt an den nächsten Gitterpunkt fixieren";
inline constexpr const char* HintUnfix = "Fixierung aufheben";
inline constexpr const char* HintAnimatePoint = "Punkt animieren";
inline constexpr const char* HintMeasureHelp = "Hilfe zur \"Messen und Rechnen\"-Leiste";

// ---- the status line hints, by index ----
inline constexpr int HintCount = 45;
// HintCount fixes the size: the compiler rejects a 46th text, and a missing one would leave the
// last slot a null pointer. All 45 are given, so valid indexes run from 0, "Zugmodus", to 44, and
// the trailing blanks in two entries belong to the text.
inline constexpr const char* Hints[HintCount] = {
    "Zugmodus",
    "Irgend ein Objekt angeben.",
    "Einen Punkt (durch Klicken) erzeugen.",
    "Anfangs- und Endpunkt der Strecke angeben.",
    "Zwei Punkte angeben.",
    "Mittelpunkt und Kreispunkt angeben.",
    "Die drei Ecken angeben.",
    "Die Gerade aufziehen.",
    "Den Kreis aufziehen.",
    "Einen Punkt angeben.",
    "Zwei Linien angeben.",
    "Eine Strecke (oder zwei Punkte) angeben.",
    "Den zu spiegelnden Punkt und das Symmetriezentrum bzw. die Achse angeben. ",
    "Schenkel-, Scheitel- und Schenkelpunkt angeben.",
    "Einen Punkt und eine Gerade (oder Strecke) angeben.",
    "Die Startobjekte angeben.",
    "Einen Basispunkt und eine Linie angeben.",
    "Einen gebundenen Punkt angeben.",
    "Zwei Objekte angeben.",
    "Die Zeichnung verschieben.",
    "Einen Punkt angeben, dessen Ortslinie aufgezeichnet werden soll.",
    "An einem Basispunkt ziehen....",
    "Rückblende : ",
    "Einen neuen Wert (oder Term) für den Radius eingeben.",
    "Den Mittelpunkt angeben.",
    "Einen neuen Wert für die Länge der Strecke eingeben.",
    "Anfangspunkt und Richtung zum Endpunkt angeben.",
    "Einen neuen Wert (oder Term) für die Winkelgröße eingeben.",
    "Einen Punkt auf dem 1. Schenkel, den Scheitelpunkt und die Orientierung angeben.",
    "Die Linie angeben, auf der der Punkt erzeugt werden soll.",
    "Einen Winkel (direkt oder durch drei Punkte) angeben.",
    "Das zu benennende Objekt eingeben.",
    "Das zu löschende Objekt eingeben.",
    "Das zu verbergende bzw. sichtbar zu machende Objekt eingeben.",
    "Die Eckpunkte des N-Ecks eingeben.",
    "Die zu überwachenden Terme eingeben.",
    "Den (neuen) Ort für den Ursprung angeben.",
    "Das zu bearbeitende Objekt angeben.",
    "Die Koordinaten des Punktes eingeben.",
    "Einen ungebundenen Basispunkt angeben.",
    "Einen Koordinatenpunkt angeben.",
    "Einen ungebundenen Basispunkt oder einen Koordinatenpunkt angeben.",
    "Einen Punkt auf dem 1. Schenkel und den Scheitelpunkt angeben.",
    "Die zu messende Strecke eingeben.",
    "Einen Punkt auf einer Linie oder einem Kreis angeben.",
};

// ---- macro playback prompts (hint indexes -1 … -5) ----
inline constexpr const char* MacroPromptMiddle = ". Startobjekt: ";
// Four prompts for the kinds point, segment, straight line (or segment) and circle, and a fifth
// for a kind none of them covers; each ends in a blank before the exclamation mark, as NoHelpFile
// does.
inline constexpr const char* MacroPrompts[5] = {
    "Geben Sie einen Punkt ein !",
    "Geben Sie eine Strecke ein !",
    "Geben Sie eine Gerade (oder Strecke) ein !",
    "Geben Sie einen Kreis ein !",
    "Unbekannter Objekttyp !",
};

// ---- messages ----
inline constexpr const char* UnknownCommand = "Dies ist ein unbekannter Befehl!";
// Names the help file in capitals; the blank before the closing exclamation mark is part of the
// message.
inline constexpr const char* NoHelpFile =
    "Es ist keine Hilfe verfügbar, da die Datei VORLIK.HLP nicht gefunden werden konnte !";
// The \r\n splits the message into two lines, the statement first, then the question.
inline constexpr const char* AskSaveChanges =
    "Die aktuelle Zeichnung ist noch nicht gespeichert.\r\nWollen Sie sie jetzt abspeichern?";
inline constexpr const char* NotYetAvailable = "Dieser Befehl ist leider noch nicht verfügbar.";
inline constexpr const char* InputsNotDistinct =
    "Die Eingabe-Objekte müssen alle verschieden voneinander sein.";
inline constexpr const char* ObjectExists =
    "Ein solches Objekt existiert schon und wird daher nicht nochmals erzeugt.";
inline constexpr const char* InputInvalid = "Ein Eingabe- bzw. Start-Objekt ist ungültig.";
// Differs from ObjectExists in that the existing object was hidden; the message, split over two
// lines by \r\n, says it has been made visible again.
inline constexpr const char* HiddenObjectShown =
    "Ein solches Objekt existierte schon als verborgenes Objekt;\r\nes wurde wieder sichtbar "
    "gemacht.";
// The second line, after \r\n, says how to succeed: the line is pulled out while the left mouse
// button is held; BaseCircleFailed says the same for a circle.
inline constexpr const char* BaseLineFailed =
    "Die Gerade konnte nicht erzeugt werden.\r\nSie müssen die Gerade mit der gedrückten linken "
    "Maustaste aufziehen.";
inline constexpr const char* BaseCircleFailed =
    "Der Kreis konnte nicht erzeugt werden.\r\nSie müssen den Kreis mit der gedrückten linken "
    "Maustaste aufziehen.";

// ---- the selection dialog ----
inline constexpr const char* SelectObjectCaption = "Objekt auswählen...";
inline constexpr const char* SelectMacroCaption = "Makro auswählen...";
inline constexpr const char* SelectOkay = "Okay";
inline constexpr const char* SelectCancel = "Abbrechen";

// ---- the free-memory window ----
inline constexpr const char* MemCaption = "Verfügbarer Speicher";
inline constexpr const char* MemSystemFrame = " System ";
// Each label in this group ends in a blank and a colon.
inline constexpr const char* MemLoad = "Windows-Speicherauslastung :";
inline constexpr const char* MemTotalPhys = "Vorhandenes RAM im Rechner :";
inline constexpr const char* MemAvailPhys = "Verfügbares RAM im Rechner :";
inline constexpr const char* MemTotalSwap = "Maximale Größe der Auslagerungsdatei :";
inline constexpr const char* MemFreeSwap = "Freier Bereich in der Auslagerungsdatei :";
inline constexpr const char* MemReserved = "Reservierter Speicher :";
inline constexpr const char* MemHeap = "Belegter Heap-Speicher :";
// printf-style: %d takes an integer and %% gives a literal percent sign, so 42 shows as "42 %".
inline constexpr const char* MemPercentFormat = "%d %%";
// printf-style as well, the number already in kilobytes: 2048 shows as "2048 kB".
inline constexpr const char* MemSizeFormat = "%d kB";
// Shown where the system gives no figure.
inline constexpr const char* MemUnknown = "nicht ermittelbar";
inline constexpr const char* MemClose = "Schließen";

} // namespace UiTexts
