#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"

void registraFinestreTabelle(RegistroFinestre &r)
{
    Q_UNUSED(r);
}
