/*
 * Prints developed columns as slips, one page each, in a job that the caller has opened. For each
 * slip the column is loaded into the model, the model prints its marks, and the run, if there is
 * one, is told the progress and may ask to stop. The whole set ends with a summary page, a range
 * does not. Success ends the job with `fine`, while the other outcomes cancel it before returning.
 */
#include "slips/StampaSchedine.h"
#include "ui/Stampante.h"
#include <QLocale>
#include <algorithm>

namespace schedina {

// The old marks go first, so a column refused for having more than 10 numbers leaves an empty
// slip, not the previous one. An empty column is accepted and gives a slip without marks.
bool CaricaColonna(ModelloSchedina &m, const QVector<int> &colonna)
{
    m.CancellaMarche();
    if (colonna.size() > 10)
        return false;
    for (int n : colonna)
        m.MarcaNumero(n);
    return true;
}

// `numeri` is taken by value, so sorting it doesn't disturb the caller's order.
QStringList RigheRiepilogo(const QDate &oggi, const QString &azienda, QVector<int> numeri, const QString &costo)
{
    std::sort(numeri.begin(), numeri.end());
    QStringList righe;
    righe << QLocale().toString(oggi, QLocale::ShortFormat);
    righe << QStringLiteral("Zentrova    ") + azienda;
    righe << QString();
    righe << QStringLiteral("Numeri in gioco:");
    // Rows of five, the last one shorter: seven numbers 1, 3, 7, 9, 12, 21, 30 become "1-3-7-9-12"
    // and "21-30". Without numbers no row is added.
    for (int i = 0; i < numeri.size(); i += 5) {
        QStringList parti;
        for (int j = i; j < std::min<int>(i + 5, numeri.size()); ++j)
            parti << QString::number(numeri[j]);
        righe << parti.join(QLatin1Char('-'));
    }
    righe << QString();
    righe << QStringLiteral("Costo sistema: ") + costo;
    return righe;
}

// Stops at the first row that fails and leaves cancelling the job to the caller.
bool StampaRiepilogo(SuperficieStampa &s, const QStringList &righe)
{
    s.CurrentX = 0;
    s.CurrentY = 567;
    s.Font = CarattereStampa{QStringLiteral("MS Sans Serif"), true, 10};
    for (const QString &r : righe)
        if (!s.stampaRiga(r))
            return false;
    return true;
}

namespace {
EsitoStampa fallita(SuperficieStampa &s, EsitoStampa e)
{
    s.annulla();
    return e;
}
} // namespace

EsitoStampa StampaTutteLeSchede(SuperficieStampa &s, ModelloSchedina &m, const Colonne &colonne,
                                const std::function<Parametri()> &parametri, const QStringList &riepilogo,
                                const MostraScheda &mostra)
{
    return StampaTutteLeSchede(
        s, m, int(colonne.size()), [&colonne](int k) { return colonne[k - 1]; }, parametri, riepilogo, mostra);
}

EsitoStampa StampaTutteLeSchede(SuperficieStampa &s, ModelloSchedina &m, int quante, const ColonnaPerNumero &colonna,
                                const std::function<Parametri()> &parametri, const QStringList &riepilogo,
                                const MostraScheda &mostra, CorsaStampa *corsa)
{
    if (corsa)
        corsa->impostaTotale(quante);
    for (int k = 1; k <= quante; ++k) {
        if (!CaricaColonna(m, colonna(k))) {
            m.CancellaMarche();
            return fallita(s, EsitoStampa::ColonnaNonValida);
        }
        if (mostra && !corsa)
            mostra(k, m);
        // The parameters are asked for again at each slip. Progress is reported only for a slip
        // that printed, and before its marks are cleared, because the window draws them from the
        // model.
        const bool ok = m.StampaTuttoS(s, parametri(), 0);
        // The window shows the slip just printed while events run.
        const bool avanti = !ok || !corsa || corsa->a(k);
        m.CancellaMarche();
        if (!ok)
            return fallita(s, EsitoStampa::ErroreStampante);
        if (!avanti)
            return fallita(s, EsitoStampa::Interrotta);
        // Also after the last slip, so the summary starts on a page of its own.
        s.nuovaPagina();
    }
    if (!StampaRiepilogo(s, riepilogo) || !s.fine())
        return fallita(s, EsitoStampa::ErroreStampante);
    return EsitoStampa::Riuscita;
}

EsitoStampa StampaIntervalloSchede(SuperficieStampa &s, ModelloSchedina &m, const Colonne &colonne, int da, int a,
                                   const std::function<Parametri()> &parametri, const MostraScheda &mostra)
{
    return StampaIntervalloSchede(
        s, m, int(colonne.size()), [&colonne](int k) { return colonne[k - 1]; }, da, a, parametri, mostra);
}

EsitoStampa StampaIntervalloSchede(SuperficieStampa &s, ModelloSchedina &m, int quante, const ColonnaPerNumero &colonna,
                                   int da, int a, const std::function<Parametri()> &parametri,
                                   const MostraScheda &mostra, CorsaStampa *corsa)
{
    // A range with `a` before `da` counts as 0 slips: the loop doesn't run and the job is simply
    // ended.
    if (corsa)
        corsa->impostaTotale(qMax(0, a - da + 1));
    for (int k = da; k <= a; ++k) {
        // The bounds come first, so `colonna` is never asked for a number outside 1 to `quante`.
        if (k < 1 || k > quante || !CaricaColonna(m, colonna(k)))
            return fallita(s, EsitoStampa::ColonnaNonValida);
        if (mostra && !corsa)
            mostra(k, m);
        if (!m.StampaTuttoS(s, parametri(), k))
            return fallita(s, EsitoStampa::ErroreStampante);
        // Progress counts from the start of the range: for slips 4 to 6, slip 5 is number 2 of 3.
        // The marks are not cleared afterwards, so the model keeps the last slip for the window to
        // show.
        if (corsa && !corsa->a(k - da + 1))
            return fallita(s, EsitoStampa::Interrotta);
        s.nuovaPagina();
    }
    if (!s.fine())
        return fallita(s, EsitoStampa::ErroreStampante);
    return EsitoStampa::Riuscita;
}

} // namespace schedina
