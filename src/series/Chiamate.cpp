#include "series/Chiamate.h"
#include "core/HELP.h"
#include "core/MDIForm1.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "series/SerieFile.h"
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMetaObject>

bool haMetodo(const QObject *o, const char *firma)
{
    return o && o->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(firma).constData()) >= 0;
}

void chiamaCaricaSerie()
{
    QObject *principale = FinestraPrincipale();
    if (haMetodo(principale, "caricaSerie()") && QMetaObject::invokeMethod(principale, "caricaSerie"))
        return;
    App().NumeriSerie = CaricaSerieDaTesto(App().SerieCorrente);
}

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
    if (haMetodo(w, "CaricaElementi()"))
        QMetaObject::invokeMethod(w, "CaricaElementi");
    return w != nullptr;
}

void mostraGuida(const QString &argomento) { MostraGuida(argomento); }

void mostraArchivioSerie()
{
    QWidget *w = Finestre().mostra(QStringLiteral("Serie"));
    if (haMetodo(w, "CaricaSerieArchivio()"))
        QMetaObject::invokeMethod(w, "CaricaSerieArchivio");
}
