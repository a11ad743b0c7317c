/*
 * Registers a component with no fields and no per-frame work.
 */
#include "driving/AICarZones.h"

PR_COMPONENT(AICarZones) {}
