// Terms: the node tree TKnoten, the term TTBaum, its parser, evaluation, printing and record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class TGeoObj;
class TGeoObjListe;
class TStream;

// Node type codes (`NodeType`). A function node's code is its index in FunctionNames + 7.
enum : std::uint8_t {
    ntConst = 0,
    ntX = 1,
    ntAdd = 2,
    ntSub = 3,
    ntMul = 4,
    ntDiv = 5,
    ntPower = 6,
    ntBracket = 7,
    ntSin = 8,
    ntCos = 9,
    ntTan = 10,
    ntSqrt = 11,
    ntLn = 12,
    ntExp = 13,
    ntLog = 14,
    ntArcTan = 15,
    ntNeg = 16,
    ntAbs = 17,
    ntSqr = 18,
    ntInt = 19,
    ntFrac = 20,
    ntNormal = 21,
    ntDist = 22,
    ntAngle = 23,
    ntArcSin = 24,
    ntArcCos = 25,
};

// Term states (`State`). tsArithFault: the last Evaluate met an arithmetic fault (an
// overflow, LN(0), a negative base to a broken power): no value, no message.
enum : std::uint8_t {
    tsEmpty = 0,
    tsSyntaxError = 1,
    tsEvalError = 2,
    tsValid = 3,
    tsArithFault = 4,
};

// The function words in matching order (index 1-18): "SQRT" is tried before "SQR".
inline constexpr const char* FunctionNames[18] = {
    "SIN", "COS", "TAN", "SQRT", "LN",     "EXP", "LOG", "ARCTAN", "CS",
    "ABS", "SQR", "INT", "FRAC", "NORMAL", "D",   "W",   "ARCSIN", "ARCCOS",
};

// How deep a term may nest: factors inside factors while parsing, and the height of any
// tree (parsed or read), so that no recursive walk can overflow the stack.
inline constexpr int MaxFactorNesting = 256;
inline constexpr int MaxTermHeight = 1024;

// The marker of a node record in the stream form; 0 marks an empty place.
inline constexpr std::int32_t tagTermNode = 141;

class TKnoten {
public:
    TKnoten(std::uint8_t type, double value, std::unique_ptr<TKnoten> left = nullptr,
            std::unique_ptr<TKnoten> right = nullptr);
    // The argument node of d( ) and w( ): the numbers of the objects named in the text.
    TKnoten(std::uint8_t type, std::int32_t n1, std::int32_t n2, std::int32_t n3, std::int32_t n4,
            std::unique_ptr<TKnoten> left = nullptr, std::unique_ptr<TKnoten> right = nullptr);

    // Nodes live in the pools the objects live in: a term's nodes lie together, which the
    // evaluation on every move of a drag reads.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // The constant, the number of a measure, or the bracket kind (1 '(', 3 '[', 5 '{').
    double Value = 0;
    std::unique_ptr<TKnoten> Left;
    std::unique_ptr<TKnoten> Right;
    // The argument node's object numbers. In the file they share the 8 bytes of `Value` as
    // four 16-bit numbers; in memory they are 32-bit and saving refuses what does not fit.
    std::array<std::int32_t, 4> ObjNums{0, 0, 0, 0};
    std::uint8_t NodeType;
    bool HoldsObjNums = false;

    // A deep copy, all value fields as they are.
    std::unique_ptr<TKnoten> Copy() const;
    // The node record: type, the 8 value bytes, then Left and Right behind their markers.
    void SaveToStream(TStream& s) const;
    // Reads a node record (without its marker). A tree higher than MaxTermHeight throws
    // the stream error "TermObjekt erwartet!".
    static std::unique_ptr<TKnoten> LoadFromStream(TStream& s);
};

// Whether every object number of the tree fits the 16 bits of the file.
bool TermNumbersFit(const TKnoten* root);

// Structural equality: measure references compare by the objects named in the text, the
// bracket kind of a function or bracket is not compared.
bool TermsEqual(const TKnoten* a, const TKnoten* b);

// The links of an object that owns a term: it becomes a child of every measure the term
// refers to (twice for a measure named twice), so that it is recomputed after them and
// removed, deleted and hidden with them.
void LinkTermParents(TGeoObj& owner, const TKnoten* root);
void UnlinkTermParents(TGeoObj& owner, const TKnoten* root);
// False as soon as a measure the term refers to carries gfMarked.
bool TermParentsValid(const TGeoObj& owner, const TKnoten* root);

// The root of a term's tree. Reading through a const root leaves the term as it is; every
// access that could change the tree (a mutable pointer, assignment, reset) marks it edited, so
// that the compiled program (TTermProgram) is rebuilt before the next evaluation.
class TTermRoot {
public:
    TTermRoot() = default;
    TTermRoot(const TTermRoot&) = delete;
    TTermRoot& operator=(const TTermRoot&) = delete;

    TTermRoot& operator=(std::unique_ptr<TKnoten> node) {
        FNode = std::move(node);
        FEdited = true;
        return *this;
    }
    void reset() { *this = nullptr; }

    const TKnoten* get() const { return FNode.get(); }
    TKnoten* get() {
        FEdited = true;
        return FNode.get();
    }
    const TKnoten* operator->() const { return FNode.get(); }
    TKnoten* operator->() { return get(); }
    const TKnoten& operator*() const { return *FNode; }
    TKnoten& operator*() { return *get(); }
    explicit operator bool() const { return FNode != nullptr; }
    friend bool operator==(const TTermRoot& r, std::nullptr_t) { return !r.FNode; }

    // Whether the tree may have changed since the program was last compiled from it.
    bool Edited() const { return FEdited; }
    void MarkCompiled() { FEdited = false; }

private:
    std::unique_ptr<TKnoten> FNode;
    bool FEdited = true;
};

// One word of a compiled term: an instruction with its argument, or the bits of the constant
// that the instruction before it pushes.
struct TTermOp {
    std::uint8_t Code = 0;
    std::int32_t Arg = 0;
};
static_assert(sizeof(TTermOp) == sizeof(double));

// A term's tree compiled into a flat postfix program, evaluated by a loop over a stack of
// values: no recursion, no pointer chasing, no allocation. Short programs (the usual radius or
// angle term) lie inside the term itself, next to the object that owns it. A tree whose
// evaluation needs more stack than the loop keeps is not compiled (Ready() is false) and is
// evaluated by walking the tree.
class TTermProgram {
public:
    TTermProgram() = default;
    TTermProgram(const TTermProgram&) = delete;
    TTermProgram& operator=(const TTermProgram&) = delete;

    void Compile(const TKnoten* root);
    bool Ready() const { return FReady; }
    const TTermOp* Ops() const { return FHeap ? FHeap.get() : FInline.data(); }
    std::uint32_t Count() const { return FCount; }
    // The end of what a run reads inside the program itself.
    const void* ReadEnd() const {
        return FHeap ? static_cast<const void*>(&FHeap + 1) : FInline.data() + FCount;
    }

    // The deepest stack a compiled program may need.
    static constexpr int MaxStack = MaxTermHeight + 2;

private:
    std::uint32_t FCount = 0;
    bool FReady = false;
    std::unique_ptr<TTermOp[]> FHeap;
    // Eight words hold "d(A;B)/2+1".
    static constexpr std::size_t InlineOps = 12;
    std::array<TTermOp, InlineOps> FInline{};
};

class TTBaum {
public:
    // A term resolves names and measures in `doc`; without one, d( ) and w( ) fail.
    explicit TTBaum(TGeoObjListe* doc = nullptr) : FDoc(doc) {}
    // CreateCopy: text, messages, state and a node-by-node copy of the tree.
    TTBaum(const TTBaum& source);
    TTBaum& operator=(const TTBaum& source);
    ~TTBaum() = default;

private:
    // What an evaluation reads comes first, together: a drag evaluates the terms of thousands
    // of objects and fetches each object's first lines ahead.
    TGeoObjListe* FDoc;

public:
    std::uint8_t State = tsEmpty;
    std::string ErrorText;

private:
    TTermProgram FProgram;

public:
    TTermRoot Root;
    std::string Text;
    // 1-based character (not byte) position in Text of the first unparsed character.
    int ErrorPos = 0;

    TGeoObjListe* Document() const { return FDoc; }
    void SetDocument(TGeoObjListe* doc) { FDoc = doc; }

    bool IsValid() const { return State == tsValid; }
    void Clear();
    // Replaces everything by the parse of `text`. May append or restore measures (and
    // angles for w( )) in the document, invisible.
    void Parse(const std::string& text);
    // Sets State and ErrorText; `value` is left alone without a tree. Never throws; an
    // arithmetic fault gives tsArithFault and the value 0. Runs the compiled program (compiled
    // first when the tree was edited since).
    void Evaluate(double& value, double x);
    // The same with the value as the result (`value` as given without a tree): the term
    // objects' refresh gets it in a register, not through memory, on every move of a drag.
    double Evaluated(double value, double x);
    // The same by walking the tree: what the program must equal to the bit.
    void EvaluateByTree(double& value, double x);
    // Compiles the program from the tree now (Evaluate does it when needed).
    void CompileProgram();
    const TTermProgram& Program() const { return FProgram; }
    // The end of what Evaluate reads inside the term: the owner's refresh reaches that far.
    const void* EvaluationEnd() const { return FProgram.ReadEnd(); }
    // Text := the printed tree, when the term is valid; a printing error empties Text.
    void RebuildText();
    // The tree printed as text; records a printing error in ErrorText.
    std::string PrintNode(const TKnoten* node);
    // The term record. Saving first rebuilds the text, keeps at most 255 Windows-1252
    // characters of it and throws EStreamError when an object number exceeds 16 bits.
    void SaveToStream(TStream& s);
    // The same record with Text as it stands: a macro keeps the text it was recorded with,
    // its measures belong to another drawing.
    void SaveToStreamAsIs(TStream& s) const;
    void LoadFromStream(TStream& s);

private:
    friend class TTermParser;
    // Room for the longest evaluation message, so that a message met during a drag does
    // not allocate.
    void ReserveMessageRoom() { ErrorText.reserve(MessageRoom); }
    static constexpr std::size_t MessageRoom = 40;
    friend class TTermEvaluator;
    void PrintInto(const TKnoten* node, std::string& out, bool afterSign);
    void PrintPowers(const TKnoten* power, const TKnoten* base, std::string& out);
    void PrintReference(const TKnoten* node, std::string& out);
    void FinishEvaluation(double& value, double v, bool fault);
};
