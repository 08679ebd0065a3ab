// THelpFile: reading the help file and splitting it into topics.
#include "platform/help_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
// The text between the end of the opening tag at `open` and the matching close tag.
// Sections do not nest, so the next close tag is the matching one.
bool InnerText(const std::string& html, std::size_t open, const char* closeTag, std::string& inner,
               std::size_t& after) {
    // The search starts at `open`, which for a section is the quote that ends its id, so the first
    // '>' after it closes the opening tag even when further attributes follow.
    const std::size_t tagEnd = html.find('>', open);
    if (tagEnd == std::string::npos) return false;
    const std::size_t close = html.find(closeTag, tagEnd + 1);
    if (close == std::string::npos) return false;
    // The inner text excludes both tags; `after` points at the close tag itself, so the caller's
    // next search for an opening tag starts from there.
    inner = html.substr(tagEnd + 1, close - tagEnd - 1);
    after = close;
    return true;
}
} // namespace

// Parse runs only after the whole file has been read, so a file that cannot be opened or read
// leaves the earlier topics, style and path as they were.
bool THelpFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    Parse(text.str());
    FPath = path;
    return true;
}

void THelpFile::Parse(const std::string& html) {
    FStyle.clear();
    FContents.clear();
    FTopics.clear();
    // Only the first "<style" element is taken as the style sheet.
    std::size_t pos = html.find("<style");
    if (pos != std::string::npos) {
        std::size_t after = 0;
        if (InnerText(html, pos, "</style>", FStyle, after)) pos = after;
    }
    static const std::string sectionOpen = "<section id=\"";
    pos = 0;
    while ((pos = html.find(sectionOpen, pos)) != std::string::npos) {
        const std::size_t idStart = pos + sectionOpen.size();
        const std::size_t idEnd = html.find('"', idStart);
        // A section whose id quote or close tag is missing ends the scan; the topics found before
        // it stay.
        if (idEnd == std::string::npos) break;
        const std::string id = html.substr(idStart, idEnd - idStart);
        std::string inner;
        std::size_t after = 0;
        if (!InnerText(html, idEnd, "</section>", inner, after)) break;
        if (id == "inhalt") {
            FContents = inner;
        } else if (id.rfind("ctx-", 0) == 0 && id.size() > 4 && id.size() <= 13) {
            char* end = nullptr;
            const long n = std::strtol(id.c_str() + 4, &end, 10);
            if (end && *end == '\0') FTopics[static_cast<int>(n)] = inner;
        }
        pos = after;
    }
}

// An empty section and a missing one both give empty text; HasTopic tells them apart.
std::string THelpFile::Topic(int context) const {
    const auto it = FTopics.find(context);
    return it == FTopics.end() ? std::string() : it->second;
}
