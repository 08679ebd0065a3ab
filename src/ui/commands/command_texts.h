// The German texts of the construction, file, edit and view commands and their dialogs.
#pragma once

#include "io/io_texts.h"

namespace CommandTexts {

// ---- the constant and coordinate dialogs ----
inline constexpr const char* KonstCaption = "Konstanten-Eingabe";
// Dialog captions and labels here end in " :" because the value the user enters follows them; the
// radius and angle captions of the value dialog further down keep that form.
inline constexpr const char* StreckenlaengeCaption = "Streckenlänge :";
inline constexpr const char* KoordCaption = "Koordinaten eingeben :";
// The x label carries a trailing space and the y label none; the coordinate dialog shows both as
// they stand.
inline constexpr const char* KoordLabelX = "x : ";
inline constexpr const char* KoordLabelY = "y :";
// The coordinate-system dialog and the name dialog have their own "Okay" constants below, so
// changing this text leaves their buttons as they are.
inline constexpr const char* ButtonOK = "OK";
inline constexpr const char* ButtonAbbrechen = "Abbrechen";
inline constexpr const char* InvalidValue = "Der aktuelle Wert ist ungültig.";

// ---- the name dialog ----
inline constexpr const char* NameCaption = "Objektnamen ändern";
inline constexpr const char* NameLabel = "Name :";
inline constexpr const char* NameShow = "Name anzeigen";
inline constexpr const char* NameInfo = "Info...";
inline constexpr const char* NameOkay = "Okay";
// These are the name dialog's two refusals: a character the name may not hold, and a name that
// another object already has.
inline constexpr const char* NameInvalidChar = "Der Name enthält ein ungültiges Zeichen.";
inline constexpr const char* NameUsed = "Dieser Name wurde schon für ein anderes Objekt verwendet.";

// ---- construction ----
inline constexpr const char* PointsTooClose = "Die beiden Punkte liegen zu dicht beieinander!";
// This is a yes/no question; the answer decides whether an ordinary segment is made in place of
// the segment of fixed length.
inline constexpr const char* FixLineCircular =
    "Diese Strecke fester Länge kann nicht erzeugt werden, da sonst eine zirkuläre "
    "Verwandtschaft droht. Wollen Sie stattdessen eine gewöhnliche Strecke erzeugen?";
inline constexpr const char* BindingReleased =
    "Um zirkuläre Verwandtschaften zu vermeiden, mußte eine Punktbindung aufgehoben werden.";
// The user is told this after the segment was made: it stays in the drawing, invisible, until its
// endpoints are dragged into a better place.
inline constexpr const char* FixLineInvalid =
    "Die neu erzeugte Strecke ist ungültig, weil ihre Endpunkte ungünstig zueinander liegen. "
    "Sie wird sichtbar, wenn Sie sie (durch Verziehen) günstiger positionieren.";
inline constexpr const char* TooFewCorners = "Dies sind zu wenig Eckpunkte für ein gültiges N-Eck.";
// The two pieces join into one literal; the space at the end of the first piece is all that
// separates its last word from "weil".
inline constexpr const char* BindTooClose = "An diese Linie kann der Punkt nicht gebunden werden, "
                                            "weil er zu eng mit ihr verwandt ist !";
inline constexpr const char* BindFixedToPoint =
    "Dieser Punkt ist schon über eine Strecke fester Länge an einen abgeleiteten Punkt "
    "gebunden; eine weitere Bindung ist in diesem Fall leider nicht mehr möglich. ";

// ---- coordinate system, loci, history, construction text ----
inline constexpr const char* CoordDlgCaption = "Koordinatensystem ändern";
inline constexpr const char* CoordDlgForm = " Form ";
inline constexpr const char* CoordSysVisible = "Koordinatensystem sichtbar";
inline constexpr const char* MarkGridPoints = "Gitterpunkte markieren";
inline constexpr const char* GridSpacing = " Abstand der Gitterpunkte ";
// There are three entries, in the order 1, 2, 5 cm; code that picks one by index must stay within
// 0 to 2.
inline constexpr const char* GridSpacingItems[3] = {"1 cm", "2 cm", "5 cm"};
inline constexpr const char* ButtonOkay = "Okay";
// These are the caption and button of the "Fertig ?" window of the locus and macro recordings,
// which the command host holds as OkayButtonWindow and hides through HideOkayButton when they end.
inline constexpr const char* OkayCaption = "Fertig ?";
inline constexpr const char* OkayFertig = "Okay, fertig !";

// ---- the animation of a bound point ----
inline constexpr const char* AnimateOnlyBound =
    "Nur Punkte auf einer Linie oder einem Kreis können animiert werden.";
// This is the animation window's caption; its "Tempo" control feeds PixelsPerStep, which every
// timer tick reads before the point moves one step.
inline constexpr const char* AnimationCaption = "Punkt animieren";
inline constexpr const char* AnimationTempo = "Tempo";
// "Anhalten" and "Weiter" reach TAnimationCommands::Pause. Pausing stops the timer and ends the
// drag steps; going on rebuilds the drag plan before the timer restarts, since a drag during the
// pause may have built another plan.
inline constexpr const char* AnimationPause = "Anhalten";
inline constexpr const char* AnimationResume = "Weiter";
// "Beenden" ends the command only while Animating is set. The point then goes back to its start
// unless its place differs from where the last step put it.
inline constexpr const char* AnimationEnd = "Beenden";
inline constexpr const char* LocusAllPoints = "Alle erzeugenden Punkte eingeben...";
// The construction history is refused with this text when the drawing holds too little to step
// through.
inline constexpr const char* HistoryEmpty =
    "In einer (so) leeren Zeichnung ist keine Rückblende nötig.";
inline constexpr const char* HistoryPrefix = "Rückblende : ";
inline constexpr const char* ConstrTextCaption = "Konstruktionsbeschreibung";

// ---- files ----
inline constexpr const char* LoadTitle = "Zeichnung laden";
inline constexpr const char* SaveTitle = "Zeichnung speichern";
// The file dialogs show each entry as "Zeichnungen (*.GEO)" and list its files in any letter
// case (the file system tells "a.geo" from "a.GEO").
inline constexpr const char* GeoFilesLoad = "Zeichnungen";
inline constexpr const char* GeoFileSave = "Zeichnungen";
inline constexpr const char* BitmapFile = "Bitmap-Datei";
inline constexpr const char* WmfFile = "Windows-Meta-Datei";
inline constexpr const char* EmfFile = "Win32-Meta-Datei";
inline constexpr const char* SvgFile = "SVG-Grafik (maßstabsgetreu)";
inline constexpr const char* PdfFile = "PDF-Dokument (maßstabsgetreu)";
inline constexpr const char* PngFile = "PNG-Bild";
inline constexpr const char* TexFile = "LaTeX/TikZ";
inline constexpr const char* TikzFile = "TikZ-Bild";
// The pattern is upper-case like the extensions the program writes; by the note above, the dialogs
// still list files in any letter case.
inline constexpr const char* GeoPattern = "*.GEO";
inline constexpr const char* BmpPattern = "*.BMP";
inline constexpr const char* WmfPattern = "*.WMF";
inline constexpr const char* EmfPattern = "*.EMF";
inline constexpr const char* SvgPattern = "*.SVG";
inline constexpr const char* PdfPattern = "*.PDF";
inline constexpr const char* PngPattern = "*.PNG";
// These two patterns are lower-case, unlike every other pattern here.
inline constexpr const char* TexPattern = "*.tex";
inline constexpr const char* TikzPattern = "*.tikz";
// The drawing-file code words the failed write.
inline constexpr const char* WriteFailed = IoTexts::NichtKorrektGeschrieben;

// ---- macros: recording, the description dialog, the help window, macro files ----
inline constexpr const char* MacroAllStart = "Alle Startobjekte eingeben...";
inline constexpr const char* MacroAllTarget = "Alle Zielobjekte eingeben...";
// %s: the macro's name.
inline constexpr const char* MacroCreated =
    "Das Makro \"%s\" wurde erfolgreich erstellt;\r\ndem Makro-Menü wurde ein entsprechender "
    "Eintrag hinzugefügt.";
inline constexpr const char* MacroNotCreated = "Das Makro konnte nicht erstellt werden !";
inline constexpr const char* NoMacro = "Es ist überhaupt kein Makro aktiv !";
inline constexpr const char* MacroDescCaption = "Makro-Beschreibung";
inline constexpr const char* MacroDescName = "Name :";
inline constexpr const char* MacroDescHelp = "Hilfetext :";
// %s: the macro's name.
inline constexpr const char* MacroHelpCaption = "Hilfe zum Makro \"%s\"";
inline constexpr const char* MacroHelpClose = "Schließen";
inline constexpr const char* MacroLoadTitle = "Makro laden";
inline constexpr const char* MacroSaveTitle = "Makro speichern";
inline constexpr const char* MacroFiles = "Makro-Dateien";
// Listed in any letter case, as drawings; the program itself writes ".MAK".
inline constexpr const char* MakPattern = "*.MAK";
// The extension includes its leading dot, the same suffix that MakPattern shows after its "*".
inline constexpr const char* MakExtension = ".MAK";

// ---- undo, undelete, delete ----
inline constexpr const char* RecoveryQuestion =
    "Vorlik wurde nicht ordnungsgemäß beendet.\r\nSoll die zuletzt bearbeitete Zeichnung mit den "
    "nicht gespeicherten Änderungen wiederhergestellt werden ?";
// The "\r\n" breaks the message box text into two lines; the same holds in the other messages
// below that carry it.
inline constexpr const char* NothingToUndo =
    "Es ist kein gültiger Konstruktionsschritt registriert,\r\nder zurückgenommen werden könnte.";
inline constexpr const char* NothingToUndelete =
    "Es sind keine gelöschten Objekte (mehr) vorhanden.";
inline constexpr const char* ConfirmDelete = "Wollen Sie wirklich alle markierten Objekte löschen?";
// This is a yes/no question; the "\r\n\n" leaves an empty line between the explanation and the
// question.
inline constexpr const char* CoordSysDelete =
    "Das Koordinatensystem kann nicht gelöscht, sondern nur verborgen werden. Gelöscht werden "
    "lediglich die Fixierungen von Koordinatenpunkten.\r\n\nWollen Sie alle Koordinatenpunkte in "
    "Basispunkte verwandeln?";

// ---- the value dialog, the term dialog and the term watch window ----
inline constexpr const char* WertCaption = "Wert-Eingabe";
inline constexpr const char* KreisradiusCaption = "Kreisradius :";
inline constexpr const char* WinkelgroesseCaption = "Winkelgröße :";
inline constexpr const char* TermCaption = "Term-Eingabe";
inline constexpr const char* TermLabel1 = "1. Term :";
inline constexpr const char* TermLabel2 = "2. Term :";
// This is the caption of the term watch window, which shows each term's value or the invalid text.
inline constexpr const char* TermViewCaption = "TERMWERTE";
// ---- measures and text boxes ----
inline constexpr const char* AngleNotMeasured = "Der Winkel konnte nicht gemessen werden.";
inline constexpr const char* TextWinCaption = "Kommentartext editieren";
// Characters that a drawing file cannot store are replaced by "?", and this message tells the user
// so.
inline constexpr const char* TextCharsReplaced =
    "Einige Zeichen des Textes können in einer Zeichnungsdatei nicht gespeichert werden;\r\n"
    "sie wurden durch \"?\" ersetzt.";
// Text too long for a text box is cut at its end, and this message tells the user so.
inline constexpr const char* TextTooLong =
    "Der Text ist zu lang für eine Text-Box;\r\ner wurde am Ende gekürzt.";

} // namespace CommandTexts
