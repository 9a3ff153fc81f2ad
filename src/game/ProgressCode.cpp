// The progress code's fixed texts and their translations.
#include "game/ProgressCode.hpp"

namespace {

constexpr const char* kNone = "none";

struct GroupCode {
    unsigned level;
    const char* code;
};

// In the order of their levels.
constexpr GroupCode kGroups[] = {
    {10, "KOVAR"}, {20, "TELMA"}, {30, "BRISK"}, {40, "NADIR"}, {50, "QUELL"}, {60, "ZEPHY"},
};

} // namespace

unsigned GetAccessibleLevel(std::string code)
{
    if (code == kNone)
        return 0;
    for (const GroupCode& group : kGroups) {
        if (code == group.code)
            return group.level;
    }
    return 0;
}

std::string GetLevelKey(int level)
{
    std::string key = kNone;
    for (const GroupCode& group : kGroups) {
        if (level >= 0 && static_cast<unsigned>(level) == group.level)
            key = group.code;
    }
    return key;
}
