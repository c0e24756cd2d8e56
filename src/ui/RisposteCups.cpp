/*
 * Turns what the print service reported about a queue into either a paper size in millimetres or
 * an Italian message fit to be shown. The functions depend on their arguments alone and share only
 * the constant texts and codes below, so they can be called in any order. For paper,
 * cartaDelLavoro picks the first source given and hands it to sceltaUtente or cartaDellaCoda,
 * which check the size and compose any refusal. For a failed or interrupted request,
 * richiestaFallita and consegnaInterrotta choose the message and say whether the service has
 * stopped.
 */
#include "ui/RisposteCups.h"
#include <QLocale>
#include <algorithm>

namespace RisposteCups {

namespace {
// IPP status codes (RFC 8011) the program tells apart.
constexpr int NonTrovata = 0x0406;      // client-error-not-found
constexpr int NonAccettaLavori = 0x0506; // server-error-not-accepting-jobs

// What the service writes when a queue was stopped with no reason given ("cupsreject" alone).
const QString SenzaMotivo = QStringLiteral("Rejecting Jobs");

// Completes the messages of servizioNonInFunzione and richiestaFallita; the text put before it has
// to end with a space.
const QString AvviaServizio = QStringLiteral("Per stampare su una stampante, avviare il servizio (ad esempio con il "
                                             "comando \"sudo systemctl start cups\"), poi ripetere la stampa.");

QString mm(double v)
{
    QLocale italiano(QLocale::Italian, QLocale::Italy);
    // Without this 2378 would read "2.378", which is easily taken for a little over two
    // millimetres.
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    return italiano.toString(v, 'f', QLocale::FloatingPointShortest);
}

// The command that sets the user's `opzione` for the queue: the one the user has to change.
QString esempio(const QString &coda, const QString &opzione, const QString &valore = QStringLiteral("A4"))
{
    return QStringLiteral("\"lpoptions -p %1 -o %2=%3\"").arg(coda, opzione, valore);
}

QString esempioMedia(const QString &coda)
{
    return esempio(coda, QStringLiteral("media"));
}

// Two sizes CUPS takes for one (hundredths of a millimetre): a driver's sizes are in points.
bool stessaMisura(const QSize &a, const QSize &b)
{
    // Both sides must differ by less than 1.76 mm. A4 in whole points, 595 x 842, is about 20990 x
    // 29704 and matches 21000 x 29700; Letter, 21590 wide, is 590 away and does not. Width is
    // compared with width, so a turned sheet is another size.
    return qAbs(a.width() - b.width()) < 176 && qAbs(a.height() - b.height()) < 176;
}

// Both ends of the range count as inside, and the sheet is not turned to make it fit: with a
// smallest size of 7600 x 12700, a sheet of 15000 x 10000 is out because of its height.
bool nelRaggio(const QSize &m, const std::pair<QSize, QSize> &r)
{
    return m.width() >= r.first.width() && m.height() >= r.first.height() && m.width() <= r.second.width()
        && m.height() <= r.second.height();
}

// A size of the user's own for PageSize, as the driver reads it ("Custom.100x150mm").
bool personalizzata(const QString &nome)
{
    return nome.startsWith(QLatin1String("Custom."), Qt::CaseInsensitive);
}

// Whether the queue prints the user's choice on that paper.
bool offerta(const Offerte &o, const QString &opzione, const NomeCarta &n)
{
    // The size must be there: sceltaUtente turns away a name without one before it calls this
    // function.
    const QSize m = *n.misura;
    const bool inRaggio = o.aMisura && nelRaggio(m, *o.aMisura);
    // For PageSize the name decides before the size does. A custom size depends on the range
    // alone, and a driver's list on the name alone, so a name missing from that list is refused
    // even when its size lies in the range.
    if (opzione == QLatin1String("PageSize")) {
        if (personalizzata(n.nome))
            return inRaggio;
        // The driver looks the name up, whatever its case; a queue with no driver file, by its size.
        if (o.sceltePageSize)
            return o.sceltePageSize->contains(n.nome, Qt::CaseInsensitive);
    } else if (inRaggio) {
        return true;
    }
    // Reached by a media outside the range and by a PageSize with no driver list. Papers without a
    // known size are passed over, and an empty list offers nothing.
    return std::any_of(o.carte.begin(), o.carte.end(), [&](const NomeCarta &c) { return c.misura && stessaMisura(*c.misura, m); });
}

// The user's choice that the queue does not offer, told with what it offers.
QString nonOfferta(const QString &coda, const QString &opzione, const QString &scelta, const QSizeF &misura,
                   const Offerte &o)
{
    const bool pageSize = opzione == QLatin1String("PageSize");
    QStringList nomi;
    if (pageSize && o.sceltePageSize) {
        // The driver's "Custom" is the range, told below.
        for (const QString &n : *o.sceltePageSize)
            if (n.compare(QLatin1String("Custom"), Qt::CaseInsensitive) != 0 && !nomi.contains(n))
                nomi << n;
    } else {
        for (const NomeCarta &c : o.carte)
            if (!nomi.contains(c.nome))
                nomi << c.nome;
    }
    QString offre = nomi.join(QStringLiteral(", "));
    if (o.aMisura) {
        // The conversion to QSizeF comes before the division because QSize rounds to whole
        // numbers: 7620 hundredths would become 76 mm instead of 76.2.
        const QSizeF da = QSizeF(o.aMisura->first) / 100.0, a = QSizeF(o.aMisura->second) / 100.0;
        const QString raggio = QStringLiteral("formati a misura da %1 x %2 mm a %3 x %4 mm")
                                   .arg(mm(da.width()), mm(da.height()), mm(a.width()), mm(a.height()));
        // Only PageSize gets this hint, as offerta reads the "Custom." form for that option alone.
        const QString come = pageSize ? QStringLiteral(" (%1=Custom.LARGHEZZAxALTEZZAmm)").arg(opzione) : QString();
        offre += (offre.isEmpty() ? QString() : QStringLiteral("; ")) + raggio + come;
    }
    // The command shown as an example should name something from the list: with "A5, A6" it
    // suggests A5. A4 is used when it is listed, or when there are no names to choose from.
    const QString valore = nomi.contains(QLatin1String("A4")) || nomi.isEmpty() ? QStringLiteral("A4") : nomi.first();
    // A single arg call fills all the places at once, so a percent sign followed by a digit in a
    // queue or paper name is not taken for a place to fill.
    return QStringLiteral("La stampante %1 non offre il formato di carta scelto (%2, %3 x %4 mm): non è stato stampato "
                          "nulla. La stampante offre: %5. Scegliere uno di questi formati (ad esempio con il comando "
                          "%6), poi ripetere la stampa.")
        .arg(coda, scelta, mm(misura.width()), mm(misura.height()), offre, esempio(coda, opzione, valore));
}

// A paper named by the user: its size, or why it cannot be used.
Carta sceltaUtente(const QString &coda, const QString &opzione, const NomeCarta &n, const std::optional<Offerte> &offerte)
{
    const QString scelta = QStringLiteral("%1=%2").arg(opzione, n.nome);
    // The option the user set is the one to change: PageSize wins over any media.
    const QString rimedio = QStringLiteral(": non è stato stampato nulla. Scegliere per la stampante un formato di carta "
                                           "con nome e misure noti (ad esempio con il comando %1), poi ripetere la stampa.")
                                .arg(esempio(coda, opzione));
    // This test comes first because the lines below, and offerta, read the size without asking
    // again.
    if (!n.misura)
        return {{}, QStringLiteral("Il formato di carta scelto per la stampante %1 (%2) non ha misure note").arg(coda, scelta)
                        + rimedio};
    const QSizeF misura = QSizeF(*n.misura) / 100.0;
    // Checked before the offer, so an impossible size is told as such even if the queue's range
    // would admit it.
    if (!misuraDiCarta(misura))
        return {{}, QStringLiteral("Il formato di carta scelto per la stampante %1 (%2) misura %3 x %4 mm, che non è la "
                                   "misura di un foglio")
                            .arg(coda, scelta, mm(misura.width()), mm(misura.height()))
                        + rimedio};
    // With no list of offers there is nothing to compare with, and the user's choice is accepted
    // on its size alone.
    if (offerte && !offerta(*offerte, opzione, n))
        return {{}, nonOfferta(coda, opzione, scelta, misura, *offerte)};
    return {misura, {}};
}

// The queue's own paper.
Carta cartaDellaCoda(const QString &coda, const std::optional<QSize> &centesimi)
{
    const QString rimedio = QStringLiteral(": non è stato stampato nulla. Scegliere il formato della carta nelle "
                                           "impostazioni della stampante (o con il comando %1, con il formato della carta "
                                           "che usa), poi ripetere la stampa.")
                                .arg(esempioMedia(coda));
    // Also the case of a media-default whose name gave no size, since cartaDelLavoro passes only
    // the size on.
    if (!centesimi)
        return {{}, QStringLiteral("La stampante %1 non dice su quale formato di carta stampa").arg(coda) + rimedio};
    const QSizeF misura = QSizeF(*centesimi) / 100.0;
    if (!misuraDiCarta(misura))
        return {{}, QStringLiteral("La stampante %1 dice di stampare su carta di %2 x %3 mm, che non è la misura di un foglio")
                            .arg(coda, mm(misura.width()), mm(misura.height()))
                        + rimedio};
    return {misura, {}};
}

// A name without a size still counts as given, so it is refused with a message instead of giving
// way to the next source.
bool data(const std::optional<NomeCarta> &n)
{
    return n && !n->nome.isEmpty();
}
} // namespace

// Both limits are included and hold for either side, so a sheet passes or fails the same way
// upright or turned.
bool misuraDiCarta(const QSizeF &mm)
{
    constexpr double minimo = 25.4, massimo = 2378;
    return mm.width() >= minimo && mm.height() >= minimo && mm.width() <= massimo && mm.height() <= massimo;
}

// Once a source is chosen there is no going back to the others: a user's media of unknown size is
// an error even when media-col-default says 21000 x 29700.
Carta cartaDelLavoro(const QString &coda, const DatiCarta &d)
{
    if (data(d.pageSize))
        return sceltaUtente(coda, QStringLiteral("PageSize"), *d.pageSize, d.offerte);
    if (data(d.media))
        return sceltaUtente(coda, QStringLiteral("media"), *d.media, d.offerte);
    // Tests only that a size was given: 0 x 0 stops here too and is refused as no sheet, without
    // trying media-default.
    if (d.mediaColDefault)
        return cartaDellaCoda(coda, d.mediaColDefault);
    return cartaDellaCoda(coda, data(d.mediaDefault) ? d.mediaDefault->misura : std::nullopt);
}

QString servizioNonInFunzione()
{
    return QStringLiteral("Il servizio di stampa del sistema (CUPS) non è in funzione: le stampanti non si possono usare. ")
        + AvviaServizio;
}

QString servizioNonRisponde()
{
    return QStringLiteral("Il servizio di stampa del sistema (CUPS) non risponde: le stampanti non si possono usare. Per "
                          "stampare su una stampante, riavviare il servizio (ad esempio con il comando \"sudo systemctl "
                          "restart cups\"), poi ripetere la stampa.");
}

QString consegnaSenzaRisposta(const QString &coda, FineConsegna fine)
{
    // Returns early because a cancelled job cannot print later, so the warning about printing
    // twice does not apply.
    if (fine == FineConsegna::FermataAnnullata)
        return QStringLiteral("Stampa interrotta mentre le pagine andavano alla stampante %1: il lavoro è stato annullato "
                              "e non verrà stampato nulla.")
            .arg(coda);
    const QString come = fine == FineConsegna::Scaduta
        ? QStringLiteral("Il servizio di stampa del sistema (CUPS) non ha risposto mentre riceveva le pagine per la "
                         "stampante %1.")
        : QStringLiteral("Stampa interrotta mentre le pagine andavano alla stampante %1: il servizio di stampa del sistema "
                         "(CUPS) non rispondeva e il lavoro non si è potuto annullare.");
    // The two halves are filled separately: the last arg belongs to the second text alone, where
    // it replaces both places with the queue's name.
    return come.arg(coda)
        + QStringLiteral(" Quando il servizio riprende, la stampa potrebbe essere eseguita oppure no: controllare la coda "
                         "della stampante %1 (nelle impostazioni delle stampanti del sistema, o con il comando \"lpstat -o "
                         "%1\") prima di ripetere la stampa, per non stamparla due volte.")
              .arg(coda);
}

Risposta consegnaInterrotta(const QString &coda, FineConsegna fine, bool lavoroChiesto)
{
    if (!lavoroChiesto) {
        if (fine == FineConsegna::Scaduta)
            return {servizioNonRisponde(), true};
        // The text is empty, as it is for a success, so the caller must look at `fermata` as well;
        // SuperficieCoda::consegna does so before it reports the job as done.
        return {{}, false, true};
    }
    // The second value makes SuperficieCoda::consegna keep the pages file. After a confirmed
    // cancel it is false and the file is removed.
    return {consegnaSenzaRisposta(coda, fine), fine != FineConsegna::FermataAnnullata};
}

Predefinita predefinita(const DatiPredefinita &d, const QStringList &nomi)
{
    // CUPS' names are the same whatever their case: the list's own spelling.
    const auto trovata = [&d](const QString &nome) {
        // Gives back the list's spelling, so "laser" finds "Laser", or an empty text when nothing
        // matches. The whole name is compared: "Laser/bozza" needs that instance in the list, not
        // just "Laser".
        const auto i = std::find_if(d.code.begin(), d.code.end(),
                                    [&nome](const QString &c) { return c.compare(nome, Qt::CaseInsensitive) == 0; });
        return i == d.code.end() ? QString() : *i;
    };
    if (d.utente && !d.utente->nome.isEmpty()) {
        if (const QString c = trovata(d.utente->nome); !c.isEmpty())
            return {c, {}};
        const PredefinitaUtente &u = *d.utente;
        const QString dove = u.variabile.isEmpty() ? QStringLiteral("nel file %1").arg(u.file)
                                                   : QStringLiteral("con la variabile d'ambiente %1").arg(u.variabile);
        // A running program keeps the environment it was started with, hence the advice to reopen
        // it; a choice made in the lpoptions file needs only a new print.
        const QString rimedio = u.variabile.isEmpty()
            ? QStringLiteral("Scegliere di nuovo la stampante predefinita nelle impostazioni delle stampanti del sistema (o "
                             "con il comando \"lpoptions -d\" seguito dal nome della stampante), poi ripetere la stampa.")
            : QStringLiteral("Dare alla variabile d'ambiente %1 il nome di una di queste stampanti (o toglierla), poi "
                             "riaprire il programma e ripetere la stampa.")
                  .arg(u.variabile);
        return {{}, QStringLiteral("La stampante %1, scelta come predefinita %2, non c'è tra le stampanti del sistema (%3): "
                                   "non è stato stampato nulla.\n")
                            .arg(u.nome, dove, nomi.join(QStringLiteral(", ")))
                        + rimedio};
    }
    if (!d.segnata.isEmpty())
        return {d.segnata, {}};
    // A service default that is not in the list leaves both fields empty, which means that no
    // queue is the default.
    return {trovata(d.servizio), {}};
}

QString predefinitaDiLpoptions(const QByteArray &testo)
{
    for (const QByteArray &riga : testo.split('\n')) {
        // Tabs, repeated spaces and a trailing carriage return are reduced first, so the split
        // gives no empty parts: "Default   Laser/bozza media=A4" yields "Laser/bozza" as its
        // second part. The first such line wins, and a "Default" with no name is skipped.
        const QList<QByteArray> parti = riga.simplified().split(' ');
        if (parti.size() >= 2 && parti[0].compare("Default", Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(parti[1]);
    }
    return {};
}

Risposta richiestaFallita(const QString &coda, Passo passo, int stato, const QString &errore, bool servizioRisponde,
                          const QString &messaggioCoda)
{
    // Must precede the tests on the status, which means nothing about the queue when the service
    // is down. Both answers set `servizioFermo`, which the refusals further down leave false.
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
        // The stock text adds nothing to the sentence, so it is dropped, as is an empty one:
        // "Rejecting Jobs" gives "non accetta lavori: ...", while "Manutenzione" gives "non
        // accetta lavori (Manutenzione): ...".
        const QString motivo = messaggioCoda.trimmed() == SenzaMotivo ? QString() : messaggioCoda.trimmed();
        return {QStringLiteral("La stampante %1 non accetta lavori%2: non è stato stampato nulla. Riattivarla nelle "
                               "impostazioni delle stampanti del sistema, poi ripetere la stampa.")
                    .arg(coda, motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo))};
    }
    // Statuses without a message of their own end here or below, with the library's text in
    // brackets; the step only decides whether reading the settings or handing over the job is
    // named.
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

// The words in `motivo` are placed in the sentence as they come, whatever their language.
QString libreriaIncompleta(const QString &motivo)
{
    return QStringLiteral("La libreria del servizio di stampa del sistema (libcups.so.2, del pacchetto libcups2) non ha "
                          "una funzione che serve al programma (%1): le stampanti non si possono usare. Per stampare su "
                          "una stampante, aggiornare il pacchetto libcups2, poi chiudere e riaprire il programma e "
                          "ripetere la stampa.")
        .arg(motivo);
}

} // namespace RisposteCups
