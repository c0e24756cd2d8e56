#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"

void registraFinestreSerie(RegistroFinestre &r)
{
    Q_UNUSED(r);
}
