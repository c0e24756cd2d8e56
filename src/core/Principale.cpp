#include "core/Principale.h"

static Principale *s_principale = nullptr;
Principale *FinestraPrincipale() { return s_principale; }

Principale::Principale(QWidget *parent)
    : QMainWindow(parent)
{
    s_principale = this;
}

Principale::~Principale()
{
    if (s_principale == this)
        s_principale = nullptr;
}

void mostraGuida(const QString &argomento)
{
    if (Principale *p = FinestraPrincipale())
        p->mostraGuida(argomento);
}
