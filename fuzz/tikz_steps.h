// What the TikZ fuzz target does with its input; the tests repeat it and use its check.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "export_input.h"
#include "io/tikz_export.h"

// Whether the text is one that LaTeX reads as the writer meant it: valid UTF-8; outside
// comment lines no '%', '#', '$', '&' or '_' that is not escaped, a '^' only at the start of
// \ensuremath's argument; braces that balance and never close more than they opened, and
// square brackets likewise (a bracket of a text stands in braces, "{[}"). The reason on failure.
inline bool TikzWellFormed(const std::string& t, std::string& why) {
    // UTF-8 first: pdflatex stops at a malformed sequence.
    for (std::size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= t.size()) {
            why = "no UTF-8 at byte " + std::to_string(i);
            return false;
        }
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(t[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) {
                why = "no UTF-8 at byte " + std::to_string(i);
                return false;
            }
        i += static_cast<std::size_t>(extra) + 1;
    }
    long braces = 0, brackets = 0;
    bool lineStart = true;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (lineStart && c == '%') {
            while (i < t.size() && t[i] != '\n')
                ++i;
            continue;
        }
        lineStart = c == '\n';
        if (c == '\\') {
            if (i + 1 >= t.size()) {
                why = "a backslash at the end";
                return false;
            }
            if (std::isalpha(static_cast<unsigned char>(t[i + 1]))) {
                while (i + 1 < t.size() && std::isalpha(static_cast<unsigned char>(t[i + 1])))
                    ++i;
            } else {
                ++i; // an escaped character, or the line break "\\"
            }
            continue;
        }
        const auto at = [&](const char* what) {
            return t.compare(i, std::strlen(what), what) == 0;
        };
        switch (c) {
        case '{':
            if (at("{[}") || at("{]}")) {
                i += 2;
                break;
            }
            ++braces;
            break;
        case '}':
            if (--braces < 0) {
                why = "a brace closes more than was opened at byte " + std::to_string(i);
                return false;
            }
            break;
        case '[':
            ++brackets;
            break;
        case ']':
            if (--brackets < 0) {
                why = "a bracket closes more than was opened at byte " + std::to_string(i);
                return false;
            }
            break;
        case '%':
            // A comment at the end of a line is one.
            if (i + 1 < t.size() && t[i + 1] == '\n') break;
            why = std::string("an unescaped '%' at byte ") + std::to_string(i);
            return false;
        case '#':
        case '$':
        case '&':
        case '_':
            why = std::string("an unescaped '") + c + "' at byte " + std::to_string(i);
            return false;
        case '^':
            if (i < 13 || t.compare(i - 12, 12, "\\ensuremath{") != 0) {
                why = "a '^' outside mathematics at byte " + std::to_string(i);
                return false;
            }
            break;
        default:
            break;
        }
    }
    if (braces != 0 || brackets != 0) {
        why = "braces or brackets left open";
        return false;
    }
    return true;
}

// Writes the input's drawing as a document, as a picture and as slides; false (with the reason
// on stderr) when one of them is not well formed.
inline bool RunTikzSteps(const std::uint8_t* data, std::size_t size) {
    TExportFuzzInput in(data, size);
    if (!in.Loaded.Doc) return true;
    for (int form = 0; form < 3; ++form) {
        TTikzOptions options;
        options.Document = form != 1;
        options.Slides = form == 2;
        options.FileName = "fuzz\n%{.geo";
        const std::string text = TikzPicture(*in.Loaded.Doc, in.Area, in.Ctx.ScreenScale, options);
        std::string why;
        if (!TikzWellFormed(text, why)) {
            std::fprintf(stderr, "TikZ form %d: %s\n", form, why.c_str());
            return false;
        }
    }
    return true;
}
