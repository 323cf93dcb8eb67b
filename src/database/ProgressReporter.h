// The small progress interface the database layer reports long work through.
// The shell implements it with its progress window, tests with a recorder;
// the database code itself never touches a widget.
#pragma once

#include <QElapsedTimer>
#include <QString>

class TProgressReporter
{
public:
    virtual ~TProgressReporter();
    virtual void Begin(const QString &caption, const QString &status) = 0;
    virtual void SetPercent(int percent) = 0;
    virtual void End() = 0;
};

// Long work that is often quick: the reporter's window begins only once the
// work has run for a second (a shorter one would only flicker), and ends
// with the work. A null reporter shows nothing.
class TDelayedProgress
{
public:
    TDelayedProgress(TProgressReporter *reporter, const QString &caption, const QString &status);
    ~TDelayedProgress();
    TDelayedProgress(const TDelayedProgress &) = delete;
    TDelayedProgress &operator=(const TDelayedProgress &) = delete;

    void SetPercent(int percent);

private:
    TProgressReporter *m_reporter;
    QString m_caption;
    QString m_status;
    QElapsedTimer m_clock;
    bool m_begun = false;
};
