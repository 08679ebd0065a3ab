// The program's own tool button images and cursors, drawn as SVG.
#pragma once

#include <QCursor>
#include <QIcon>
#include <string>

// The SVG text of the image of a tool button, by the button's name (e.g. "ShortLine").
// Empty for an unknown name.
std::string ToolIconSvg(const std::string& buttonName);
// The icon of a tool button, rendered for normal and high-density screens.
QIcon ToolIcon(const std::string& buttonName);

// The five cursors of the window by their resource keys.
enum class TCursorKind { Hand, Help, Cross, CrossCircle, Pliers };
std::string CursorSvg(TCursorKind kind);
QCursor MakeCursor(TCursorKind kind);
