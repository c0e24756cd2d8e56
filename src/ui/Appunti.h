#pragma once
// The clipboard seam: the program uses the system clipboard, tests an in-memory one.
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
