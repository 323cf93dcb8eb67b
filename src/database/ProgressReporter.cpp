// Anchors the interface's virtual table in one object file; the delayed
// progress window.
#include "database/ProgressReporter.h"

TProgressReporter::~TProgressReporter() = default;

namespace {
const qint64 ProgressDelayMs = 1000;
}

TDelayedProgress::TDelayedProgress(TProgressReporter *reporter, const QString &caption, const QString &status)
    : m_reporter(reporter), m_caption(caption), m_status(status)
{
    m_clock.start();
}

TDelayedProgress::~TDelayedProgress()
{
    // End is called only when Begin was, so the reporter always gets matched pairs.
    if (m_begun)
        m_reporter->End();
}

void TDelayedProgress::SetPercent(int percent)
{
    if (!m_reporter)
        return;
    // The window begins on the first call made once a second has passed since construction. Calls
    // before that show nothing, so work that ends sooner never opens it.
    if (!m_begun && m_clock.elapsed() >= ProgressDelayMs) {
        m_reporter->Begin(m_caption, m_status);
        m_begun = true;
    }
    if (m_begun)
        m_reporter->SetPercent(percent);
}
