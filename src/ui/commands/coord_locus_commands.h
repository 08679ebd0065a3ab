// TCoordLocusCommands: coordinate system, fixing and snapping points, binding, loci, history
// and the construction text.
#pragma once

#include <QObject>
#include <cstdint>

class QObject;
class TConstrTextWin;
class TCoordDlg;
class TCommandHost;

// Registers with the window the click handlers and actions of the commands 241-244
// (coordinate system, fixing, releasing, snapping to the grid), 152 and 153 (binding a
// point to a line and releasing it), 158 and 159 (recording and deleting loci), 151 (the
// construction history "Rückblende") and 92 (the construction text). Owned by the window
// as its child.
class TCoordLocusCommands : public QObject {
    Q_OBJECT
public:
    explicit TCoordLocusCommands(TCommandHost& window);

    TCoordDlg* CoordDlg() const { return FCoordDlg; }
    TConstrTextWin* ConstrTextWin() const { return FTextWin; }

    // Click handlers.
    void Koordinatensystem1Click(QObject* sender);
    void MakeTraceClick(QObject* sender);
    void EraseTraceClick();
    void Rckblende1Click();
    void KonstruktionsText1Click();
    // The next step of the construction history (Enter, Space or a press).
    void NextHistoryStep();

private:
    void Tool(std::int32_t cmd);
    void FixPoint();
    void UnfixPoint();
    void SnapToGrid();
    void BindPoint();
    void ReleasePoint();
    // A point to trace was taken: its locus is made.
    void LocusPointTaken();
    // The points to trace are chosen: the user is to drag a base point now.
    void LocusPointsChosen();
    void ShowHistoryStep();

    TCommandHost& W;
    TCoordDlg* FCoordDlg;
    TConstrTextWin* FTextWin;
};
