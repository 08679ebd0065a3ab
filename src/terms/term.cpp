// Term nodes and terms: copying, comparing and the stream form of drawing and macro files.
#include "terms/term.h"

#include <cstring>

#include "kernel/cp1252.h"
#include "kernel/pools.h"
#include "kernel/records.h"
#include "kernel/stream.h"
#include "terms/term_texts.h"

namespace {

// The place of a node in the tree decides how its 8 value bytes are read: the child of a
// measure reference (itself the Right child of d( ) or w( )) holds object numbers.
enum class TRole { Plain, Reference, Arguments };

// The record's text field is always this long: after the state byte and the length byte come 255
// bytes, zero-padded behind the text.
constexpr std::size_t TextBytes = 255;

bool IsMeasureNode(std::uint8_t type) {
    return type == ntDist || type == ntAngle;
}

bool Fits16(std::int32_t n) {
    return n >= -32768 && n <= 32767;
}

// Reads one node and its children. All 8 value bytes always go into Value as a double; only a node
// in the Arguments role also decodes them as four object numbers. The depth starts at 1 for the
// root.
std::unique_ptr<TKnoten> ReadNode(TStream& s, TRole role, int depth) {
    // Each level costs at least 11 bytes of input, so the depth also bounds allocation.
    if (depth > MaxTermHeight) throw EStreamError(TermTexts::TermObjektErwartet);
    const std::uint8_t type = ReadByte(s);
    std::uint8_t bytes[8];
    s.Read(bytes, sizeof bytes);
    double value;
    std::memcpy(&value, bytes, sizeof value);
    auto node = std::make_unique<TKnoten>(type, value);
    if (role == TRole::Arguments) {
        node->HoldsObjNums = true;
        // Little-endian 16-bit pairs, sign-extended: bytes 0x05 0x00 give 5, bytes 0xFF 0xFF give
        // -1.
        for (int i = 0; i < 4; ++i)
            node->ObjNums[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    }
    // Any marker other than tagTermNode, 0 included, leaves the place empty.
    if (ReadInt16(s) == tagTermNode) node->Left = ReadNode(s, TRole::Plain, depth + 1);
    // The role passes down only the Right side: a d( ) or w( ) node makes its Right child the
    // reference, and the reference's Right child the argument node. Left children always read as
    // Plain.
    const TRole rightRole = IsMeasureNode(type)        ? TRole::Reference
                            : role == TRole::Reference ? TRole::Arguments
                                                       : TRole::Plain;
    if (ReadInt16(s) == tagTermNode) node->Right = ReadNode(s, rightRole, depth + 1);
    return node;
}

// Writes the same markers that ReadNode expects: 141 followed by the child's record, or 0 for an
// empty place.
void WriteChild(TStream& s, const TKnoten* child) {
    if (child) {
        WriteInt16(s, tagTermNode);
        child->SaveToStream(s);
    } else {
        WriteInt16(s, 0);
    }
}

} // namespace

// ---- TKnoten ------------------------------------------------------------------------------

TKnoten::TKnoten(std::uint8_t type, double value, std::unique_ptr<TKnoten> left,
                 std::unique_ptr<TKnoten> right)
    : Value(value), Left(std::move(left)), Right(std::move(right)), NodeType(type) {}

TKnoten::TKnoten(std::uint8_t type, std::int32_t n1, std::int32_t n2, std::int32_t n3,
                 std::int32_t n4, std::unique_ptr<TKnoten> left, std::unique_ptr<TKnoten> right)
    : Left(std::move(left)), Right(std::move(right)), ObjNums{n1, n2, n3, n4}, NodeType(type),
      HoldsObjNums(true) {}

void* TKnoten::operator new(std::size_t size) {
    return PoolAllocate(size, alignof(TKnoten));
}

void TKnoten::operator delete(void* p, std::size_t size) noexcept {
    PoolFree(p, size, alignof(TKnoten));
}

// Recurses once per level, so its depth is the tree's height.
std::unique_ptr<TKnoten> TKnoten::Copy() const {
    auto copy = std::make_unique<TKnoten>(NodeType, Value);
    copy->ObjNums = ObjNums;
    copy->HoldsObjNums = HoldsObjNums;
    if (Left) copy->Left = Left->Copy();
    if (Right) copy->Right = Right->Copy();
    return copy;
}

// Both branches write exactly 8 value bytes, so the record keeps the layout ReadNode reads. The
// numbers are written unchecked; the TTBaum savers call TermNumbersFit first.
void TKnoten::SaveToStream(TStream& s) const {
    WriteByte(s, NodeType);
    if (HoldsObjNums) {
        for (const std::int32_t n : ObjNums)
            WriteInt16(s, n);
    } else {
        WriteDouble(s, Value);
    }
    WriteChild(s, Left.get());
    WriteChild(s, Right.get());
}

std::unique_ptr<TKnoten> TKnoten::LoadFromStream(TStream& s) {
    return ReadNode(s, TRole::Plain, 1);
}

bool TermNumbersFit(const TKnoten* root) {
    if (!root) return true;
    if (root->HoldsObjNums)
        for (const std::int32_t n : root->ObjNums)
            if (!Fits16(n)) return false;
    return TermNumbersFit(root->Left.get()) && TermNumbersFit(root->Right.get());
}

// Two null trees are equal. When both nodes hold object numbers, only the numbers count, and
// neither Value nor the children are compared.
bool TermsEqual(const TKnoten* a, const TKnoten* b) {
    if (!a) return !b;
    if (!b) return false;
    if (a->NodeType != b->NodeType) return false;
    if (a->HoldsObjNums && b->HoldsObjNums) return a->ObjNums == b->ObjNums;
    switch (a->NodeType) {
    case ntConst:
        return a->Value == b->Value;
    case ntDist:
    case ntAngle: {
        // Only the argument node under the reference is compared, so the measure numbers in Value
        // and the reference node itself are ignored.
        const TKnoten* ra = a->Right ? a->Right->Right.get() : nullptr;
        const TKnoten* rb = b->Right ? b->Right->Right.get() : nullptr;
        return TermsEqual(ra, rb);
    }
    // Value is not compared here, so two functions or brackets that differ only in bracket kind
    // count as equal.
    default:
        return TermsEqual(a->Left.get(), b->Left.get()) &&
               TermsEqual(a->Right.get(), b->Right.get());
    }
}

// ---- TTBaum -------------------------------------------------------------------------------

TTBaum::TTBaum(const TTBaum& source)
    : FDoc(source.FDoc), State(source.State), ErrorText(source.ErrorText), Text(source.Text),
      ErrorPos(source.ErrorPos) {
    // The program cannot be copied; it is compiled again from the copied tree. The reserve
    // restores message room that the copied string may lack.
    Root = source.Root ? source.Root->Copy() : nullptr;
    ReserveMessageRoom();
    CompileProgram();
}

TTBaum& TTBaum::operator=(const TTBaum& source) {
    if (this != &source) {
        Root = source.Root ? source.Root->Copy() : nullptr;
        Text = source.Text;
        ErrorText = source.ErrorText;
        ErrorPos = source.ErrorPos;
        State = source.State;
        FDoc = source.FDoc;
        ReserveMessageRoom();
        CompileProgram();
    }
    return *this;
}

// Resetting Root marks the tree edited, so the next Evaluate recompiles the program.
void TTBaum::Clear() {
    Root.reset();
    Text.clear();
    ErrorText.clear();
    ErrorPos = 0;
    State = tsEmpty;
}

void TTBaum::SaveToStream(TStream& s) {
    // Refused before anything is written, so the record is never half there.
    if (!TermNumbersFit(Root.get())) throw EStreamError(TermTexts::TermNummerZuGross);
    if (Root)
        RebuildText();
    else
        Text.clear();
    SaveToStreamAsIs(s);
}

void TTBaum::SaveToStreamAsIs(TStream& s) const {
    if (!TermNumbersFit(Root.get())) throw EStreamError(TermTexts::TermNummerZuGross);
    // The record is zero-initialised, so the bytes behind a text shorter than 255 are zeros.
    std::string bytes = Utf8ToCp1252(Text);
    if (bytes.size() > TextBytes) bytes.resize(TextBytes);
    std::uint8_t record[2 + TextBytes] = {};
    record[0] = State;
    record[1] = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(record + 2, bytes.data(), bytes.size());
    s.Write(record, sizeof record);
    WriteChild(s, Root.get());
}

void TTBaum::LoadFromStream(TStream& s) {
    // Clearing comes first, so a read that throws leaves the term empty with State tsEmpty.
    Clear();
    std::int32_t v = ReadInt16(s);
    // A leading tree marker is optional; when present, the word after it holds the state and the
    // length.
    if (v == tagTermTree) v = ReadInt16(s);
    // The high byte of v was already the text length.
    s.Seek(s.Position() - 1);
    std::uint8_t text[1 + TextBytes];
    s.Read(text, sizeof text);
    std::unique_ptr<TKnoten> root;
    if (ReadInt16(s) == tagTermNode) root = TKnoten::LoadFromStream(s);
    // The fields are assigned only after every read has succeeded.
    State = static_cast<std::uint8_t>(v & 0xFF);
    Text = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(text + 1), text[0]));
    Root = std::move(root);
    ReserveMessageRoom();
    CompileProgram();
}
