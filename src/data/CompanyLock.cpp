#include "data/CompanyLock.h"

#include "data/DataModule.h"

namespace data {

namespace {

bool onServer(const DataModule& dm) { return !serverUrlOf(dm.controlDatabasePath()).isEmpty(); }

// Runs one lock function of the server on the company's key; false with the engine's error on
// dm.companyLock. The session is opened on first use.
bool callLock(DataModule& dm, const char* function, int kco)
{
    Connection& c = dm.companyLock;
    c.clearErrors();
    if (!c.isOpen()) {
        c.setDatabase(dm.controlDatabasePath());
        if (!c.open())
            return false;
    }
    // The control database's schema tells apart the program folders that share one server database.
    Query q(c);
    q.setSql(QStringLiteral("SELECT ") + QLatin1String(function)
             + QStringLiteral("(hashtext('karuneo company ' || CAST(? AS TEXT) || ' ' || CAST(? AS TEXT)))"));
    q.bindText(1, QString::number(kco));
    q.bindText(2, serverSchemaOf(dm.controlDatabasePath()));
    const bool good = q.open();
    q.close();
    return good;
}

} // namespace

bool lockWaitRanOut(const DataModule& dm)
{
    const Connection& c = dm.companyLock;
    return !c.errors().empty() && c.errors().front().state == QLatin1String("SQLITE_BUSY");
}

bool holdCompany(DataModule& dm, int kco)
{
    if (!onServer(dm))
        return true;
    if (holdsCompany(dm, kco))
        return true;
    if (!callLock(dm, "pg_advisory_lock_shared", kco))
        return false;
    releaseCompany(dm);
    dm.heldCompany = kco;
    return true;
}

void releaseCompany(DataModule& dm)
{
    if (dm.heldCompany == 0)
        return;
    if (dm.companyLock.isOpen())
        callLock(dm, "pg_advisory_unlock_shared", dm.heldCompany);
    dm.heldCompany = 0;
}

bool holdsCompany(const DataModule& dm, int kco) { return kco != 0 && dm.heldCompany == kco && dm.companyLock.isOpen(); }

ExclusiveCompany::ExclusiveCompany(DataModule& dm, int kco) : dm_(dm), kco_(kco)
{
    if (!onServer(dm)) {
        acquired_ = true;
        return;
    }
    // The session's lock_timeout bounds the wait; its own shared lock does not conflict.
    locked_ = callLock(dm, "pg_advisory_lock", kco);
    acquired_ = locked_;
    inUse_ = !locked_ && lockWaitRanOut(dm);
}

ExclusiveCompany::~ExclusiveCompany()
{
    if (locked_ && dm_.companyLock.isOpen())
        callLock(dm_, "pg_advisory_unlock", kco_);
}

} // namespace data
