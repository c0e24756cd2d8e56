// The system's print queues through the print service's own library: the list and the default (the
// user's own default included), a queue's paper, and a job handed over with the answer of the queue.
// The library is loaded at the first print, as Qt loads its own print support: linked to the program,
// it would cost every start the setting up of the TLS and key-store libraries it brings along.
#include "ui/StampaQt.h"
#include <QFile>
#include <cups/cups.h>
#include <dlfcn.h>

namespace {

// The functions of the library that the program calls.
#define ZENTROVA_FUNZIONI_CUPS(F)                                                                                     \
    F(cupsSetPasswordCB2)                                                                                             \
    F(cupsGetDests2)                                                                                                  \
    F(cupsFreeDests)                                                                                                  \
    F(cupsGetNamedDest)                                                                                               \
    F(cupsGetOption)                                                                                                  \
    F(cupsCopyDestInfo)                                                                                               \
    F(cupsFreeDestInfo)                                                                                               \
    F(cupsFindDestDefault)                                                                                            \
    F(cupsAddOption)                                                                                                  \
    F(cupsGetDestMediaDefault)                                                                                        \
    F(pwgMediaForSize)                                                                                                \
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
    bool caricata = false;

    LibreriaCups()
    {
        // Never unloaded: the library keeps its own threads and connections for the life of the program.
        void *l = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!l)
            return;
        bool tutte = true;
#define ZENTROVA_CARICA(f) tutte = (f = reinterpret_cast<decltype(&::f)>(::dlsym(l, #f))) && tutte;
        ZENTROVA_FUNZIONI_CUPS(ZENTROVA_CARICA)
#undef ZENTROVA_CARICA
        caricata = tutte;
    }
};

// The library, loaded at the first call; nullptr when it cannot be loaded.
const LibreriaCups *cups()
{
    static const LibreriaCups libreria;
    return libreria.caricata ? &libreria : nullptr;
}

const QString SenzaLibreria = QStringLiteral(
    "Manca la libreria del servizio di stampa del sistema (libcups.so.2, del pacchetto libcups2): le stampanti non si "
    "possono usare. Per stampare su una stampante, installare il pacchetto libcups2, poi ripetere la stampa.");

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
        testo = QString::fromUtf8(c.ippGetString(a, 0, nullptr)).trimmed();
    c.ippDelete(risposta);
    return testo;
}

// The list came back empty because the service could not be asked at all, not because it has no queue.
bool servizioFermo(ipp_status_t stato)
{
    return stato == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || stato == IPP_STATUS_ERROR_INTERNAL;
}

// The paper the queue prints on unless told otherwise, as a media name: the one the user chose for it,
// else its "media-default", else the size of its "media-col-default" (a queue may fill only that one).
// Empty when it tells none.
QByteArray cartaDellaCoda(const LibreriaCups &c, cups_dest_t *d, cups_dinfo_t *info)
{
    // The user's choice may be written as a driver names it ("Letter", "A4"): CUPS finds the paper only by
    // its standard name.
    if (const char *scelta = c.cupsGetOption("media", d->num_options, d->options); scelta && *scelta) {
        pwg_media_t *pwg = c.pwgMediaForPWG(scelta);
        if (!pwg)
            pwg = c.pwgMediaForLegacy(scelta);
        if (!pwg)
            pwg = c.pwgMediaForPPD(scelta);
        return pwg && pwg->pwg ? QByteArray(pwg->pwg) : QByteArray(scelta);
    }
    if (ipp_attribute_t *a = c.cupsFindDestDefault(CUPS_HTTP_DEFAULT, d, info, "media"))
        if (const char *nome = c.ippGetString(a, 0, nullptr); nome && *nome)
            return nome;
    ipp_attribute_t *col = c.cupsFindDestDefault(CUPS_HTTP_DEFAULT, d, info, "media-col");
    ipp_t *media = col ? c.ippGetCollection(col, 0) : nullptr;
    ipp_attribute_t *misura = media ? c.ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *dimensioni = misura ? c.ippGetCollection(misura, 0) : nullptr;
    ipp_attribute_t *x = dimensioni ? c.ippFindAttribute(dimensioni, "x-dimension", IPP_TAG_INTEGER) : nullptr;
    ipp_attribute_t *y = dimensioni ? c.ippFindAttribute(dimensioni, "y-dimension", IPP_TAG_INTEGER) : nullptr;
    if (x && y)
        if (pwg_media_t *pwg = c.pwgMediaForSize(c.ippGetInteger(x, 0), c.ippGetInteger(y, 0)); pwg && pwg->pwg)
            return pwg->pwg;
    return {};
}

class CodeCups : public CodeStampa
{
public:
    Elenco elenco() override
    {
        Elenco e;
        const LibreriaCups *c = cups();
        if (!c) {
            e.nonRaggiungibile = SenzaLibreria;
            return e;
        }
        senzaPassword(*c);
        cups_dest_t *tutte = nullptr;
        const int n = c->cupsGetDests2(CUPS_HTTP_DEFAULT, &tutte);
        for (int i = 0; i < n; ++i) {
            if (!tutte[i].instance)
                e.nomi << QString::fromUtf8(tutte[i].name);
            if (tutte[i].is_default)
                e.predefinita = nomeDi(tutte[i]);
        }
        c->cupsFreeDests(n, tutte);
        if (n == 0 && servizioFermo(c->cupsLastError()))
            e.nonRaggiungibile = QStringLiteral(
                "Il servizio di stampa del sistema (CUPS) non è in funzione: le stampanti non si possono usare. Per "
                "stampare su una stampante, avviare il servizio (ad esempio con il comando \"sudo systemctl start "
                "cups\"), poi ripetere la stampa.");
        return e;
    }

    Carta carta(const QString &coda) override
    {
        Carta carta;
        const LibreriaCups *c = cups();
        if (!c)
            return carta;
        senzaPassword(*c);
        Destinazione d{*c};
        cerca(coda, d);
        if (!d.d)
            return carta;
        cups_dinfo_t *info = c->cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d.d);
        if (!info)
            return carta;
        // The queue's paper, read whole, goes to CUPS' own choice of the default (which otherwise looks at
        // the user's choice alone), with the edges the queue cannot print on for that paper.
        if (const QByteArray nome = cartaDellaCoda(*c, d.d, info); !nome.isEmpty())
            d.d->num_options = c->cupsAddOption("media", nome.constData(), d.d->num_options, &d.d->options);
        cups_size_t misura;
        if (c->cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, d.d, info, CUPS_MEDIA_FLAGS_DEFAULT, &misura)
            && misura.width > 0 && misura.length > 0) {
            // Hundredths of a millimetre.
            carta.misure = QSizeF(misura.width / 100.0, misura.length / 100.0);
            carta.minimi = QMarginsF(misura.left / 100.0, misura.top / 100.0, misura.right / 100.0, misura.bottom / 100.0);
        }
        c->cupsFreeDestInfo(info);
        return carta;
    }

    QString invia(const QString &coda, const QString &pdf, const QString &titolo) override
    {
        const LibreriaCups *c = cups();
        if (!c)
            return SenzaLibreria;
        senzaPassword(*c);
        Destinazione d{*c};
        cerca(coda, d);
        if (!d.d)
            return QStringLiteral("La stampante %1 non c'è più tra le stampanti del sistema: non è stato stampato nulla.")
                .arg(coda);
        // The queue's and the user's own settings for it, as any job given to it from the system's tools.
        const int lavoro = c->cupsPrintFile2(CUPS_HTTP_DEFAULT, d.d->name, QFile::encodeName(pdf).constData(),
                                             titolo.toUtf8().constData(), d.d->num_options, d.d->options);
        if (lavoro > 0)
            return {};
        const ipp_status_t stato = c->cupsLastError();
        const QString errore = QString::fromUtf8(c->cupsLastErrorString());
        if (stato == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
            const QString motivo = messaggioDellaCoda(*c, *d.d);
            return QStringLiteral("La stampante %1 non accetta lavori%2: non è stato stampato nulla. Riattivarla nelle "
                                  "impostazioni delle stampanti del sistema, poi ripetere la stampa.")
                .arg(coda, motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo));
        }
        return QStringLiteral("La stampante %1 non ha preso il lavoro (%2): non è stato stampato nulla.").arg(coda, errore);
    }
};

} // namespace

CodeStampa &CodeDelSistema()
{
    static CodeCups code;
    return code;
}
