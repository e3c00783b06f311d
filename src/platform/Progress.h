#pragma once
// What a long computation tells whoever shows its progress, and how it learns that the user wants
// it stopped. The core takes a Progress& and calls step() as it goes; a screen passes the progress
// dialog of the shared screen kit (common/ProgressDialog.h), a command-line run or a test passes
// noProgress() or a progress of its own.
//
//     for (size_t i = 0; i < rows.size(); ++i) {
//         if (!progress.step(i, rows.size()))
//             return rollBack();        // the user pressed 中止: leave nothing half-done
//         ...
//     }
//
// A computation that stops on a cancel undoes what it did (transaction rolled back, temporary file
// removed) and returns its "nothing done" result without a message: the user asked for it.

#include <QString>
#include <QtGlobal>

namespace platform {

class Progress {
public:
    virtual ~Progress() = default;
    // What is being done now ("帳票を作成しています…"); shown above the bar.
    virtual void setLabel(const QString& text) { (void)text; }
    // done of total units are finished (total 0: unknown). False once the user has asked to stop;
    // the caller then stops and undoes its work. Cheap enough to call for every row.
    virtual bool step(qint64 done, qint64 total) = 0;
    // True once the user has asked to stop.
    virtual bool cancelled() const = 0;
};

// A progress that shows nothing and is never cancelled.
Progress& noProgress();

} // namespace platform
