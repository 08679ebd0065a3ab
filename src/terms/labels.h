// The name labels (72-76): the owner's name next to it, placed relative to the owner, draggable.
#pragma once

#include <cstdint>
#include <string>

#include "terms/measures.h"

class TGeoObjListe;

// A label shows its owner's (Parents[1]) current Name. It is the owner's first child, and
// keeps its place relative to the owner in Rel1/Rel2, whose meaning depends on the class.
// A refresh hands the surface one moved shape, as a point does: the former place is the text's
// top-left corner.
class TGName : public TGMoveObj, public TMovingShape {
public:
    // Fields in the order of the record; GrabDX/GrabDY are not stored.
    std::int32_t Reserved[4] = {0, 0, 0, 0};
    double TextX = 0;
    double TextY = 0;
    double Rel1 = 0;
    double Rel2 = 0;
    std::int32_t GrabDX = 0;
    std::int32_t GrabDY = 0;

    // The owner, or nullptr.
    TGeoObj* Owner() const;

    void Dispose() override;                                  // 1
    void AddParent(std::int32_t n) override;                  // 4
    void Refresh() final;                                     // 11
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
    void FollowDrag();                                        // 25
    void RepaintMoved(TSurface& s, const TFormerPlace& was) final;

protected:
    // Steps 1-3 of creating a label for `owner`; the class then sets its type code and
    // defaults, recomputes and draws.
    TGName(TGeoObjListe& doc, std::int32_t owner);
    TGName(TGeoObjListe& doc, FromStream);
    // The class's placement from the owner's geometry; false when it cannot be done (the
    // position then stays).
    virtual bool Place(const TGeoObj& owner) = 0;
    // The inverse: Rel1/Rel2 from the current text position.
    virtual void Unplace(const TGeoObj& owner) = 0;
    // Sets the type code and defaults, then computes and draws.
    void Finish(std::int32_t type, double rel1, double rel2);

private:
    // The owner's name measured in the drawing font.
    TSize TextSize() const;
    // Covers the text drawn last, with its top-left corner at (x, y).
    void EraseAt(double x, double y);
    // The size of the text drawn last on the screen: erasing covers exactly that. It is
    // measured again only when the name or the font changed.
    TSize FDrawnSize;
    std::string FMeasuredName;
    TFontSpec FMeasuredFont;
};

class TGPointName : public TGName {
public:
    TGPointName(TGeoObjListe& doc, std::int32_t owner);

protected:
    explicit TGPointName(TGeoObjListe& doc, FromStream f) : TGName(doc, f) {}
    bool Place(const TGeoObj& owner) override;
    void Unplace(const TGeoObj& owner) override;
};

class TGSLineName : public TGName {
public:
    TGSLineName(TGeoObjListe& doc, std::int32_t owner);

protected:
    explicit TGSLineName(TGeoObjListe& doc, FromStream f) : TGName(doc, f) {}
    bool Place(const TGeoObj& owner) override;
    void Unplace(const TGeoObj& owner) override;
};

class TGLLineName : public TGName {
public:
    TGLLineName(TGeoObjListe& doc, std::int32_t owner);

protected:
    explicit TGLLineName(TGeoObjListe& doc, FromStream f) : TGName(doc, f) {}
    bool Place(const TGeoObj& owner) override;
    void Unplace(const TGeoObj& owner) override;
};

class TGCircleName : public TGName {
public:
    TGCircleName(TGeoObjListe& doc, std::int32_t owner);

protected:
    explicit TGCircleName(TGeoObjListe& doc, FromStream f) : TGName(doc, f) {}
    bool Place(const TGeoObj& owner) override;
    void Unplace(const TGeoObj& owner) override;
};

class TGAngleName : public TGName {
public:
    TGAngleName(TGeoObjListe& doc, std::int32_t owner);

protected:
    explicit TGAngleName(TGeoObjListe& doc, FromStream f) : TGName(doc, f) {}
    bool Place(const TGeoObj& owner) override;
    void Unplace(const TGeoObj& owner) override;
};

// A new label of the class the owner's type code asks for (not yet appended), or nullptr
// for kinds without labels.
TGeoObj* MakeNameLabel(TGeoObj& owner);
// Lets the document's objects create their labels ("Name anzeigen", renaming).
void InstallNameLabels(TGeoObjListe& doc);

// The label behind an object (type codes 72-76), or nullptr.
inline TGName* AsNameLabel(TGeoObj* o) {
    return (o && o->ObjType >= otPointName && o->ObjType <= otAngleName) ? static_cast<TGName*>(o)
                                                                         : nullptr;
}
