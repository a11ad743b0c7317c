/*
 * Books the removal of its own object once, from start.
 */
#include "targets/AutoDestroy.h"

#include "platform/core/Runtime.h"

PR_COMPONENT(AutoDestroy) { t.field("time", &AutoDestroy::time); }

void AutoDestroy::start() { pr::destroy(&object(), time); }
