/*
 * Ties the name of each systems window to a lambda that builds it, and hands both to the registry
 * it is given. The function itself constructs no window: a lambda returns a new one, made without
 * arguments, when it is called. Two of the entries also pass a third string.
 */
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "systems/ArchivioSistemi10eLotto.h"
#include "systems/FiltroDialoghi.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/Prontuario10elotto.h"

void registraFinestreSistemi(RegistroFinestre &r)
{
    // Multi-instance: a system window per slot, and the four condition dialogs of each slot.
    r.registra(QStringLiteral("Ortogonali10elotto"), [] { return new Ortogonali10elotto; });
    r.registra(QStringLiteral("FiltroPresenzeSuper10"), [] { return new FiltroPresenzeSuper10; });
    r.registra(QStringLiteral("FiltroPariDispari210"), [] { return new FiltroPariDispari210; });
    r.registra(QStringLiteral("FiltroConsecutivi210"), [] { return new FiltroConsecutivi210; });
    r.registra(QStringLiteral("FiltroGruppi10"), [] { return new FiltroGruppi10; });
    r.registra(QStringLiteral("Prontuario10elotto"), [] { return new Prontuario10elotto; },
               QStringLiteral("mnuProntuario10eLotto"));
    r.registra(QStringLiteral("ArchivioSistemi10eLotto"), [] { return new ArchivioSistemi10eLotto; },
               QStringLiteral("mnuDieciArchivioSistemi"));
}
