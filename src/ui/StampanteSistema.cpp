// The print of a window on the system's default printer: the print service asked off the windows'
// thread, so that a service that does not answer never holds the windows.
#include "ui/StampaQt.h"
#include "core/Dialoghi.h"
#include "core/Loading.h"
#include "core/Stato.h"
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// What a print needs of the service before its first page: the queues, and the default queue's paper.
struct Preparazione
{
    CodeStampa::Elenco elenco;
    std::optional<CodeStampa::Carta> carta; // when there is a default queue to print on
};

// An ask of the service, shared by the thread that asks and the windows' thread that waits for it: the
// waiting side may leave it behind.
struct Domanda
{
    std::mutex m;
    std::condition_variable fatta;
    std::optional<Preparazione> risposta;
};

Preparazione prepara(CodeStampa &code)
{
    Preparazione p;
    p.elenco = code.elenco();
    if (p.elenco.nonRaggiungibile.isEmpty() && p.elenco.predefinitaMancante.isEmpty() && !p.elenco.predefinita.isEmpty())
        p.carta = code.carta(p.elenco.predefinita);
    return p;
}

enum class Esito { Risposta, Fermata, Scaduta };

// Waits for the answer with the windows painting and the progress window showing the wait; its stop
// button, Esc, or a close of it end the wait as a stop.
Esito attendi(Domanda &d, std::chrono::milliseconds attesa)
{
    const auto scadenza = std::chrono::steady_clock::now() + attesa;
    ElaborazioneInCorso corsa;
    Loading::apri(0)->impostaDomandaDiChiusura(QStringLiteral("Interrompere la stampa?"));
    Esito esito = Esito::Risposta;
    for (;;) {
        {
            std::unique_lock<std::mutex> l(d.m);
            if (d.fatta.wait_for(l, std::chrono::milliseconds(10), [&d] { return d.risposta.has_value(); }))
                break;
        }
        ElaborazioneInCorso::eventi();
        if (App().InterrompiElaborazione) {
            esito = Esito::Fermata;
            break;
        }
        if (std::chrono::steady_clock::now() >= scadenza) {
            esito = Esito::Scaduta;
            break;
        }
    }
    Loading::chiudiSeAperto();
    App().InterrompiElaborazione = false;
    return esito;
}

} // namespace

std::unique_ptr<SuperficieStampa> StampanteSistema::apri(const QString &documento)
{
    CodeStampa &sistema = code ? *code : CodeDelSistema();
    auto domanda = std::make_shared<Domanda>();
    std::thread([domanda, &sistema] {
        Preparazione p = prepara(sistema);
        const std::lock_guard<std::mutex> g(domanda->m);
        domanda->risposta = std::move(p);
        domanda->fatta.notify_all();
    }).detach();
    switch (attendi(*domanda, attesa)) {
    case Esito::Fermata:
        return nullptr;
    case Esito::Scaduta:
        return apriInPdf(documento, RisposteCups::servizioNonRisponde() + QLatin1Char('\n') + DomandaPdf);
    case Esito::Risposta:
        break;
    }
    const Preparazione p = [&domanda] {
        const std::lock_guard<std::mutex> g(domanda->m);
        return *domanda->risposta;
    }();
    const CodeStampa::Elenco &elenco = p.elenco;
    if (!elenco.nonRaggiungibile.isEmpty())
        return apriInPdf(documento, elenco.nonRaggiungibile + QLatin1Char('\n') + DomandaPdf);
    if (elenco.nomi.isEmpty())
        return apriInPdf(documento, NessunaStampante);
    if (!elenco.predefinitaMancante.isEmpty()) {
        Avviso(elenco.predefinitaMancante, IconaMessaggio::Avviso);
        return nullptr;
    }
    // Never a printer that nobody chose.
    if (elenco.predefinita.isEmpty()) {
        Avviso(NessunaPredefinita(elenco.nomi), IconaMessaggio::Avviso);
        return nullptr;
    }
    return lavoroSuCarta(sistema, elenco.predefinita, *p.carta, documento, attesa);
}
