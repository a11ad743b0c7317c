/*
 * Counts a clock down by the frame time and writes it to two optional texts, one for minutes and
 * seconds and one for the fraction.
 */
#include "driving/TimerShow.h"

#include "driving/ClockText.h"
#include "driving/LevelManagerCrime.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

PR_COMPONENT(TimerShow) {
    t.field("seconds", &TimerShow::seconds);
    t.field("minutes", &TimerShow::minutes);
    t.field("miliseconds", &TimerShow::miliseconds);
    t.field("_text", &TimerShow::_text);
    t.field("_text2", &TimerShow::_text2);
}

void TimerShow::update() {
    LevelManagerCrime* lm = LevelManagerCrime::StaticInstance.get();
    // The clock stands still until a level manager exists and reports ready, so the fields keep
    // their starting values before that.
    if (lm && lm->isReadytoGo) TimeDown();
}

void TimerShow::TimeDown() {
    ClockText::countDown(minutes, seconds, pr::Time::deltaTime());
    if (_text) _text->text = ClockText::minutesSeconds(minutes, seconds);
    // The fraction advances on its own field with the same frame time; it is not derived from
    // seconds.
    miliseconds = ClockText::stepFraction(miliseconds, pr::Time::deltaTime());
    if (_text2) _text2->text = ClockText::fraction(miliseconds);
}
