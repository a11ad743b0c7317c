/*
 * Exposes two lists by field name for the page's buttons to use; the component has no behaviour of
 * its own.
 */
#include "driving/TraingLevSelect.h"

#include "platform/ui/Text.h"

PR_COMPONENT(TraingLevSelect) {
    t.field("LevelNames", &TraingLevSelect::LevelNames);
    t.field("ArrivalLevels", &TraingLevSelect::ArrivalLevels);
}
