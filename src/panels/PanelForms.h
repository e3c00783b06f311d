#pragma once
// The employee panels opened from a point of the plot window: small windows that stay on top,
// carry the employee code as their tag and close on a click anywhere on them.
//
//  InfoPanel  the information panels 1.プロフィール, 2.人事考課, 3.キャリア, 4.賃金情報
//  OptimalWagePanel  6.最適賃金: actual against optimal wage, with the evaluation and KKYU3 to update
//  PhotoPanel  7.イメージ: the employee's photo

#include "panels/EmployeePanels.h"

#include <QSet>
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class DataModule;
}

namespace panels {

// What every panel shares: its kind, its tag and the close on a click.
class EmployeePanel : public QWidget {
    Q_OBJECT
public:
    EmployeePanel(int panelKind, int employeeCode, QWidget* parent);
    int panelKind() const { return kind_; }
    // The employee code; 0 once the panel is closing.
    int tag() const { return tag_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Children that close the panel when clicked (labels, pictures; not the entry fields).
    void closeOnClick(QWidget* w);

private:
    int kind_;
    int tag_;
    QSet<QObject*> closers_;
};

class InfoPanel : public EmployeePanel {
    Q_OBJECT
public:
    InfoPanel(int panelKind, int employeeCode, QWidget* parent = nullptr);
    void fill(const InfoPanelTexts& texts);

    QLabel* Label1 = nullptr;
    QWidget* Panel1 = nullptr;
    std::array<QLabel*, 5> labTitle{};
    std::array<QLabel*, 5> Caption{};
};

class OptimalWagePanel : public EmployeePanel {
    Q_OBJECT
public:
    OptimalWagePanel(data::DataModule& dm, int employeeCode, QWidget* parent = nullptr);
    // Shows the employee's figures; the evaluation list is that of the employee's wage table.
    void fill(const data::EmployeeRow& row);

    QLabel* labName = nullptr;
    QLabel* labItem = nullptr;
    QLineEdit* txtKin = nullptr;
    QLineEdit* txtFitkin = nullptr;
    QLineEdit* txtZansa = nullptr;
    QLineEdit* txtwariai = nullptr;
    QComboBox* cmbHyouka = nullptr;
    QLineEdit* txtKin3 = nullptr;
    QPushButton* btnOK = nullptr;

public Q_SLOTS:
    // 更新: checks the evaluation and the amount, then stores both for the employee.
    void btnOKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkHyouka();
    bool checkKin3();
    data::DataModule& dm_;
    bool checking_{false};
    std::optional<qint64> shownCounter_;   // change counter of the employee shown
};

class PhotoPanel : public EmployeePanel {
    Q_OBJECT
public:
    PhotoPanel(int employeeCode, QWidget* parent = nullptr);
    void fill(const data::EmployeeRow& row);

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
};

}  // namespace panels
