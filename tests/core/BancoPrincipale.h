#pragma once
// The real main window over a program folder with the real archive, shown, without its animations.
#include "CartellaProva.h"
#include "principale/MDIForm1.h"
#include <QCoreApplication>
#include <QEvent>
#include <memory>

struct BancoPrincipale
{
    CartellaProva c;
    std::unique_ptr<MDIForm1> m;
    BancoPrincipale()
    {
        m = std::make_unique<MDIForm1>(c.cartella());
        m->impostaAnimazione(false);
        m->show();
        QCoreApplication::processEvents();
    }
    ~BancoPrincipale()
    {
        m->ChiudiFinestre();
        m.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
