#pragma once
// Copying the rows of one database into another, table by table, through the engine: the way a
// program folder moves between its files and a server (either engine on either side). Values keep
// their native types: integers stay integers, reals the same doubles, texts the same characters,
// nulls stay null.

#include "data/Schema.h"

#include <QString>
#include <functional>
#include <vector>

namespace data {

class Connection;

// Rows of one table, as copied and as counted on both sides afterwards.
struct TableCount {
    QString table;
    qint64 rows = 0;
};

// Called after each table is copied (tests stop a copy there).
using TableCopyHook = std::function<void(const QString& table)>;

// Copies every table of the kind from the open database from into the open database to, which holds
// the kind's tables and nothing in them. The columns are the source's, by name: a column only the
// destination has takes its default. The source is read in one transaction (one snapshot on a
// server), the destination written in one, committed only when every table's count of rows in the
// destination equals the source's. A table added in a later version that the source lacks is left
// empty in the destination (a source of an earlier version). False with the reason in *error (nothing then written); the
// counts per table in *counts, in the kind's table order.
bool copyDatabaseRows(Connection& from, Connection& to, DatabaseKind kind, std::vector<TableCount>* counts,
                      QString* error, const TableCopyHook& afterTable = {});

} // namespace data
