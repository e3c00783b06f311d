#pragma once
// The drop-down of an employee-code box over a list of employees read as it is looked at
// (data::EmployeePages): "SCO : SNA" per employee, made when the box shows it. The code helpers find
// a code through rowOfCode() instead of reading every entry, so that checking a typed code in a
// company of 100,000 employees reads one page, not the company.

#include <QAbstractListModel>

namespace data {
class EmployeePages;
}

namespace app {

// A list model whose entries begin with a code, and that can find a code without reading them all.
class CodeListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    // The entry of a code; -1 when there is none.
    virtual int rowOfCode(qint64 code) const = 0;
};

class EmployeeCodeModel : public CodeListModel {
    Q_OBJECT
public:
    EmployeeCodeModel(data::EmployeePages& pages, QObject* parent = nullptr);

    // To be called around a new reading of the pages.
    void beginReload() { beginResetModel(); }
    void endReload() { endResetModel(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    int rowOfCode(qint64 code) const override;

private:
    data::EmployeePages& pages_;
};

} // namespace app
