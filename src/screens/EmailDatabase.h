// E-mailing the current database: after asking, the other windows are
// closed, the database is closed, every file of its folder is packed into
// "<name> dd_mm_yyyy.zip" inside that folder, and the archive opens in the
// mail program's compose window, addressed to the variables file's
// ReportEmailAddress when there is one. Whatever happens once the database
// is closed, the archive is removed and the database opened again; a
// database that cannot be opened again is reported.
#pragma once

// The main window's "Email Database" command.
void EmailCurrentDatabase();
