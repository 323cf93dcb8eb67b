// Starting a setup wizard from its comma-separated page class names.
//
// The wizard window itself (navigation, page checks, Finish and the import of
// the result) is not built yet. Until it is, RunWizard creates the pages
// through the form factory in order: the first page class that is not
// registered shows the factory's error box and aborts the calling operation,
// and pages that do exist are only shown side by side on tabs, with nothing
// checked or saved.
#pragma once

#include <QString>

void RunWizard(const QString &pageClassNames, bool addsToCurrentDatabase);
