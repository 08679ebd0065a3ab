// Drawing files (.GEO): saving, loading with version adaptation, and the load results.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kernel/stream.h"

class TGeoObjListe;
struct TContext;

// Result flags of loading; a result is their sum.
enum : int {
    lrScaleFailed = 1,   // loaded, but the stored screen scale was unusable: not rescaled
    lrLinksRepaired = 2, // loaded, CheckLinks found dangling links
    lrUnknownFormat = 4, // the version text is not accepted; nothing loaded
    lrNotOpened = 8,     // the file could not be opened; nothing loaded
};

// Results of saving.
enum : int {
    srSaved = 0,
    srWriteFailed = 1, // creating or writing the file failed; the old file is unchanged
    srRefused = 2,     // the drawing cannot be stored in the format; no file was touched
};

struct TLoadResult {
    int Code = 0;
    // The message of a stream error that ended the loading (a damaged or truncated
    // record). Nothing was loaded then.
    std::string StreamError;
    // The loaded drawing, for the caller to put in place of its own. Null when nothing
    // was loaded, and also when an accepted file held no object list (Code 0): then the
    // caller keeps its drawing as it is.
    std::unique_ptr<TGeoObjListe> Doc;

    // Whether the file was read (codes 0-3 without a stream error).
    bool Read() const {
        return StreamError.empty() && (Code & (lrUnknownFormat | lrNotOpened)) == 0;
    }
};

// The optional trailer of the term watch window. Without these the trailer is not
// written, and when loading it is skipped: nothing after the screen scale is read.
struct TWatchTermHooks {
    // Writes both terms, each as tag 140 and its term record.
    std::function<void(TStream&)> Write;
    // Reads what follows the screen scale (possibly nothing) into the loaded drawing.
    std::function<void(TStream&, TGeoObjListe&)> Read;
};

// Whether a version text is one this program reads: "VORLIK 0.9" up to "VORLIK 1.4",
// compared as byte strings.
bool IsKnownVersion(const std::string& text);

// Writes the active objects of the drawing in the current format. Sets every object's
// PenNum and BrushNum. Throws EStreamError when the drawing cannot be stored (object
// numbers beyond 16 bits, too many objects or dots, an object without a record).
void WriteDrawing(TStream& s, TGeoObjListe& doc, const TWatchTermHooks* watch = nullptr);

// The German message when the drawing holds numbers the 16-bit fields cannot keep
// (object numbers, parents, children or friends beyond -32768 .. 32767), else "".
std::string CheckSavable(const TGeoObjListe& doc);

// Saves the drawing to `fileName`. First refuses (srRefused, no file touched, the
// document unchanged) a drawing that cannot be stored; then frees the removed objects,
// writes the file beside the target under a temporary name, flushes it to the disk and
// only then renames it over the target (srWriteFailed leaves the old file as it was).
// `error` receives the failure's own message.
int SaveDrawing(TGeoObjListe& doc, const std::string& fileName, std::string* error = nullptr,
                const TWatchTermHooks* watch = nullptr);

// Loads a drawing from a stream into a new document made with `ctx`, adapted to the
// current version and rescaled to ctx.ScreenScale. Whatever the bytes, this returns:
// broken records end in StreamError, and the caller's drawing is never touched.
TLoadResult ReadDrawing(TContext& ctx, TStream& s, const TWatchTermHooks* watch = nullptr);
// The same from a file; a file that cannot be opened gives lrNotOpened.
TLoadResult LoadDrawing(TContext& ctx, const std::string& fileName,
                        const TWatchTermHooks* watch = nullptr);

// The warning to show for a load result ("" for a clean load): the message of the code,
// or the stream error's own message.
std::string LoadMessage(const TLoadResult& result, const std::string& fileName);
// The message for a result code alone (0 gives an empty text).
std::string LoadCodeMessage(int code, const std::string& fileName);
