// Reading and writing stored solutions.
#include "Solution.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace levels {

namespace {

// Accepts one to seven digits and nothing else, so "-1", "+3" and "" fail. Out is written only on
// success.
bool ParseNumber(const std::string& text, unsigned& out)
{
    // Seven digits cap the value at 9999999, which std::stoul takes without throwing and an
    // unsigned holds. The test has to come before the conversion.
    if (text.empty() || text.size() > 7 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return false;
    out = static_cast<unsigned>(std::stoul(text));
    return true;
}

} // namespace

unsigned Solution::Pushes() const
{
    return static_cast<unsigned>(
        std::count_if(steps.begin(), steps.end(), [](const Step& s) { return s.kind == Step::kPush; }));
}

bool ParseSolution(const std::string& text, Solution& out, std::string& error)
{
    // Steps gather in a local, so out keeps its old value when a later line fails.
    Solution solution;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // The cut comes before the split into words, so a comment may follow a step on its line.
        // Lines left blank are skipped but still counted for the error message.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty())
            continue;
        Step step;
        bool ok = false;
        if (parts.size() == 2 && parts[0] == "wait") {
            step.kind = Step::kWait;
            ok = ParseNumber(parts[1], step.passes);
        } else if (parts.size() == 3) {
            // The word's place in the table is the direction code: "3 5 up" gives x 3, y 5,
            // direction 2. An unknown word gives 4, and ok then stays false, so that step is never
            // stored.
            const auto word = std::find(std::begin(kDirectionWords), std::end(kDirectionWords), parts[2]);
            step.direction = static_cast<int>(word - std::begin(kDirectionWords));
            ok = word != std::end(kDirectionWords) && ParseNumber(parts[0], step.x) && ParseNumber(parts[1], step.y);
        }
        if (!ok) {
            error = std::to_string(lineNumber) + ": expected \"x y left|right|up|down\" or \"wait N\"";
            return false;
        }
        solution.steps.push_back(step);
    }
    out = solution;
    return true;
}

std::string StepText(const Step& step)
{
    if (step.kind == Step::kWait)
        return "wait " + std::to_string(step.passes);
    // Indexes the table directly, so a push must carry a direction from 0 to 3.
    return std::to_string(step.x) + " " + std::to_string(step.y) + " " + kDirectionWords[step.direction];
}

std::string SolutionText(const Solution& solution, const std::vector<std::string>& comments)
{
    std::string text;
    for (const std::string& comment : comments)
        text += "# " + comment + "\n";
    for (const Step& step : solution.steps)
        text += StepText(step) + "\n";
    return text;
}

} // namespace levels
