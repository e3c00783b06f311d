#pragma once
// Moving a program folder's databases to a PostgreSQL server and back (--copy-to-server,
// --copy-from-server): the control database, the template and every fiscal year's database, row by
// row through the engine. All or nothing: the copies are written under temporary names (schemas
// "copy_..." on the server, the folder DATA.copy/ locally), their rows counted against the source
// table by table, and only then put in place together (one server transaction, or one rename of
// the folder). Data already at the destination is never overwritten. Pictures, reports and CSV
// files stay where they are.
//
// Messages go to err; on success out gets one line per copied table: "2020/DATA.MDB MSYAIN1 12 rows".

#include <QString>
#include <functional>

class QTextStream;

namespace app {

// Called after each table is copied, with the database's path under DATA/ ("SEIGYO.MDB",
// "2020/DATA.MDB") and the table (a test stops a copy there).
using FolderCopyHook = std::function<void(const QString& database, const QString& table)>;

// Copies the databases of the program folder programDir into the server database at url, holding
// the folder's lock. Exit status: 0 copied; 1 refused (the folder is missing, broken or in use, the
// server cannot be reached or already holds the program's data) or failed, with nothing left on
// the server.
int copyFolderToServer(const QString& programDir, const QString& url, QTextStream& out, QTextStream& err,
                       const FolderCopyHook& afterTable = {});

// Copies the databases of the server database at url into a new program folder programDir (made
// when missing), holding its lock. Exit status: 0 copied; 1 refused (DATA/ of the folder is not
// empty, the server holds no program data or is unreachable) or failed, with DATA/ left as it was.
int copyServerToFolder(const QString& url, const QString& programDir, QTextStream& out, QTextStream& err,
                       const FolderCopyHook& afterTable = {});

} // namespace app
