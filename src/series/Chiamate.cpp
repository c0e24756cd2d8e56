#include "series/Chiamate.h"
#include "core/RegistroFinestre.h"
#include "core/FinestreFiglie.h"
#include <QCoreApplication>
#include <QMdiSubWindow>

void chiudiSchedina()
{
    QWidget *w = Finestre().trova(QStringLiteral("SchedinaE"));
    if (!w)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
    else
        w->close();
    // The closed window goes now, so that the play slip opens afresh.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool schedinaDaAppunti()
{
    if (!Finestre().registrato(QStringLiteral("SchedinaE")))
        return false;
    QWidget *w = Finestre().mostra(QStringLiteral("SchedinaE"));
    if (auto *schedina = dynamic_cast<ConSerieDaAppunti *>(w))
        schedina->CaricaElementi();
    return w != nullptr;
}
