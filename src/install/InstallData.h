#pragma once
// The installation data: what a new program folder holds before the user does anything. The control
// database with its settings row, default marks and pens and sample model data; the empty template
// of a fiscal-year database; two sample companies in fiscal years 2019 and 2020, set up completely
// with their employees and photos. Everything is generated deterministically; existing files are
// never overwritten.

#include <QString>
#include <QStringList>
#include <functional>

namespace data {

// Called with the final path of each file just before it is moved into place (tests stop an
// installation there).
using InstallHook = std::function<void(const QString& path)>;

// Creates what is missing of the program folder at programDir (with trailing "/"). True when the
// folder is complete afterwards; error text otherwise. A run that was interrupted is completed by
// the next one: every file goes into place whole, and the sample companies whose year databases are
// in place are registered when the control database is made.
bool prepareProgramFolder(const QString& programDir, QString* error, const InstallHook& beforeRename = {});

// Whether the databases of the program folder can be used: the control database, the template and
// every fiscal-year database DATA/<year>/DATA.MDB must open and hold their tables. Otherwise false,
// with one message per broken file in *problems: the text the program shows for it (the control or
// a year database "データベースのオープンでエラーが発生しました。　" + path, the template
// "データベースの作成が出来ません。　" + path), then the reason on the next line. Only reads.
bool checkProgramFolder(const QString& programDir, QStringList* problems);

} // namespace data
