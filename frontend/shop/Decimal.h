#pragma once
// Numbers as the shop writes them: the shortest decimal that reads back as
// the same value ("12", "1.5", "1501.5").
#include <charconv>
#include <string>

template <class Number>
std::string shortestDecimal(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
