#include "ui/RisposteCups.h"
#include <QLocale>

namespace RisposteCups {

namespace {
// IPP status codes (RFC 8011) the program tells apart.
constexpr int NonTrovata = 0x0406;      // client-error-not-found
constexpr int NonAccettaLavori = 0x0506; // server-error-not-accepting-jobs

// What the service writes when a queue was stopped with no reason given ("cupsreject" alone).
const QString SenzaMotivo = QStringLiteral("Rejecting Jobs");

const QString AvviaServizio = QStringLiteral("Per stampare su una stampante, avviare il servizio (ad esempio con il "
                                             "comando \"sudo systemctl start cups\"), poi ripetere la stampa.");

QString mm(double v)
{
    QLocale italiano(QLocale::Italian, QLocale::Italy);
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    return italiano.toString(v, 'f', QLocale::FloatingPointShortest);
}

QString esempioMedia(const QString &coda)
{
    return QStringLiteral("\"lpoptions -p %1 -o media=A4\"").arg(coda);
}

// A paper named by the user: its size, or why it cannot be used.
Carta sceltaUtente(const QString &coda, const QString &opzione, const NomeCarta &n)
{
    const QString scelta = QStringLiteral("%1=%2").arg(opzione, n.nome);
    const QString rimedio = QStringLiteral(": non è stato stampato nulla. Scegliere per la stampante un formato di carta "
                                           "con nome e misure noti (ad esempio con il comando %1), poi ripetere la stampa.")
                                .arg(esempioMedia(coda));
    if (!n.misura)
        return {{}, QStringLiteral("Il formato di carta scelto per la stampante %1 (%2) non ha misure note").arg(coda, scelta)
                        + rimedio};
    const QSizeF misura = QSizeF(*n.misura) / 100.0;
    if (!misuraDiCarta(misura))
        return {{}, QStringLiteral("Il formato di carta scelto per la stampante %1 (%2) misura %3 x %4 mm, che non è la "
                                   "misura di un foglio")
                            .arg(coda, scelta, mm(misura.width()), mm(misura.height()))
                        + rimedio};
    return {misura, {}};
}

// The queue's own paper.
Carta cartaDellaCoda(const QString &coda, const std::optional<QSize> &centesimi)
{
    const QString rimedio = QStringLiteral(": non è stato stampato nulla. Scegliere il formato della carta nelle "
                                           "impostazioni della stampante (o con il comando %1, con il formato della carta "
                                           "che usa), poi ripetere la stampa.")
                                .arg(esempioMedia(coda));
    if (!centesimi)
        return {{}, QStringLiteral("La stampante %1 non dice su quale formato di carta stampa").arg(coda) + rimedio};
    const QSizeF misura = QSizeF(*centesimi) / 100.0;
    if (!misuraDiCarta(misura))
        return {{}, QStringLiteral("La stampante %1 dice di stampare su carta di %2 x %3 mm, che non è la misura di un foglio")
                            .arg(coda, mm(misura.width()), mm(misura.height()))
                        + rimedio};
    return {misura, {}};
}

bool data(const std::optional<NomeCarta> &n)
{
    return n && !n->nome.isEmpty();
}
} // namespace

bool misuraDiCarta(const QSizeF &mm)
{
    constexpr double minimo = 25.4, massimo = 2378;
    return mm.width() >= minimo && mm.height() >= minimo && mm.width() <= massimo && mm.height() <= massimo;
}

Carta cartaDelLavoro(const QString &coda, const DatiCarta &d)
{
    if (data(d.pageSize))
        return sceltaUtente(coda, QStringLiteral("PageSize"), *d.pageSize);
    if (data(d.media))
        return sceltaUtente(coda, QStringLiteral("media"), *d.media);
    if (d.mediaColDefault)
        return cartaDellaCoda(coda, d.mediaColDefault);
    return cartaDellaCoda(coda, data(d.mediaDefault) ? d.mediaDefault->misura : std::nullopt);
}

QString servizioNonInFunzione()
{
    return QStringLiteral("Il servizio di stampa del sistema (CUPS) non è in funzione: le stampanti non si possono usare. ")
        + AvviaServizio;
}

Risposta richiestaFallita(const QString &coda, Passo passo, int stato, const QString &errore, bool servizioRisponde,
                          const QString &messaggioCoda)
{
    if (!servizioRisponde) {
        if (passo == Passo::Preparazione)
            return {servizioNonInFunzione(), true};
        return {QStringLiteral("Il servizio di stampa del sistema (CUPS) si è fermato durante la stampa: le pagine non sono "
                               "andate alla stampante %1. ")
                        .arg(coda)
                    + AvviaServizio,
                true};
    }
    if (stato == NonTrovata)
        return {QStringLiteral("La stampante %1 non c'è più tra le stampanti del sistema: non è stato stampato nulla.")
                    .arg(coda)};
    if (stato == NonAccettaLavori) {
        const QString motivo = messaggioCoda.trimmed() == SenzaMotivo ? QString() : messaggioCoda.trimmed();
        return {QStringLiteral("La stampante %1 non accetta lavori%2: non è stato stampato nulla. Riattivarla nelle "
                               "impostazioni delle stampanti del sistema, poi ripetere la stampa.")
                    .arg(coda, motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo))};
    }
    if (passo == Passo::Preparazione)
        return {QStringLiteral("Impossibile leggere le impostazioni della stampante %1 (%2): non è stato stampato nulla.")
                    .arg(coda, errore)};
    return {QStringLiteral("La stampante %1 non ha preso il lavoro (%2): non è stato stampato nulla.").arg(coda, errore)};
}

QString libreriaMancante()
{
    return QStringLiteral("Manca la libreria del servizio di stampa del sistema (libcups.so.2, del pacchetto libcups2): le "
                          "stampanti non si possono usare. Per stampare su una stampante, installare il pacchetto "
                          "libcups2, poi ripetere la stampa.");
}

QString libreriaIncompleta(const QString &motivo)
{
    return QStringLiteral("La libreria del servizio di stampa del sistema (libcups.so.2, del pacchetto libcups2) non ha "
                          "una funzione che serve al programma (%1): le stampanti non si possono usare. Per stampare su "
                          "una stampante, aggiornare il pacchetto libcups2, poi ripetere la stampa.")
        .arg(motivo);
}

} // namespace RisposteCups
