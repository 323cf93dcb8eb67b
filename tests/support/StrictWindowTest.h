// The frame of a window test class: before each test function the program
// and its windows are reset (unless the class keeps its state from one test
// to the next) and a strict responder is installed; after it, every dialog
// the test announced must have come. A test class that has more to do in
// init() or cleanup() declares its own and calls these.
#pragma once

#include "support/StrictResponder.h"

#include <QObject>

#include <memory>

class TStrictWindowTest : public QObject
{
    Q_OBJECT
protected:
    enum class TReset { BeforeEachTest, Never };
    explicit TStrictWindowTest(TReset reset = TReset::BeforeEachTest) : m_reset(reset) {}

    TStrictResponder &Responder() { return *m_responder; }

protected slots:
    void init();
    void cleanup();

private:
    TReset m_reset;
    std::unique_ptr<TStrictResponder> m_responder;
};
