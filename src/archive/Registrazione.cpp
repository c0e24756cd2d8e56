#include "archive/Archivio.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"

void registraFinestreArchivio(RegistroFinestre &r)
{
    r.registra(QStringLiteral("Archivio"), [] { return new Archivio; }, QStringLiteral("mnumatrice(1)"));
}
