// The system's print queues through the print service's own library: the list and the default (the
// user's own default included), a queue's paper, and a job handed over with the answer of the queue.
#include "ui/StampaQt.h"
#include <QFile>
#include <cups/cups.h>
#include <memory>

namespace {

// Never a question on a terminal, nor a wait for a password nobody types: a queue that asks for one
// refuses the job, with its reason.
void senzaPassword()
{
    cupsSetPasswordCB2([](const char *, http_t *, const char *, const char *, void *) -> const char * { return nullptr; },
                       nullptr);
}

struct Destinazione
{
    cups_dest_t *d = nullptr;
    ~Destinazione()
    {
        if (d)
            cupsFreeDests(1, d);
    }
};

// A queue by its name as the list gives it: "printer" or "printer/instance".
void cerca(const QString &coda, Destinazione &out)
{
    const qsizetype barra = coda.indexOf(QLatin1Char('/'));
    const QByteArray nome = coda.left(barra).toUtf8();
    const QByteArray istanza = barra < 0 ? QByteArray() : coda.mid(barra + 1).toUtf8();
    out.d = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.constData(), istanza.isEmpty() ? nullptr : istanza.constData());
}

QString nomeDi(const cups_dest_t &d)
{
    QString n = QString::fromUtf8(d.name);
    if (d.instance)
        n += QLatin1Char('/') + QString::fromUtf8(d.instance);
    return n;
}

// What the administrator wrote when stopping the queue ("cupsreject -r"), when anything.
QString messaggioDellaCoda(const cups_dest_t &d)
{
    const char *uri = cupsGetOption("printer-uri-supported", d.num_options, d.options);
    if (!uri)
        return {};
    ipp_t *richiesta = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(richiesta, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const chiesti[] = {"printer-state-message"};
    ippAddStrings(richiesta, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, chiesti);
    ipp_t *risposta = cupsDoRequest(CUPS_HTTP_DEFAULT, richiesta, "/");
    QString testo;
    if (ipp_attribute_t *a = ippFindAttribute(risposta, "printer-state-message", IPP_TAG_TEXT))
        testo = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    ippDelete(risposta);
    return testo;
}

class CodeCups : public CodeStampa
{
public:
    Elenco elenco() override
    {
        senzaPassword();
        cups_dest_t *tutte = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &tutte);
        Elenco e;
        for (int i = 0; i < n; ++i) {
            if (!tutte[i].instance)
                e.nomi << QString::fromUtf8(tutte[i].name);
            if (tutte[i].is_default)
                e.predefinita = nomeDi(tutte[i]);
        }
        cupsFreeDests(n, tutte);
        return e;
    }

    Carta carta(const QString &coda) override
    {
        senzaPassword();
        Carta c;
        Destinazione d;
        cerca(coda, d);
        if (!d.d)
            return c;
        cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, d.d);
        if (!info)
            return c;
        // The paper the user chose for the queue, else the queue's own default, with the edges it cannot
        // print on for that paper.
        QByteArray nome = cupsGetOption("media", d.d->num_options, d.d->options);
        if (nome.isEmpty())
            if (ipp_attribute_t *a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, d.d, info, "media"))
                nome = ippGetString(a, 0, nullptr);
        cups_size_t misura;
        if (!nome.isEmpty() && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, d.d, info, nome.constData(), 0, &misura)
            && misura.width > 0 && misura.length > 0) {
            // Hundredths of a millimetre.
            c.misure = QSizeF(misura.width / 100.0, misura.length / 100.0);
            c.minimi = QMarginsF(misura.left / 100.0, misura.top / 100.0, misura.right / 100.0, misura.bottom / 100.0);
        }
        cupsFreeDestInfo(info);
        return c;
    }

    QString invia(const QString &coda, const QString &pdf, const QString &titolo) override
    {
        senzaPassword();
        Destinazione d;
        cerca(coda, d);
        if (!d.d)
            return QStringLiteral("La stampante %1 non c'è più tra le stampanti del sistema: non è stato stampato nulla.")
                .arg(coda);
        // The queue's and the user's own settings for it, as any job given to it from the system's tools.
        const int lavoro = cupsPrintFile2(CUPS_HTTP_DEFAULT, d.d->name, QFile::encodeName(pdf).constData(),
                                          titolo.toUtf8().constData(), d.d->num_options, d.d->options);
        if (lavoro > 0)
            return {};
        const ipp_status_t stato = cupsLastError();
        const QString errore = QString::fromUtf8(cupsLastErrorString());
        if (stato == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
            const QString motivo = messaggioDellaCoda(*d.d);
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
    static CodeCups cups;
    return cups;
}
