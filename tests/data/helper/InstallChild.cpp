// Prepares a program folder and stops just before one of its files goes into place, to be killed
// there:
//
//     install_child PROGRAM_DIR N
//
// Prints "PAUSED <file>" when it has stopped before its N-th rename (from 1) and then waits. When the
// installation needs fewer renames it finishes, prints "DONE" and exits 0 (1 when it failed).

#include "install/InstallData.h"

#include <QString>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 1;
    const int stopAt = std::atoi(argv[2]);
    int renames = 0;
    QString error;
    const bool done = data::prepareProgramFolder(QString::fromLocal8Bit(argv[1]), &error, [&](const QString& file) {
        if (++renames != stopAt)
            return;
        std::printf("PAUSED %s\n", file.toLocal8Bit().constData());
        std::fflush(stdout);
        for (;;)
            pause();
    });
    std::puts(done ? "DONE" : error.toLocal8Bit().constData());
    return done ? 0 : 1;
}
