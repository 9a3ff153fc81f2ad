// A level's stored solution (levels/<n>.solution): one step a line, a push
// "x y direction" (the column and row of the pushed block before the push;
// left, right, up or down) or "wait N" (let N passes go by while a bomb
// burns down); '#' starts a comment.
#pragma once

#include <string>
#include <vector>

namespace levels {

// The game's direction codes.
inline constexpr const char* kDirectionWords[4] = {"left", "right", "up", "down"};

struct Step {
    enum Kind { kPush, kWait };
    Kind kind = kPush;
    unsigned x = 0;
    unsigned y = 0;
    // 0 left, 1 right, 2 up, 3 down.
    int direction = 0;
    // A wait's passes.
    unsigned passes = 0;

    bool operator==(const Step&) const = default;
};

struct Solution {
    std::vector<Step> steps;
    unsigned Pushes() const;
};

// False with "line: message" when the text is not a solution.
bool ParseSolution(const std::string& text, Solution& out, std::string& error);
// One step as its line.
std::string StepText(const Step& step);
// The file: the comment lines (each written after "# "), then the steps.
std::string SolutionText(const Solution& solution, const std::vector<std::string>& comments);

} // namespace levels
