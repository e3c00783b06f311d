// Holds the lock of a program folder until its standard input ends, to be asked about or killed by
// a test:
//
//     lock_holder PROGRAM_DIR
//
// Prints "LOCKED" once it holds the lock, or "HELD <pid>" / "FAILED <reason>" and exits 1.

#include "platform/ProgramLock.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    platform::ProgramLock lock(QString::fromLocal8Bit(argv[1]));
    switch (lock.acquire()) {
    case platform::ProgramLock::Outcome::Acquired: break;
    case platform::ProgramLock::Outcome::Held:
        std::printf("HELD %lld\n", static_cast<long long>(lock.holder().pid));
        return 1;
    case platform::ProgramLock::Outcome::Failed:
        std::printf("FAILED %s\n", lock.error().toLocal8Bit().constData());
        return 1;
    }
    std::puts("LOCKED");
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
}
