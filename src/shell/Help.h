// The user's help: one HTML page shipped in the program's resources, with
// an anchor "context-<n>" per help context number of the windows. F1 shows it
// in the program's own help window, which works without a web browser.
#pragma once

#include <QUrl>

#include <functional>

// The help's address inside the program; context 0 or less is the contents.
QUrl HelpTopicUrl(int context);
// Shows the section of the help for context in the help window, which opens
// over the window the user works in (the open dialog, else the main window).
void ShowHelpTopic(int context);
// Replaces the help window (tests); an empty function restores it.
void SetHelpOpener(std::function<void(const QUrl &)> opener);
// Opens the help at a section ("context-150"; empty for the top) in the
// user's web browser. A browser cannot read the program's resources, so the
// page is copied into the program's folder first; without a browser a
// warning names that file.
void OpenHelpInBrowser(const QString &section);
