// Start-up of the Qt application: its name and the German texts of Qt's own dialogs.
#pragma once

class QCoreApplication;

// Names the application "VORLIK 1.5". No separate display name is set: the desktop would
// append it to every window caption, and the main window's caption names the program
// already. Installs Qt's German texts for its standard dialogs (file dialogs, buttons) when
// they are installed on the machine, owned by the application; returns whether they were.
bool SetUpApplication(QCoreApplication& app);
