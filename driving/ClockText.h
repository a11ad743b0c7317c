#pragma once
// The mission's clocks: the count-down step and the readouts, "mm:ss" and
// the decorative ":ff".
#include <string>

namespace ClockText {

// Each value rounded to a whole number, at least two digits ("{0:00}:{1:00}").
std::string minutesSeconds(float minutes, float seconds);
// ":ff" of a fraction counter, its absolute value rounded.
std::string fraction(float miliseconds);
// Steps the fraction counter: back to 60 once it ran out, then down by delta x 500.
float stepFraction(float miliseconds, float delta);
// Counts a clock down by delta: at no seconds left a minute becomes 59
// seconds; at 0:00 it stays there.
void countDown(float& minutes, float& seconds, float delta);

} // namespace ClockText
