#pragma once
// The employees of the open company and year (all, or those of one grade) as a list that is read
// as it is looked at: the codes of every listed employee first (one integer each), the rows of the
// employee view in pages of kPage employees when one of them is asked for. A company of 100,000
// employees is listed at once; only what is shown is read, and a bounded number of pages is kept.
//
// The order is that of the list: KCO, SCO. A page is read again after forget() (a saved employee).

#include "data/Engine.h"
#include "data/Records.h"

#include <QString>
#include <deque>
#include <unordered_map>
#include <vector>

namespace data {

class DataModule;

class EmployeePages {
public:
    static constexpr int kPage = 64;
    static constexpr size_t kKeptPages = 256;

    explicit EmployeePages(DataModule& dm);

    // Reads the codes of the employees of the open company and year, of grade TOUKYU = grade when
    // grade is 1..9. False after a database error (shown by the table access layer): the list is
    // then empty.
    bool load(int grade);
    // The same list as other, without reading the codes again (the rows are read as asked for).
    void loadAs(const EmployeePages& other);
    void clear();

    int count() const { return int(codes_.size()); }
    // The grade of the list, 0 for all.
    int grade() const { return grade_; }
    qint64 code(int row) const { return codes_[size_t(row)]; }
    // The place of an employee code in the list; -1 when it is not listed.
    int rowOf(qint64 code) const;
    // The employee of a row, read with its page when needed. A row whose page cannot be read (the
    // error was shown) is an empty record.
    const EmployeeRow& row(int index);
    // Drops the page of a row, so that it is read again.
    void forget(int index);

private:
    bool readPage(int page);

    DataModule& dm_;
    Query query_;
    QString where_;                    // " WHERE NENDO = .. AND KCO = .." (and the grade)
    int grade_ = 0;
    std::vector<qint64> codes_;
    bool ascending_ = true;            // codes strictly ascending (as SCO orders them)
    std::unordered_map<int, std::vector<EmployeeRow>> pages_;
    std::deque<int> readOrder_;        // pages in the order read, the oldest dropped first
    EmployeeRow empty_;
};

} // namespace data
