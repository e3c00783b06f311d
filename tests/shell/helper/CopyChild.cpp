// Runs a copy between a program folder and a server and stops after a given table, to be killed
// there:
//
//     copy_child to|from FOLDER SERVER_URL DATABASE TABLE
//
// "to" copies the program folder FOLDER to the server, "from" the server into the new folder FOLDER.
// Prints "PAUSED" when it has stopped after TABLE of DATABASE ("2020/DATA.MDB") and then waits;
// exits with the copy's status when the copy never got there.

#include "shell/ServerCopy.h"

#include <QString>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 6)
        return 10;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString url = QString::fromLocal8Bit(argv[3]);
    const QString database = QString::fromLocal8Bit(argv[4]);
    const QString table = QString::fromLocal8Bit(argv[5]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    auto stop = [&](const QString& d, const QString& t) {
        if (d != database || t != table)
            return;
        std::puts("PAUSED");
        std::fflush(stdout);
        for (;;)
            pause();
    };
    if (std::strcmp(argv[1], "to") == 0)
        return app::copyFolderToServer(folder, url, out, err, stop);
    return app::copyServerToFolder(url, folder, out, err, stop);
}
