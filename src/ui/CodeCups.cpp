// The system's print queues through the print service's own library: the list and the default (the
// user's own default included), a queue's paper, and a job handed over with the answer of the queue.
// The library is loaded at the first print, as Qt loads its own print support: linked to the program,
// it would cost every start the setting up of the TLS and key-store libraries it brings along. What the
// service answers is read into decisions by RisposteCups.
#include "ui/RisposteCups.h"
#include "ui/StampaQt.h"
#include <QFile>
#include <cups/cups.h>
#include <dlfcn.h>

using namespace RisposteCups;

namespace {

// The functions of the library that the program calls.
#define ZENTROVA_FUNZIONI_CUPS(F)                                                                                     \
    F(cupsSetPasswordCB2)                                                                                             \
    F(cupsGetDests2)                                                                                                  \
    F(cupsGetDefault2)                                                                                                \
    F(cupsFreeDests)                                                                                                  \
    F(cupsGetNamedDest)                                                                                               \
    F(cupsGetOption)                                                                                                  \
    F(cupsCopyDestInfo)                                                                                               \
    F(cupsFreeDestInfo)                                                                                               \
    F(cupsFindDestDefault)                                                                                            \
    F(cupsGetDestMediaBySize)                                                                                         \
    F(pwgMediaForPWG)                                                                                                 \
    F(pwgMediaForLegacy)                                                                                              \
    F(pwgMediaForPPD)                                                                                                 \
    F(cupsPrintFile2)                                                                                                 \
    F(cupsLastError)                                                                                                  \
    F(cupsLastErrorString)                                                                                            \
    F(cupsDoRequest)                                                                                                  \
    F(ippNewRequest)                                                                                                  \
    F(ippAddString)                                                                                                   \
    F(ippAddStrings)                                                                                                  \
    F(ippFindAttribute)                                                                                               \
    F(ippGetCollection)                                                                                               \
    F(ippGetInteger)                                                                                                  \
    F(ippGetString)                                                                                                   \
    F(ippDelete)

struct LibreriaCups
{
#define ZENTROVA_PUNTATORE(f) decltype(&::f) f = nullptr;
    ZENTROVA_FUNZIONI_CUPS(ZENTROVA_PUNTATORE)
#undef ZENTROVA_PUNTATORE
    QString errore; // why the library cannot be used, fit to be shown; empty once every function is there

    LibreriaCups()
    {
        // Never unloaded: the library keeps its own threads and connections for the life of the program.
        void *l = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!l) {
            errore = libreriaMancante();
            return;
        }
        // The loader's own words for the first function missing (an older library than the program's).
#define ZENTROVA_CARICA(f)                                                                                            \
    if (errore.isEmpty() && !(f = reinterpret_cast<decltype(&::f)>(::dlsym(l, #f))))                                  \
        errore = libreriaIncompleta(QString::fromLocal8Bit(::dlerror()));
        ZENTROVA_FUNZIONI_CUPS(ZENTROVA_CARICA)
#undef ZENTROVA_CARICA
    }
};

// The library, loaded at the first call.
const LibreriaCups &cups()
{
    static const LibreriaCups libreria;
    return libreria;
}

// Never a question on a terminal, nor a wait for a password nobody types: a queue that asks for one
// refuses the job, with its reason. The library keeps the callback for each thread.
void senzaPassword(const LibreriaCups &c)
{
    c.cupsSetPasswordCB2([](const char *, http_t *, const char *, const char *, void *) -> const char * { return nullptr; },
                         nullptr);
}

struct Destinazione
{
    const LibreriaCups &c;
    cups_dest_t *d = nullptr;
    ~Destinazione()
    {
        if (d)
            c.cupsFreeDests(1, d);
    }
};

// A queue by its name as the list gives it: "printer" or "printer/instance".
void cerca(const QString &coda, Destinazione &out)
{
    const qsizetype barra = coda.indexOf(QLatin1Char('/'));
    const QByteArray nome = coda.left(barra).toUtf8();
    const QByteArray istanza = barra < 0 ? QByteArray() : coda.mid(barra + 1).toUtf8();
    out.d = out.c.cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.constData(), istanza.isEmpty() ? nullptr : istanza.constData());
}

QString nomeDi(const cups_dest_t &d)
{
    QString n = QString::fromUtf8(d.name);
    if (d.instance)
        n += QLatin1Char('/') + QString::fromUtf8(d.instance);
    return n;
}

// What the administrator wrote when stopping the queue ("cupsreject -r"), when anything.
QString messaggioDellaCoda(const LibreriaCups &c, const cups_dest_t &d)
{
    const char *uri = c.cupsGetOption("printer-uri-supported", d.num_options, d.options);
    if (!uri)
        return {};
    ipp_t *richiesta = c.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    c.ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const chiesti[] = {"printer-state-message"};
    c.ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, chiesti);
    ipp_t *risposta = c.cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
    QString testo;
    if (ipp_attribute_t *a = c.ippFindAttribute(risposta, "printer-state-message", IPP_TAG_TEXT))
        testo = QString::fromUtf8(c.ippGetString(a, 0, nullptr));
    c.ippDelete(risposta);
    return testo;
}

// Whether the service answers at all: a request that gets any answer back, an error included. The
// library tells a connection it cannot make as these two statuses.
bool servizioRisponde(const LibreriaCups &c)
{
    ipp_t *risposta = c.cupsDoRequest(CUPS_HTTP_DEFAULT, c.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    const ipp_status_t stato = c.cupsLastError();
    c.ippDelete(risposta);
    return risposta || (stato != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE && stato != IPP_STATUS_ERROR_INTERNAL);
}

// The request just made on the queue failed: why, as the user is told. `d` is the queue when it was found.
Risposta fallita(const LibreriaCups &c, const QString &coda, Passo passo, const cups_dest_t *d)
{
    const ipp_status_t stato = c.cupsLastError();
    const QString errore = QString::fromUtf8(c.cupsLastErrorString());
    const QString messaggio = stato == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS && d ? messaggioDellaCoda(c, *d) : QString();
    return richiestaFallita(coda, passo, stato, errore, servizioRisponde(c), messaggio);
}

// A paper's name and the size CUPS' own media functions read in it, tried as each kind of name.
NomeCarta nomeCarta(const LibreriaCups &c, const char *nome)
{
    NomeCarta n{QString::fromUtf8(nome), std::nullopt};
    pwg_media_t *pwg = c.pwgMediaForPWG(nome);
    if (!pwg)
        pwg = c.pwgMediaForLegacy(nome);
    if (!pwg)
        pwg = c.pwgMediaForPPD(nome);
    if (pwg)
        n.misura = QSize(pwg->width, pwg->length);
    return n;
}

std::optional<NomeCarta> opzioneCarta(const LibreriaCups &c, const cups_dest_t &d, const char *opzione)
{
    const char *valore = c.cupsGetOption(opzione, d.num_options, d.options);
    if (!valore || !*valore)
        return std::nullopt;
    // "media" may also name the tray and the kind of paper ("A4,tray-1"): its first value that is a paper
    // is the size, as the driver reads it.
    const QByteArray tutto(valore);
    for (const QByteArray &v : tutto.split(','))
        if (const NomeCarta n = nomeCarta(c, v.constData()); n.misura)
            return NomeCarta{QString::fromUtf8(tutto), n.misura};
    return NomeCarta{QString::fromUtf8(tutto), std::nullopt};
}

// What the queue and the user's options say of the paper.
DatiCarta datiCarta(const LibreriaCups &c, cups_dest_t *d, cups_dinfo_t *info)
{
    DatiCarta dati;
    dati.pageSize = opzioneCarta(c, *d, "PageSize");
    dati.media = opzioneCarta(c, *d, "media");
    if (ipp_attribute_t *a = c.cupsFindDestDefault(CUPS_HTTP_DEFAULT, d, info, "media"))
        if (const char *nome = c.ippGetString(a, 0, nullptr))
            dati.mediaDefault = nomeCarta(c, nome);
    ipp_attribute_t *col = c.cupsFindDestDefault(CUPS_HTTP_DEFAULT, d, info, "media-col");
    ipp_t *media = col ? c.ippGetCollection(col, 0) : nullptr;
    ipp_attribute_t *misura = media ? c.ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *dimensioni = misura ? c.ippGetCollection(misura, 0) : nullptr;
    ipp_attribute_t *x = dimensioni ? c.ippFindAttribute(dimensioni, "x-dimension", IPP_TAG_INTEGER) : nullptr;
    ipp_attribute_t *y = dimensioni ? c.ippFindAttribute(dimensioni, "y-dimension", IPP_TAG_INTEGER) : nullptr;
    if (x && y)
        dati.mediaColDefault = QSize(c.ippGetInteger(x, 0), c.ippGetInteger(y, 0));
    return dati;
}

class CodeCups : public CodeStampa
{
public:
    Elenco elenco() override
    {
        Elenco e;
        const LibreriaCups &c = cups();
        if (!c.errore.isEmpty()) {
            e.nonRaggiungibile = c.errore;
            return e;
        }
        senzaPassword(c);
        cups_dest_t *tutte = nullptr;
        const int n = c.cupsGetDests2(CUPS_HTTP_DEFAULT, &tutte);
        for (int i = 0; i < n; ++i) {
            if (!tutte[i].instance)
                e.nomi << QString::fromUtf8(tutte[i].name);
            if (tutte[i].is_default)
                e.predefinita = nomeDi(tutte[i]);
        }
        c.cupsFreeDests(n, tutte);
        // The list marks no default when the user's options name the service's default queue without
        // making it theirs ("Dest" in lpoptions): the default is then the one the system's tools print on.
        if (e.predefinita.isEmpty() && n > 0)
            if (const char *p = c.cupsGetDefault2(CUPS_HTTP_DEFAULT); p && e.nomi.contains(QString::fromUtf8(p)))
                e.predefinita = QString::fromUtf8(p);
        // The list came back empty because the service could not be asked at all, not because it has no queue.
        if (n == 0 && !servizioRisponde(c))
            e.nonRaggiungibile = servizioNonInFunzione();
        return e;
    }

    Carta carta(const QString &coda) override
    {
        Carta carta;
        const LibreriaCups &c = cups();
        if (!c.errore.isEmpty()) {
            carta.errore = {c.errore, true};
            return carta;
        }
        senzaPassword(c);
        Destinazione d{c};
        cerca(coda, d);
        if (!d.d) {
            carta.errore = fallita(c, coda, Passo::Preparazione, nullptr);
            return carta;
        }
        cups_dinfo_t *info = c.cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d.d);
        if (!info) {
            carta.errore = fallita(c, coda, Passo::Preparazione, d.d);
            return carta;
        }
        const RisposteCups::Carta scelta = cartaDelLavoro(coda, datiCarta(c, d.d, info));
        if (!scelta.ignota.isEmpty()) {
            carta.errore = {scelta.ignota};
        } else {
            carta.misure = scelta.mm;
            // The edges the queue cannot print on, for that paper, when it lists it.
            cups_size_t misura;
            if (c.cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, d.d, info, qRound(scelta.mm.width() * 100),
                                         qRound(scelta.mm.height() * 100), CUPS_MEDIA_FLAGS_DEFAULT, &misura))
                carta.minimi = QMarginsF(misura.left / 100.0, misura.top / 100.0, misura.right / 100.0, misura.bottom / 100.0);
        }
        c.cupsFreeDestInfo(info);
        return carta;
    }

    Risposta invia(const QString &coda, const QString &pdf, const QString &titolo) override
    {
        const LibreriaCups &c = cups();
        if (!c.errore.isEmpty())
            return {c.errore, true};
        senzaPassword(c);
        Destinazione d{c};
        cerca(coda, d);
        if (!d.d)
            return fallita(c, coda, Passo::Consegna, nullptr);
        // The queue's and the user's own settings for it, as any job given to it from the system's tools.
        const int lavoro = c.cupsPrintFile2(CUPS_HTTP_DEFAULT, d.d->name, QFile::encodeName(pdf).constData(),
                                            titolo.toUtf8().constData(), d.d->num_options, d.d->options);
        if (lavoro > 0)
            return {};
        return fallita(c, coda, Passo::Consegna, d.d);
    }
};

} // namespace

CodeStampa &CodeDelSistema()
{
    static CodeCups code;
    return code;
}
