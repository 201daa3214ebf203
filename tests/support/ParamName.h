#pragma once
// Readable names for parameterised cases built from their values, so `ctest -R` can pick one:
// letters and digits stay, '-' before a digit reads "Minus", '.' between digits reads "p", and any other
// run of characters becomes one '_' ("-2.5" is "Minus2p5", "3x4" stays "3x4").

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string ParamName(std::string_view text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool digitNext = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (std::isalnum(c) && c < 0x80) {
            name.push_back(static_cast<char>(c));
        } else if (c == '-' && digitNext) {
            name += "Minus";
        } else if (c == '.' && digitNext && !name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) {
            name.push_back('p');
        } else if (!name.empty() && name.back() != '_') {
            name.push_back('_');
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "Empty" : name;
}

} // namespace testsupport
