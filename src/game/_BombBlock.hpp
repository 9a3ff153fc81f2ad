// The bomb: a movable, falling block with a fuse, a small vertical bar
// beside it that empties in real time. When the fuse runs out the bomb
// plays its fire frames in its cell, sets off the bombs and sets fire to the
// iron blocks in the eight cells around it, and becomes an empty cell.
#pragma once

#include "game/BlockKindList.hpp"
#include "game/_Block.hpp"
#include "toolkit/ProgressBar.hpp"

#include <memory>
#include <string>
#include <vector>

class _BombBlock : public _Block {
public:
    static constexpr int kTickMs = 100;
    // The explosion counter: one fire frame per tick from 160 down to 10.
    static constexpr unsigned kExplosion = 170;
    // The fuse bar's box relative to the bomb.
    static constexpr int kBarX = 9;
    static constexpr int kBarY = 12;
    static constexpr int kBarWidth = 10;
    static constexpr int kBarHeight = 34;

    // Builds the fire frames when it is the first live bomb, makes its fuse
    // bar (full, 100 of 100), stores itself in its cell (deleting the block
    // there) and joins the live list.
    _BombBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file,
               const CellIndex& cell);
    ~_BombBlock() override;

    // The fuse in tenths of a second; with start 1 it starts burning.
    void SetTimer(unsigned tenths, int start);
    // One tick of the fuse or of the explosion (event 18 of the bar).
    static void OnBombTimer(void* bomb);
    // Every exploding bomb hits the cells around it.
    static void ProcessMarked();
    static void HitNeighbours(_BombBlock* bomb);
    // An iron block is marked and burns; a bomb's counter drops to 0 (it
    // ignites, or its explosion ends, on its next tick). Others: nothing.
    static void HitNeighbour(_Block* block);
    // Once per game step: every exploded bomb becomes an empty cell.
    static void ReplaceFinished();
    static void UpdateAll() { ReplaceFinished(); }
    // The first entry equal to the bomb leaves the live list.
    static void RemoveFromList(_BombBlock* bomb);
    static const std::vector<_BombBlock*>& GetLiveBlocks() { return kind_.Blocks(); }
    static ImageList* GetFrames() { return kind_.Frames(); }

    ProgressBar* GetBar() const { return bar_.get(); }

    // The bomb's own update lock; its update redraws the bar.
    void Update() override;
    int BeginUpdate(int recreate) override { return lock_.Begin(recreate); }
    int EndUpdate() override { return lock_.End([this] { Update(); }); }
    int CancelUpdate() override { return lock_.Cancel(); }
    int IsUpdating() override { return lock_.IsUpdating(); }
    // Runs the bar's update.
    void ReCreateObject();

    // The bomb and its bar together; an exploding bomb keeps its bar hidden.
    void ShowBlock(int show) override;
    // The motion step while not marked; an exploding bomb does not move.
    void OnTimer() override;
    void OnMouseFocus() override;
    void OnMouseLeave() override;
    int SaveProperties() override;
    const char* GetKindName() const override { return "_BombBlock"; }

protected:
    // The bar keeps its place on the bomb and one z-order above it, so that
    // it travels with the bomb and stays drawn over it and the cells it
    // reaches, whatever moves or places the bomb.
    void OnPlaced() override;

private:
    void FuseTick();
    void Ignite();
    void ShowFireFrame(unsigned n);

    std::unique_ptr<ProgressBar> bar_;
    UpdateLock lock_;

    static BlockKindList<_BombBlock>& kind_;
};
