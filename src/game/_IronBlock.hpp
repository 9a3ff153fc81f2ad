// The iron block: a fixed obstacle that nothing moves into. An exploding
// bomb next to it marks it; it then burns through its fire frames in fixed
// 80 ms steps and is replaced by an empty cell that blocks can fall into.
#pragma once

#include "game/BlockKindList.hpp"
#include "game/_Block.hpp"

#include <string>
#include <vector>

class _IronBlock : public _Block {
public:
    static constexpr double kBurnFrames = 32.0;
    static constexpr int kBurnTimerMs = 80;

    // Builds the fire frames when it is the first live iron block, stores
    // itself in its cell (deleting the block there) and joins the live list.
    _IronBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file,
               const CellIndex& cell);
    ~_IronBlock() override;

    // Once per game step: the burnt blocks become empty cells, then the
    // marked resting blocks start to burn, all started together in step.
    static void UpdateAll();
    static void ReplaceFinished();
    static void StartBurning();
    // The first entry equal to the block leaves the live list.
    static void RemoveFromList(_IronBlock* block);
    static const std::vector<_IronBlock*>& GetLiveBlocks() { return kind_.Blocks(); }
    static ImageList* GetFrames() { return kind_.Frames(); }

    // One burn step: the next fire frame, or the end of the burn.
    void OnTimer() override;
    void OnMouseFocus() override;
    // Also deselects the block once the pointer left it.
    void OnMouseLeave() override;
    int SaveProperties() override;
    const char* GetKindName() const override { return "_IronBlock"; }

protected:
    void SaveKindAttributes() override;

private:
    static BlockKindList<_IronBlock>& kind_;
};
