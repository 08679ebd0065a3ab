// Names for screen readers: every control of the window and its dialogs says what it is.
#pragma once

class QObject;
class QWidget;

// Gives every control below `root` that has no accessible name one: a button its caption
// (or, for an image button, its tooltip), a field the text of the label that names it
// (its buddy, or the label just before it), anything else its tooltip. Tool buttons also
// get their hint as description.
void NameForScreenReaders(QWidget* root);

// Whether a widget is a control a user operates or reads, and so needs a name.
bool NeedsAccessibleName(const QWidget& w);

// Installed on the application: names the controls of every window and dialog when it is
// first shown, so dialogs made later are covered too.
void InstallAccessibleNamer(QObject& application);
