// Builds the small drawings that the help book shows as pictures, one GEO file each.
//
//     vorlik_help_drawings FOLDER
//
// writes FOLDER/<name>.GEO for every construction below; scripts/make-help-pictures.sh
// turns them into the PNG pictures in src/ui/help/bilder/ with `vorlik --export`.
#include <cstdio>
#include <string>

#include "document/geoobjliste.h"
#include "io/geofile.h"
#include "kernel/context.h"
#include "kernel/null_surface.h"
#include "objects/angles.h"
#include "objects/circles.h"
#include "objects/derived_lines.h"
#include "objects/derived_points.h"
#include "objects/lines.h"
#include "objects/points.h"
#include "terms/labels.h"

namespace {

// One drawing: a document on an 800 × 600 drawing area, its coordinate system hidden so
// that the picture shows the construction alone.
class TDrawing {
public:
    // The drawing area is 800 × 600 pixels. The context gets a surface that produces no output,
    // and it is set up before the document is built from it.
    TDrawing() {
        FCtx.World.SetRect({0, 0, 800, 600});
        FCtx.Surface = &FSurface;
        FDoc = new TGeoObjListe(FCtx);
        // Name labels are installed before any object exists, so the names given by `Named` have
        // labels to show.
        InstallNameLabels(*FDoc);
        // The coordinate system is placed at (400, 300), the centre of the 800 × 600 area.
        FDoc->EnsureCoordSystem(0, false, 400, 300);
    }
    // The document is owned through a raw pointer, so copying is deleted: two copies would delete
    // the same document.
    ~TDrawing() { delete FDoc; }
    TDrawing(const TDrawing&) = delete;
    TDrawing& operator=(const TDrawing&) = delete;

    // Builds a `T` on the document, with the arguments passed by value, and appends it. It returns
    // the object's number, which later objects take as a reference to it.
    template <class T, class... A> std::int32_t Add(A... args) {
        auto* o = new T(*FDoc, args...);
        FDoc->Append(o);
        return o->Num;
    }
    // The object is looked up by number after it has been appended, and then renamed.
    template <class T, class... A> std::int32_t Named(const char* name, A... args) {
        const std::int32_t n = Add<T>(args...);
        FDoc->FindByNum(n)->Rename(name);
        return n;
    }
    std::int32_t Point(const char* name, double x, double y) {
        // The `true` comes before the coordinates, as in every other object built here.
        return Named<TGPoint>(name, true, x, y);
    }

    // On success returns true. On failure prints the path and the error to stderr and returns
    // false, so `main` can go on with the other drawings.
    bool Save(const std::string& folder, const char* name) {
        const std::string path = folder + "/" + name + ".GEO";
        std::string error;
        if (SaveDrawing(*FDoc, path, &error) == srSaved) return true;
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }

private:
    // `FCtx` is declared before `FDoc` and `FSurface`, so both exist when the constructor builds
    // the document from them.
    TContext FCtx;
    TNullSurface FSurface;
    TGeoObjListe* FDoc = nullptr;
};

bool Mittelsenkrechte(const std::string& folder) {
    TDrawing d;
    const auto a = d.Point("A", 300, 340);
    const auto b = d.Point("B", 500, 300);
    d.Add<TGShortLine>(a, b, true);
    d.Named<TGMiddlePt>("M", a, b, true);
    d.Add<TGMSenkr>(a, b, true);
    return d.Save(folder, "mittelsenkrechte");
}

bool Mittelpunkt(const std::string& folder) {
    TDrawing d;
    const auto a = d.Point("A", 300, 340);
    const auto b = d.Point("B", 500, 280);
    d.Add<TGShortLine>(a, b, true);
    d.Named<TGMiddlePt>("M", a, b, true);
    return d.Save(folder, "mittelpunkt");
}

// The circumcentre U is the intersection of two perpendicular bisectors, and the circle runs
// through U and A.
bool Umkreis(const std::string& folder) {
    TDrawing d;
    const auto a = d.Point("A", 310, 380);
    const auto b = d.Point("B", 500, 370);
    const auto c = d.Point("C", 420, 250);
    d.Add<TGShortLine>(a, b, true);
    d.Add<TGShortLine>(b, c, true);
    d.Add<TGShortLine>(c, a, true);
    const auto mab = d.Add<TGMSenkr>(a, b, true);
    const auto mbc = d.Add<TGMSenkr>(b, c, true);
    const auto u = d.Named<TGLxLPt>("U", mab, mbc, true);
    d.Add<TGCircle>(u, a, true);
    return d.Save(folder, "umkreis");
}

bool Winkelhalbierende(const std::string& folder) {
    TDrawing d;
    const auto a = d.Point("A", 500, 380);
    const auto s = d.Point("S", 320, 380);
    // The point named "B" is held in `c`. In the angle and its bisector, the vertex S is the
    // middle argument.
    const auto c = d.Point("B", 460, 250);
    d.Add<TGShortLine>(s, a, true);
    d.Add<TGShortLine>(s, c, true);
    d.Add<TGAngle>(a, s, c, true);
    d.Add<TGWHalb>(a, s, c, true);
    return d.Save(folder, "winkelhalbierende");
}

// A line g through A and B, a point P off it, and the line through P that `TThrough` builds.
template <typename TThrough>
bool LineThroughPoint(const std::string& folder, const char* file, int by, int py) {
    TDrawing d;
    const auto a = d.Point("A", 290, 380);
    const auto b = d.Point("B", 520, by);
    const auto g = d.Add<TGLongLine>(a, b, true);
    const auto p = d.Point("P", 380, py);
    d.Add<TThrough>(p, g, true);
    return d.Save(folder, file);
}

bool Lot(const std::string& folder) {
    return LineThroughPoint<TGLot>(folder, "lot", 350, 250);
}

bool Parallele(const std::string& folder) {
    return LineThroughPoint<TGParall>(folder, "parallele", 340, 260);
}

bool Kreis(const std::string& folder) {
    TDrawing d;
    const auto m = d.Point("M", 400, 320);
    const auto p = d.Point("P", 470, 280);
    d.Add<TGCircle>(m, p, true);
    return d.Save(folder, "kreis");
}

bool Schnittpunkte(const std::string& folder) {
    TDrawing d;
    const auto m = d.Point("M", 380, 320);
    const auto p = d.Point("P", 380, 250);
    const auto k = d.Add<TGCircle>(m, p, true);
    const auto a = d.Point("A", 280, 380);
    const auto b = d.Point("B", 520, 280);
    const auto g = d.Add<TGLongLine>(a, b, true);
    // S1 is built from line g and circle k, and S2 is derived from S1.
    const auto s = d.Named<TGDoublePt>("S1", g, k, true);
    d.Named<TGSecondPt>("S2", s, true);
    return d.Save(folder, "schnittpunkte");
}

bool Spiegelpunkt(const std::string& folder) {
    TDrawing d;
    const auto a = d.Point("A", 330, 250);
    const auto b = d.Point("B", 350, 400);
    const auto g = d.Add<TGLongLine>(a, b, true);
    const auto p = d.Point("P", 280, 320);
    d.Named<TGMirrorPt>("P'", p, g, true);
    return d.Save(folder, "spiegelpunkt");
}

bool Dreieck(const std::string& folder) {
    TDrawing d;
    const auto a = d.Point("A", 300, 380);
    const auto b = d.Point("B", 500, 380);
    const auto c = d.Point("C", 430, 260);
    d.Add<TGShortLine>(a, b, true);
    d.Add<TGShortLine>(b, c, true);
    d.Add<TGShortLine>(c, a, true);
    return d.Save(folder, "dreieck");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        // A wrong argument count exits with 2, kept apart from 1, which means a drawing failed to
        // save.
        std::fprintf(stderr, "Aufruf: vorlik_help_drawings ORDNER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (bool (*make)(const std::string&) :
         {Mittelsenkrechte, Mittelpunkt, Umkreis, Winkelhalbierende, Lot, Parallele, Kreis,
          Schnittpunkte, Spiegelpunkt, Dreieck})
        ok = make(folder) && ok;
    return ok ? 0 : 1;
}
