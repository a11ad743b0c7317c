#pragma once
// Texts the publisher supplies with the game.
#include <string>

class ConstantData {
public:
    // The agreement and privacy notice shown at every launch.
    static const std::string AgreeString;
};
