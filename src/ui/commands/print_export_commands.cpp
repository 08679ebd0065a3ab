// TPrintExportCommands: the picture types of "Speichern unter", written through the safe writer.
#include "ui/commands/print_export_commands.h"

#include <vector>

#include "kernel/safe_file.h"
#include "kernel/stream.h"
#include "platform/picture_files.h"
#include "platform/platform.h"
#include "platform/screen_surface.h"
#include "ui/command_texts.h"
#include "ui/file_commands.h"
#include "ui/hauptfenster.h"
#include "ui/widgets.h"

TPrintExportCommands::TPrintExportCommands(THauptfenster& window) : QObject(&window), W(window) {
    setObjectName("PrintExportCommands");
    if (auto* files = W.findChild<TFileEditCommands*>())
        files->ExportDrawing = [this](TExportKind kind, const std::string& path) {
            return ExportDrawing(kind, path);
        };
}

TExportArea TPrintExportCommands::CurrentArea() const {
    const QWidget* area = W.PaintBox1();
    return ExportAreaOf(area->width(), area->height(), W.SelRectState == 3, W.SelRect[0],
                        W.SelRect[1], W.SelRect[2], W.SelRect[3]);
}

bool TPrintExportCommands::ExportDrawing(TPictureType type, const std::string& path) {
    const std::vector<std::uint8_t> bytes =
        PictureBytes(type, W.Doc(), CurrentArea(), W.Ctx().ScreenScale, &W.Screen().Image(),
                     W.FileName, W.Ctx().BackgroundColor);
    try {
        if (bytes.empty()) throw EStreamError(CommandTexts::WriteFailed);
        WriteFileSafely(path, bytes);
    } catch (const EStreamError&) {
        W.Platform().MessageBox(CommandTexts::WriteFailed, TMsgType::Error, TMsgButtons::Ok);
        return false;
    }
    return true;
}
