#include "shell/MasterScreens.h"

#include "data/DataModule.h"
#include "master/EmployeeImport.h"
#include "master/EmployeeListModel.h"
#include "master/TfrmEmployeeImport.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "master/TfrmSalaryName.h"
#include "master/TQK0030.h"
#include "master/TQK0070.h"
#include "raise/TQK3020.h"

#include <QTabWidget>
#include <QTemporaryDir>

namespace master {

namespace {

data::TFDM& dm() { return data::TFDM::current(); }

bool companyOpen() { return data::TFDM::hasCurrent() && dm().state.CompanyOpen != 0; }

} // namespace

void runTQK0070(QWidget* parent)
{
    auto* screen = parent ? parent->findChild<TQK0070*>(QStringLiteral("TQK0070"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!screen)
        screen = new TQK0070(dm(), parent);
    screen->Prepare();
    screen->exec();
    if (!parent)
        delete screen;
}

void runTfrmSalaryName(QWidget* parent)
{
    TfrmSalaryName screen(dm(), parent);
    screen.Prepare();
    screen.exec();
}

void runTQK3020(QWidget* parent)
{
    salary::TQK3020 screen(dm(), parent);
    screen.Prepare();
    screen.exec();
}

void runTQK0030(QWidget* parent)
{
    TQK0030 screen(dm(), parent);
    screen.Prepare();
    screen.exec();
}

void runEmployeeImport(QWidget* parent)
{
    TfrmEmployeeImport screen(dm(), parent);
    screen.exec();
}

void runEmployeeExport(QWidget* parent)
{
    Q_UNUSED(parent);
    const QString path = platform::dialogs().saveFileName(
        QStringLiteral("社員データの書出"), dm().state.ProgramDir + QStringLiteral("CSV/社員データ.xlsx"),
        QStringLiteral("Excelファイル (*.xlsx);;CSVファイル UTF-8 (*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    bool written = false;
    {
        platform::BusyCursor busy;
        written = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? exportEmployeesCsv(dm(), path, false, &error)
                                                                            : exportEmployeesXlsx(dm(), path, &error);
    }
    if (written)
        platform::dialogs().information(QStringLiteral("社員データを書き出しました。"), platform::appTitle());
    else
        platform::dialogs().error(error, platform::appTitle());
}

QWidget* makeTfrmEmployeeImportForScreenshot(QWidget* parent)
{
    if (!companyOpen())
        return nullptr;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("社員データ.csv"));
    if (!dir.isValid() || !exportEmployeesCsv(dm(), path, true, nullptr))
        return nullptr;
    auto* screen = new TfrmEmployeeImport(dm(), parent);
    screen->loadFile(path);
    return screen;
}

QWidget* makeTQK0070ForScreenshot(QWidget* parent, int tab)
{
    if (!companyOpen())
        return nullptr;
    auto* screen = new TQK0070(dm(), parent);
    screen->Prepare();
    screen->PageControl->setCurrentIndex(tab);
    return screen;
}

QWidget* makeTfrmSalaryNameForScreenshot(QWidget* parent)
{
    if (!companyOpen())
        return nullptr;
    auto* screen = new TfrmSalaryName(dm(), parent);
    screen->Prepare();
    screen->chooseId(1);
    return screen;
}

QWidget* makeTQK3020ForScreenshot(QWidget* parent)
{
    if (!companyOpen())
        return nullptr;
    auto* screen = new salary::TQK3020(dm(), parent);
    screen->Prepare();
    return screen;
}

QWidget* makeTQK0030ForScreenshot(QWidget* parent, int tab)
{
    if (!companyOpen())
        return nullptr;
    auto* screen = new TQK0030(dm(), parent);
    screen->Prepare();
    // The first employee with a photo, so that the picture shows as well.
    const EmployeeListModel* list = screen->listModel();
    for (int i = 0; i < list->count(); ++i)
        if (!list->employee(i).SPATH.isEmpty()) {
            screen->gridClick(i);
            break;
        }
    screen->PageControl->setCurrentIndex(tab);
    return screen;
}

} // namespace master
