/*
 * Lists the employees of the open company and year, or of one grade, by reading all their codes at
 * once and their full rows only a page at a time as rows are asked for. load() (or loadAs() from
 * another list) must run before row(), because the codes and the WHERE clause it builds decide
 * which page a row is on and how that page is selected. Pages are cached by page number, and
 * readOrder_ keeps the order in which they were read so that the oldest is dropped once kKeptPages
 * are held.
 */
#include "data/EmployeePages.h"

#include "data/DataModule.h"
#include "data/DbAccess.h"

#include <algorithm>

namespace data {

namespace {

QString num(qint64 v) { return QString::number(v); }

} // namespace

EmployeePages::EmployeePages(DataModule& dm) : dm_(dm), query_(dm.yearDb) {}

void EmployeePages::clear()
{
    // Only the codes and the cached pages are dropped; where_, grade_ and ascending_ stay until
    // the next load() or loadAs() sets them.
    codes_.clear();
    pages_.clear();
    readOrder_.clear();
}

// Copies the filter, the codes and the order flag but not the pages, so this list reads its own
// rows through its own query_.
void EmployeePages::loadAs(const EmployeePages& other)
{
    clear();
    where_ = other.where_;
    grade_ = other.grade_;
    codes_ = other.codes_;
    ascending_ = other.ascending_;
}

bool EmployeePages::load(int grade)
{
    clear();
    // A grade outside 1..9 (0, say) lists every grade, and grade() then reports 0.
    grade_ = grade >= 1 && grade <= 9 ? grade : 0;
    const AppState& st = dm_.state;
    // where_ is kept so that each page read later uses the same company, year and grade as the
    // codes it indexes.
    where_ = QStringLiteral(" WHERE NENDO = ") + num(st.CurrentYear) + QStringLiteral(" AND   KCO   = ") + num(st.CurrentCompanyCode);
    if (grade >= 1 && grade <= 9)
        where_ += QStringLiteral(" AND TOUKYU = ") + num(grade);
    OperationStatus status;
    if (!SelectIntegers(dm_.yearDb, query_, QStringLiteral("SELECT SCO FROM VSYAIN") + where_ + QStringLiteral(" ORDER BY KCO,SCO"),
                        codes_, status)) {
        codes_.clear();
        return false;
    }
    // adjacent_find with greater_equal stops at the first code that is not below its successor:
    // {3,5,5} or {5,3} give false, {3,5,8} or an empty list give true.
    ascending_ = std::adjacent_find(codes_.begin(), codes_.end(), std::greater_equal<qint64>()) == codes_.end();
    return true;
}

// A strictly ascending list is searched by binary search, and any other list by a linear scan; in
// both cases a code that is not listed gives -1.
int EmployeePages::rowOf(qint64 code) const
{
    if (ascending_) {
        const auto at = std::lower_bound(codes_.begin(), codes_.end(), code);
        return at != codes_.end() && *at == code ? int(at - codes_.begin()) : -1;
    }
    const auto at = std::find(codes_.begin(), codes_.end(), code);
    return at != codes_.end() ? int(at - codes_.begin()) : -1;
}

const EmployeeRow& EmployeePages::row(int index)
{
    // An index outside the list returns the shared empty record without any database read.
    if (index < 0 || index >= count())
        return empty_;
    // With kPage = 64, index 130 is on page 2 at place 2 (130 = 2·64 + 2).
    const int page = index / kPage;
    auto found = pages_.find(page);
    if (found == pages_.end()) {
        if (!readPage(page))
            return empty_;
        // The lookup is done again because readPage has just inserted the page into the map.
        found = pages_.find(page);
    }
    const std::vector<EmployeeRow>& rows = found->second;
    const size_t at = size_t(index % kPage);
    // A page holds fewer than kPage rows only when it is the last page of the list.
    return at < rows.size() ? rows[at] : empty_;
}

void EmployeePages::forget(int index)
{
    const int page = index / kPage;
    // The page is removed from readOrder_ only when it was cached, so the eviction order never
    // names a page that is not held.
    if (pages_.erase(page))
        readOrder_.erase(std::remove(readOrder_.begin(), readOrder_.end(), page), readOrder_.end());
}

bool EmployeePages::readPage(int page)
{
    const int first = page * kPage;
    // For 130 codes, page 2 covers rows 128..129: last = min(130, 192) − 1.
    const int last = std::min(count(), first + kPage) - 1;
    QString range;
    if (ascending_) {
        // When the codes are strictly ascending, a range from the page's first code to its last
        // code selects exactly that page. Otherwise each code of the page is listed in an IN
        // clause.
        range = QStringLiteral(" AND SCO >= ") + num(codes_[size_t(first)]) + QStringLiteral(" AND SCO <= ") + num(codes_[size_t(last)]);
    } else {
        range = QStringLiteral(" AND SCO IN (");
        for (int i = first; i <= last; ++i)
            range += (i > first ? QStringLiteral(",") : QString()) + num(codes_[size_t(i)]);
        range += QLatin1Char(')');
    }
    RowSet<EmployeeRow> set;
    if (!SelectRows(dm_.yearDb, query_, false, QStringLiteral("SELECT * from VSYAIN"), where_ + range + QStringLiteral(" ORDER BY KCO,SCO"), set))
        return false;
    // Each row in the place of its code, whatever happened to the table since the codes were read.
    std::vector<EmployeeRow> rows(size_t(last - first + 1));
    // A code that was read earlier but is no longer returned by the database leaves its place as a
    // default EmployeeRow.
    for (EmployeeRow& e : set.items) {
        const qint64 code = e.SCO.toLongLong();
        for (int i = first; i <= last; ++i)
            if (codes_[size_t(i)] == code) {
                rows[size_t(i - first)] = std::move(e);
                break;
            }
    }
    // The oldest page is evicted before the new page is added, so no more than kKeptPages pages
    // are ever held.
    if (readOrder_.size() >= kKeptPages) {
        pages_.erase(readOrder_.front());
        readOrder_.pop_front();
    }
    pages_[page] = std::move(rows);
    readOrder_.push_back(page);
    return true;
}

} // namespace data
