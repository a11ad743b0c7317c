#include "targets/Move.h"

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

PR_COMPONENT(Move) { t.field("_trasform", &Move::_trasform); }

void Move::start() { _trasform = getComponent<pr::ui::RectTransform>(); }

// Up in even seconds of game time, down in odd ones.
void Move::update() {
    if (!_trasform) return;
    const auto second = static_cast<long long>(std::floor(pr::Time::time()));
    const float step = pr::Time::deltaTime();
    _trasform->anchoredPosition.y += second % 2 == 0 ? step : -step;
}
