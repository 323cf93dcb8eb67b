// The application object: the last catcher of errors, see the header.
#include "gui/QuenbyApplication.h"

#include "foundation/Errors.h"
#include "gui/Messages.h"

TQuenbyApplication::TQuenbyApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TQuenbyApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort &) {
    } catch (const EQuenbyError &error) {
        ShowError(error.message());
    } catch (const std::exception &error) {
        ShowError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
