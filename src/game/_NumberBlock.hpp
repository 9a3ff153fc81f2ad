// The number block, the one the player clears: it moves and falls, and two
// resting number blocks with equal numbers that touch side by side or one
// above the other vanish and leave empty cells, 10 points each. A number
// block is pushed with the mouse by a press on it and a release anywhere.
#pragma once

#include "game/BlockKindList.hpp"
#include "game/_Block.hpp"

#include <string>

class _NumberBlock : public _Block {
public:
    static constexpr double kVanishFrames = 25.0;

    // Builds the vanish frames when it is the first live number block,
    // stores itself in its cell (deleting the block there) and joins the
    // live list.
    _NumberBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file,
                 const CellIndex& cell, int number);
    ~_NumberBlock() override;

    int GetNumber() const override { return number_; }

    // The match pass: finished blocks replaced, then every idle block that
    // touches an idle block of equal number starts to vanish, all in step.
    static void CheckNumberBlocks();
    static int CheckNeighbours(_NumberBlock* block);
    static int MatchPair(_Block* a, _Block* b);
    static void StartDeletion();
    // Every finished block becomes an empty cell, the score rises by 10 for
    // each and all three passes are requested.
    static void ReplaceFinished();
    // The per-number counts of the live blocks (numbers 0 to 9).
    static void CountNumbers();
    static unsigned GetNumberCount(int number);
    static int IsAllCleared();
    // The first entry equal to the block leaves the live list.
    static void RemoveFromList(_NumberBlock* block);
    static const std::vector<_NumberBlock*>& GetLiveBlocks() { return kind_.Blocks(); }
    static ImageList* GetFrames() { return kind_.Frames(); }
    static int GetBatchSound() { return numbers_.batchSound; }
    // The counts and the batch flag as at the start of a process.
    static void ResetNumbersState() { numbers_ = NumbersState{}; }

    // The motion step while not marked, the vanish step while marked.
    void OnTimer() override;
    void OnMouseDown() override;
    // The mouse push, in the main direction of the pointer's travel since
    // the press; only while pushes act.
    void OnMouseUp() override;
    void OnMouseFocus() override;
    void OnMouseLeave() override;
    int SaveProperties() override;
    const char* GetKindName() const override { return "_NumberBlock"; }

    int GetPressX() const { return pressX_; }
    int GetPressY() const { return pressY_; }

protected:
    void SaveKindAttributes() override;

private:
    void VanishStep();

    int number_;
    int pressX_ = 0;
    int pressY_ = 0;

    static BlockKindList<_NumberBlock>& kind_;
    // The remaining count of each number, and whether this batch of
    // vanishing blocks has played its sound.
    struct NumbersState {
        unsigned counts[10] = {};
        int batchSound = 0;
    };
    static NumbersState numbers_;
};
