/*
 * A shared Progress that shows nothing: step always continues and cancelled is always false.
 */
#include "platform/Progress.h"

namespace platform {

namespace {

class NoProgress : public Progress {
public:
    bool step(qint64, qint64) override { return true; }
    bool cancelled() const override { return false; }
};

} // namespace

Progress& noProgress()
{
    static NoProgress none;
    return none;
}

} // namespace platform
