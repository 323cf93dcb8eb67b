// The small progress interface the database layer reports long work through.
// The shell implements it with its progress window, tests with a recorder;
// the database code itself never touches a widget.
#pragma once

#include <QString>

class TProgressReporter
{
public:
    virtual ~TProgressReporter();
    virtual void Begin(const QString &caption, const QString &status) = 0;
    virtual void SetPercent(int percent) = 0;
    virtual void End() = 0;
};
