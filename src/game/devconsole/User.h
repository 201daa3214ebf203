#pragma once
// The account a developer picked in the editor login window, for the run. Developer builds only.

#include <cstdint>

class User {
public:
    static User& Instance();

    std::int64_t AccountSeq = 0;
};
