// SQLite's table statistics (sqlite_stat1), which its query planner needs to
// see that a period's dates narrow the transactions far more than an account
// type does. Without them a report over one year of a large database walks
// every transaction of its accounts over all years. Gathering them reads
// every row once (about half a second at a million transactions), so it
// happens when they are missing and otherwise only when a table has grown
// many times over since (PRAGMA optimize).
#pragma once

// Transactions a database must hold before statistics are worth gathering
// on opening it.
constexpr int StatisticsThreshold = 5000;

// On opening: gathers statistics when the open database has none and holds
// more than StatisticsThreshold transactions. Only a speed matter: a
// failure (another program holding a lock) is logged and otherwise ignored.
void GatherMissingStatistics();

// After many rows were added, and on closing: brings out-of-date statistics
// up to date (PRAGMA optimize), and gathers them where missing as above.
// Failures are logged and otherwise ignored.
void RefreshStatistics();
