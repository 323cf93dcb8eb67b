// The base of the report data objects: a report does not compute anything
// itself, it asks its data object for passes and lines and reads the values
// to print from it. The object owns the result rows of its statement.
#pragma once

#include <QObject>
#include <QString>

class TDataSet;

// The money picture every report starts with: thousands grouped, two
// decimals, negatives in parentheses.
QString DefaultCurrencyFormat();

class TReportData : public QObject
{
    Q_OBJECT

public:
    explicit TReportData(QObject *owner = nullptr);

    // The SELECT text last built; empty before.
    QString SQLText() const { return m_sqlText; }
    // The open rows; nullptr until built.
    TDataSet *Query() const { return m_query; }
    // True while the row under the cursor has not been handed out yet.
    bool AtFirstRecord() const { return m_atFirstRecord; }
    QString CurrencyFormat() const { return m_currencyFormat; }
    virtual void SetCurrencyFormat(const QString &format) { m_currencyFormat = format; }

    // Advances to the next pass of the report; whether there is one. The
    // base has none.
    virtual bool NextPass() { return false; }

protected:
    QString m_sqlText;
    TDataSet *m_query = nullptr; // a child, freed with the object
    bool m_atFirstRecord = true;

private:
    QString m_currencyFormat = DefaultCurrencyFormat();
};
