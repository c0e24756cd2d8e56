#pragma once
// The clipboard seam: the program registers the system clipboard (ui/AppuntiSistema.h, at start), tests
// an in-memory one. The windows of every folder, core's included, reach the clipboard only through it.
#include <QString>

class ServizioAppunti
{
public:
    virtual ~ServizioAppunti() = default;
    virtual QString testo() const = 0;
    virtual void impostaTesto(const QString &testo) = 0;
};

class AppuntiMemoria : public ServizioAppunti
{
public:
    QString contenuto;
    QString testo() const override { return contenuto; }
    void impostaTesto(const QString &t) override { contenuto = t; }
};

ServizioAppunti &Appunti();
void impostaAppunti(ServizioAppunti *servizio); // not owned
