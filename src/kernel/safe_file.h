// Writing a whole file so that a failed or interrupted write never costs the old one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The file a name finally stands for: symbolic links are followed (also a link whose
// target does not exist yet); a name that is no link is returned as it is.
std::string ResolveLinks(const std::string& fileName);

// Writes the bytes to `fileName`: to a new file beside the target (the target of a
// symbolic link, which stays a link), flushed to the disk and renamed over it; the new
// file keeps the old one's permissions. Throws EStreamError with the German message when
// the file cannot be written; the old file is then as it was.
// The one exception: a folder that refuses new files but holds a writable target. The
// file is then overwritten in place, which is the only way to save it at all.
void WriteFileSafely(const std::string& fileName, const std::uint8_t* data, std::size_t size);
inline void WriteFileSafely(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
    WriteFileSafely(fileName, bytes.data(), bytes.size());
}
