// TSettingsCommands: start-up and exit of the settings file, the options and profile commands.
#include "ui/commands/settings_commands.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/platform.h"
#include "platform/screen_surface.h"
#include "settings/parameters.h"
#include "settings/profiles.h"
#include "settings/settings_texts.h"
#include "terms/comment.h"
#include "ui/commands/command_host.h"
#include "ui/dialogs/help_key.h"
#include "ui/dialogs/menu_cfg_dlg.h"
#include "ui/dialogs/options_dlg.h"
#include "ui/window/commands.h"

TSettingsCommands::TSettingsCommands(TCommandHost& window, const TSettingsLocation& location)
    : QObject(&window), W(window), FIni(location.Path) {
    TParams& params = W.Ctx().Params;
    if (location.FirstRun) {
        // The first start: the factory file with the built-in values and profiles.
        WriteParameters(FIni, "STANDARD", params);
        WriteParameters(FIni, "USER", params);
        WriteDefaultProfiles(FIni);
        FIni.Save();
    } else {
        FIni.Load();
        // A value that is no number ends the reading; the rest keep their built-in values.
        ReadParameters(FIni, "USER", params);
        LoadMacroList(FIni, W.LoadMacroFile, [this](const std::string& message) {
            W.Platform().MessageBox(message, TMsgType::Error, TMsgButtons::Ok);
        });
    }
    ApplyDisplayParams();
    FOptions = new TOptionsDlg(params, FIni, W.Platform(), &W);
    FChooser = new TMenuCfgDlg(FIni, W.Platform(), &W);
    FChooser->OnChoose = [this](int index) { ChooseProfile(index); };
    FChooser->OnEditorHelp = [this] { W.ShowHelp(DialogHelp::MenuCfgDlg); };
    auto help = [this](std::int32_t context) { W.ShowHelp(context); };
    InstallHelpKey(*FOptions, DialogHelp::OptionsDlg, help);
    InstallHelpKey(*FChooser, DialogHelp::MenuCfgDlg, help);

    W.Settings = this;
    W.ApplyProfileAtStart = [this](int commandLineProfile) {
        if (commandLineProfile >= 0) WriteCommandLineProfile(commandLineProfile);
        ApplyStartProfile();
    };
    W.SaveSettingsAtExit = [this] { SaveAtExit(); };

    W.RegisterCommand(cmOptions, [this](QObject*) {
        W.EraseSelectionRect();
        W.Platform().ExecModal(*FOptions);
        ApplyDisplayParams();
    });
    W.RegisterCommand(cmProfiles, [this](QObject*) { W.Platform().ExecModal(*FChooser); });
}

void TSettingsCommands::WriteCommandLineProfile(int number) {
    FIni.WriteString("USER", "Profilnummer", std::to_string(number));
    FIni.Save(); // a failure only loses the switch for this run
}

void TSettingsCommands::ApplyStartProfile() {
    int index = 0;
    if (!ParseInteger(FIni.ReadString("USER", "Profilnummer"), index)) index = 0;
    if (index > 0) ApplyProfileNumber(index);
}

void TSettingsCommands::ApplyProfileNumber(int index) {
    const std::string key = ProfileKey(index);
    if (key.empty()) return; // no profile can be stored under such a number
    if (!ApplyProfile(FIni, key, [this](int cmd) { W.DisableCommand(cmd); }))
        W.Platform().MessageBox(SettingsTexts::ProfilFormatfehler, TMsgType::Error,
                                TMsgButtons::Ok);
}

void TSettingsCommands::ChooseProfile(int index) {
    W.Ctx().Params.Profilnummer = index;
    W.EnableAllCommands();
    if (index > 0) ApplyProfileNumber(index);
    FIni.WriteString("USER", "Profilnummer", std::to_string(index));
    // The profile holds for this run; the user must know that the next start will not have it.
    if (!FIni.Save()) {
        W.Platform().MessageBox(SettingsTexts::UserSaveFailed, TMsgType::Error, TMsgButtons::Ok);
        return;
    }
    W.Platform().Beep();
}

void TSettingsCommands::ApplyDisplayParams() {
    TContext& ctx = W.Ctx();
    TScreenSurface& screen = W.Screen();
    const double factor = screen.LineFactor();
    screen.SetLineFactor(ctx.Params.Linienstärke);
    const QScreen* display = QGuiApplication::primaryScreen();
    const double dpi =
        display && display->logicalDotsPerInchY() > 0 ? display->logicalDotsPerInchY() : 96.0;
    const int points = ScreenFontPoints(ctx.Params.Schriftgröße, dpi);
    const bool textChanged = points != ctx.DrawingFont.Size;
    if (textChanged) {
        ctx.DrawingFont.Size = points;
        screen.SetFont(ctx.DrawingFont);
        // A text box keeps its size in the file: it must fit its text in the new font.
        RemeasureTextBoxes(W.Doc());
        if (W.TextSizeChanged) W.TextSizeChanged();
    }
    // Before the window is shown, its first paint comes anyway.
    if ((textChanged || factor != screen.LineFactor()) && W.isVisible()) W.Repaint();
}

void TSettingsCommands::SaveAtExit() {
    WriteParameters(FIni, "USER", W.Ctx().Params);
    // Without the macro part the list read at the start stays as it was.
    if (W.SaveMacroList) WriteMacroList(FIni, W.SaveMacroList());
    FIni.Save();
}
