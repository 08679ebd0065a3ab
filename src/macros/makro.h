// Macros: the recorded commands, derivation from start to target objects, playback on new
// start objects, the MAK files and the diagnostic listing.
//
// How the main window uses this (all state lives in the context, see MacroListOf):
//
// Recording (command 141):
//   TMakro& m = NewRecordedMacro(ctx);        // appended to the list, MacroMode := 1
//   each pick n while MacroMode == 1:  if (IsPickableStartObject(code)) AddStartObject(m, doc, n);
//   "Okay, fertig !":                  ctx.MacroMode := 2
//   each pick n while MacroMode == 2:  DeriveObject(m, doc, n, ctTarget);
//                                      m.ErrorCode != 0 -> RecordingErrorText(m.ErrorCode),
//                                      MacroListOf(ctx).Remove(last), MacroMode := 0
//   "Okay, fertig !" again:            ctx.MacroMode := 3; fewer than 2 commands -> remove it
//                                      silently; else the description dialog.
//
// Playback (command 145, the macro's menu entry at position i + 6):
//   StartPlayback(ctx, i)                      // MacroMode := 1, every NewNum cleared
//   NextStartObject(ctx, ordinal)              // the kind to ask for (29, 37, 39, 49, 0;
//                                              // -1: no start command left)
//                                              // and its number in the prompt; arm 145
//   a pick m of that kind (StartKindAccepts):
//   switch (StartObjectPicked(ctx, doc, m))    // SetStartObject, then Execute when due
//     TPlayStep::AskNext:  arm 145 again
//     TPlayStep::Nothing:  playback ended without building anything
//     TPlayStep::Executed: ErrorCode < 0 -> PlaybackErrorText(ErrorCode) in an error box
//   Escape / right button: StopPlayback(ctx).
//
// Objects that playback builds or shows draw themselves on the context's surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terms/term.h"

class TGeoObjListe;
class TStream;
struct TContext;

// Command types (`CmdType`).
enum : std::int32_t {
    ctImplicitStart = -1,
    ctStart = 0,
    ctIntermediate = 1,
    ctTarget = 2,
};

// `ErrorCode` values of derivation and playback.
enum : std::int32_t {
    meNotDerivable = -1,   // a target cannot be derived from the start objects
    meStartAndTarget = -2, // an object was given as start and target object
    mePlaybackFailed = -3, // playback failed to build the macro
    meTermNotRebuilt = -4, // a term of the macro cannot be rebuilt
};

// Result codes of LoadMacroFile and SaveMacroFile.
enum : int {
    mlLoaded = 0,
    mlNotAMacroFile = 1,
    mlNotOpened = 2,
    mlCommandExpected = 3, // a command record without its marker: "Makro-Kommando erwartet !"
};
enum : int {
    msWritten = 0,
    msFailed = 1,
};

// Record markers of a macro file.
inline constexpr std::int32_t tagMacro = 145;
inline constexpr std::int32_t tagMacroCmd = 146;

// One command of a macro: a start object or one construction step.
class TMakroCmd {
public:
    TMakroCmd() = default;
    // Create: from the object with number `oldNum` in `doc` (start commands take the kind
    // the player must give, construction commands the recorded object's type code).
    TMakroCmd(const TGeoObjListe& doc, std::int32_t oldNum, std::int32_t cmdType,
              std::int32_t startIndex);
    TMakroCmd(const TMakroCmd& source);
    TMakroCmd& operator=(const TMakroCmd& source);
    TMakroCmd(TMakroCmd&&) = default;
    TMakroCmd& operator=(TMakroCmd&&) = default;
    ~TMakroCmd() = default;

    std::int32_t OldNum = 0;
    std::int32_t NewNum = 0;
    std::int32_t CmdType = ctStart;
    std::int32_t ObjType = 0;
    std::int32_t Parents[4] = {0, 0, 0, 0}; // 1-based like the objects' parents
    double Data = 0;
    std::unique_ptr<TTBaum> Term; // owned copy, types 43 and 48 only

    bool IsStart() const { return CmdType <= ctStart; }
    bool IsImplicitStart() const { return CmdType < ctStart; }
    bool IsConstruction() const { return CmdType > ctStart; }

    // The command record. Saving throws EStreamError when a number does not fit 16 bits.
    void SaveToStream(TStream& s) const;
    void LoadFromStream(TStream& s);
};

// A macro: its commands in construction order (start commands first).
class TMakro {
public:
    TMakro() = default;
    // Create(name, description).
    TMakro(std::string name, std::string description)
        : Name(std::move(name)), Description(std::move(description)) {}

    std::string Name;
    std::string Description = "-- Keine Hilfe verfügbar! --";
    std::string MacroFileName;
    std::int32_t Reserved = 0; // stored in the file, no other use
    std::int32_t MinNum = 2147483647;
    std::int32_t NextStartIndex = -100;
    std::int32_t ErrorCode = 0;
    std::vector<TMakroCmd> Commands;

    int Count() const { return static_cast<int>(Commands.size()); }
    TMakroCmd& At(int i) { return Commands[static_cast<std::size_t>(i)]; }
    const TMakroCmd& At(int i) const { return Commands[static_cast<std::size_t>(i)]; }

    // The macro record behind the magic and the marker 145: the strings, the int16 fields,
    // the commands and the end byte. Saving throws EStreamError when a number does not
    // fit 16 bits; loading throws it for a broken record ("Makro-Kommando erwartet !") or a
    // count the rest of the stream cannot hold.
    void SaveToStream(TStream& s) const;
    void LoadFromStream(TStream& s, const std::string& fileName);
};

// All macros of the run, in the order of their menu entries (index i <-> position i + 6).
class TMakroList {
public:
    std::vector<std::unique_ptr<TMakro>> Items;

    int Count() const { return static_cast<int>(Items.size()); }
    TMakro& At(int i) { return *Items[static_cast<std::size_t>(i)]; }
    const TMakro& At(int i) const { return *Items[static_cast<std::size_t>(i)]; }
    TMakro& Add(std::unique_ptr<TMakro> m);
    // Removes and frees macro i; out-of-range indexes do nothing.
    void Remove(int i);
};

// The program's macro list lives in the context (created on first use), so every test's
// context has its own and nothing is global. The playback and recording state is the
// context's MacroMode, MacroIndex and MacroStep.
TMakroList& MacroListOf(TContext& ctx);

// ---- derivation (recording) ----

// A macro with the initial values, named "Makro Nr. " + (count + 1), appended to the
// list; MacroMode := 1.
TMakro& NewRecordedMacro(TContext& ctx);
// Only points, segments, lines and circles make start objects that playback can ask for.
bool IsPickableStartObject(std::int32_t typeCode);
void AddStartObject(TMakro& macro, const TGeoObjListe& doc, std::int32_t n);
// kind ctIntermediate or ctTarget; failures set macro.ErrorCode (-1, -2).
void DeriveObject(TMakro& macro, const TGeoObjListe& doc, std::int32_t n, std::int32_t kind);
bool IsStartObject(const TMakro& macro, std::int32_t n);
int FindCommand(const TMakro& macro, std::int32_t n);
std::int32_t NewNumOf(const TMakro& macro, std::int32_t n);
// Whether every measured object the term names is a start object or derived before. An
// empty or syntactically wrong term is not derivable; an evaluation error is.
bool TermDerivable(const TMakro& macro, const TTBaum* term);

// ---- playback ----

// Every NewNum := 0, ErrorCode := 0: nothing of a previous playback or of the file can
// decide which object a command binds to.
void BeginPlayback(TMakro& macro);
// MacroMode := 1, MacroStep := 0, MacroIndex := index, BeginPlayback. False (nothing
// changed) for an index outside the list.
bool StartPlayback(TContext& ctx, int index);
// MacroMode := 0.
void StopPlayback(TContext& ctx);
// The macro being played, or nullptr.
TMakro* PlayedMacro(TContext& ctx);
// Skips implicit start commands, then returns the kind of start object to ask for (29, 37,
// 39, 49 or 0 for an unknown one) and its number in the prompt in `ordinal`. -1 when no
// start command is left.
std::int32_t NextStartObject(TContext& ctx, int& ordinal);
// The prompt number of the start command at `step`: step + 1 minus the implicit start
// commands among the commands 0..step.
int StartOrdinal(const TMakro& macro, int step);
// Whether an object of type code `code` answers a request for start kind `kind`.
bool StartKindAccepts(std::int32_t kind, std::int32_t code);

enum class TPlayStep { AskNext, Nothing, Executed };
// The picked start object m: SetStartObject, advance MacroStep; at the first construction
// command Execute runs (see the macro's ErrorCode) and MacroMode := 0.
TPlayStep StartObjectPicked(TContext& ctx, TGeoObjListe& doc, std::int32_t m);

void SetStartObject(TMakro& macro, const TGeoObjListe& doc, int index, std::int32_t m);
// Builds the construction commands on the bound start objects; sets ErrorCode.
void Execute(TMakro& macro, TGeoObjListe& doc);

// ---- files ----

// 0 loaded (appended to the context's list), 1 not a macro file, 2 cannot be opened,
// 3 a macro file with a broken command record (not loaded).
int LoadMacroFile(TContext& ctx, const std::string& path);
// Reads a whole macro file image; 0 with `macro` filled, else 1 or 3 as LoadMacroFile.
int ReadMacroBytes(const std::uint8_t* data, std::size_t size, const std::string& path,
                   TMakro& macro);
// The complete file image of a macro. Throws EStreamError when a number does not fit.
std::vector<std::uint8_t> MacroFileBytes(const TMakro& macro);
// 0 written (MacroFileName := path), 1 failed (a number that does not fit 16 bits, or
// the file cannot be written; an existing file is then untouched).
int SaveMacroFile(TContext& ctx, const std::string& path, int index);
int SaveMacroFile(TMakro& macro, const std::string& path);

// ---- listing and texts ----

// The Ctrl+M listing: the text lines in drawing order; line r is drawn at (20, 20 r + 20).
std::vector<std::string> DumpMacro(const TMakro& macro);
// The message of a derivation error while recording (-2, -1, any other).
const char* RecordingErrorText(std::int32_t code);
// The message of a failed playback (-4, any other negative).
const char* PlaybackErrorText(std::int32_t code);
