#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "stats10/DieciStat.h"

void registraFinestreStatistiche(RegistroFinestre &r)
{
    r.registra(QStringLiteral("DieciStat"), [] { return new DieciStat; }, QStringLiteral("mnuFormazioni"));
}
