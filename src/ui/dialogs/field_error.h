// Back to an edit field after a message about its text: window, focus and caret.
#pragma once

class QLineEdit;

// Makes the field's window the active one again (closing a message box may have handed
// the keyboard to another window, the drawing say), gives the field the focus and puts the
// caret just before the character `errorPos` (counting from 1, as the term parser does).
// With errorPos 0 the error has no place of its own: the whole text is selected, so that
// typing replaces it.
void ReturnToField(QLineEdit& field, int errorPos);
