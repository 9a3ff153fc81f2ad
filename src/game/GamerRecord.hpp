// One high-score record: the player's name (empty for an empty slot) and the
// score.
#pragma once

#include <string>

class GamerRecord {
public:
    GamerRecord() = default;
    GamerRecord(std::string name, unsigned score)
        : name_(std::move(name))
        , score_(score)
    {
    }

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    unsigned GetScore() const { return score_; }
    void SetScore(unsigned score) { score_ = score; }

private:
    std::string name_;
    unsigned score_ = 0;
};
