// Statements run bare through the SQLite C API on a read-only connection of
// their own, every column of every row read as a caller of the C API would:
// the baselines the report benchmarks set their figures against.
#pragma once

#include "persistence/SqlObjectContainer.h"

#include <QFile>
#include <QString>
#include <QVariantList>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

// The number of rows the statements gave. values, when given, holds the
// values of each statement's numbered parameters, in the statements' order.
inline qint64 RunBare(const std::vector<QString> &statements, const std::vector<QVariantList> &values = {})
{
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(GetObjectContainer()->DatabasePath()).constData(), &handle,
                    SQLITE_OPEN_READONLY, nullptr);
    qint64 rows = 0;
    for (size_t index = 0; index < statements.size(); ++index) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(handle, statements[index].toUtf8().constData(), -1, &statement, nullptr);
        if (index < values.size()) {
            for (int parameter = 0; parameter < values[index].size(); ++parameter) {
                const QVariant &value = values[index].at(parameter);
                if (value.typeId() == QMetaType::Int)
                    sqlite3_bind_int(statement, parameter + 1, value.toInt());
                else
                    sqlite3_bind_double(statement, parameter + 1, value.toDouble());
            }
        }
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
