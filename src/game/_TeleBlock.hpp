// Teleport blocks come in pairs: a number block resting on a source is sent,
// after a short electric animation, to the cell above the source's
// destination when that cell is an empty cell. Teleport blocks themselves
// are pushed and fall like other movable blocks.
#pragma once

#include "game/BlockKindList.hpp"
#include "game/_Block.hpp"

#include <string>
#include <vector>

class _TeleBlock : public _Block {
public:
    static constexpr int kSource = 0;
    static constexpr int kDestination = 1;
    static constexpr double kFrames = 32.0;
    static constexpr int kTimerMs = 32;

    // Builds the electric frames when it is the first live teleport block,
    // stores itself in its cell (deleting the block there) and joins the
    // live list. A source of pair number 1 without a destination.
    _TeleBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file,
               const CellIndex& cell);
    ~_TeleBlock() override;

    void SetTeleType(int type) { teleType_ = type; }
    int GetTeleType() const { return teleType_; }
    void SetTeleNumber(int number) { teleNumber_ = number; }
    int GetTeleNumber() const { return teleNumber_; }
    _TeleBlock* GetDestination() const { return destination_; }

    // Every source is linked to the destination whose pair number is one
    // above its own, the last such in list order; none when there is none.
    static void LinkDestinations();
    // Once per game step: the teleport test of every teleport block.
    static void CheckTeleports();
    static void CheckTeleport(_TeleBlock* teleport);
    // At the end of a source's animation: the number block above it and the
    // empty cell above its destination change places.
    static void MoveBlockToDestination(_TeleBlock* source);
    // The first entry equal to the block leaves the live list.
    static void RemoveFromList(_TeleBlock* block);
    static const std::vector<_TeleBlock*>& GetLiveBlocks() { return kind_.Blocks(); }
    static ImageList* GetFrames() { return kind_.Frames(); }
    static int GetSoundMark() { return teles_.soundMark; }
    // The sound mark as at the start of a process.
    static void ResetTelesState() { teles_ = TelesState{}; }

    // The animation step while marked, the motion step otherwise.
    void OnTimer() override;
    void OnMouseFocus() override;
    // Never deselects the block.
    void OnMouseLeave() override;
    int SaveProperties() override;
    const char* GetKindName() const override { return "_TeleBlock"; }

protected:
    void SaveKindAttributes() override;

private:
    void AnimationStep();
    // The block in the cell above; null in the top row and for a wall.
    _Block* UpperBlock() const;

    int teleNumber_ = 1;
    int teleType_ = kSource;
    _TeleBlock* destination_ = nullptr;

    static BlockKindList<_TeleBlock>& kind_;
    // Whether this batch of teleports has played its sound.
    struct TelesState {
        int soundMark = 0;
    };
    static TelesState teles_;
};
