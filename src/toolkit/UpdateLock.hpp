// The update lock of a widget, a block or a caption: while it is open the
// setters only mark their owner for rebuilding, and its end runs the one
// update that applies the batch. A flag, not a counter: a second Begin
// changes nothing and one End closes the lock.
#pragma once

class UpdateLock {
public:
    // Opens the lock; with 1 the re-create flag is set as well. Returns 1.
    int Begin(int recreate)
    {
        open_ = 1;
        if (recreate == 1)
            recreate_ = 1;
        return 1;
    }
    // When the lock was open, runs update (the flags still set), then
    // clears the lock and the re-create flag. Returns 1.
    template <typename Update>
    int End(Update&& update)
    {
        if (open_ == 1)
            update();
        return Cancel();
    }
    // Clears the lock and the re-create flag without an update. Returns 1.
    int Cancel()
    {
        open_ = 0;
        recreate_ = 0;
        return 1;
    }
    int IsUpdating() const { return open_; }

    // The update rebuilds its owner while this is 1: set by Begin(1) and by
    // the setters, cleared by the end and by the rebuild.
    int Recreate() const { return recreate_; }
    void MarkRecreate() { recreate_ = 1; }
    void ClearRecreate() { recreate_ = 0; }

private:
    int open_ = 0;
    int recreate_ = 1;
};
