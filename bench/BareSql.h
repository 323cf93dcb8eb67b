// Statements run bare through the SQLite C API on a read-only connection of
// their own, every column of every row read as a caller of the C API would:
// the baselines the report benchmarks set their figures against.
#pragma once

#include "persistence/SqlObjectContainer.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

// The number of rows the statements gave.
inline qint64 RunBare(const std::vector<QString> &statements)
{
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(GetObjectContainer()->DatabasePath()).constData(), &handle,
                    SQLITE_OPEN_READONLY, nullptr);
    qint64 rows = 0;
    for (const QString &sql : statements) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr);
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int column = 0; column < columns; ++column) {
                if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                        sqlite3_column_bytes(statement, column)));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(statement, column));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return rows;
}
