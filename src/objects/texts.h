// The German texts of the construction objects: the construction-text formats.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The 37 rows of the construction text; "%s" is filled with names or numbers in order.
inline constexpr const char* DescriptionFormats[37] = {
    "%s  ist ein freier Basispunkt",
    "%s  ist ein Punkt mit den festen Koordinaten  ( %s | %s ) ",
    "%s  ist die Strecke  [ %s ; %s ] ",
    "%s  ist eine Strecke der festen Länge %s cm zwischen %s und %s",
    "%s  ist die Gerade  ( %s ; %s ) ",
    "%s  ist eine Basisgerade",
    "%s  ist eine Gerade im festen Winkel von  %s° zur Geraden  ( %s ; %s )",
    "%s  ist ein Kreis um %s durch %s",
    "%s  ist ein Basiskreis",
    "%s  ist ein Kreis um %s mit dem festen Radius %s cm",
    "%s  ist der Winkel  ( %s ; %s ; %s )",
    "%s  ist der Ursprung des Koordinatensystems",
    "%s  ist die x-Achse des Koordiantensystems",
    "%s  ist die y-Achse des Koordinatensystems",
    "%s  ist der Eins-Punkt der  x-Achse",
    "%s  ist der Eins-Punkt der  y-Achse",
    "Namens-Anzeige für  %s",
    "Maß-Anzeige für den Abstand von  %s  und  %s",
    "Maß-Anzeige für den Winkel  ( %s ; %s ; %s )",
    "%s  ist der Mittelpunkt der Strecke [ %s ; %s ]",
    "%s  ist Bildpunkt von %s bei der Achsenspiegelung an %s",
    "%s  ist Bildpunkt von %s bei der Punktspiegelung an %s",
    "%s  ist ein Schnittpunkt der Kreise %s und %s",
    "%s  ist ein Schnittpunkt der Linie %s mit dem Kreis %s",
    "%s  ist der 2. Schnittpunkt der Kreise %s und %s",
    "%s  ist der 2. Schnittpunkt der Linie %s mit dem Kreis %s",
    "%s  ist der Schnittpunkt der Linien %s und %s",
    "%s  ist die Mittelsenkrechte der Strecke [ %s ; %s ]",
    "%s  ist die Halbierende des Winkels ( %s ; %s ; %s )",
    "%s  ist das Lot von %s auf  %s",
    "%s  ist die Parallele zu %s durch %s",
    "Eine Ortslinie des Punktes %s",
    "%s  ist ein Kreis mit Mittelpunkt %s und Radius = %s (cm)",
    "%s  ist eine Gerade durch %s im Winkel  w = %s (°)  zur Geraden ( %s ; %s )",
    "Eine Ortslinie",
    "%s  ist ein Basispunkt, der an %s gebunden ist.",
    "Text-Box",
};

// Fills the "%s" places of a row in order; missing arguments leave the place empty.
std::string FormatDescription(int row, std::initializer_list<std::string_view> args);

// A number with three decimals in a field of the given width, '.' as separator,
// trimmed of blanks and trailing zeros ("2", "-1.5").
std::string FixedTrimmed(double value, int width);
