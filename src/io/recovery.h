// Crash recovery: the unsaved drawing kept in a file of this run's own, found again after a crash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/geofile.h"
#include "kernel/stream.h"

class TGeoObjListe;
struct TContext;

// The folder of the recovery files: $XDG_STATE_HOME/vorlik, else ~/.local/state/vorlik;
// "" when neither variable names a folder.
std::string RecoveryFolder(const char* xdgStateHome, const char* home);

// The recovery file of this run. Each run holds a lock file of its own beside it (process
// number and a random token in the name); the lock goes with the process, however it ends,
// so a recovery file whose lock is free belongs to a run that is over.
class TRecoveryFile {
public:
    explicit TRecoveryFile(std::string folder) : FFolder(std::move(folder)) {}
    // A clean end: both files go.
    ~TRecoveryFile();
    TRecoveryFile(const TRecoveryFile&) = delete;
    TRecoveryFile& operator=(const TRecoveryFile&) = delete;

    // Writes the drawing and its file name through the safe writer (making the folder and
    // taking the lock the first time); false when that failed.
    bool Write(TGeoObjListe& doc, const std::string& fileName,
               const TWatchTermHooks* watch = nullptr);
    // There is nothing unsaved: the recovery file goes (the lock stays).
    void Remove();
    // The recovery file's path ("" before the first write).
    const std::string& Path() const { return FData; }

private:
    bool Open();
    std::string FFolder;
    std::string FData;
    std::string FLock;
    int FLockFd = -1;
};

// The recovery files in `folder` whose runs are over, newest first. Lock files left
// behind without a recovery file are cleared away.
std::vector<std::string> AbandonedRecoveryFiles(const std::string& folder);
// Deletes a recovery file of a run that is over, with its lock file.
void RemoveAbandoned(const std::string& path);

// The bytes of a recovery file: a version text of its own, the drawing's file name, then
// the drawing as a drawing file. Writing leaves the objects' pen and brush numbers alone.
void WriteRecovery(TStream& s, TGeoObjListe& doc, const std::string& fileName,
                   const TWatchTermHooks* watch = nullptr);

// A recovery file read back. Read by the drawing loader after the file name: whatever the
// bytes, this returns, and Load says what the loader says (a wrong head reads as a file of
// unknown format).
struct TRecoveryLoad {
    std::string FileName;
    TLoadResult Load;
};
TRecoveryLoad ReadRecovery(TContext& ctx, TStream& s, const TWatchTermHooks* watch = nullptr);
TRecoveryLoad LoadRecovery(TContext& ctx, const std::string& path,
                           const TWatchTermHooks* watch = nullptr);
