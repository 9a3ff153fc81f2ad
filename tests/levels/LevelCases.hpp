// The game's levels as the tests see them: every source in levels/ with its
// stored solution, read once.
#pragma once

#include "levels/LevelSource.hpp"
#include "levels/Solution.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace leveltest {

inline const std::string kLevelsDir = QT_LEVELS_DIR;

struct LevelCase {
    int number = 0;
    std::string path;
    levels::Level level;
    // Why the source does not read; empty when it does.
    std::string error;
    bool hasSolution = false;
    levels::Solution solution;
    std::string solutionError;
};

inline std::vector<LevelCase> ReadLevels()
{
    std::vector<LevelCase> cases;
    for (const levels::SourceFile& source : levels::FindSources(kLevelsDir)) {
        LevelCase c;
        c.number = source.number;
        c.path = source.path;
        levels::LoadLevel(source.path, source.number, c.level, c.error);
        const std::string solutionPath = kLevelsDir + "/" + std::to_string(source.number) + ".solution";
        std::string text;
        c.hasSolution = levels::ReadText(solutionPath, text);
        if (c.hasSolution && !levels::ParseSolution(text, c.solution, c.solutionError))
            c.solutionError = solutionPath + ":" + c.solutionError;
        cases.push_back(c);
    }
    return cases;
}

inline const std::vector<LevelCase>& AllLevels()
{
    static const std::vector<LevelCase> cases = ReadLevels();
    return cases;
}

inline const LevelCase* FindLevel(int number)
{
    for (const LevelCase& c : AllLevels())
        if (c.number == number)
            return &c;
    return nullptr;
}

inline std::vector<int> LevelNumbers()
{
    std::vector<int> numbers;
    for (const LevelCase& c : AllLevels())
        numbers.push_back(c.number);
    return numbers;
}

inline std::string LevelName(const ::testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}

// The number blocks of a level: ten points each when they go.
inline unsigned NumberBlocks(const levels::Level& level)
{
    unsigned count = 0;
    for (const std::string& row : level.rows)
        for (const char c : row)
            count += c >= '0' && c <= '9' ? 1 : 0;
    return count;
}

} // namespace leveltest
