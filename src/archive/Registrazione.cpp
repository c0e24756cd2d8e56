#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"

void registraFinestreArchivio(RegistroFinestre &r)
{
    Q_UNUSED(r);
}
