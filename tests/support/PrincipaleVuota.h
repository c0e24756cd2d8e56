// A main window with nothing behind it, for what the main window and its child windows do on their own.
#pragma once
#include "core/Principale.h"

class PrincipaleVuota : public Principale
{
public:
    BarraRicerca *barraRicerca() const override { return nullptr; }
    void abilitaVoceFinestra(const QString &, bool) override {}
    void spuntaDisplay() override {}
    void ImpostazioniIniziali() override {}
    void CaricaIni() override {}
    void AggiornaRicerca() override {}
    void DecrementaRicerca() override {}
    void AggiornaBarraStato() override {}
    void CaricaWeb() override {}
    void ImpostaIconeMenu() override {}
    void ExecuteLink(const QString &) override {}
    void SalvaS() override {}
    void mostraGuida(const QString &) override {}
};
