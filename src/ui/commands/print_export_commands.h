// TPrintExportCommands: printing (106), the printer dialog (105), copying (201) and the pictures of
// "Speichern unter".
#pragma once

#include <QObject>
#include <string>

#include "io/picture_export.h"

class QMimeData;
class QObject;
class QPaintDevice;
class TCommandHost;
class TPrinterCfgDlg;

// Registers printing, the printer dialog and copying with the window, and gives the file
// commands their picture export: the area is the inside of the selection
// rectangle when one is shown, else the whole drawing area; every picture goes through
// the safe writer, and a failure says "Die Datei konnte nicht korrekt geschrieben
// werden." and leaves no partial file. Owned by the window as its child.
class TPrintExportCommands : public QObject {
    Q_OBJECT
public:
    explicit TPrintExportCommands(TCommandHost& window);

    // Writes the picture; false (after the message) when it could not be written.
    bool ExportDrawing(TPictureType type, const std::string& path);
    // The part of the drawing area that pictures show now.
    TExportArea CurrentArea() const;

    // Click handlers.
    void FilePrintClick(QObject* sender = nullptr);
    void Druckeroptionen1Click();
    void Kopieren1Click();

    // Prints the drawing on the page (a printer, or any paint device in tests) to scale
    // (DruckerSkalierung) within the margin (DruckerRandbreite), a portrait page in its upper half
    // only; false when no job could be started (the message is shown). The world's rectangle is the
    // drawing area's again afterwards, whatever happened.
    bool PrintOn(QPaintDevice& page);
    // Every form of the area's picture: bitmap, SVG, EMF and WMF with their office flavours.
    QMimeData* ClipboardData() const;
    TPrinterCfgDlg* PrinterCfgDlg() const { return FDlg; }

private:
    TCommandHost& W;
    TPrinterCfgDlg* FDlg;
};
