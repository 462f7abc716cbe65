/*
 * Records each log-in call in the trace, through one shared instance that is built on first use.
 */
#include "platform/ZEROV.h"

#include "core/CallTrace.h"
#include "core/Singleton.h"

namespace {
SingletonSlot<ZEROV>& slot() {
    static SingletonSlot<ZEROV> s;
    return s;
}
}  // namespace

ZEROV* ZEROV::getInstance() {
    return slot().get([] { return new ZEROV(); });
}
void ZEROV::resetInstance() { slot().reset(); }

void ZEROV::logIn() { traceCall("ZEROV::logIn"); }
