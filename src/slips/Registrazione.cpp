#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "slips/Contabilita.h"
#include "slips/SchedinaE.h"

void registraFinestreSchedine(RegistroFinestre &r)
{
    r.registra(QStringLiteral("SchedinaE"), [] { return new SchedinaE; }, QStringLiteral("mnuStampaSchedina"));
    r.registra(QStringLiteral("Contabilita"), [] { return new Contabilita; }, QStringLiteral("mnuContabilitaS"));
}
