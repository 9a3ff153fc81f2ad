// The empty cell: the one kind other blocks move into (the two swap places).
// It never moves or falls; it can hold the selection, and it is drawn into
// the board only while it is highlighted once it was first deselected.
#pragma once

#include "game/_Block.hpp"

#include <string>

class _FlyBlock : public _Block {
public:
    // Stores itself in its cell, deleting the block that stood there.
    _FlyBlock(ObjectInfo info, Frame* parent, int left, int top, int zorder, std::string file, const CellIndex& cell);
    ~_FlyBlock() override;

    // The inactive and active pictures and the key callback, the way every
    // creator completes a new empty cell.
    void Complete();

    // An empty cell in the block's cell, in its parent, with the focus, the
    // highlight and the selection handed over from the block as the
    // replacement of a finished block does; the creator's name goes into
    // the record. Deletes the block. Null when none could be made.
    static _FlyBlock* Replace(_Block* block, const std::string& creatorName);

    void OnMouseFocus() override;
    void OnMouseLeave() override;
    int SaveProperties() override;
    const char* GetKindName() const override { return "_FlyBlock"; }
};
