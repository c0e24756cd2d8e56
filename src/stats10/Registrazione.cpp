#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "stats10/ArchivioEsteso.h"
#include "stats10/Dieci.h"
#include "stats10/DieciStat.h"
#include "stats10/FormazioniNumeriche.h"

void registraFinestreStatistiche(RegistroFinestre &r)
{
    r.registra(QStringLiteral("DieciStat"), [] { return new DieciStat; }, QStringLiteral("mnuFormazioni"));
    r.registra(QStringLiteral("FormazioniNumeriche"), [] { return new FormazioniNumeriche; },
               QStringLiteral("mnuTutteFormazioni"));
    r.registra(QStringLiteral("Dieci"), [] { return new Dieci; }, QStringLiteral("mnuTabelloneAnalitico"));
    r.registra(QStringLiteral("ArchivioEsteso"), [] { return new ArchivioEsteso; },
               QStringLiteral("mnu10elotto_archivio"));
}
