// Small text routines for numbers and settings keys.
#pragma once

#include <stdexcept>
#include <string>

// A text that is not a number; what() is the German message.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// The decimal separator of the user interface, which is German.
constexpr char DecimalSeparator() {
    return ',';
}

// The value with the given number of decimals and a '.' as the point, right-aligned in
// a field of at least `width` characters, whatever the process locale says.
// FormatFixed(2.5, 3, 7) -> "  2.500".
std::string FormatFixed(double value, int decimals, int width = 0);

// Leading blanks go; in a text with a '.', trailing '0's go and then one trailing '.'.
// "  2.500" -> "2.5", "3.000" -> "3", "100" stays "100".
void TrimNumberText(std::string& text);

// Accepts both '.' and ',' as the decimal point: each is first replaced by the given
// separator, then the text is converted. Blanks around the number are allowed; anything
// else that is no number (or lies outside the range of a double) throws EConvertError.
double StrToFloatTolerant(const std::string& text, char decimalSeparator);
inline double StrToFloatTolerant(const std::string& text) {
    return StrToFloatTolerant(text, DecimalSeparator());
}

// Replaces every c in the text by the decimal separator.
void ReplaceByDecimalSeparator(char c, std::string& text, char decimalSeparator);
inline void ReplaceByDecimalSeparator(char c, std::string& text) {
    ReplaceByDecimalSeparator(c, text, DecimalSeparator());
}

// Removes every character of the set from the text.
void RemoveChars(const std::string& set, std::string& text);

// The successor of a settings key: the last character goes up by one; a last '9'
// becomes '0' and carries once into the character before it ("Makro09" -> "Makro10");
// "9" becomes "10" and "" stays "".
void IncrementKeyName(std::string& text);

// The extension of a file name with its dot, "" when it has none; a dot in a folder name
// does not count.
std::string ExtensionOf(const std::string& path);
// ASCII letters in upper case; other bytes (UTF-8 sequences among them) stay as they are.
std::string UpperAscii(std::string text);
