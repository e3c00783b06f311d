/*
 * Serves each employee held by the pages as a "SCO : SNA" entry, built from its row only when the
 * view asks for it, and finds a code's entry by asking the pages rather than scanning every row.
 */
#include "common/EmployeeCodeModel.h"

#include "data/EmployeePages.h"

namespace app {

EmployeeCodeModel::EmployeeCodeModel(data::EmployeePages& pages, QObject* parent)
    : CodeListModel(parent), pages_(pages)
{
}

int EmployeeCodeModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : pages_.count(); }

QVariant EmployeeCodeModel::data(const QModelIndex& index, int role) const
{
    // Invalid indexes, rows past the count and roles other than display and edit get an empty
    // value.
    if (!index.isValid() || index.row() >= pages_.count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const data::EmployeeRow& e = pages_.row(index.row());
    return QString(e.SCO + QStringLiteral(" : ") + e.SNA);
}

int EmployeeCodeModel::rowOfCode(qint64 code) const { return pages_.rowOf(code); }

} // namespace app
