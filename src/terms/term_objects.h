// Term-driven objects: the circle whose radius and the line whose angle a term gives.
#pragma once

#include <cstdint>
#include <string>

#include "objects/circles.h"
#include "objects/lines.h"
#include "terms/term.h"

// The circle about the point Parents[1] whose radius in centimetres is the value of its term
// (type 43). The measures the term uses are not parents: the circle is their child through
// LinkTermParents, which is how it follows, hides and goes with them.
class TGXCircle : public TGFixCircle {
public:
    // Computed and drawn; the caller appends it. Parsing may append or restore measures,
    // which therefore come before the circle in the document.
    TGXCircle(TGeoObjListe& doc, std::int32_t m, const std::string& text, bool visible);
    // With a finished tree whose measure references name measures of `doc` (macro playback:
    // the term is built exactly, not re-read from its printed text).
    TGXCircle(TGeoObjListe& doc, std::int32_t m, const TTBaum& term, bool visible);
    // For circles read from a file: the record fills every field and the term.
    TGXCircle(TGeoObjListe& doc, FromStream tag);

    TTBaum TermTree;

    void Dispose() override;                                   // 1
    bool ParentsValid() const override;                        // 2
    bool HasSameValue(const TSameValue& value) const override; // 3
    void Rescale(double cx, double cy, double f) override;     // 10
    void Refresh() final;                                      // 11
    void Recompute() override;                                 // 17
    void ScaleAbout(double cx, double cy, double f) override;  // 21
    std::string Describe() override;                           // 22
    const void* RefreshReach() const override { return TermTree.EvaluationEnd(); }

private:
    void Complete(bool visible);
};

// The line through V = Parents[2] whose angle to the direction from V to R = Parents[1] is the
// value of its term in degrees, counter-clockwise on the screen (type 48).
class TGXLine : public TGDirLine {
public:
    TGXLine(TGeoObjListe& doc, std::int32_t r, std::int32_t v, const std::string& text,
            bool visible);
    TGXLine(TGeoObjListe& doc, std::int32_t r, std::int32_t v, const TTBaum& term, bool visible);
    TGXLine(TGeoObjListe& doc, FromStream tag);

    TTBaum TermTree;

    void Dispose() override;                                   // 1
    bool ParentsValid() const override;                        // 2
    bool HasSameValue(const TSameValue& value) const override; // 3
    void Recompute() override;                                 // 17
    std::string Describe() override;                           // 22
    const void* RefreshReach() const override { return TermTree.EvaluationEnd(); }

private:
    void Complete(bool visible);
};

// The term of a term-driven object (types 43 and 48), or nullptr.
TTBaum* TermOf(TGeoObj* o);

// Text := the printed tree with the measured objects' current names. The tree of a term
// object is complete even when its last evaluation failed, so it is printed then too.
void RebuildObjectTermText(TTBaum& term);

// The duplicate search for a term-driven object (types 43 and 48): the text is parsed once
// (with the side effects of every parse), then the whole trees are compared. A text that
// does not parse finds nothing.
bool FindTermDuplicate(TGeoObjListe& doc, std::int32_t t, std::int32_t p1, std::int32_t p2,
                       const std::string& text, TGeoObj*& found);

// Drawings of version 1.3 stored a measure reference without the numbers of the measured
// objects: each d( ) and w( ) of a term-driven object gets them from its measure.
void AddMissingTermArguments(TGeoObjListe& doc);

// Whether the tree holds a distance or angle reference: its value then changes with the
// drawing.
bool TermRefersToMeasure(const TKnoten* root);
