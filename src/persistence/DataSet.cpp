// Query results; see DataSet.h.
#include "persistence/DataSet.h"

#include "foundation/Errors.h"
#include "foundation/NumberFormat.h"

TField::TField(const TDataSet *dataSet, int index, const QString &name, TFieldType type)
    : m_dataSet(dataSet)
    , m_index(index)
    , m_name(name)
    , m_type(type)
{
}

QVariant TField::Value() const
{
    // The field keeps no value of its own: it asks the data set for its column in the current row.
    // When there is no current row (no rows, or every row filtered out), the result is an invalid
    // QVariant.
    return m_dataSet->CurrentValue(m_index);
}

bool TField::IsNull() const
{
    return Value().isNull();
}

QString TField::AsString() const
{
    const QVariant value = Value();
    // Doubles are formatted by FloatToStrGeneral rather than by QVariant's own text conversion.
    if (value.typeId() == QMetaType::Double)
        return FloatToStrGeneral(value.toDouble());
    return value.toString();
}

int TField::AsInteger() const
{
    const QVariant value = Value();
    switch (value.typeId()) {
    // A 64-bit integer is cut to int, a double is rounded (2.5 gives 3), and text is trimmed and
    // parsed. Any other type, null included, reads as 0.
    case QMetaType::LongLong:
        return int(value.toLongLong());
    case QMetaType::Double:
        return qRound(value.toDouble());
    case QMetaType::QString: {
        int result = 0;
        if (!TryStrToInt(value.toString().trimmed(), result))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value in field %2")
                                    .arg(value.toString(), m_name));
        return result;
    }
    default:
        return 0;
    }
}

double TField::AsFloat() const
{
    const QVariant value = Value();
    // Text is trimmed and parsed, and raises EConvertError when it is no number. Every other type
    // uses QVariant's conversion, so null gives 0.
    if (value.typeId() != QMetaType::QString)
        return value.toDouble();
    double result = 0;
    if (!TryStrToFloat(value.toString().trimmed(), result))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value in field %2")
                                .arg(value.toString(), m_name));
    return result;
}

TDataSet::TDataSet(QObject *owner)
    : QObject(owner)
{
}

void TDataSet::Open(TSqliteDatabase *database, const QString &sql, const QVariantList &values)
{
    auto statement = database->Prepare(sql);
    statement->BindAll(values);
    m_sql = sql;
    m_rows.clear();
    m_fields.clear();
    const int columns = statement->ColumnCount();
    // Every row is read before the fields are built, so the values can decide a column's type
    // where its declaration does not.
    while (statement->Step()) {
        std::vector<QVariant> row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.push_back(statement->Value(column));
        m_rows.push_back(std::move(row));
    }
    m_fields.reserve(columns);
    for (int column = 0; column < columns; ++column) {
        TFieldType type = statement->DeclaredType(column);
        // A column whose declared type is Unknown, such as an expression, takes the type of the
        // first value that gives a known one. A column with no such value stays Unknown.
        for (size_t row = 0; type == TFieldType::Unknown && row < m_rows.size(); ++row)
            type = FieldTypeOfValue(m_rows[row][column]);
        m_fields.emplace_back(this, column, statement->ColumnName(column), type);
    }
    m_active = true;
    // Rebuilds the visible rows with the filter already set, then puts the cursor on the first of
    // them.
    ApplyFilter();
}

const TField &TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw EListError(QStringLiteral("Field index out of range: %1").arg(index));
    return m_fields[index];
}

const TField *TDataSet::FindField(const QString &name) const
{
    for (const TField &field : m_fields) {
        if (field.FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

const TField &TDataSet::FieldByName(const QString &name) const
{
    const TField *field = FindField(name);
    if (!field)
        throw EDatabaseError(QStringLiteral("Field '%1' not found in the query.").arg(name), m_sql.left(2000));
    return *field;
}

QVariant TDataSet::CurrentValue(int column) const
{
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return QVariant();
    return m_rows[m_current][column];
}

void TDataSet::First()
{
    m_position = 0;
    m_current = m_visible.empty() ? -1 : m_visible.front();
    m_bof = true;
    m_eof = m_visible.empty();
}

void TDataSet::Next()
{
    // On the last visible row, Next leaves the cursor where it is and only sets Eof. A loop of
    // First, then "while not Eof: read; Next" therefore reads each row once.
    if (m_position + 1 < RecordCount()) {
        m_current = m_visible[++m_position];
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void TDataSet::Prior()
{
    // Mirrors Next: on the first row, Prior only sets Bof.
    if (m_position > 0 && !m_visible.empty()) {
        m_current = m_visible[--m_position];
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void TDataSet::Last()
{
    // With no visible rows, the position stays 0 and there is no current row.
    m_position = std::max(RecordCount() - 1, 0);
    m_current = m_visible.empty() ? -1 : m_visible.back();
    m_eof = true;
    m_bof = m_visible.empty();
}

void TDataSet::SetFilter(std::function<bool(const TDataSet &)> predicate)
{
    m_filter = std::move(predicate);
    ApplyFilter();
}

void TDataSet::ApplyFilter()
{
    m_visible.clear();
    for (int row = 0; row < int(m_rows.size()); ++row) {
        // The predicate reads values through the data set, so each row is made current before it
        // is tested. First then moves the cursor back to the first kept row.
        m_current = row;
        if (!m_filter || m_filter(*this))
            m_visible.push_back(row);
    }
    First();
}
