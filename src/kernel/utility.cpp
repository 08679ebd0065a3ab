// Small text routines for numbers and settings keys.
#include "kernel/utility.h"

#include <charconv>
#include <system_error>

#include "kernel/texts.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(const std::string& t, std::size_t i) {
    while (i < t.size() && IsDigit(t[i]))
        ++i;
    return i;
}

} // namespace

std::string FormatFixed(double value, int decimals, int width) {
    // to_chars never looks at the locale, unlike printf, which a German desktop turns
    // into "2,500".
    char buf[400];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string s = ec == std::errc() ? std::string(buf, end) : std::string();
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

void TrimNumberText(std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    if (text.find('.') == std::string::npos) return;
    const std::size_t last = text.find_last_not_of('0');
    text.erase(last == std::string::npos ? 0 : last + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
}

double StrToFloatTolerant(const std::string& text, char decimalSeparator) {
    std::string t = text;
    if (decimalSeparator == ',')
        ReplaceByDecimalSeparator('.', t, decimalSeparator);
    else if (decimalSeparator == '.')
        ReplaceByDecimalSeparator(',', t, decimalSeparator);
    const auto fail = [&t]() {
        return EConvertError(KernelTexts::WithArg(KernelTexts::KeinGleitkommawert, t));
    };

    // The number without its surrounding blanks, with '.' as the point for from_chars,
    // which (unlike strtod) does not depend on the locale the toolkit sets.
    const std::size_t begin = t.find_first_not_of(' ');
    if (begin == std::string::npos) throw fail();
    const std::size_t end = t.find_last_not_of(' ') + 1;
    std::string number = t.substr(begin, end - begin);
    for (char& c : number)
        if (c == decimalSeparator) c = '.';

    // Only sign, digits, one point and an exponent: from_chars alone would also take
    // "inf", "nan" and hexadecimal forms.
    std::size_t i = 0;
    if (number[i] == '+' || number[i] == '-') ++i;
    const std::size_t intStart = i;
    i = SkipDigits(number, i);
    std::size_t digits = i - intStart;
    if (i < number.size() && number[i] == '.') {
        const std::size_t fracStart = ++i;
        i = SkipDigits(number, i);
        digits += i - fracStart;
    }
    if (digits == 0) throw fail();
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        const std::size_t expStart = i;
        i = SkipDigits(number, i);
        if (i == expStart) throw fail();
    }
    if (i != number.size()) throw fail();

    const char* first = number.data();
    if (*first == '+') ++first; // from_chars takes no plus sign
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, number.data() + number.size(), value);
    if (ec != std::errc() || ptr != number.data() + number.size()) throw fail();
    return value;
}

void ReplaceByDecimalSeparator(char c, std::string& text, char decimalSeparator) {
    for (char& ch : text)
        if (ch == c) ch = decimalSeparator;
}

void RemoveChars(const std::string& set, std::string& text) {
    std::erase_if(text, [&set](char c) { return set.find(c) != std::string::npos; });
}

void IncrementKeyName(std::string& text) {
    if (text.empty()) return;
    if (text == "9") {
        text = "10";
        return;
    }
    char& last = text.back();
    if (last == '9') {
        last = '0';
        // One carry only: "99" becomes ":0", as the settings files always had it.
        char& before = text[text.size() - 2];
        before = static_cast<char>(before + 1);
    } else {
        last = static_cast<char>(last + 1);
    }
}

std::string ExtensionOf(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
