// Dialogs and tool windows wide enough for the window manager to show their captions whole.
#pragma once

class QFont;
class QString;
class QWidget;

// The font a window manager's title bar is assumed to use: the desktop's title font in
// bold, and never smaller than 11 points (title bars commonly use bold text of 8 to 11
// points, larger than dialog text).
QFont CaptionFont();

// The width a window needs for its title bar to show `caption` whole: the caption in the
// caption font, and room for the window's icon and buttons.
int CaptionWidth(const QString& caption);

// Keeps `window` at least CaptionWidth of its caption wide (never wider than its screen),
// now and whenever its caption changes: several captions tell the user what to do next
// ("Alle Startobjekte eingeben...").
void KeepCaptionReadable(QWidget& window);
