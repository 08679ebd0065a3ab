// TPrintExportCommands: pictures of the drawing for "Speichern unter".
#pragma once

#include <QObject>
#include <string>

#include "io/picture_export.h"

class THauptfenster;

// Gives the file commands their picture export: the area is the inside of the selection
// rectangle when one is shown, else the whole drawing area; every picture goes through
// the safe writer, and a failure says "Die Datei konnte nicht korrekt geschrieben
// werden." and leaves no partial file. Owned by the window as its child.
class TPrintExportCommands : public QObject {
    Q_OBJECT
public:
    explicit TPrintExportCommands(THauptfenster& window);

    // Writes the picture; false (after the message) when it could not be written.
    bool ExportDrawing(TPictureType type, const std::string& path);
    // The part of the drawing area that pictures show now.
    TExportArea CurrentArea() const;

private:
    THauptfenster& W;
};
