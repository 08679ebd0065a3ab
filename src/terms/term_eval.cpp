// Term evaluation with its unit rules and messages, and printing a tree back to text.
#include <cmath>
#include <string>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/utility.h"
#include "terms/term.h"
#include "terms/term_measures.h"
#include "terms/term_texts.h"

namespace {

constexpr double Ln10 = 2.302585092994046;
constexpr double SqrtTwoPi = 2.5066282746310002;

bool IsCompound(const TKnoten* n) {
    switch (n->NodeType) {
    case ntAdd:
    case ntSub:
    case ntMul:
    case ntDiv:
    case ntNeg:
        return true;
    default:
        return false;
    }
}

char OpeningBracket(double kind) {
    return kind == 3 ? '[' : kind == 5 ? '{' : '(';
}

char ClosingBracket(double kind) {
    return kind == 3 ? ']' : kind == 5 ? '}' : ')';
}

} // namespace

// Evaluates a tree. Runs inside every drag move: no allocation, no exception leaves it. An
// arithmetic fault (a non-finite value anywhere, or one the kernel's power refuses) stops
// the evaluation, as the floating-point exception did.
class TTermEvaluator {
public:
    TTermEvaluator(TTBaum& term, double x) : T(term), Doc(term.FDoc), X(x) {}

    TTBaum& T;
    TGeoObjListe* Doc;
    double X;
    bool Fault = false;

    // The last failing node names the error.
    double Fails(const char* message) {
        T.ErrorText = message;
        return 0.0;
    }
    double Finite(double v) {
        if (std::isfinite(v)) return v;
        Fault = true;
        return 0.0;
    }

    const TGeoObj* Measure(const TKnoten* n, std::int32_t type) const {
        const TKnoten* reference = n->Right.get();
        if (!Doc || !reference) return nullptr;
        const TGeoObj* m = Doc->FindActiveByNum(RoundHalfEven(reference->Value));
        return m && m->ObjType == type && m->Has(gfDefined) ? m : nullptr;
    }

    double Value(const TKnoten* n) {
        if (Fault) return 0.0;
        // Only a tree whose parse failed lacks an operand.
        if (!n) return Fails(TermTexts::Syntaxfehler);
        switch (n->NodeType) {
        case ntConst:
            return Finite(n->Value);
        case ntX:
            return Finite(X);
        case ntAdd: {
            const double l = Value(n->Left.get());
            return Finite(l + Value(n->Right.get()));
        }
        case ntSub: {
            const double l = Value(n->Left.get());
            return Finite(l - Value(n->Right.get()));
        }
        case ntMul: {
            const double l = Value(n->Left.get());
            return Finite(l * Value(n->Right.get()));
        }
        case ntDiv: {
            const double r = Value(n->Right.get());
            if (Fault) return 0.0;
            if (!(std::fabs(r) >= Eps)) return Fails(TermTexts::DivisionDurchNull);
            const double l = Value(n->Left.get());
            return Finite(l / r);
        }
        case ntPower: {
            const double l = Value(n->Left.get());
            const double r = Value(n->Right.get());
            if (Fault) return 0.0;
            double result;
            if (PowerChecked(l, r, result) == TPowerFault::None) return Finite(result);
            Fault = true;
            return 0.0;
        }
        default:
            break;
        }
        if (n->NodeType == ntDist) {
            const TGeoObj* m = Measure(n, otDistLine);
            if (!m) return Fails(TermTexts::AbstandNichtGefunden);
            return Finite(TermMeasures::MeasuredValue(*m) / Doc->Ctx().ScreenScale);
        }
        if (n->NodeType == ntAngle) {
            const TGeoObj* m = Measure(n, otAngleWidth);
            if (!m) return Fails(TermTexts::WinkelweiteNichtGefunden);
            return Finite(RadToDeg(TermMeasures::MeasuredValue(*m)));
        }
        if (n->NodeType < ntBracket || n->NodeType > ntArcCos)
            return Fails(TermTexts::UnbekannterOperator);

        const double r = Value(n->Right.get());
        if (Fault) return 0.0;
        switch (n->NodeType) {
        case ntBracket:
            return r;
        case ntSin:
            return Finite(std::sin(Finite(DegToRad(r))));
        case ntCos:
            return Finite(std::cos(Finite(DegToRad(r))));
        case ntTan: {
            const double t = Finite(DegToRad(r));
            if (Fault) return 0.0;
            const double c = std::cos(t);
            if (!(std::fabs(c) >= Eps)) return Fails(TermTexts::UnzulaessigesArgument);
            return Finite(std::sin(t) / c);
        }
        case ntSqrt:
            if (r >= 0.0) return Finite(std::sqrt(r));
            return Fails(TermTexts::NegativerRadikand);
        case ntLn:
            // LN(0) is no message but a fault: the logarithm is -infinity.
            if (r >= 0.0) return Finite(std::log(r));
            return Fails(TermTexts::NegativesLnArgument);
        case ntExp:
            return Finite(std::exp(r));
        case ntLog:
            if (r > 0.0) return Finite(std::log(r) / Ln10);
            return Fails(TermTexts::NegativesLogArgument);
        case ntArcTan:
            return Finite(std::atan(r));
        case ntNeg:
            return -r;
        case ntAbs:
            return std::fabs(r);
        case ntSqr:
            return Finite(r * r);
        case ntInt:
            return std::trunc(r);
        case ntFrac:
            return r - std::trunc(r);
        case ntNormal: {
            const double square = Finite(r * r);
            return Finite(std::exp(-square) / SqrtTwoPi);
        }
        case ntArcSin:
            if (std::fabs(r) <= 1.0) return ArcSin(r);
            return Fails(TermTexts::UnzulaessigesArgument);
        case ntArcCos:
            if (std::fabs(r) <= 1.0) return ArcCos(r);
            return Fails(TermTexts::UnzulaessigesArgument);
        default:
            return Fails(TermTexts::UnbekannterOperator);
        }
    }
};

void TTBaum::Evaluate(double& value, double x) {
    State = tsValid;
    // Clearing writes to the message's own memory: only when there is something to clear.
    if (!ErrorText.empty()) ErrorText.clear();
    if (!Root) {
        State = tsEmpty;
        return;
    }
    TTermEvaluator evaluator(*this, x);
    const double v = evaluator.Value(Root.get());
    if (evaluator.Fault) {
        // No message: the caller says that the value is invalid.
        ErrorText.clear();
        State = tsArithFault;
        value = 0.0;
        return;
    }
    value = v;
    if (!ErrorText.empty()) State = tsEvalError;
}

// ---- printing ------------------------------------------------------------------------------

namespace {

// Three decimals with '.', trailing zeros dropped. A negative constant (only a stream makes
// one) prints like a sign; infinity, which "1E400" gives, prints as a number that reads
// back as infinity.
bool AppendConstant(double v, std::string& out) {
    if (std::isnan(v)) return false;
    if (v < 0.0) out += "- ";
    v = std::fabs(v);
    if (std::isinf(v)) {
        out += "1E999";
        return true;
    }
    std::string s = FormatFixed(v, 3);
    TrimNumberText(s);
    out += s;
    return true;
}

} // namespace

void TTBaum::PrintInto(const TKnoten* n, std::string& out, bool afterSign) {
    if (!n) {
        ErrorText = TermTexts::Syntaxfehler;
        return;
    }
    const std::uint8_t type = n->NodeType;
    switch (type) {
    case ntConst:
        if (!AppendConstant(n->Value, out)) ErrorText = TermTexts::UnzulaessigesArgument;
        return;
    case ntX:
        // Capital, as the parser reads it.
        out += 'X';
        return;
    case ntAdd:
    case ntSub:
    case ntMul:
    case ntDiv:
    case ntPower: {
        static constexpr const char* Operators[] = {" + ", " - ", " * ", " / ", " ^ "};
        PrintInto(n->Left.get(), out, afterSign);
        out += Operators[type - ntAdd];
        PrintInto(n->Right.get(), out, false);
        return;
    }
    case ntBracket:
        out += OpeningBracket(n->Value);
        out += ' ';
        PrintInto(n->Right.get(), out, false);
        out += ' ';
        out += ClosingBracket(n->Value);
        return;
    case ntNeg: {
        // CS( ) of a sum, product, quotient or negation, and CS( ) right behind a sign,
        // keep their word: "- " would bind differently or give "- - ". Powers on it
        // stay behind its bracket, where the parser takes them into the CS( ) again.
        const TKnoten* base = n->Right.get();
        while (base && base->NodeType == ntPower)
            base = base->Left.get();
        if (n->Value != 0 && base && (afterSign || IsCompound(base))) {
            out += "CS ( ";
            PrintInto(base, out, false);
            out += " )";
            PrintPowers(n->Right.get(), base, out);
        } else {
            out += "- ";
            PrintInto(n->Right.get(), out, true);
        }
        return;
    }
    case ntDist:
    case ntAngle:
        PrintReference(n, out);
        return;
    default:
        break;
    }
    if (type > ntBracket && type <= ntArcCos) {
        out += FunctionNames[type - ntSin];
        out += " ( ";
        PrintInto(n->Right.get(), out, false);
        out += " )";
        return;
    }
    ErrorText = TermTexts::UnbekannterOperator;
}

// The exponents of a chain of powers from the innermost outward.
void TTBaum::PrintPowers(const TKnoten* power, const TKnoten* base, std::string& out) {
    if (!power || power == base) return;
    PrintPowers(power->Left.get(), base, out);
    out += " ^ ";
    PrintInto(power->Right.get(), out, false);
}

void TTBaum::PrintReference(const TKnoten* n, std::string& out) {
    const bool distance = n->NodeType == ntDist;
    const TKnoten* reference = n->Right.get();
    TGeoObj* m =
        FDoc && reference ? FDoc->FindActiveByNum(RoundHalfEven(reference->Value)) : nullptr;
    if (!m) {
        // The measure is gone: the names from the argument node, as long as they exist.
        out += distance ? "d(" : "w(";
        const TKnoten* arguments = reference ? reference->Right.get() : nullptr;
        bool first = true;
        if (arguments && arguments->HoldsObjNums && FDoc) {
            for (const std::int32_t num : arguments->ObjNums) {
                const TGeoObj* o = num > 0 ? FDoc->FindActiveByNum(num) : nullptr;
                if (!o) continue;
                if (!first) out += ';';
                out += o->Name();
                first = false;
            }
        }
        out += ')';
        return;
    }
    if (m->ObjType == (distance ? otDistLine : otAngleWidth) && m->Has(gfDefined)) {
        out += TermMeasures::TermName(*m);
        return;
    }
    ErrorText = distance ? TermTexts::AbstandNichtGefunden : TermTexts::WinkelweiteNichtGefunden;
}

std::string TTBaum::PrintNode(const TKnoten* node) {
    std::string out;
    PrintInto(node, out, false);
    return out;
}

void TTBaum::RebuildText() {
    if (!Root || State != tsValid) return;
    ErrorText.clear();
    std::string s = PrintNode(Root.get());
    if (ErrorText.empty())
        Text = std::move(s);
    else
        Text.clear();
}
