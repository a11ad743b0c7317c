#pragma once
// Marks a traffic zone: the mission switches it on only near the player car.
#include "platform/core/Component.h"

class AICarZones : public pr::Component {};
