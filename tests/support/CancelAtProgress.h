#pragma once
// A progress that cancels once the work reaches a chosen point, so that a test can stop a long
// computation there and check that nothing was left half-done.

#include "platform/Progress.h"

class CancelAtProgress : public platform::Progress {
public:
    // Cancels at the first step whose done value reaches cancelAt; a negative value never cancels.
    // With withTotal zero or more, only a step of that total counts (a phase of the work: 0 for a
    // read whose total is not known, the row count for the write that follows it).
    explicit CancelAtProgress(qint64 cancelAt, qint64 withTotal = -1) : cancelAt_(cancelAt), withTotal_(withTotal) {}
    bool step(qint64 done, qint64 total) override
    {
        ++steps;
        lastTotal = total;
        lastDone = done;
        if (cancelAt_ >= 0 && done >= cancelAt_ && (withTotal_ < 0 || total == withTotal_))
            cancelled_ = true;
        return !cancelled_;
    }
    bool cancelled() const override { return cancelled_; }

    qint64 steps = 0;       // calls of step()
    qint64 lastDone = 0;
    qint64 lastTotal = 0;

private:
    qint64 cancelAt_;
    qint64 withTotal_;
    bool cancelled_ = false;
};
