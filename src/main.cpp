/*
 * Keeps freed memory for reuse, then hands control to the program's startup.
 */
#include "platform/MemoryReuse.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    platform::keepFreedMemoryForReuse();
    return app::runProgram(argc, argv);
}
