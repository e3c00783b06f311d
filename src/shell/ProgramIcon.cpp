#include "shell/ProgramIcon.h"

#include <QDir>

// Outside any namespace: the resource's registration function is a global one.
static void registerIconResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(karuneo_icons);
        return true;
    }();
    (void)done;
}

namespace app {

QIcon programIcon()
{
    registerIconResources();
    QIcon icon;
    const QDir dir(QStringLiteral(":/icons"));
    for (const QString& name : dir.entryList({QStringLiteral("karuneo-*.png")}, QDir::Files))
        icon.addFile(dir.filePath(name));
    return icon;
}

} // namespace app
