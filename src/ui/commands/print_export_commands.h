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
class TExportOptionsDlg;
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

    // Writes the picture, a PDF or TikZ picture after asking for its choices; false when
    // the choices were cancelled or (after the message) the picture could not be written.
    bool ExportDrawing(TPictureType type, const std::string& path);
    // The part of the drawing area that pictures show now.
    TExportArea CurrentArea() const;

    // Click handlers.
    void FilePrintClick(QObject* sender = nullptr);
    void Druckeroptionen1Click();
    void Kopieren1Click();

    // Prints the drawing on the page (a printer, or any paint device in tests) to scale
    // (DruckerSkalierung) within the margin (DruckerRandbreite), a portrait page in its upper half
    // only; or, with DruckerEinpassen, the area of the pictures filling the page within the margin,
    // the page turned where that fits better. False when no job could be started (the message is
    // shown). The world's rectangle and the printer's page are as before afterwards, whatever
    // happened.
    bool PrintOn(QPaintDevice& page);
    // Every form of the area's picture: bitmap, SVG, EMF and WMF with their office flavours.
    QMimeData* ClipboardData() const;
    TPrinterCfgDlg* PrinterCfgDlg() const { return FDlg; }
    TExportOptionsDlg* ExportOptionsDlg() const { return FOptionsDlg; }

private:
    TCommandHost& W;
    TPrinterCfgDlg* FDlg;
    TExportOptionsDlg* FOptionsDlg;
};
