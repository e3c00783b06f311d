#pragma once
// The personal information report: one block of personal data with the photo per employee, four employees a page, grouped by plot mark, for the chosen ranges.

#include "reports/RangeDialog.h"

namespace reports {

class PersonalReportDialog : public RangeDialog {
    Q_OBJECT
public:
    PersonalReportDialog(data::DataModule& dm, PrintPreviewDialog* preview, QWidget* parent = nullptr);

    void FormCreate();
    void btnPrintClick();
};

} // namespace reports
