/*
 * Lowers the shared flag at start, since a static keeps its value from one scene to the next.
 */
#include "driving/PathScripts.h"

PR_COMPONENT(PathScripts) {}

void PathScripts::start() { isreadytospawn = false; }
