#pragma once
// The gun templates of a level scene, by gun index.
#include "platform/core/Component.h"

#include <string>
#include <vector>

class GunManager : public pr::Component {
public:
    std::vector<std::string> AllGuns;  // template paths
};
