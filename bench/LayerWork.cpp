/*
 * Implements the work side of the table-layer figures with the program's own records through
 * data::SelectRows, Delete and Insert. The SQL text and plot values are shared with the floors so
 * that both do the same job.
 */
#include "LayerWork.h"

#include "data/DataModule.h"
#include "data/DbAccess.h"

namespace bench {

const QString kViewSelect = QStringLiteral("SELECT * FROM VSYAIN");
const QString kViewWhere = QStringLiteral(" WHERE KCO = 1 AND NENDO = 2020");

int readEmployeeView(data::DataModule& dm)
{
    data::RowSet<data::EmployeeRow> set;
    if (!data::SelectRows(dm.yearDb, dm.yearQuery, false, kViewSelect, kViewWhere, set))
        return -1;
    return set.rows;
}

bool writeChartRows(data::DataModule& dm, int n)
{
    // The delete and every insert share one transaction; a failing statement returns false before
    // commit is reached.
    data::Transaction tx(dm.yearDb);
    data::PlotRow del;
    if (!data::Delete(dm.yearDb, dm.yearQuery, false, QStringLiteral(" "), del))
        return false;
    data::PlotRow r;
    const QString name = QString::fromUtf8(ChartRowValues::name);
    for (int i = 1; i <= n; ++i) {
        r.SCO = QString::number(i);
        r.SNA = name;
        r.LABELN = r.SCO;
        r.F1 = ChartRowValues::f1(i);
        r.X = ChartRowValues::x(i);
        r.Y = ChartRowValues::y(i);
        r.NO = i;
        r.MKCO = ChartRowValues::mkco(i);
        if (!data::Insert(dm.yearDb, dm.yearQuery, false, r))
            return false;
    }
    return tx.commit();
}

} // namespace bench
