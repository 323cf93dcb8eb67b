// The one first-show hook of the program's windows (the main window and the
// base child windows): start-up work that must wait until the window is on
// its way to the screen, and loading that must wait until its opener is done.
#pragma once

#include <functional>

class QWidget;

// Watches the window until it is first shown, which is when it receives its
// first show event, or when its opener shows it inside a frame that is not on
// screen yet (a hidden main window, a minimised frame). Then `shown` runs at
// once, inside the show, and `afterShown` runs once from the event loop right
// after it: by then the opener's code has finished, so the window may ask
// questions, and neither depends on the window ever being painted. Either
// function may be empty; nothing runs once the window is destroyed.
void CallOnFirstShow(QWidget *window, std::function<void()> shown, std::function<void()> afterShown);
