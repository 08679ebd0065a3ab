// TGComment (79): a framed text box of one or more lines that the user places and drags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "terms/measures.h"

class TGeoObjListe;

class TGComment : public TGMoveObj {
public:
    // The longest text a box keeps, in bytes of the drawing file's code page, counted in
    // its saved form with CR LF between the lines (a string field holds 16 bits of length).
    static constexpr std::size_t MaxTextBytes = 0xFFFF;

    // A text box with its text corner at `position` and the given lines (none: an empty
    // text of no size). Drawn; the caller appends it.
    TGComment(TGeoObjListe& doc, TPoint position, const std::vector<std::string>* lines);

    // Fields in the order of the record; GrabDX/GrabDY are not stored.
    // The lines joined by CR LF: rebuilt whenever the box is saved, and written.
    mutable std::string BoxTextCRLF;
    // The lines joined by a single CR.
    std::string BoxText;
    double TextX = 0;
    double TextY = 0;
    std::int32_t GrabDX = 0;
    std::int32_t GrabDY = 0;
    std::int32_t BoxWidth = 0;
    std::int32_t BoxHeight = 0;

    // The lines of BoxText (CR separates; LF and NUL are dropped).
    void SplitLines(std::vector<std::string>& list) const;
    // Takes the lines into BoxText and measures the box in the drawing font. Lines beyond
    // what a file can hold (MaxTextBytes) are cut off there.
    void SetLines(const std::vector<std::string>& list);
    // Rebuilds BoxTextCRLF from BoxText and returns it.
    const std::string& RebuildCRLF() const;
    // Measures the box again with the current surface's font (after loading, when the
    // drawing is shown on the screen).
    void Remeasure();

    void SetVisible(bool on) override;                        // 12
    double DistanceTo(int x, int y) override;                 // 16
    void Recompute() override;                                // 17
    void Translate(double dx, double dy) override;            // 18
    void Draw() override;                                     // 19
    void Erase() override;                                    // 20
    void ScaleAbout(double cx, double cy, double f) override; // 21
    std::string Describe() override;                          // 22
    void StartDrag(int x, int y) override;                    // 23
    void EndDrag() override;                                  // 24

protected:
    TGComment(TGeoObjListe& doc, FromStream);

private:
    // The lines as drawn, kept so that drawing while dragging builds no strings.
    std::vector<std::string> FLines;
    int FLineHeight = 0;
    void DrawBox(bool drawing);
};

// Cuts the lines so that their saved form (joined by CR LF, in the file's code page) fits
// `limit` bytes; true when something was cut.
bool FitTextBoxLines(std::vector<std::string>& lines, std::size_t limit = TGComment::MaxTextBytes);
// Replaces every character the drawing file's code page cannot hold by '?'; true when one
// was replaced.
bool ReplaceUnstorableChars(std::string& text);
// Measures every text box of the drawing again (see TGComment::Remeasure).
void RemeasureTextBoxes(TGeoObjListe& doc);

inline TGComment* AsComment(TGeoObj* o) {
    return (o && o->ObjType == otComment) ? static_cast<TGComment*>(o) : nullptr;
}
