// THelpFile: the program's help file, an HTML page whose sections are the topics by context number.
#pragma once

#include <map>
#include <string>

// The help file is one HTML file. Every topic is a section
//     <section id="ctx-121"> ... </section>
// addressed by its context number; the section with id "inhalt" is the contents page.
// Links between topics are written href="#ctx-122" or href="#inhalt". A <style> element
// in the head applies to every topic.
class THelpFile {
public:
    // Reads and splits the file; false (and nothing kept) when it cannot be read.
    bool Load(const std::string& path);
    // Splits HTML text that is already in memory.
    void Parse(const std::string& html);

    const std::string& Path() const { return FPath; }
    const std::string& Style() const { return FStyle; }
    bool HasTopic(int context) const { return FTopics.count(context) != 0; }
    // The inner HTML of a topic, empty when there is none.
    std::string Topic(int context) const;
    const std::string& Contents() const { return FContents; }
    int TopicCount() const { return static_cast<int>(FTopics.size()); }

private:
    std::string FPath;
    std::string FStyle;
    std::string FContents;
    std::map<int, std::string> FTopics;
};
