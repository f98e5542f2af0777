#pragma once
// A social user: id and name (read by nothing).
#include <string>

namespace Root {

struct UserInfo {
    std::string id;
    std::string name;
};

}  // namespace Root
