#include "archive/Archivio.h"
#include "archive/Backup.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"

void registraFinestreArchivio(RegistroFinestre &r)
{
    // Created inside the main window's area, so that it becomes one of its child windows.
    r.registra(QStringLiteral("Archivio"), [] { return new Archivio(Finestre().area()); }, QStringLiteral("mnumatrice(1)"));
    r.registra(QStringLiteral("Backup"), [] { return new Backup(Finestre().area()); }, QStringLiteral("mnuBackup"));
}
