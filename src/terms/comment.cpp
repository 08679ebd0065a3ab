// Text boxes: their lines, measuring, drawing and dragging, and the limits of their text.
#include "terms/comment.h"

#include "document/geoobjliste.h"
#include "kernel/cp1252.h"
#include "kernel/mathlib.h"
#include "objects/texts.h"

namespace {
// The row that Describe passes to FormatDescription.
constexpr int kRowTextBox = 36;
// In BoxText only CR separates lines; LF appears only in the saved form that RebuildCRLF builds.
constexpr char CR = '\r';
constexpr char LF = '\n';
// The frame's distance from the text area: left, top, right, bottom.
constexpr int kFrameLeft = 3;
constexpr int kFrameTop = 2;
constexpr int kFrameRight = 4;
constexpr int kFrameBottom = 3;
// kWidthMargin is added to the widest line's measured width to give BoxWidth; kHeightMargin is
// added once to the lines' total height to give BoxHeight.
constexpr int kWidthMargin = 6;
constexpr int kHeightMargin = 2;

// LF and NUL never reach a line, so a CR LF pair read from a file becomes a single break.
bool IsDropped(char c) {
    return c == LF || c == '\0';
}

// The UTF-8 text cut to at most `bytes` characters (each becomes one byte in the file).
void CutToChars(std::string& text, std::size_t chars) {
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx) and erases from the lead
    // byte of the character after the last kept one, so no character is split. Example: "héllo"
    // with chars 2: 'h' is byte 0, 'é' is bytes 1-2, and at byte 3 the count is 2, so the text
    // becomes "hé". A shorter text is left unchanged.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count == chars) {
            text.erase(i);
            return;
        }
        ++count;
    }
}
} // namespace

bool ReplaceUnstorableChars(std::string& text) {
    // Converting to the code page and back changes exactly the characters the code page cannot
    // hold; the text is replaced only when the round trip changed something.
    std::string stored = Cp1252ToUtf8(Utf8ToCp1252(text));
    if (stored == text) return false;
    text = std::move(stored);
    return true;
}

bool FitTextBoxLines(std::vector<std::string>& lines, std::size_t limit) {
    // Sums each line's size in the code page, plus 2 for the CR LF before every line but the
    // first. Example: limit 10, lines "abcd" and "efghijk": the first uses 4; the second would
    // need 4 + 2 + 7 = 13, so it is cut to 10 - 6 = 4 characters. The cut counts characters as
    // bytes.
    std::size_t used = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t separator = i == 0 ? 0 : 2;
        const std::size_t bytes = Utf8ToCp1252(lines[i]).size();
        if (used + separator + bytes <= limit) {
            used += separator + bytes;
            continue;
        }
        // If not even the separator fits, this line and all after it are dropped; otherwise this
        // line is shortened and the later ones are dropped.
        if (used + separator >= limit) {
            lines.resize(i);
        } else {
            CutToChars(lines[i], limit - used - separator);
            lines.resize(i + 1);
        }
        return true;
    }
    // False means the lines were left as they were.
    return false;
}

// ---- creation --------------------------------------------------------------------------------

TGComment::TGComment(TGeoObjListe& doc, TPoint position, const std::vector<std::string>* lines)
    : TGMoveObj(doc, true) {
    ObjType = otComment;
    // The grab offsets stay 0 until a drag starts. Without lines the box keeps an empty text and
    // zero sizes, but it is still drawn.
    Color = 0;
    TextX = position.X;
    TextY = position.Y;
    GrabDX = 0;
    GrabDY = 0;
    if (lines) SetLines(*lines);
    Draw();
}

TGComment::TGComment(TGeoObjListe& doc, FromStream) : TGMoveObj(doc, FromStream{}) {}

// ---- lines -----------------------------------------------------------------------------------

void TGComment::SplitLines(std::vector<std::string>& list) const {
    // The list always ends with at least one element: an empty BoxText, or one ending in CR,
    // yields an empty last line. LFs and NULs directly after each CR are skipped, and those in the
    // last line are filtered out.
    list.clear();
    std::string rest = BoxText;
    std::size_t cr;
    while ((cr = rest.find(CR)) != std::string::npos) {
        list.push_back(rest.substr(0, cr));
        std::size_t from = cr + 1;
        while (from < rest.size() && IsDropped(rest[from]))
            ++from;
        rest.erase(0, from);
    }
    std::string last;
    for (const char c : rest)
        if (!IsDropped(c)) last.push_back(c);
    list.push_back(std::move(last));
}

void TGComment::SetLines(const std::vector<std::string>& list) {
    // The byte limit is applied to a copy before anything is measured, so BoxText, FLines and the
    // sizes all describe the kept lines.
    std::vector<std::string> lines = list;
    FitTextBoxLines(lines);
    BoxText.clear();
    FLines.clear();
    // The font is selected first so that the extents below match the font that DrawBox uses;
    // without a surface every width and height is 0.
    UseDrawingFont();
    TSurface* s = Ctx().Surface;
    auto width = [s](const std::string& t) { return s ? s->TextExtent(t).Cx : 0; };
    // The first line is measured outside the loop, so an empty list still gets a width of 6 and a
    // height of 2. Example: line widths 50 and 80 with a line height of 16 give BoxWidth 86 and
    // BoxHeight 34.
    BoxWidth = width(lines.empty() ? std::string() : lines[0]) + kWidthMargin;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            BoxText.push_back(CR);
            BoxWidth = std::max(BoxWidth, width(lines[i]) + kWidthMargin);
        }
        BoxText += lines[i];
    }
    // The height of "Mg" covers both tall letters and descenders; it is used as the height of
    // every line.
    FLineHeight = s ? s->TextExtent("Mg").Cy : 0;
    BoxHeight = static_cast<std::int32_t>(lines.size()) * FLineHeight + kHeightMargin;
    FLines = std::move(lines);
}

const std::string& TGComment::RebuildCRLF() const {
    // BoxTextCRLF is mutable, so saving can rebuild it from a const box. The returned reference
    // stays valid until the next rebuild.
    BoxTextCRLF.clear();
    for (const char c : BoxText) {
        if (c == CR) {
            BoxTextCRLF.push_back(CR);
            BoxTextCRLF.push_back(LF);
        } else {
            BoxTextCRLF.push_back(c);
        }
    }
    return BoxTextCRLF;
}

void TGComment::Remeasure() {
    // Splitting and setting the lines again measures them in the current surface's font and
    // applies the byte limit once more.
    std::vector<std::string> lines;
    SplitLines(lines);
    SetLines(lines);
}

void RemeasureTextBoxes(TGeoObjListe& doc) {
    for (int i = 0; i < doc.Count(); ++i)
        if (TGComment* c = AsComment(doc.At(i))) c->Remeasure();
}

// ---- display ---------------------------------------------------------------------------------

void TGComment::SetVisible(bool on) {
    // Each branch returns early when nothing would change, so showing never draws twice and hiding
    // never erases a box that is not shown.
    if (on) {
        if (Has(gfVisible)) return;
        SetFlag(gfVisible);
        Draw();
    } else {
        if (!IsShown()) return;
        Erase();
        ClearFlag(gfVisible);
    }
}

double TGComment::DistanceTo(int x, int y) {
    // The hit area is the text area only, without the frame margins, and half-open. The answer is
    // binary: 0 inside, FarDistance outside.
    const int left = RoundHalfEven(TextX);
    const int top = RoundHalfEven(TextY);
    const bool inside =
        x >= left && x < AddClamped(left, BoxWidth) && y >= top && y < AddClamped(top, BoxHeight);
    HitDist = inside ? 0.0 : FarDistance;
    return HitDist;
}

void TGComment::Recompute() {
    // A text box has no parents, so only a drag moves it: the drag point minus the grab offset.
    // Example: grabbed at (105, 210) with its corner at (100, 200), the offsets are (5, 10);
    // dragged to (300, 400), the corner becomes (295, 390).
    if (!Has(gfDragging)) return;
    TextX = double(Doc().DragX) - GrabDX;
    TextY = double(Doc().DragY) - GrabDY;
}

void TGComment::Translate(double dx, double dy) {
    TextX += dx;
    TextY += dy;
}

// Scaling leaves the box's place and size alone; only a drag in progress moves it.
void TGComment::ScaleAbout(double, double, double) {
    Recompute();
}

void TGComment::DrawBox(bool drawing) {
    if (!IsDrawable() || !Ctx().Surface) return;
    SelectPen(drawing);
    TSurface& s = Surface();
    const int x = RoundHalfEven(TextX);
    int y = RoundHalfEven(TextY);
    // The frame surrounds the text area by kFrameLeft/Top/Right/Bottom pixels; AddClamped keeps
    // each corner inside the integer range.
    s.Rectangle(AddClamped(x, -kFrameLeft), AddClamped(y, -kFrameTop),
                AddClamped(x, static_cast<long long>(BoxWidth) + kFrameRight),
                AddClamped(y, static_cast<long long>(BoxHeight) + kFrameBottom));
    // When erasing, only the frame rectangle is redrawn with the erase pen, and the text is not
    // drawn again.
    if (!drawing || BoxText.empty()) return;
    for (const std::string& line : FLines) {
        s.TextOut(x, y, line);
        // Each line is drawn FLineHeight below the one before it.
        y = AddClamped(y, FLineHeight);
    }
}

void TGComment::Draw() {
    DrawBox(true);
}

void TGComment::Erase() {
    DrawBox(false);
}

std::string TGComment::Describe() {
    return FormatDescription(kRowTextBox, {});
}

void TGComment::StartDrag(int x, int y) {
    SetFlag(gfDragging);
    // The offset is taken from the rounded corner that DrawBox uses; Recompute subtracts it from
    // the drag point.
    GrabDX = AddClamped(x, -static_cast<long long>(RoundHalfEven(TextX)));
    GrabDY = AddClamped(y, -static_cast<long long>(RoundHalfEven(TextY)));
}

void TGComment::EndDrag() {
    // The place set during the drag stays; nothing else needs to be recorded.
    ClearFlag(gfDragging);
}
