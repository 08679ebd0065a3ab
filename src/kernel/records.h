// Object references by number, the reference list and the framing shared by stored lists.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "kernel/stream.h"

// Tags that open the stored records and lists.
inline constexpr std::int32_t tagObjPtrList = 50;
inline constexpr std::int32_t tagTermTree = 140;
inline constexpr std::int32_t tagMakro = 145;
inline constexpr std::int32_t tagPenList = 147;
inline constexpr std::int32_t tagBrushList = 148;
inline constexpr std::int32_t tagObjectList = 149;
inline constexpr std::int32_t tagPen = 150;
inline constexpr std::int32_t tagBrush = 151;
inline constexpr std::int32_t tagObjNum = 152;

// Every stored list opens with n, n + 1 and 5; readers use only n. A list of more than
// 32767 items cannot be framed in 16 bits, so writing one throws EStreamError instead
// of producing a file that reads back wrong.
void WriteListHeader(TStream& s, std::int32_t n);
std::int32_t ReadListHeader(TStream& s);

// A reference to an object by its number; numbers are stored in 16 bits.
struct TObjNum {
    std::int32_t Num = 0;

    TObjNum() = default;
    explicit TObjNum(std::int32_t n) : Num(n) {}
    // Reads tag 152 and the number; another tag throws "ObjektPointer erwartet!".
    explicit TObjNum(TStream& s);

    void SaveToStream(TStream& s) const;
    bool operator==(const TObjNum&) const = default;
};

// References in insertion order, as every object's Children list holds them.
// A list may count its changes in a counter its owner names (the document's structure
// version): plans built over the links are valid only while that counter stands still.
class TObjPtrList {
public:
    using iterator = std::vector<TObjNum>::iterator;
    using const_iterator = std::vector<TObjNum>::const_iterator;

    TObjPtrList() = default;
    // A copy has the items, not the counter; assigning keeps the target's counter and
    // counts as a change.
    TObjPtrList(const TObjPtrList& other) : Items(other.Items) {}
    TObjPtrList(TObjPtrList&& other) noexcept : Items(std::move(other.Items)) {}
    TObjPtrList& operator=(const TObjPtrList& other) {
        Items = other.Items;
        Changed();
        return *this;
    }
    TObjPtrList& operator=(TObjPtrList&& other) noexcept {
        Items = std::move(other.Items);
        Changed();
        return *this;
    }
    // Every later Add, Insert, Delete, Clear and assignment increments *counter.
    void CountChangesIn(std::uint64_t* counter) { FChanges = counter; }
    // Reads tag 50, the framing and the references; another tag throws
    // "ObjektPointerListe erwartet!". A count of zero or less reads as an empty list.
    explicit TObjPtrList(TStream& s);

    void SaveToStream(TStream& s) const;

    int Count() const { return static_cast<int>(Items.size()); }
    bool Empty() const { return Items.empty(); }
    TObjNum& operator[](int index) { return Items[static_cast<std::size_t>(index)]; }
    const TObjNum& operator[](int index) const { return Items[static_cast<std::size_t>(index)]; }

    void Add(std::int32_t num) {
        Items.emplace_back(num);
        Changed();
    }
    // Inserts before index; index == Count() appends.
    void Insert(int index, std::int32_t num);
    void Delete(int index);
    // The first position holding num, or -1.
    int IndexOf(std::int32_t num) const;
    bool Contains(std::int32_t num) const { return IndexOf(num) >= 0; }
    void Clear() {
        Items.clear();
        Changed();
    }
    // Room for n references, so that adding up to n does not allocate.
    void Reserve(int n) { Items.reserve(static_cast<std::size_t>(n)); }

    iterator begin() { return Items.begin(); }
    iterator end() { return Items.end(); }
    const_iterator begin() const { return Items.begin(); }
    const_iterator end() const { return Items.end(); }

    bool operator==(const TObjPtrList& other) const { return Items == other.Items; }

private:
    void Changed() {
        if (FChanges) ++*FChanges;
    }
    std::vector<TObjNum> Items;
    std::uint64_t* FChanges = nullptr;
};
