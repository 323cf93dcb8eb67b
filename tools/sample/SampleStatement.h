// A bank statement of any length in CSV as a bank writes it (header,
// day/month/year dates, quoted descriptions, one signed amount), with rules
// for most of its payees, for the import's benchmark and crash test.
#pragma once

#include "bankimport/BankImportStore.h"

#include <QByteArray>

// Lines dated through 2024; the same seed gives the same statement.
QByteArray SampleStatementCsv(int lines, quint32 seed = 1);
// Stores a rule for each regular payee of the sample statement, posting to
// an offered expense or income account, and answers how many.
int SaveSampleStatementRules();
// The statement file's lines matched as the import window matches them,
// every line posted (lines no rule knows to the first offered account) and
// every readable one ticked.
TImportLines SampleStatementLines(const QString &path);
