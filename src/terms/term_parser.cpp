// The term parser: recursive descent over the characters of the text, with its messages.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

#include "document/geoobjliste.h"
#include "objects/angles.h"
#include "terms/term.h"
#include "terms/term_measures.h"
#include "terms/term_texts.h"

namespace {

constexpr double E = 2.718281828459045;
constexpr double PiValue = 3.141592653589793;
// Stands for each byte that begins no valid sequence. It is neither a name character nor an
// operator, so the parse cannot pass it, and the error position points there.
constexpr char32_t Replacement = 0xFFFD;
// Exponents beyond this all give 0 or infinity; the count only has to stay in range.
constexpr long long ExponentSaturation = 1000000000;

// ASCII digits only.
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The characters of an object name inside d( ) and w( ).
bool IsNameChar(char32_t c) {
    // Blanks, ';', '.', ',' and brackets are not name characters, so a name ends at a separator or
    // a closing bracket.
    if (IsDigit(c) || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    switch (c) {
    case U'!':
    case U'"':
    case U'$':
    case U'%':
    case U'&':
    case U'\'':
    case U'*':
    case U'+':
    case U'-':
    case U'/':
    case U'?':
    case U'\\':
    case U'_':
    case U'`':
    case U'\u00B4': // ´
    case U'\u00C4': // Ä
    case U'\u00D6': // Ö
    case U'\u00DC': // Ü
    case U'\u00DF': // ß
    case U'\u00E4': // ä
    case U'\u00F6': // ö
    case U'\u00FC': // ü
        return true;
    default:
        return false;
    }
}

// The characters of a UTF-8 text; each byte that starts no valid sequence counts as one
// character of its own, so positions stay those the user sees.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    // Each byte yields at most one character, so the byte count bounds the result.
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = 0;
        char32_t c = 0;
        char32_t min = 0;
        if (b < 0x80) {
            len = 1;
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            c = b & 0x1F;
            min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            c = b & 0x0F;
            min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            c = b & 0x07;
            min = 0x10000;
        }
        // A sequence cut off by the end of the text fails as well.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0) != 0x80) ok = false;
            // For the bytes C3 A4, 0x03 shifted left by six, or-ed with 0x24, gives U+00E4.
            c = (c << 6) | (t & 0x3F);
        }
        // Rejects overlong forms (below min for their length), values above U+10FFFF and
        // surrogates.
        if (ok && len > 1 && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (ok) {
            out += c;
            i += static_cast<std::size_t>(len);
        } else {
            // Only one byte is passed over, so the bytes after a bad lead are decoded on their
            // own: E2 41 gives U+FFFD, then 'A'.
            out += Replacement;
            ++i;
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Name characters lie below U+0100.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        // Two bytes cover everything below U+0800: U+00E4 gives C3 A4.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The digits with at most one '.', read as the nearest double. Digit by digit in doubles
// would round at every step once the value passes 2^53, and a large constant would not read
// back as the number it prints as.
double ConvertMantissa(std::string digits) {
    // Number always puts a digit first, so back() exists. A trailing point, as in "5.", gets a 0
    // to make "5.0".
    if (digits.back() == '.') digits += '0';
    double value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                           std::chars_format::fixed);
    (void)ptr;
    // On out-of-range, from_chars leaves value unchanged, so the result is decided here from the
    // whole part. Any nonzero digit before the point means overflow; otherwise it is underflow.
    if (ec == std::errc::result_out_of_range) {
        // Too large, or a fraction too small for any double.
        const std::size_t point = digits.find('.');
        const std::string whole = digits.substr(0, point);
        // "1" followed by 400 zeros gives HUGE_VAL; "0." followed by 400 zeros and a 1 gives 0.
        return whole.find_first_not_of('0') != std::string::npos ? HUGE_VAL : 0.0;
    }
    return value;
}

// A failed step returns an empty TParsed: null Node, Height 0. Height travels with the subtree, so
// the limits are checked without walking it.
struct TParsed {
    std::unique_ptr<TKnoten> Node;
    int Height = 0;
};

} // namespace

// One parser serves one Parse call. Errors go straight into T.ErrorText, which NoError reads, and
// the descent gives up on a recorded error or a null Node. Pos indexes C, the decoded characters;
// Nesting counts the Factor calls in progress.
class TTermParser {
public:
    TTermParser(TTBaum& term, std::u32string chars) : T(term), C(std::move(chars)) {}

    TTBaum& T;
    std::u32string C;
    std::size_t Pos = 0;
    int Nesting = 0;

    bool AtEnd() const { return Pos >= C.size(); }
    bool Is(char32_t c) const { return Pos < C.size() && C[Pos] == c; }
    char32_t Cur() const { return Pos < C.size() ? C[Pos] : 0; }
    // Only the space character counts as a blank.
    void SkipBlanks() {
        while (Pos < C.size() && C[Pos] == U' ')
            ++Pos;
    }
    // Removes n characters and the blanks behind them.
    void Consume(std::size_t n) {
        // Every token is read through Consume, so blanks are skipped even inside numbers: "1 2"
        // reads as 12.
        Pos += n;
        SkipBlanks();
    }
    bool NoError() const { return T.ErrorText.empty(); }
    // The first message recorded stands.
    void Fail(const std::string& message) {
        if (T.ErrorText.empty()) T.ErrorText = message;
    }

    // A binary node over two parsed operands; refused when the tree would grow too high.
    TParsed Combine(std::uint8_t type, TParsed left, TParsed right) {
        TParsed result;
        // A left side of height 3 and a right side of height 1 make 4. Above MaxTermHeight, both
        // operands are dropped and an empty result is returned.
        result.Height = std::max(left.Height, right.Height) + 1;
        if (result.Height > MaxTermHeight) {
            Fail(TermTexts::Syntaxfehler);
            return {};
        }
        result.Node =
            std::make_unique<TKnoten>(type, 0.0, std::move(left.Node), std::move(right.Node));
        return result;
    }

    TParsed Unary(std::uint8_t type, double value, TParsed operand) {
        TParsed result;
        result.Height = operand.Height + 1;
        if (result.Height > MaxTermHeight) {
            Fail(TermTexts::Syntaxfehler);
            return {};
        }
        result.Node = std::make_unique<TKnoten>(type, value, nullptr, std::move(operand.Node));
        return result;
    }

    static TParsed Leaf(std::uint8_t type, double value) {
        return {std::make_unique<TKnoten>(type, value), 1};
    }

    TParsed Expression() {
        if (AtEnd()) return {};
        SkipBlanks();
        TParsed node = Term();
        // Left-associative: "1-2-3" becomes (1-2)-3, each new operator taking the tree so far as
        // its left side.
        while (node.Node && (Is(U'+') || Is(U'-'))) {
            const std::uint8_t type = Is(U'+') ? ntAdd : ntSub;
            Consume(1);
            TParsed right = Term();
            node = Combine(type, std::move(node), std::move(right));
        }
        return node;
    }

    TParsed Term() {
        TParsed node = Power();
        // Works the same for '*' and '/'. These bind tighter because each operand here is a whole
        // Power.
        while (node.Node && (Is(U'*') || Is(U'/'))) {
            const std::uint8_t type = Is(U'*') ? ntMul : ntDiv;
            Consume(1);
            TParsed right = Power();
            node = Combine(type, std::move(node), std::move(right));
        }
        return node;
    }

    TParsed Power() {
        TParsed node = Factor();
        // Also left-associative: "2^3^2" is (2^3)^2. The exponent is a Factor, so "2^-1" is
        // accepted through its sign.
        while (node.Node && Is(U'^')) {
            Consume(1);
            TParsed exponent = Factor();
            if (!exponent.Node) {
                T.ErrorText = TermTexts::ExponentErwartet;
                return {};
            }
            if (node.Node->NodeType == ntNeg) {
                // A sign binds looser than '^': -2^2 is -(2^2).
                // The power goes one level below the sign.
                const int height = std::max(node.Height + 1, exponent.Height + 2);
                if (height > MaxTermHeight) {
                    Fail(TermTexts::Syntaxfehler);
                    return {};
                }
                TKnoten& neg = *node.Node;
                neg.Right = std::make_unique<TKnoten>(ntPower, 0.0, std::move(neg.Right),
                                                      std::move(exponent.Node));
                node.Height = height;
            } else {
                node = Combine(ntPower, std::move(node), std::move(exponent));
            }
        }
        return node;
    }

    TParsed Factor() {
        // Every bracket level passes through here, and the height limit is checked only once
        // operands return. This count is what bounds the recursion while deeply nested text is
        // still being read.
        if (Nesting >= MaxFactorNesting) {
            Fail(TermTexts::Syntaxfehler);
            return {};
        }
        ++Nesting;
        TParsed node = FactorBody();
        --Nesting;
        return node;
    }

    TParsed FactorBody() {
        // A '+' is dropped before a possible '-', so "+-3" is -3, but "-+3" fails with
        // FaktorErwartet.
        if (Is(U'+')) Consume(1);
        bool sign = false;
        if (Is(U'-')) {
            Consume(1);
            sign = true;
        }
        TParsed node = Number();
        if (!node.Node && NoError()) node = FunctionOrBracket();
        if (!node.Node && NoError()) {
            // X, E and PI match in capitals only, unlike function words. After digits, an 'E' is
            // read by Number as an exponent, so "2E" fails while "2*E" multiplies by the constant.
            if (Is(U'X')) {
                Consume(1);
                node = Leaf(ntX, 0.0);
            } else if (Is(U'E')) {
                Consume(1);
                node = Leaf(ntConst, E);
            } else if (Is(U'P')) {
                Consume(1);
                if (Is(U'I')) {
                    Consume(1);
                    node = Leaf(ntConst, PiValue);
                } else {
                    // A 'P' not followed by 'I'.
                    Fail(TermTexts::UnbekannterBezeichner);
                }
            } else {
                Fail(TermTexts::FaktorErwartet);
            }
        }
        // The sign wraps the finished factor, so "-3" is an ntNeg over 3.
        if (node.Node && sign) node = Unary(ntNeg, 0.0, std::move(node));
        return node;
    }

    TParsed Number() {
        if (!IsDigit(Cur())) return {};
        std::string digits;
        while (IsDigit(Cur())) {
            digits += static_cast<char>(Cur());
            Consume(1);
        }
        // A comma serves as the decimal point too. "3," still gives 3.
        if (Is(U'.') || Is(U',')) {
            Consume(1);
            digits += '.';
            while (IsDigit(Cur())) {
                digits += static_cast<char>(Cur());
                Consume(1);
            }
        }
        double value = ConvertMantissa(std::move(digits));
        if (Is(U'E')) {
            Consume(1);
            if (Is(U'+')) Consume(1);
            bool negative = false;
            if (Is(U'-')) {
                Consume(1);
                negative = true;
            }
            if (!IsDigit(Cur())) {
                Fail(TermTexts::ExponentErwartet);
                return {};
            }
            // k is the exponent as read. For "1.5E3", k is 3 and the loop below multiplies 1.5 by
            // 10 three times, giving 1500; after "E-", each step multiplies by 0.1 instead.
            long long k = 0;
            while (IsDigit(Cur())) {
                // Saturating keeps a long run of exponent digits from overflowing the count.
                k = std::min(k * 10 + static_cast<long long>(Cur() - U'0'), ExponentSaturation);
                Consume(1);
            }
            // Step by step, rounding each time; once 0 or infinite the value stays so.
            for (long long i = 0; i < k && value != 0.0 && value != HUGE_VAL; ++i)
                value = negative ? value * 0.1 : value * 10.0;
        }
        return Leaf(ntConst, value);
    }

    // Whether the text at the current place begins with the function word (any case).
    bool StartsWithWord(const char* word) const {
        const std::size_t n = std::strlen(word);
        // Text left shorter than the word cannot match.
        if (C.size() - Pos < n) return false;
        for (std::size_t k = 0; k < n; ++k) {
            char32_t c = C[Pos + k];
            // Only a to z are folded, so only capitals in a word can ever match.
            if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
            if (c != static_cast<char32_t>(word[k])) return false;
        }
        return true;
    }

    TParsed FunctionOrBracket() {
        if (AtEnd()) return {};
        int i = 0;
        // i is one more than the index of the first matching name, or 0 for none; the first match
        // wins.
        for (int k = 0; k < 18; ++k) {
            if (StartsWithWord(FunctionNames[k])) {
                i = k + 1;
                Consume(std::strlen(FunctionNames[k]));
                break;
            }
        }
        // A function name with nothing after it still needs its bracket. Plain text ending here is
        // simply not a bracket.
        if (AtEnd()) {
            if (i > 0) Fail(TermTexts::KlammerAufErwartet);
            return {};
        }
        static constexpr char32_t Brackets[] = U"()[]{}";
        int b = 0;
        // b is the 1-based position in Brackets, so openers are the odd values and Brackets[b] is
        // the matching closer: '(' gives b = 1, and Brackets[1] is ')'.
        for (int k = 0; k < 6; ++k)
            if (Cur() == Brackets[k]) b = k + 1;
        if (b != 1 && b != 3 && b != 5) {
            // Without a function name, a missing bracket is no error here, which leaves FactorBody
            // to try X, E and PI.
            if (i > 0) Fail(TermTexts::KlammerAufErwartet);
            return {};
        }
        Consume(1);
        // Entries 15 and 16 take lists of object names instead of an expression.
        TParsed argument = i == 15   ? DistanceArguments()
                           : i == 16 ? AngleArguments()
                                     : Expression();
        if (!argument.Node) {
            Fail(TermTexts::Syntaxfehler);
            return {};
        }
        const char32_t closing = Brackets[b];
        if (!Is(closing)) {
            Fail(std::string("'") + static_cast<char>(closing) + TermTexts::ErwartetSuffix);
            return {};
        }
        Consume(1);
        // The node type is i plus 7, so a plain bracket gives 7. The bracket kind b is kept as the
        // node's value.
        return Unary(static_cast<std::uint8_t>(i + 7), b, std::move(argument));
    }

    // The longest run of name characters, if it names an active construction object.
    bool ObjectName(std::int32_t& num) {
        std::size_t end = Pos;
        // The longest run is taken with no backing off, so text "AB" never matches an object named
        // "A".
        while (end < C.size() && IsNameChar(C[end]))
            ++end;
        TGeoObjListe* doc = T.FDoc;
        // An empty run, or no document to search, is no name.
        if (end == Pos || !doc) return false;
        std::string name;
        for (std::size_t k = Pos; k < end; ++k)
            AppendUtf8(name, C[k]);
        // Only active objects: a removed one of the same name must not hide them.
        for (int i = std::min(doc->LastActive(), doc->Count() - 1); i >= 0; --i) {
            const TGeoObj* o = doc->At(i);
            if (IsOfKind(69, o->ObjType) && o->Name() == name) {
                num = o->Num;
                Consume(end - Pos);
                return true;
            }
        }
        return false;
    }

    // Names separated by ';', with the messages of a missing name or separator.
    bool NameList(std::int32_t* nums, int count) {
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                // Only ';' separates names: "A;B" gives two names, while "A B" fails with
                // SemikolonErwartet.
                if (!Is(U';')) {
                    Fail(TermTexts::SemikolonErwartet);
                    return false;
                }
                Consume(1);
            }
            if (!ObjectName(nums[k])) {
                Fail(TermTexts::UnbekanntesObjekt);
                return false;
            }
        }
        return true;
    }

    static TParsed Reference(const TGeoObj& measure, std::int32_t a, std::int32_t b,
                             std::int32_t c) {
        // The object numbers go in a second constant node, hung as the Right child of the node
        // holding the measure's number. A reference lacking this child is what
        // AddMissingTermArguments completes.
        auto arguments = std::make_unique<TKnoten>(ntConst, a, b, c, 0);
        TParsed result;
        result.Node = std::make_unique<TKnoten>(ntConst, static_cast<double>(measure.Num), nullptr,
                                                std::move(arguments));
        // The height is fixed at 2, the height of this two-node chain.
        result.Height = 2;
        return result;
    }

    TParsed DistanceArguments() {
        std::int32_t n[2] = {0, 0};
        if (!NameList(n, 2)) return {};
        // The document may gain or restore a measure here even if the parse fails later.
        TGeoObj* measure = TermMeasures::FindOrCreateDistance(*T.FDoc, n[0], n[1]);
        return Reference(*measure, n[0], n[1], 0);
    }

    TParsed AngleArguments() {
        std::int32_t n[3] = {0, 0, 0};
        if (!NameList(n, 3)) return {};
        TGeoObj* width = TermMeasures::FindOrCreateAngleWidth(*T.FDoc, n[0], n[1], n[2]);
        // No matching angle exists, and the three objects are not all of kind 29, so none was
        // made.
        if (!width) {
            Fail(TermTexts::UngueltigesWinkelmass);
            return {};
        }
        return Reference(*width, n[0], n[1], n[2]);
    }
};

TGeoObj* TermMeasures::FindOrCreateDistance(TGeoObjListe& doc, std::int32_t a, std::int32_t b) {
    TGeoObj* measure = nullptr;
    if (doc.FindDuplicate(otDistLine, a, b, 0, 0.0, std::string(), measure)) {
        // A match beyond LastActive is restored rather than made anew; with no match, a new
        // measure is appended at the end.
        if (measure->ListIndex() > doc.LastActive()) doc.Restore(measure);
    } else {
        measure = TermMeasures::NewDistance(doc, a, b);
        doc.Append(measure);
    }
    return measure;
}

TGeoObj* TermMeasures::FindOrCreateAngleWidth(TGeoObjListe& doc, std::int32_t a, std::int32_t v,
                                              std::int32_t c) {
    const auto isPoint = [&doc](std::int32_t n) {
        const TGeoObj* o = doc.FindByNum(n);
        return o && IsOfKind(29, o->ObjType);
    };
    TGeoObj* angle = nullptr;
    if (doc.FindDuplicate(otAngle, a, v, c, 0.0, std::string(), angle)) {
        if (angle->ListIndex() > doc.LastActive()) doc.Restore(angle);
    } else if (isPoint(a) && isPoint(v) && isPoint(c)) {
        angle = new TGAngle(doc, a, v, c, false);
        doc.Append(angle);
    }
    if (!angle) return nullptr;
    const std::int32_t angleNum = angle->Num;
    TGeoObj* width = nullptr;
    // The search runs from the end, so the latest width over the angle is taken, whether active or
    // removed.
    for (int i = doc.Count() - 1; i >= 0 && !width; --i) {
        TGeoObj* o = doc.At(i);
        if (o->ObjType == otAngleWidth && o->Parents[1] == angleNum) width = o;
    }
    if (width) {
        if (width->ListIndex() > doc.LastActive()) doc.Restore(width);
    } else {
        // A new width is appended after its angle, so the angle always comes first in the
        // document.
        width = TermMeasures::NewAngleWidth(doc, angleNum);
        doc.Append(width);
    }
    return width;
}

void TTBaum::Parse(const std::string& text) {
    // Decoded first: `text` may be this term's own Text, which Clear empties.
    std::u32string chars = DecodeUtf8(text);
    // Copied before Clear for the same reason as the decoding above.
    std::string source = text;
    Clear();
    Text = std::move(source);
    ReserveMessageRoom();
    TTermParser parser(*this, std::move(chars));
    parser.SkipBlanks();
    // Blank text leaves Root empty and returns without setting ErrorPos or State and without
    // CompileProgram.
    if (parser.AtEnd()) return;
    Root = parser.Expression().Node;
    // Leftover text is an error too: for "2)", the number is read, ')' is left over, and
    // Syntaxfehler results.
    if (!parser.AtEnd() || !ErrorText.empty()) {
        if (ErrorText.empty()) ErrorText = TermTexts::Syntaxfehler;
        // Pos is zero-based, ErrorPos one-based. For "2+)", the factor is missing at index 2, so
        // ErrorPos is 3.
        ErrorPos = static_cast<int>(parser.Pos) + 1;
        State = tsSyntaxError;
    } else {
        ErrorPos = 0;
        State = tsValid;
    }
    // Runs after either outcome, a failed parse included.
    CompileProgram();
}
