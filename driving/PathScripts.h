#pragma once
// The parent of a traffic road path; its children are the path nodes.
// `isreadytospawn` is shared by all traffic: while set (5 s after a car was
// put back on its path) no other stuck car is put back.
#include "platform/core/Component.h"

class PathScripts : public pr::Component {
public:
    static inline bool isreadytospawn = false;
    static constexpr float kSpawnPause = 5;

    void start() override;
};
