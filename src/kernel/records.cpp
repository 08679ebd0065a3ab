// Object references by number, the reference list and the list framing.
#include "kernel/records.h"

#include "kernel/texts.h"

// The 0..32767 limit makes n read back unchanged after ReadInt16 sign-extends it. The n + 1 word
// may wrap, but readers skip it.
void WriteListHeader(TStream& s, std::int32_t n) {
    if (n < 0 || n > 32767) throw EStreamError(KernelTexts::ListeZuLang);
    WriteInt16(s, n);
    WriteInt16(s, n + 1);
    WriteInt16(s, 5);
}

// A stored count above 32767 comes back negative because of the sign extension; TObjPtrList reads
// that as an empty list.
std::int32_t ReadListHeader(TStream& s) {
    const std::int32_t n = ReadInt16(s);
    ReadInt16(s); // n + 1 and 5: written for compatibility, never used
    ReadInt16(s);
    return n;
}

TObjNum::TObjNum(TStream& s) {
    if (ReadInt16(s) != tagObjNum) throw EStreamError(KernelTexts::ObjektPointerErwartet);
    Num = ReadInt16(s);
}

void TObjNum::SaveToStream(TStream& s) const {
    WriteInt16(s, tagObjNum);
    WriteInt16(s, Num);
}

TObjPtrList::TObjPtrList(TStream& s) {
    if (ReadInt16(s) != tagObjPtrList) throw EStreamError(KernelTexts::ObjektPointerListeErwartet);
    const std::int32_t count = ReadListHeader(s);
    // A list with no items keeps Items empty and reads nothing after the framing.
    if (count <= 0) return;
    CheckCount(s, count, 4); // each reference is a tag and a number
    // This reservation is bounded by the stream's remaining bytes, because CheckCount has already
    // passed.
    Items.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        Items.emplace_back(s);
}

void TObjPtrList::SaveToStream(TStream& s) const {
    WriteInt16(s, tagObjPtrList);
    WriteListHeader(s, Count());
    for (const TObjNum& item : Items)
        item.SaveToStream(s);
}

// The index is not checked and must lie in 0..Count(). Insert and Delete both report to the change
// counter.
void TObjPtrList::Insert(int index, std::int32_t num) {
    Items.emplace(Items.begin() + index, num);
    Changed();
}

void TObjPtrList::Delete(int index) {
    Items.erase(Items.begin() + index);
    Changed();
}

// A linear scan, so with duplicate numbers only the first position is found.
int TObjPtrList::IndexOf(std::int32_t num) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].Num == num) return static_cast<int>(i);
    return -1;
}
