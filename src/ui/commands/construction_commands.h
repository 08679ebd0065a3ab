// TConstructionCommands: the construction tools of the main window, their dialogs and actions.
#pragma once

#include <QObject>
#include <cstdint>

#include "document/document_binding.h"

class TGeoObj;
class TCommandHost;
class TKonstEingabeDlg;
class TKoordEingabeDlg;

// Registers with the window the click handlers and the actions (run by ExecuteCommand once
// the inputs are checked) of the construction tools: points, lines, circles, triangle and
// polygon, angle arc, intersections, mirror point, midpoint and the derived lines. Owned by
// the window as its child.
class TConstructionCommands : public QObject {
    Q_OBJECT
public:
    explicit TConstructionCommands(TCommandHost& window);

    TKonstEingabeDlg* KonstEingabeDlg() const { return FKonst; }
    TKoordEingabeDlg* KoordEingabeDlg() const { return FKoord; }

    // Click handlers of the menu items and buttons.
    void TriangleClick(QObject* sender);
    void NEck1Click(QObject* sender);
    void FixLineClick(QObject* sender);
    void PunktmitKoordinatenxy1Click(QObject* sender);

private:
    void Tool(std::int32_t cmd);
    void PointOnLine();
    void Triangle();
    void PolygonStep();
    void Intersection();
    void FixLine();
    // The side from a to b of a triangle or polygon: a segment already on the two points is
    // restored (or stays), else a new one is made.
    void AddSide(std::int32_t a, std::int32_t b);
    // Appends a new object the window's document owns from now on.
    void Add(TGeoObj* o);

    TCommandHost& W;
    TKonstEingabeDlg* FKonst;
    TKoordEingabeDlg* FKoord;
};

// Shows the message that belongs to the result of binding a point (nothing when it was
// bound). Shared with the binding command.
void ReportBinding(TCommandHost& window, TBindResult result);
