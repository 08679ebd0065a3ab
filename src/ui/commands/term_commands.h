// TTermCommands: the circle with a given radius (129), the line at a given angle (139), the
// value dialog's measure clicks (94), the term input (157) and the term watch window.
#pragma once

#include <QObject>
#include <QPoint>
#include <cstdint>

#include "terms/term.h"
#include "terms/term_watch.h"

class TCommandHost;
class TTermEingabeDlg;
class TTermView;
class TWertEingabeDlg;

// Owned by the window as its child. Holds the two watched terms and wires the term windows
// into new, cleared, loaded and saved drawings.
class TTermCommands : public QObject {
    Q_OBJECT
public:
    explicit TTermCommands(TCommandHost& window);

    // The terms the watch window shows.
    TTBaum WatchTerm1;
    TTBaum WatchTerm2;

    TWertEingabeDlg* WertEingabeDlg() const { return FValue; }
    TTermEingabeDlg* TermEingabeDlg() const { return FTermDlg; }
    TTermView* TermView() const { return FView; }

    // Click handlers.
    void KreismitbestimmtemRadius1Click(QObject* sender);
    void AngleLineClick(QObject* sender);
    void Termeingabe1Click(QObject* sender);

    // Recomputes both watched values and shows them.
    void RefreshTermValues();
    // Empties the term dialog and hides the watch window.
    void ResetTermWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ValueDialogFor(std::int32_t cmd, QObject* sender);
    void ValueAccepted(const std::string& text, double value);
    void FixCircle();
    void AngleLine();
    void InsertIntoTermDialog();
    void InsertIntoValueDialog();
    void TermsAccepted(const std::string& term1, const std::string& term2);
    void TermInputFinished(bool show);
    void DrawingLoaded();
    // Puts back the watched terms an undo or redo brings (as the history's side state).
    void RestoreWatchTerms(TStream& s);
    // The watched terms and the dialog's fields become those read (an absent one empty).
    void TakeWatchTerms(const TWatchTermsRead& read);
    void ShowTermView();
    // The term name of the measure taken as the first input, or "".
    std::string ClickedTermName() const;

    TCommandHost& W;
    TWertEingabeDlg* FValue;
    TTermEingabeDlg* FTermDlg;
    TTermView* FView;
    // What the last loaded file brought back of the watched terms.
    TWatchTermsRead FLoaded;
    bool FViewPlaced = false;
    // Placed by the program, the watch window goes with the main window until the user
    // moves it: at start-up the window manager places the main window only after a drawing
    // named on the command line (or recovered) has shown it.
    bool FViewFollows = false;
    QPoint FOwnerPos, FViewPos;
};
