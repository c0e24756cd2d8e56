#pragma once
// What the print service answers, read into what a print does: the paper a queue's pages are drawn on,
// and how a request that failed is told. Plain values in, plain values out: the service's library is
// asked elsewhere, and only at the first print.
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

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
struct DatiCarta
{
    std::optional<NomeCarta> pageSize;     // the user's "PageSize"
    std::optional<NomeCarta> media;        // the user's "media" (its first value that names a paper)
    std::optional<QSize> mediaColDefault;  // the x- and y-dimension of the queue's "media-col-default"
    std::optional<NomeCarta> mediaDefault; // the queue's "media-default"
};

struct Carta
{
    QSizeF mm;       // when `ignota` is empty
    QString ignota;  // why the paper cannot be known, fit to be shown; nothing is to be printed
};

// The paper of a job on `coda`: the user's PageSize (the driver prints on it whatever media says), else
// the user's media, else the size of the queue's media-col-default, else the size named by its
// media-default. The first of these that is given decides; a size that is no paper is told, as is a
// queue that names no paper at all: nothing is drawn on a paper guessed.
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
// The service's library: not found, or found without a function the program calls (`motivo`: the
// loader's own words).
QString libreriaMancante();
QString libreriaIncompleta(const QString &motivo);

} // namespace RisposteCups
