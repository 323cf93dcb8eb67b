// A fresh database file in a temporary folder, opened in the one container.
#pragma once

#include "domain/BusObj.h"
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

class TStoreFixture
{
public:
    TStoreFixture()
    {
        RegisterBusinessClasses();
        m_folder = std::make_unique<QTemporaryDir>();
        Container()->Open(Path());
    }
    ~TStoreFixture() { FreeObjectContainer(); }

    QString Folder() const { return m_folder->path(); }
    QString Path() const { return m_folder->filePath(QStringLiteral("Data.add")); }
    TSqlObjectContainer *Container() const { return GetObjectContainer(); }

    // The first column of the first row of a query, as text.
    QString Scalar(const QString &sql) const
    {
        std::unique_ptr<TDataSet> rows(Container()->OpenQuery(sql, nullptr));
        return rows->IsEmpty() ? QString() : rows->Fields(0).AsString();
    }

    // The column names of a table in their declared order.
    QStringList Columns(const QString &table) const
    {
        std::unique_ptr<TDataSet> rows(Container()->OpenQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table), nullptr));
        QStringList names;
        for (rows->First(); !rows->Eof(); rows->Next())
            names << rows->FieldByName(QStringLiteral("name")).AsString();
        return names;
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Runs a statement and checks that it raises E with a message containing
// each of the given parts.
#define QUENBY_VERIFY_THROWS(statement, E, ...)                                                       \
    do {                                                                                              \
        bool thrown = false;                                                                          \
        try {                                                                                         \
            statement;                                                                                \
        } catch (const E &error) {                                                                    \
            thrown = true;                                                                            \
            for (const QString &part : QStringList{__VA_ARGS__})                                      \
                QVERIFY2(error.message().contains(part), qPrintable(error.message() + " lacks " + part)); \
        }                                                                                             \
        QVERIFY2(thrown, #statement " did not throw " #E);                                            \
    } while (false)

// The database error a call raises, if any.
template <typename Call> std::optional<EDatabaseError> DatabaseErrorOf(Call call)
{
    try {
        call();
    } catch (const EDatabaseError &error) {
        return error;
    }
    return std::nullopt;
}
