#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "series/Serie.h"

void registraFinestreSerie(RegistroFinestre &r)
{
    // The series search windows (Ricerca2) are many; the archive window opens them itself.
    r.registra(QStringLiteral("Serie"), [] { return new Serie; }, QStringLiteral("mnuGestioneSerie"));
}
