#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"

void registraFinestreSchedine(RegistroFinestre &r)
{
    Q_UNUSED(r);
}
