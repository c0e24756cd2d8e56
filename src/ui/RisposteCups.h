#pragma once
// What the print service answers, read into what a print does: the paper a queue's pages are drawn on,
// and how a request that failed is told. Plain values in, plain values out: the service's library is
// asked elsewhere, and only at the first print.
#include <QSize>
#include <QSizeF>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace RisposteCups {

// A paper as the service or the user names it, and the size CUPS' own media functions read in that
// name, in hundredths of a millimetre (none when they read none: "unknown", "Custom", a name of a
// driver's own).
struct NomeCarta
{
    QString nome;
    std::optional<QSize> misura;
};

// What the service says of a queue's paper. The user's options come from lpoptions; a name given empty
// counts as not given.
// The papers a queue offers: its sizes ("media-supported", by the names CUPS gives them), the range of
// sizes of the user's own it takes, when it takes any (hundredths of a millimetre), and the names its
// driver takes for PageSize, when it has a driver file (PPD) and the user set a PageSize.
struct Offerte
{
    QList<NomeCarta> carte;
    std::optional<std::pair<QSize, QSize>> aMisura; // the smallest and the largest
    std::optional<QStringList> sceltePageSize;
};

struct DatiCarta
{
    std::optional<NomeCarta> pageSize;     // the user's "PageSize"
    std::optional<NomeCarta> media;        // the user's "media" (its first value that names a paper)
    std::optional<QSize> mediaColDefault;  // the x- and y-dimension of the queue's "media-col-default"
    std::optional<NomeCarta> mediaDefault; // the queue's "media-default"
    std::optional<Offerte> offerte;        // none when the queue lists no paper (a raw queue)
};

struct Carta
{
    QSizeF mm;       // when `ignota` is empty
    QString ignota;  // why the paper cannot be known, fit to be shown; nothing is to be printed
};

// The paper of a job on `coda`: the user's PageSize (the driver prints on it whatever media says), else
// the user's media, else the size of the queue's media-col-default, else the size named by its
// media-default. The first of these that is given decides; a size that is no paper is told, as is a
// queue that names no paper at all: nothing is drawn on a paper guessed. A user's choice the queue does
// not offer is told with what it offers: its driver would print on its own default paper instead. A
// PageSize is a name its driver takes (a driver ignores any other), or a size of the user's own
// ("Custom.100x150mm") in the range the queue takes; a media is one of the queue's sizes, or any size in
// that range (the service makes it a size of the user's own).
Carta cartaDelLavoro(const QString &coda, const DatiCarta &dati);

// A paper's size, in millimetres, that a sheet can have: from a small label (1 inch a side) to the
// largest standard sheet (4A0, 1682 x 2378 mm).
bool misuraDiCarta(const QSizeF &mm);

// The answer of the service to a request about a queue: done (empty text), or why not, fit to be shown.
// `servizioFermo`: the service itself no longer answers, so the pages may still go to a PDF file.
struct Risposta
{
    QString testo;
    bool servizioFermo = false;
    // Not done, with nothing to tell: the user stopped it before anything that could print was sent.
    bool fermata = false;
};

// The step a request failed at: before any page is drawn (the queue and its paper), or handing over the
// pages drawn.
enum class Passo { Preparazione, Consegna };

// A request on `coda` that failed with the IPP status `stato` and the library's text for it; whether the
// service answered a request made right after; the queue's own state message. The library reports a
// stopped service as a queue not found, or as an internal error with the system's last error text: only
// a service that answers can say a queue is gone.
Risposta richiestaFallita(const QString &coda, Passo passo, int stato, const QString &errore, bool servizioRisponde,
                          const QString &messaggioCoda);

// The service not running when the queues are listed.
QString servizioNonInFunzione();
// The service took the connection but did not answer in time (a service hung, or stopped by a signal).
QString servizioNonRisponde();
// How a hand-over of the pages to `coda` ended with the service silent: it kept silent past the bound,
// or the user stopped the wait (and the cancel of the job was, or was not, answered). Unless cancelled,
// the requests already sent may still be carried out when the service resumes.
enum class FineConsegna { Scaduta, FermataSenzaAnnullo, FermataAnnullata };
QString consegnaSenzaRisposta(const QString &coda, FineConsegna fine);
// What such a hand-over answers. `lavoroChiesto`: the request that creates the job was sent. Before it no
// job can exist: a service silent is told as not answering, with the pages drawn kept for a PDF file, and
// a stop ends the print with nothing told, as any stop with nothing sent. After it, as
// consegnaSenzaRisposta tells, the pages kept unless the job was cancelled.
Risposta consegnaInterrotta(const QString &coda, FineConsegna fine, bool lavoroChiesto);

// Where the user named a default queue: the environment (LPDEST, else PRINTER unless it is "lp"), else
// the user's lpoptions, else the system's (their "Default" line).
struct PredefinitaUtente
{
    QString nome;      // "printer" or "printer/instance"
    QString variabile; // the environment variable that names it ("LPDEST", "PRINTER"), else
    QString file;      // the lpoptions file that does
};
struct DatiPredefinita
{
    QStringList code;                        // every queue listed, instances as "printer/instance"
    QString segnata;                         // the one the list marks as the default
    std::optional<PredefinitaUtente> utente; // the one the user named
    QString servizio;                        // the service's own default
};
struct Predefinita
{
    QString coda;     // the queue to print on; empty with `mancante`, or when none is the default
    QString mancante; // the queue the user named is not there: what the user is told
};
// The queue a print goes to. The user's own default wins, and when it is not among the queues nothing is
// printed (the list would mark the service's default instead). Without one, the queue the list marks,
// else the service's default when the list has it (the user's lpoptions named it without making it
// theirs). `nomi`: the printers, as the user is told of them.
Predefinita predefinita(const DatiPredefinita &dati, const QStringList &nomi);
// The queue a "Default" line of an lpoptions file names; empty when none does.
QString predefinitaDiLpoptions(const QByteArray &testo);
// The service's library: not found, or found without a function the program calls (`motivo`: the
// loader's own words).
QString libreriaMancante();
// An incomplete library stays loaded for the life of the program: the message says to restart it.
QString libreriaIncompleta(const QString &motivo);

} // namespace RisposteCups
