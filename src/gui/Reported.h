// Runs one user action and shows its error in the program's error box, so
// that no exception leaves a slot: Qt does not let an exception travel
// through its signal frames into the event loop. The bases wrap every slot
// they connect in it; the application's notify() is only the last resort.
#pragma once

#include <functional>

// Answers whether the action ran to its end. EAbort passes silently: the
// user has already been told.
bool Reported(const std::function<void()> &action);

// A slot for connect() that takes no arguments: the action run through
// Reported.
template <typename Action>
auto ReportedSlot(Action action)
{
    return [action] { Reported(action); };
}
