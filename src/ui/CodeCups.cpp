// The system's print queues through the print service's own library: the list and the default (the
// user's own default included), a queue's paper, and a job handed over with the answer of the queue.
// The library is loaded at the first print, as Qt loads its own print support: linked to the program,
// it would cost every start the setting up of the TLS and key-store libraries it brings along. What the
// service answers is read into decisions by RisposteCups.
#include "ui/RisposteCups.h"
#include "ui/StampaQt.h"
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <mutex>
#include <cups/cups.h>
// The driver file (PPD) is the only place that names what its driver takes for PageSize.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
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
    F(cupsFindDestSupported)                                                                                          \
    F(pwgMediaForPWG)                                                                                                 \
    F(pwgMediaForLegacy)                                                                                              \
    F(pwgMediaForPPD)                                                                                                 \
    F(cupsLastError)                                                                                                  \
    F(cupsLastErrorString)                                                                                            \
    F(cupsDoRequest)                                                                                                  \
    F(ippNewRequest)                                                                                                  \
    F(ippAddString)                                                                                                   \
    F(ippAddStrings)                                                                                                  \
    F(ippFindAttribute)                                                                                               \
    F(ippGetCollection)                                                                                               \
    F(ippGetCount)                                                                                                    \
    F(cupsGetPPD3)                                                                                                    \
    F(ppdOpenFile)                                                                                                    \
    F(ppdFindOption)                                                                                                  \
    F(ppdClose)                                                                                                       \
    F(ippGetInteger)                                                                                                  \
    F(ippGetString)                                                                                                   \
    F(ippDelete)                                                                                                      \
    F(cupsServer)                                                                                                     \
    F(ippPort)                                                                                                        \
    F(cupsEncryption)                                                                                                 \
    F(httpConnect2)                                                                                                   \
    F(httpSetTimeout)                                                                                                 \
    F(httpClose)                                                                                                      \
    F(cupsCreateJob)                                                                                                  \
    F(cupsStartDocument)                                                                                              \
    F(cupsWriteRequestData)                                                                                           \
    F(cupsFinishDocument)                                                                                             \
    F(cupsCancelJob2)

struct LibreriaCups
{
#define ZENTROVA_PUNTATORE(f) decltype(&::f) f = nullptr;
    ZENTROVA_FUNZIONI_CUPS(ZENTROVA_PUNTATORE)
#undef ZENTROVA_PUNTATORE
    QString errore; // why the library cannot be used, fit to be shown; empty once every function is there
    bool trovata = false;

    void carica()
    {
        // Never unloaded: the library keeps its own threads and connections for the life of the program.
        void *l = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!l) {
            errore = libreriaMancante();
            return;
        }
        trovata = true;
        errore.clear();
        // The loader's own words for the first function missing (an older library than the program's).
#define ZENTROVA_CARICA(f)                                                                                            \
    if (errore.isEmpty() && !(f = reinterpret_cast<decltype(&::f)>(::dlsym(l, #f))))                                  \
        errore = libreriaIncompleta(QString::fromLocal8Bit(::dlerror()));
        ZENTROVA_FUNZIONI_CUPS(ZENTROVA_CARICA)
#undef ZENTROVA_CARICA
    }
};

// The library, loaded at the first print. One that was missing is looked for again at each print (it may
// have been installed since); one found stays loaded, complete or not, for the life of the program.
// Asked from the threads that ask the service.
const LibreriaCups &cups()
{
    static std::mutex m;
    static LibreriaCups libreria;
    const std::lock_guard<std::mutex> g(m);
    if (!libreria.trovata)
        libreria.carica();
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
void cerca(const QString &coda, Destinazione &out, http_t *http = CUPS_HTTP_DEFAULT)
{
    const qsizetype barra = coda.indexOf(QLatin1Char('/'));
    const QByteArray nome = coda.left(barra).toUtf8();
    const QByteArray istanza = barra < 0 ? QByteArray() : coda.mid(barra + 1).toUtf8();
    out.d = out.c.cupsGetNamedDest(http, nome.constData(), istanza.isEmpty() ? nullptr : istanza.constData());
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

// The papers the queue lists, by the names its driver gives them ("A4", "Letter"), and the range of its
// sizes of the user's own ("custom_min_..." and "custom_max_...").
std::optional<Offerte> offerte(const LibreriaCups &c, cups_dest_t *d, cups_dinfo_t *info)
{
    ipp_attribute_t *a = c.cupsFindDestSupported(CUPS_HTTP_DEFAULT, d, info, "media");
    const int n = a ? c.ippGetCount(a) : 0;
    if (n == 0)
        return std::nullopt;
    Offerte o;
    std::optional<QSize> minima, massima;
    for (int i = 0; i < n; ++i) {
        const char *nome = c.ippGetString(a, i, nullptr);
        if (!nome)
            continue;
        const NomeCarta carta = nomeCarta(c, nome);
        if (!carta.misura)
            continue;
        if (qstrncmp(nome, "custom_min_", 11) == 0)
            minima = carta.misura;
        else if (qstrncmp(nome, "custom_max_", 11) == 0)
            massima = carta.misura;
        else if (const pwg_media_t *pwg = c.pwgMediaForPWG(nome); pwg && pwg->ppd)
            o.carte << NomeCarta{QString::fromUtf8(pwg->ppd), carta.misura};
        else
            o.carte << carta;
    }
    if (minima && massima)
        o.aMisura = std::make_pair(*minima, *massima);
    return o;
}

// The names the queue's driver takes for PageSize, from its driver file; none when it has none (a raw
// queue) or the file cannot be read.
std::optional<QStringList> sceltePageSize(const LibreriaCups &c, const cups_dest_t &d)
{
    char file[1024] = "";
    time_t quando = 0;
    if (c.cupsGetPPD3(CUPS_HTTP_DEFAULT, d.name, &quando, file, sizeof file) != HTTP_STATUS_OK)
        return std::nullopt;
    std::optional<QStringList> scelte;
    if (ppd_file_t *ppd = c.ppdOpenFile(file)) {
        if (const ppd_option_t *o = c.ppdFindOption(ppd, "PageSize")) {
            scelte.emplace();
            for (int i = 0; i < o->num_choices; ++i)
                *scelte << QString::fromUtf8(o->choices[i].choice);
        }
        c.ppdClose(ppd);
    }
    // A copy the library made in the temporary folder for this ask.
    QFile::remove(QFile::decodeName(file));
    return scelte;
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
    dati.offerte = offerte(c, d, info);
    if (dati.offerte && dati.pageSize && !dati.pageSize->nome.isEmpty())
        dati.offerte->sceltePageSize = sceltePageSize(c, *d);
    return dati;
}

// The default queue the user named, where CUPS' library looks for it: the environment, the user's
// lpoptions, the system's. The list marks the service's default when that queue is not there.
std::optional<PredefinitaUtente> predefinitaUtente()
{
    for (const char *v : {"LPDEST", "PRINTER"}) {
        const QString nome = qEnvironmentVariable(v);
        // "lp" is the name the system's tools give PRINTER when nobody chose one.
        if (!nome.isEmpty() && !(qstrcmp(v, "PRINTER") == 0 && nome == QLatin1String("lp")))
            return PredefinitaUtente{nome, QString::fromLatin1(v), {}};
    }
    const QString casa = qEnvironmentVariable("HOME");
    const QString radice = qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups"));
    for (const QString &f : {casa.isEmpty() ? QString() : casa + QStringLiteral("/.cups/lpoptions"),
                             radice + QStringLiteral("/lpoptions")}) {
        QFile file(f);
        if (f.isEmpty() || !file.open(QIODevice::ReadOnly))
            continue;
        if (const QString nome = predefinitaDiLpoptions(file.readAll()); !nome.isEmpty())
            return PredefinitaUtente{nome, {}, f};
    }
    return std::nullopt;
}

// A connection of a hand-over's own, whose every wait for the service ends when the user stops it or
// when nothing came for the bound.
class ConsegnaAttesa
{
public:
    ConsegnaAttesa(const LibreriaCups &c, const CodeStampa::AttesaConsegna &attesa) : m_c(c), m_attesa(attesa)
    {
        m_http = c.httpConnect2(c.cupsServer(), c.ippPort(), nullptr, AF_UNSPEC, c.cupsEncryption(), 1,
                                int(attesa.limite.count()), nullptr);
        if (m_http)
            c.httpSetTimeout(m_http, Intervallo, &ConsegnaAttesa::ancora, this);
        avanza();
    }
    ~ConsegnaAttesa()
    {
        if (m_http)
            m_c.httpClose(m_http);
    }
    ConsegnaAttesa(const ConsegnaAttesa &) = delete;
    ConsegnaAttesa &operator=(const ConsegnaAttesa &) = delete;

    http_t *http() const { return m_http; }
    // The service took what was sent: the bound counts again from now.
    void avanza() { m_ultima = std::chrono::steady_clock::now(); }
    // Why the last request ended without an answer, when it did.
    std::optional<FineConsegna> fine() const { return m_fine; }

    // A stopped hand-over cancels its job when the service answers at once: a connection of its own, as
    // the hand-over's was left in the middle of a request.
    bool annulla(const char *coda, int lavoro) const
    {
        if (lavoro <= 0)
            return false;
        const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(Annullo).count());
        http_t *h = m_c.httpConnect2(m_c.cupsServer(), m_c.ippPort(), nullptr, AF_UNSPEC, m_c.cupsEncryption(), 1, ms, nullptr);
        if (!h)
            return false;
        m_c.httpSetTimeout(h, Annullo.count(), [](http_t *, void *) { return 0; }, nullptr);
        const bool fatto = m_c.cupsCancelJob2(h, coda, lavoro, 0) <= IPP_STATUS_OK_CONFLICTING;
        m_c.httpClose(h);
        return fatto;
    }

private:
    // How often a wait looks at the stop: well within what the user notices.
    static constexpr double Intervallo = 0.03;
    static constexpr std::chrono::duration<double> Annullo{0.03};

    static int ancora(http_t *, void *dati)
    {
        auto *a = static_cast<ConsegnaAttesa *>(dati);
        if (a->m_attesa.fermata && *a->m_attesa.fermata)
            a->m_fine = FineConsegna::FermataSenzaAnnullo;
        else if (std::chrono::steady_clock::now() - a->m_ultima >= a->m_attesa.limite)
            a->m_fine = FineConsegna::Scaduta;
        return a->m_fine ? 0 : 1;
    }

    const LibreriaCups &m_c;
    const CodeStampa::AttesaConsegna &m_attesa;
    http_t *m_http = nullptr;
    std::chrono::steady_clock::time_point m_ultima;
    std::optional<FineConsegna> m_fine;
};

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
        DatiPredefinita dati;
        for (int i = 0; i < n; ++i) {
            if (!tutte[i].instance)
                e.nomi << QString::fromUtf8(tutte[i].name);
            dati.code << nomeDi(tutte[i]);
            if (tutte[i].is_default)
                dati.segnata = nomeDi(tutte[i]);
        }
        c.cupsFreeDests(n, tutte);
        dati.utente = predefinitaUtente();
        // The list marks no default when the user's options name the service's default queue without
        // making it theirs ("Dest" in lpoptions): the default is then the one the system's tools print on.
        if (!dati.utente && dati.segnata.isEmpty() && n > 0)
            if (const char *p = c.cupsGetDefault2(CUPS_HTTP_DEFAULT))
                dati.servizio = QString::fromUtf8(p);
        const Predefinita p = predefinita(dati, e.nomi);
        e.predefinita = p.coda;
        e.predefinitaMancante = p.mancante;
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

    Risposta invia(const QString &coda, const QString &pdf, const QString &titolo, const AttesaConsegna &attesa) override
    {
        const LibreriaCups &c = cups();
        if (!c.errore.isEmpty())
            return {c.errore, true};
        senzaPassword(c);
        ConsegnaAttesa a(c, attesa);
        if (!a.http())
            return fallita(c, coda, Passo::Consegna, nullptr);
        // Asked first whether it answers at all: the library, failing to find a queue on this connection,
        // would look for it again on its own, with its own long waits.
        c.ippDelete(c.cupsDoRequest(a.http(), c.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
        // Until the job is asked for, nothing sent can print.
        if (a.fine())
            return consegnaInterrotta(coda, *a.fine(), false);
        Destinazione d{c};
        a.avanza();
        cerca(coda, d, a.http());
        if (!d.d)
            return a.fine() ? consegnaInterrotta(coda, *a.fine(), false) : fallita(c, coda, Passo::Consegna, nullptr);
        // The steps of the system's tools, one by one, so that every wait is bounded: the job with the
        // queue's and the user's own settings, its document, its end.
        a.avanza();
        const int lavoro = c.cupsCreateJob(a.http(), d.d->name, titolo.toUtf8().constData(), d.d->num_options, d.d->options);
        bool inviato = lavoro > 0;
        QFile file(pdf);
        if (inviato) {
            const char *formato = c.cupsGetOption("document-format", d.d->num_options, d.d->options);
            a.avanza();
            http_status_t stato = c.cupsStartDocument(a.http(), d.d->name, lavoro,
                                                      QFileInfo(pdf).fileName().toUtf8().constData(),
                                                      formato ? formato : CUPS_FORMAT_AUTO, 1);
            inviato = stato == HTTP_STATUS_CONTINUE && file.open(QIODevice::ReadOnly);
            char pezzo[65536];
            for (qint64 letti; inviato && (letti = file.read(pezzo, sizeof pezzo)) > 0;) {
                a.avanza();
                inviato = c.cupsWriteRequestData(a.http(), pezzo, size_t(letti)) == HTTP_STATUS_CONTINUE;
            }
            inviato = inviato && !file.error();
            if (inviato) {
                a.avanza();
                inviato = c.cupsFinishDocument(a.http(), d.d->name) == IPP_STATUS_OK;
            }
        }
        if (inviato)
            return {};
        if (a.fine()) {
            FineConsegna fine = *a.fine();
            if (fine == FineConsegna::FermataSenzaAnnullo && a.annulla(d.d->name, lavoro))
                fine = FineConsegna::FermataAnnullata;
            return consegnaInterrotta(coda, fine, true);
        }
        Risposta r = fallita(c, coda, Passo::Consegna, d.d);
        // A job begun and left unfinished goes, as the system's tools leave none behind.
        if (lavoro > 0)
            c.cupsCancelJob2(CUPS_HTTP_DEFAULT, d.d->name, lavoro, 0);
        return r;
    }
};

} // namespace

CodeStampa &CodeDelSistema()
{
    static CodeCups code;
    return code;
}
