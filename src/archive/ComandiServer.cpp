/*
 * Runs the retrievals from the download server under a progress window and tells the user how they
 * ended. An archive update passes through ordered steps, each of which can end it: a usable
 * address, a readable version file, the user's consent, then the download and swap done by
 * Scaricamento::PrelevaArchivio. The stop flag in App() is shared state, polled while a page is
 * retrieved. During an update the progress windows live in inner scopes, so they are gone before
 * an outcome is told.
 */
#include "archive/ComandiServer.h"
#include "archive/BackupLogica.h"
#include "archive/Scaricamento.h"
#include "archive/ServerArchivio.h"
#include "core/Dialoghi.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"

namespace ComandiServer {

Attesa::Attesa(int massimo)
{
    // m_corsa is constructed before this body and destroyed after the destructor's, so the window
    // opens and closes within its lifetime.
    Loading::apri(massimo);
    ElaborazioneInCorso::eventi(); // drawn before the first byte is awaited
}

Attesa::~Attesa() { Loading::chiudiSeAperto(); }

void Attesa::avanza(int fatti)
{
    if (Loading *l = Loading::corrente())
        l->impostaValore(fatti);
}

QUrl server()
{
    QString perche;
    const QUrl url = ServerArchivio::corrente(&perche);
    if (!url.isValid())
        Avviso(perche, IconaMessaggio::Avviso);
    return url;
}

Http::Risposta scaricaPagina(const QUrl &indirizzo)
{
    const Attesa attesa;
    // The lambda reads the flag afresh at each call, so a stop pressed midway is seen.
    return Http::scarica(indirizzo, ServerArchivio::attesaMs(), 16 * 1024 * 1024, [] { return App().InterrompiElaborazione; });
}

bool PrelevaArchivioDalWeb(QWidget *finestra)
{
    const QString titoloErrore = QStringLiteral("Error in Aggiornamento da Internet!");
    auto errore = [&] { Avviso(Scaricamento::messaggioErrore(), IconaMessaggio::Errore, titoloErrore); };
    if (IndirizzoLocale() == QLatin1String("127.0.0.1")) {
        errore();
        return false;
    }
    const QUrl indirizzo = server();
    if (!indirizzo.isValid())
        return false;
    BackupArchivio::Versione v;
    {
        const Attesa attesa;
        v = BackupArchivio::scaricaVersione(indirizzo);
    }
    // Tested before ok, since a stopped retrieval could otherwise end in the error message below.
    if (v.interrotta)
        return false; // stopped: nothing was changed, nothing to say
    // A file that parses but gives day 0 is refused too, with its own cause. When ok is false and
    // errore is empty, the "Causa" part is left out.
    if (!v.ok || v.giorno == 0) {
        // Why, when the server could not be read: a refused connection, a time-out, a missing file.
        const QString perche = !v.errore.isEmpty() ? v.errore
                             : v.ok             ? QStringLiteral("il file della versione sul server non indica la data dell'archivio")
                                                : QString();
        Avviso(Scaricamento::messaggioErrore() + (perche.isEmpty() ? QString() : QStringLiteral("\r\n\r\nCausa: ") + perche),
               IconaMessaggio::Errore, titoloErrore);
        return false;
    }
    if (Dialoghi().messaggio(Scaricamento::domanda(v), QStringLiteral("Aggiornamento Disponibile!"), IconaMessaggio::Nessuna,
                             PulsantiMessaggio::SiNo, Risposta::No)
        != Risposta::Si)
        return false;
    const QStringList file = Scaricamento::fileArchivio();
    QString perche, detto;
    bool ok = false;
    {
        // At least 1, because a maximum of 0 means a bar without an end.
        Attesa attesa(qMax(1, int(file.size())));
        ok = Scaricamento::PrelevaArchivio(
            indirizzo, file, [&attesa](int fatti) { attesa.avanza(fatti); }, &perche,
            [](const QString &avviso) {
                return Chiedi(QStringLiteral("L'archivio del server è più corto di quello attuale.\n") + avviso
                                  + QStringLiteral("\nSostituire comunque l'archivio?"),
                              Risposta::No, QStringLiteral("Aggiornamento Disponibile!"));
            },
            [finestra] { return Finestre().chiudiTutte(finestra); }, &detto);
    }
    // What the swap set aside on the way is told as a start tells it.
    if (ok && !detto.isEmpty())
        Avviso(detto, IconaMessaggio::Avviso);
    // A false result with an empty perche ends without a message.
    if (!ok && !perche.isEmpty())
        // The user is told why, and that the archive is as it was.
        Avviso(Scaricamento::messaggioErrore() + QStringLiteral("\r\n") + perche, IconaMessaggio::Errore, titoloErrore);
    return ok;
}

} // namespace ComandiServer
