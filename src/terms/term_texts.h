// The German texts of the terms: parse and evaluation messages, kept together to be checked.
#pragma once

namespace TermTexts {

// Parse errors (ErrorText after a failed Parse).
inline constexpr const char* Syntaxfehler = "Syntaxfehler !";
inline constexpr const char* KlammerAufErwartet = "'(' erwartet !";
// Follows the expected closing bracket in single quotes: "')' erwartet !".
inline constexpr const char* ErwartetSuffix = "' erwartet !";
inline constexpr const char* FaktorErwartet = "Faktor erwartet !";
inline constexpr const char* UnbekannterBezeichner = "Unbekannter Bezeichner !";
inline constexpr const char* ExponentErwartet = "Exponent erwartet !";
inline constexpr const char* UnbekanntesObjekt = "Unbekanntes Objekt !";
inline constexpr const char* SemikolonErwartet = "\";\" erwartet !";
inline constexpr const char* UngueltigesWinkelmass = "Ungültiges Winkelmaß-Objekt !";

// Evaluation errors (ErrorText after Evaluate with State tsEvalError).
inline constexpr const char* DivisionDurchNull = "Division durch Null !";
inline constexpr const char* UnzulaessigesArgument = "Unzulässiges Argument !";
inline constexpr const char* NegativerRadikand = "Negativer Radikand !";
inline constexpr const char* NegativesLnArgument = "Negatives LN-Argument !";
inline constexpr const char* NegativesLogArgument = "Negatives LOG-Argument !";
inline constexpr const char* AbstandNichtGefunden = "Abstand nicht gefunden !";
inline constexpr const char* WinkelweiteNichtGefunden = "Winkelweite nicht gefunden !";
inline constexpr const char* UnbekannterOperator = "Unbekannter Operator !";

// Stream errors of the term record.
inline constexpr const char* TermObjektErwartet = "TermObjekt erwartet!";
inline constexpr const char* TermNummerZuGross =
    "Ein Term verweist auf Objektnummern über 32767. Solche Nummern kann eine Datei nicht "
    "aufnehmen; es wurde daher nicht gespeichert.";

} // namespace TermTexts
