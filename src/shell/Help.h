// Opens the user's help: one HTML file shipped in the program's resources,
// with an anchor "context-<n>" per help context number of the windows.
#pragma once

#include <QUrl>

#include <functional>

// Context 0 or less opens the contents at the top. When no program can show
// the page, a warning names the help file.
void ShowHelpTopic(int context);
// Replaces the browser (tests); an empty function restores it.
void SetHelpOpener(std::function<void(const QUrl &)> opener);
