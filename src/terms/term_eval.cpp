// Term evaluation with its unit rules and messages, and printing a tree back to text.
#include <cmath>
#include <cstring>
#include <string>

#include "document/geoobjliste.h"
#include "kernel/mathlib.h"
#include "kernel/utility.h"
#include "terms/measures.h"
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

namespace {

// The instructions of a compiled term besides the function codes, which keep their node type
// (ntSin ... ntArcCos, ntNeg, ntAbs and the others with one operand).
enum : std::uint8_t {
    opConst = 100, // push the constant in the next word
    opX,           // push the caller's x
    opAdd,         // l r -> l + r
    opSub,
    opMul,
    opDivCheck, // r -> r; when r is no divisor: 0, a message, and on behind opDiv at Arg
    opDiv,      // r l -> l / r (the divisor is computed first)
    opPower,    // l r -> l ^ r
    opDist,     // push the distance measure number Arg in centimetres
    opAngle,    // push the angle width measure number Arg in degrees
    opFail,     // push 0 with the message number Arg
    opFault,    // an arithmetic fault: stop
    // With a constant right operand in the next word, which can neither fail nor fault:
    opAddC, // l -> l + c
    opSubC, // l -> l - c
    opMulC, // l -> l * c
    opDivC, // l -> l / c, c a divisor
};

// The messages an opFail gives, by number.
constexpr const char* FailMessages[] = {
    TermTexts::Syntaxfehler,         TermTexts::UnbekannterOperator,
    TermTexts::AbstandNichtGefunden, TermTexts::WinkelweiteNichtGefunden,
    TermTexts::DivisionDurchNull,
};
enum : std::int32_t { fmSyntax, fmUnknownOperator, fmNoDistance, fmNoAngle, fmDivisionByZero };

} // namespace

// Evaluates a term, by walking its tree or by running its program; both share every step,
// so that they agree to the bit. Runs inside every drag move: no allocation, no exception
// leaves it. An arithmetic fault (a non-finite value anywhere, or one the kernel's power
// refuses) stops the evaluation, as the floating-point exception did.
class TTermEvaluator {
public:
    TTermEvaluator(TTBaum& term, double x) : T(term), Doc(term.FDoc), X(x) {}

    TTBaum& T;
    TGeoObjListe* Doc;
    double X;
    bool Fault = false;

    // The last failing node names the error.
    [[gnu::noinline]] double Fails(const char* message) {
        T.ErrorText = message;
        return 0.0;
    }
    double Finite(double v) {
        if (std::isfinite(v)) return v;
        Fault = true;
        return 0.0;
    }

    // Both measure types are TGDistLine (the angle width derives from it).
    const TGDistLine* Measure(std::int32_t num, std::int32_t type) const {
        if (!Doc) return nullptr;
        const TGeoObj* m = Doc->FindActiveByNum(num);
        return m && m->ObjType == type && m->Has(gfDefined) ? static_cast<const TGDistLine*>(m)
                                                            : nullptr;
    }
    double Distance(std::int32_t num) {
        const TGDistLine* m = Measure(num, otDistLine);
        if (!m) return Fails(TermTexts::AbstandNichtGefunden);
        return Finite(m->MeasuredValue() / Doc->Ctx().ScreenScale);
    }
    double AngleWidth(std::int32_t num) {
        const TGDistLine* m = Measure(num, otAngleWidth);
        if (!m) return Fails(TermTexts::WinkelweiteNichtGefunden);
        return Finite(RadToDeg(m->MeasuredValue()));
    }

    double Divide(double l, double r) { return Finite(l / r); }
    bool IsDivisor(double r) const { return std::fabs(r) >= Eps; }
    [[gnu::noinline]] double Raise(double l, double r) {
        double result;
        if (PowerChecked(l, r, result) == TPowerFault::None) return Finite(result);
        Fault = true;
        return 0.0;
    }

    // A function of one operand (ntBracket ... ntArcCos besides d( ) and w( )).
    [[gnu::noinline]] double Function(std::uint8_t type, double r) {
        switch (type) {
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

    // ---- the tree ----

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
            if (!IsDivisor(r)) return Fails(TermTexts::DivisionDurchNull);
            const double l = Value(n->Left.get());
            return Divide(l, r);
        }
        case ntPower: {
            const double l = Value(n->Left.get());
            const double r = Value(n->Right.get());
            if (Fault) return 0.0;
            return Raise(l, r);
        }
        default:
            break;
        }
        if (n->NodeType == ntDist || n->NodeType == ntAngle) {
            const TKnoten* reference = n->Right.get();
            if (!reference)
                return Fails(n->NodeType == ntDist ? TermTexts::AbstandNichtGefunden
                                                   : TermTexts::WinkelweiteNichtGefunden);
            const std::int32_t num = RoundHalfEven(reference->Value);
            return n->NodeType == ntDist ? Distance(num) : AngleWidth(num);
        }
        if (n->NodeType < ntBracket || n->NodeType > ntArcCos)
            return Fails(TermTexts::UnbekannterOperator);
        const double r = Value(n->Right.get());
        if (Fault) return 0.0;
        return Function(n->NodeType, r);
    }

    // ---- the program ----

    // The constant in the word after the instruction at pc, which moves on to it.
    static double Constant(const TTermOp* ops, std::uint32_t& pc) {
        double c;
        std::memcpy(&c, &ops[++pc], sizeof c);
        return c;
    }

    // The value on top of the stack stays in `top`, those below it in `below` (the first
    // push stores the unused start value there): most instructions then read and write no
    // memory. A well-formed program leaves exactly one value, which ends up in `top`.
    [[gnu::always_inline]] double Run(const TTermProgram& program) {
        double below[TTermProgram::MaxStack];
        int depth = 0;
        double top = 0.0;
        const TTermOp* ops = program.Ops();
        const std::uint32_t count = program.Count();
        for (std::uint32_t pc = 0; pc < count; ++pc) {
            const TTermOp& op = ops[pc];
            switch (op.Code) {
            case opConst:
                below[depth++] = top;
                top = Constant(ops, pc);
                continue;
            case opX:
                below[depth++] = top;
                top = X;
                break;
            case opAdd:
                top = below[--depth] + top;
                break;
            case opSub:
                top = below[--depth] - top;
                break;
            case opMul:
                top = below[--depth] * top;
                break;
            case opDivCheck:
                if (!IsDivisor(top)) {
                    top = Fails(TermTexts::DivisionDurchNull);
                    pc = static_cast<std::uint32_t>(op.Arg) - 1;
                }
                continue;
            case opDiv:
                // The divisor lies below the dividend.
                top = top / below[--depth];
                break;
            case opPower:
                top = Raise(below[--depth], top);
                if (Fault) return 0.0;
                continue;
            case opDist:
                below[depth++] = top;
                top = Distance(op.Arg);
                if (Fault) return 0.0;
                continue;
            case opAngle:
                below[depth++] = top;
                top = AngleWidth(op.Arg);
                if (Fault) return 0.0;
                continue;
            case opFail:
                below[depth++] = top;
                top = Fails(FailMessages[op.Arg]);
                continue;
            case opFault:
                Fault = true;
                return 0.0;
            case opAddC:
                top = top + Constant(ops, pc);
                break;
            case opSubC:
                top = top - Constant(ops, pc);
                break;
            case opMulC:
                top = top * Constant(ops, pc);
                break;
            case opDivC:
                top = top / Constant(ops, pc);
                break;
            default:
                top = Function(op.Code, top);
                if (Fault) return 0.0;
                continue;
            }
            // The arithmetic above leaves a value that must be finite.
            if (!std::isfinite(top)) {
                Fault = true;
                return 0.0;
            }
        }
        return top;
    }
};

namespace {

// Emits the postfix code of a tree in the order the tree's walk evaluates it. Counts the
// instructions and the stack first (out == nullptr), then writes them.
class TTermCompiler {
public:
    explicit TTermCompiler(TTermOp* out) : Out(out) {}

    TTermOp* Out;
    std::uint32_t Count = 0;
    int Depth = 0;
    int MaxDepth = 0;
    bool TooDeep = false;

    void Emit(std::uint8_t code, std::int32_t arg = 0) {
        if (Out) Out[Count] = TTermOp{code, arg};
        ++Count;
    }
    void EmitConstant(double value, std::uint8_t code = opConst) {
        Emit(code);
        if (Out) std::memcpy(static_cast<void*>(&Out[Count]), &value, sizeof value);
        ++Count;
    }
    // A finite constant: its node neither fails nor faults, so it may be folded into the
    // instruction that takes it.
    static bool IsPlainConstant(const TKnoten* n) {
        return n && n->NodeType == ntConst && std::isfinite(n->Value);
    }
    void Push() {
        if (++Depth > MaxDepth) MaxDepth = Depth;
    }
    void Fail(std::int32_t message) {
        Emit(opFail, message);
        Push();
    }

    void Node(const TKnoten* n, int height) {
        if (height > MaxTermHeight) {
            TooDeep = true;
            return;
        }
        if (!n) return Fail(fmSyntax);
        switch (n->NodeType) {
        case ntConst:
            if (std::isfinite(n->Value))
                EmitConstant(n->Value);
            else
                Emit(opFault);
            Push();
            return;
        case ntX:
            Emit(opX);
            Push();
            return;
        case ntAdd:
        case ntSub:
        case ntMul:
            if (IsPlainConstant(n->Right.get()) && height < MaxTermHeight) {
                Node(n->Left.get(), height + 1);
                EmitConstant(n->Right->Value, n->NodeType == ntAdd   ? opAddC
                                              : n->NodeType == ntSub ? opSubC
                                                                     : opMulC);
                return;
            }
            [[fallthrough]];
        case ntPower:
            Node(n->Left.get(), height + 1);
            Node(n->Right.get(), height + 1);
            Emit(n->NodeType == ntAdd   ? opAdd
                 : n->NodeType == ntSub ? opSub
                 : n->NodeType == ntMul ? opMul
                                        : opPower);
            --Depth;
            return;
        case ntDiv: {
            if (IsPlainConstant(n->Right.get()) && height < MaxTermHeight) {
                // A constant that is no divisor fails before the dividend is evaluated.
                const double divisor = n->Right->Value;
                if (!(std::fabs(divisor) >= Eps)) return Fail(fmDivisionByZero);
                Node(n->Left.get(), height + 1);
                // By a power of two whose inverse is exact, dividing and multiplying by the
                // inverse round the same value: the same bits, without a division's wait.
                int exponent = 0;
                const double inverse = 1.0 / divisor;
                if (std::fabs(std::frexp(divisor, &exponent)) == 0.5 && std::isfinite(inverse))
                    EmitConstant(inverse, opMulC);
                else
                    EmitConstant(divisor, opDivC);
                return;
            }
            Node(n->Right.get(), height + 1);
            const std::uint32_t check = Count;
            Emit(opDivCheck);
            Node(n->Left.get(), height + 1);
            Emit(opDiv);
            --Depth;
            // The divisor that fails skips the dividend: its messages and faults never come.
            if (Out) Out[check].Arg = static_cast<std::int32_t>(Count);
            return;
        }
        case ntDist:
        case ntAngle: {
            const TKnoten* reference = n->Right.get();
            if (!reference) return Fail(n->NodeType == ntDist ? fmNoDistance : fmNoAngle);
            Emit(n->NodeType == ntDist ? opDist : opAngle, RoundHalfEven(reference->Value));
            Push();
            return;
        }
        default:
            break;
        }
        if (n->NodeType < ntBracket || n->NodeType > ntArcCos) return Fail(fmUnknownOperator);
        Node(n->Right.get(), height + 1);
        // A bracket passes its operand on unchanged.
        if (n->NodeType != ntBracket) Emit(n->NodeType);
    }
};

} // namespace

void TTermProgram::Compile(const TKnoten* root) {
    FHeap.reset();
    FCount = 0;
    FReady = false;
    if (!root) return;
    TTermCompiler counter(nullptr);
    counter.Node(root, 1);
    if (counter.TooDeep || counter.MaxDepth > MaxStack) return;
    TTermOp* out = FInline.data();
    if (counter.Count > InlineOps) {
        FHeap = std::make_unique<TTermOp[]>(counter.Count);
        out = FHeap.get();
    }
    TTermCompiler writer(out);
    writer.Node(root, 1);
    FCount = writer.Count;
    FReady = true;
}

void TTBaum::CompileProgram() {
    const TTermRoot& root = Root;
    FProgram.Compile(root.get());
    Root.MarkCompiled();
}

void TTBaum::FinishEvaluation(double& value, double v, bool fault) {
    if (fault) {
        // No message: the caller says that the value is invalid.
        ErrorText.clear();
        State = tsArithFault;
        value = 0.0;
        return;
    }
    value = v;
    if (!ErrorText.empty()) State = tsEvalError;
}

double TTBaum::Evaluated(double value, double x) {
    if (Root.Edited()) CompileProgram();
    if (!FProgram.Ready()) {
        EvaluateByTree(value, x);
        return value;
    }
    // A program is ready only for a tree.
    State = tsValid;
    // Clearing writes to the message's own memory: only when there is something to clear.
    if (!ErrorText.empty()) ErrorText.clear();
    TTermEvaluator evaluator(*this, x);
    const double v = evaluator.Run(FProgram);
    FinishEvaluation(value, v, evaluator.Fault);
    return value;
}

void TTBaum::Evaluate(double& value, double x) {
    value = Evaluated(value, x);
}

void TTBaum::EvaluateByTree(double& value, double x) {
    State = tsValid;
    if (!ErrorText.empty()) ErrorText.clear();
    const TTermRoot& root = Root;
    if (!root) {
        State = tsEmpty;
        return;
    }
    TTermEvaluator evaluator(*this, x);
    const double v = evaluator.Value(root.get());
    FinishEvaluation(value, v, evaluator.Fault);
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
