// The window test frame; see StrictWindowTest.h.
#include "support/StrictWindowTest.h"

#include "support/WindowTestSupport.h"

void TStrictWindowTest::init()
{
    if (m_reset == TReset::BeforeEachTest)
        ResetProgramAndWindows();
    m_responder = std::make_unique<TStrictResponder>();
}

void TStrictWindowTest::cleanup()
{
    // Checked before the reset, while the responder is still installed, so an announced dialog
    // that never came fails this test and not the next.
    m_responder->VerifyAllShown();
    m_responder.reset();
}
