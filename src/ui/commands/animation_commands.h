// TAnimationCommands: "Punkt animieren..." lets a bound point run along its line or circle.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "document/point_motion.h"

class TAnimationWin;
class TCommandHost;

// Registers the command 160 with the window: the user picks a point bound to a segment, line
// or circle, which then runs back and forth along the segment or the line's visible part,
// or round the circle, about 60 steps a second by a timer, while the drawing follows as in a
// drag. A small window sets the speed, stops and goes on, and ends it. Loci that a recording
// waits to draw record during the run as during a drag. Esc, "Beenden" or another command
// end it, and the point goes back to where it was unless the user moved it while the
// animation stood. Owned by the window as its child.
class TAnimationCommands : public QObject {
    Q_OBJECT
public:
    explicit TAnimationCommands(TCommandHost& window);

    // Milliseconds between two steps.
    static constexpr int kInterval = 16;

    TAnimationWin* Win() const { return FWin; }
    QTimer& Timer() { return FTimer; }
    const TPointAnimation& Animation() const { return FAnimation; }

    // The click handler: the command waits for the point.
    void PunktAnimierenClick(QObject* sender);
    // One step of the running animation (the timer's tick).
    void Tick();
    // "Anhalten" and "Weiter".
    void Pause(bool paused);

private:
    // The point is taken: it runs, or the user is told why it cannot.
    void PointTaken();
    // Ends the animation; unless `keep`, the point goes back if the user did not move it.
    void Stop(bool keep);
    // Every recorded dot of every locus, to tell whether the run recorded any.
    std::size_t LocusDots() const;
    void RememberPlace();

    TCommandHost& W;
    TAnimationWin* FWin;
    QTimer FTimer;
    TPointAnimation FAnimation;
    bool FWasModified = false;
    std::uint64_t FUserMoves = 0;
    std::size_t FDots = 0;
    // Where the animation put the point last: a different place at the end means the user
    // moved it while the animation stood.
    double FLastX = 0;
    double FLastY = 0;
};
