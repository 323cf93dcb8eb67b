// Result rows of one query, read from SQLite at once: fields by name (letter
// case ignored) and by position, typed values, a cursor with the
// first/next/prior/at-end protocol of the screens and reports, and a row
// filter. A data set belongs to its owner (QObject parent), or to the caller
// when opened without one.
#pragma once

#include "persistence/SqliteDatabase.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <vector>

class TDataSet;

class TField
{
public:
    TField(const TDataSet *dataSet, int index, const QString &name, TFieldType type);

    QString FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    int Index() const { return m_index; }

    // The value in the current row; a null value reads as "", 0 or false.
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const; // raises EConvertError for a text that is no number
    double AsFloat() const;
    double AsDateTime() const { return AsFloat(); }
    bool AsBoolean() const { return AsInteger() != 0; }

private:
    const TDataSet *m_dataSet;
    int m_index;
    QString m_name;
    TFieldType m_type;
};

class TDataSet : public QObject
{
    Q_OBJECT

public:
    explicit TDataSet(QObject *owner = nullptr);

    // Runs the statement, with the values bound to its parameters ?1, ?2,
    // ... in order, and keeps every row it returns.
    void Open(TSqliteDatabase *database, const QString &sql, const QVariantList &values = {});
    bool Active() const { return m_active; }
    QString SQL() const { return m_sql; }

    int FieldCount() const { return int(m_fields.size()); }
    const TField &Fields(int index) const; // raises EListError out of range
    // Raises EDatabaseError naming the field when there is none.
    const TField &FieldByName(const QString &name) const;
    const TField *FindField(const QString &name) const;

    int RecordCount() const { return int(m_visible.size()); }
    bool IsEmpty() const { return m_visible.empty(); }
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // Rows the predicate rejects are skipped; an empty function shows all.
    void SetFilter(std::function<bool(const TDataSet &)> predicate);

    QVariant CurrentValue(int column) const;

private:
    void ApplyFilter();

    bool m_active = false;
    QString m_sql;
    std::vector<TField> m_fields;
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<int> m_visible; // indexes of the rows the filter lets through
    std::function<bool(const TDataSet &)> m_filter;
    int m_current = -1;         // index into m_rows
    int m_position = 0;         // index into m_visible
    bool m_eof = true;
    bool m_bof = true;
};
