#pragma once
// A list of up to four strings, so that design data can hold a list of string lists.

#include <array>
#include <string>

struct SubArray {
    std::array<std::string, 4> m_subArray{};
};
