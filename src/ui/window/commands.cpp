// The command table's look-ups, the repeatable set, the hints and the picking order.
#include "ui/window/commands.h"

#include <cstdio>

#include "ui/window/texts.h"

const TToolDescriptor* FindTool(const TToolTable& table, std::int32_t cmd) {
    // Linear search returning the first row whose Cmd matches; nullptr when the command has no
    // row.
    for (const TToolDescriptor& row : table)
        if (row.Cmd == cmd) return &row;
    return nullptr;
}

TToolDescriptor* FindTool(TToolTable& table, std::int32_t cmd) {
    for (TToolDescriptor& row : table)
        if (row.Cmd == cmd) return &row;
    return nullptr;
}

int InputCount(const TToolDescriptor& row) {
    int n = 0;
    // Counting stops at the first kind that is 0 or negative: {31, 31, 29} gives 3, {29, 0, 0}
    // gives 1, and {0, 29, 0} gives 0.
    while (n < 3 && row.Inputs[n] > 0)
        ++n;
    return n;
}

bool IsRepeatable(std::int32_t cmd) {
    switch (cmd) {
    case 109:
    case 112:
    case 113:
    case 114:
    case 115:
    case 116:
    case 117:
    case 119:
    case 149:
    case 152:
    case 153:
    case 154:
    case 155:
    case 156:
    case 242:
    case 243:
    case 244:
        return true;
    default:
        // Besides the listed numbers, the whole range 121 to 139 counts, including numbers inside
        // it that the enum does not name.
        return cmd >= 121 && cmd <= 139;
    }
}

std::string HintText(int i, int startObjectNo) {
    if (i >= 0 && i < UiTexts::HintCount) return UiTexts::Hints[i];
    if (i >= -5 && i <= -1) {
        char number[16];
        // %2d pads to two places, so start object 5 gives " 5"; i = -1 picks MacroPrompts[0] and i
        // = -5 picks MacroPrompts[4].
        std::snprintf(number, sizeof number, "%2d", startObjectNo);
        return std::string(number) + UiTexts::MacroPromptMiddle + UiTexts::MacroPrompts[-i - 1];
    }
    // Any other index yields an empty string.
    return std::string();
}

namespace {
bool IsSegment(std::int32_t code) {
    return code == 31 || code == 37;
}
} // namespace

bool RanksBefore(std::int32_t a, std::int32_t b) {
    // Two segments rank equal, so neither comes first; RanksBefore(31, 32) and RanksBefore(29, 31)
    // are true, RanksBefore(31, 29) is false.
    if (IsSegment(a)) return b >= 30 && !IsSegment(b);
    if (IsSegment(b)) return a < 30;
    return a < b;
}

int CategoryOf(std::int32_t code) {
    if (IsSegment(code)) return 20;
    int category = 10;
    // The category is the largest threshold not above the code, or 10 for codes below 10: 41 gives
    // 40 and 85 gives 82; segments have already returned 20.
    for (int c : {10, 30, 40, 70, 81, 82})
        if (c <= code) category = c;
    return category;
}
