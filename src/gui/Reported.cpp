// Runs a user action and shows what went wrong: see the header.
#include "gui/Reported.h"

#include "foundation/Errors.h"
#include "gui/Messages.h"

#include <exception>

bool Reported(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const EAbort &) {
    } catch (const EQuenbyError &error) {
        ShowError(error.message(), error.detail());
    } catch (const std::exception &error) {
        ShowError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
