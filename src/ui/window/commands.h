// Command numbers, the tool descriptor table, the repeatable commands and the status hints.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Internal modes and command numbers that the window code names.
enum : std::int32_t {
    cmDrag = 0,        // Zugmodus
    cmDragDisplay = 1, // a label, text box or measure is dragged
    cmSelRect = 2,     // a selection rectangle is drawn
    cmBlinkBase = 3,   // base objects blink while B is held
    cmTextEdited = 88, // a text box was just edited in place
    cmDistanceCtrl = 89,
    cmTextBox = 90,
    cmProfiles = 91,
    cmConstrText = 92,
    cmValueTerm = 94,
    cmNew = 101,
    cmLoad = 102,
    cmSave = 103,
    cmSaveAs = 104,
    cmPrinterSetup = 105,
    cmPrint = 106,
    cmEnd = 107,
    cmPointOnLine = 109,
    cmConstrHelp = 111,
    cmHide = 112,
    cmName = 113,
    cmErase = 114,
    cmZoomIn = 115,
    cmZoomOut = 116,
    cmMoveDrawing = 117,
    cmClearDrawing = 118,
    cmEdit = 119,
    cmPoint = 121,
    cmSegment = 122,
    cmLine = 123,
    cmCircle = 124,
    cmTriangle = 125,
    cmBaseLine = 126,
    cmBaseCircle = 127,
    cmFixLine = 128,
    cmFixCircle = 129,
    cmPolygon = 131,
    cmIntersection = 132,
    cmMidPoint = 133,
    cmMirror = 134,
    cmPerpBisector = 135,
    cmBisector = 136,
    cmParallel = 137,
    cmPerpendicular = 138,
    cmAngleLine = 139,
    cmMacroNew = 141,
    cmMacroDelete = 142,
    cmMacroLoad = 143,
    cmMacroSave = 144,
    cmMacroPlay = 145,
    cmMacroDescription = 147,
    cmCoordPoint = 149,
    cmHistory = 151,
    cmBind = 152,
    cmRelease = 153,
    cmAngleArc = 154,
    cmMeasureAngle = 155,
    cmMeasureDistance = 156,
    cmTerms = 157,
    cmLocus = 158,
    cmEraseLoci = 159,
    cmAnimate = 160, // "Punkt animieren..."
    cmFormHelp = 161,
    cmHelpBasics = 164,
    cmHelpWindow = 165,
    cmHelpKeys = 166,
    cmCopy = 201,
    cmUndo = 203,
    cmUndoUndo = 204,
    cmHistUndo = 205, // "Rückgängig"
    cmHistRedo = 206, // "Wiederherstellen"
    cmMainHelp = 220,
    cmOptions = 231,
    cmMeasureHelp = 240,
    cmCoordSystem = 241,
    cmFix = 242,
    cmUnfix = 243,
    cmGridFix = 244,
};

// One row of the tool descriptor table: the kinds of up to three inputs (0 = none), the
// type code of the object the command creates (0 = none) and its status hint.
struct TToolDescriptor {
    std::int32_t Cmd;
    std::int32_t Inputs[3];
    std::int32_t Creates;
    std::int32_t Hint;
};

inline constexpr int ToolCount = 38;
using TToolTable = std::array<TToolDescriptor, ToolCount>;

// The table as the program starts with it; the window keeps a copy because macro playback
// rewrites the first input kind of command 145.
inline constexpr TToolTable InitialToolTable = {{
    {112, {100, 0, 0}, 0, 33},  {113, {69, 0, 0}, 0, 31},    {114, {100, 0, 0}, 0, 32},
    {119, {100, 0, 0}, 0, 37},  {121, {0, 0, 0}, 10, 2},     {122, {29, 29, 0}, 31, 3},
    {123, {29, 29, 0}, 32, 4},  {124, {29, 29, 0}, 41, 5},   {125, {31, 31, 29}, 51, 6},
    {126, {0, 0, 0}, 30, 7},    {127, {0, 0, 0}, 40, 8},     {128, {29, 29, 0}, 37, 25},
    {129, {29, 0, 0}, 42, 24},  {131, {29, 0, 0}, 10, 34},   {109, {48, 0, 0}, 10, 29},
    {158, {29, 0, 0}, 0, 20},   {132, {48, 48, 0}, 11, 10},  {133, {31, 29, 0}, 14, 11},
    {134, {29, 38, 0}, 15, 12}, {135, {31, 29, 0}, 33, 11},  {136, {59, 29, 29}, 36, 13},
    {137, {29, 39, 0}, 35, 14}, {138, {29, 39, 0}, 34, 14},  {139, {29, 29, 10}, 38, 28},
    {141, {78, 0, 0}, 0, 1},    {145, {0, 0, 0}, 0, 15},     {152, {10, 48, 0}, 0, 16},
    {153, {10, 0, 0}, 0, 17},   {154, {29, 29, 29}, 52, 13}, {155, {59, 29, 29}, 0, 30},
    {156, {47, 47, 0}, 81, 18}, {89, {31, 10, 0}, 81, 43},   {157, {89, 0, 0}, 0, 35},
    {94, {89, 0, 0}, 0, 35},    {242, {10, 0, 0}, 16, 39},   {243, {16, 0, 0}, 10, 40},
    {244, {17, 0, 0}, 16, 41},  {160, {29, 0, 0}, 0, 44},
}};

// The row of a command, or nullptr.
const TToolDescriptor* FindTool(const TToolTable& table, std::int32_t cmd);
TToolDescriptor* FindTool(TToolTable& table, std::int32_t cmd);
// The number of leading input kinds greater than 0.
int InputCount(const TToolDescriptor& row);
// Only these commands can be made sticky and repeated.
bool IsRepeatable(std::int32_t cmd);
// The text of hint i; for -5 … -1 the prompt of macro playback for start object n.
std::string HintText(int i, int startObjectNo);

// Picking order of type codes: points and axes first, then segments, then the other lines,
// circles, angles, labels, text boxes and measures by code.
bool RanksBefore(std::int32_t a, std::int32_t b);
// The category that decides a tie for the hide and edit tools.
int CategoryOf(std::int32_t code);
