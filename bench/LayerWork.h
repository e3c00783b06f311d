#pragma once
// The work side of the table access layer's figures, shared by the benchmarks of both engines:
// reading every row of the employee view of company 1 of 2020, and replacing the plot rows (DCHART)
// by n rows in one transaction, with the records the program holds.

#include <QString>

namespace data {
class DataModule;
}

namespace bench {

// The statement both figures read, and its floors run.
extern const QString kViewSelect;
extern const QString kViewWhere;

// Reads the view into employee records; the number of rows, -1 on failure.
int readEmployeeView(data::DataModule& dm);
// Deletes every plot row and inserts n; false when a statement failed.
bool writeChartRows(data::DataModule& dm, int n);

// The values of plot row i (1-based) that both the work and the floors write.
struct ChartRowValues {
    static constexpr const char* name = "佐藤　太郎";
    static qint64 f1(int i) { return i % 50; }
    static double x(int i) { return 18 + i % 47; }
    static double y(int i) { return 20.0 + (i % 300) / 10.0; }
    static qint64 mkco(int i) { return 1 + i % 9; }
};

} // namespace bench
