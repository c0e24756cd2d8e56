#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"

void registraFinestreStatistiche(RegistroFinestre &r)
{
    Q_UNUSED(r);
}
