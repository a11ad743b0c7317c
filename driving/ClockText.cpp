/*
 * Pure helpers for the mission clock: the caller owns the counters, steps them here and formats
 * the result.
 */
#include "driving/ClockText.h"

#include <cmath>
#include <cstdio>

namespace ClockText {

namespace {
std::string twoDigits(float value) {
    // Large enough for the digits, sign and terminator of a 64-bit long.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02ld", std::lround(value));
    return buf;
}
} // namespace

std::string minutesSeconds(float minutes, float seconds) { return twoDigits(minutes) + ":" + twoDigits(seconds); }

std::string fraction(float miliseconds) { return ":" + twoDigits(std::fabs(miliseconds)); }

float stepFraction(float miliseconds, float delta) {
    // A step from 5 with delta 0.02 gives -5, shown as ":05"; the next one restarts from 60 and
    // gives 50.
    if (miliseconds <= 0) miliseconds = 60;
    return miliseconds - delta * 500;
}

void countDown(float& minutes, float& seconds, float delta) {
    if (seconds > 0) {
        seconds -= delta;
    } else if (minutes > 0) {
        seconds = 59;
        minutes -= 1;
    } else {
        seconds = 0;
        minutes = 0;
    }
}

} // namespace ClockText
