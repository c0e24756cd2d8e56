#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"

void registraFinestreSistemi(RegistroFinestre &r)
{
    Q_UNUSED(r);
}
