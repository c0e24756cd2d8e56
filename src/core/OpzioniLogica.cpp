/*
 * Converts between the texts of the option fields, numbers of draws and the lines of the settings
 * file, with no state kept between calls. Reading goes from saved lines and texts to bounded
 * numbers, through quantitaDaFile() and valoreControllo(). For writing, the typed numbers pass
 * through valoreCampo() and controlla(), and the two fixed links through controllaLink().
 * righeRiscritte() then merges a filled Valori into the old lines, taking its links from
 * linkWeb(), and entraNelFile() measures that same result against the size limit. The lists of
 * captions and the number tables beside them are matched by position alone, so they must change
 * together.
 */
#include "core/OpzioniLogica.h"
#include "core/FileSicuro.h"
#include "core/Impostazioni.h"
#include <algorithm>
#include <limits>

namespace OpzioniLogica {

QString linkPredefinitoLotto()
{
    return QStringLiteral("https://www.televideo.rai.it/televideo/pub/solotesto.jsp?pagina=786");
}

QString linkPredefinitoSuperEnalotto() { return QStringLiteral("https://www.superenalotto.it/"); }

QStringList periodi()
{
    return {QStringLiteral("1 mese"), QStringLiteral("6 mesi"), QStringLiteral("1 anno"), QStringLiteral("2 anni"),
            QStringLiteral("3 anni"), QStringLiteral("4 anni"), QStringLiteral("5 anni"), QStringLiteral("10 anni"),
            QStringLiteral("Imposta Manuale")};
}

int quantitaPeriodo(int indice)
{
    // In the order of periodi(): index 2, "1 anno", gives 104. Index 8, the manual entry, and -1,
    // a combo box without a selection, both give 0.
    static constexpr int quante[] = {8, 52, 104, 208, 312, 416, 520, 1040};
    return indice >= 0 && indice < 8 ? quante[indice] : 0;
}

QStringList dateBottoni()
{
    return {QStringLiteral("07-01-1871"), QStringLiteral("02-05-1874"), QStringLiteral("08-07-1939"),
            QStringLiteral("14-09-1946"), QStringLiteral("12-03-1997"), QStringLiteral("04-05-2005")};
}

QStringList etichetteDate()
{
    return {QStringLiteral("Inizio del Lotto"), QStringLiteral("Aggiunta della ruota di Bari"),
            QStringLiteral("Aggiunta delle ruote di Genova e Cagliari"),
            QStringLiteral("Inizio privo di estrazioni mancanti"), QStringLiteral("Seconda estrazione settimanale"),
            QStringLiteral("Aggiunta della ruota Nazionale")};
}

int estrazioneData(int bottone)
{
    // Same order as dateBottoni() and etichetteDate(). An unknown button gives draw 1, which
    // quantitaData() turns into the whole archive.
    static constexpr int estrazioni[] = {1, 174, 3575, 3950, 6584, 7440};
    return bottone >= 0 && bottone < 6 ? estrazioni[bottone] : 1;
}

std::optional<int> quantitaData(int bottone, int totale)
{
    // The count includes both ends, hence the + 1: with 7500 draws, button 5 starts at 7440 and
    // gives 61. With 7439 draws the result is 0, so there is no interval to offer.
    const int q = totale + 1 - estrazioneData(bottone);
    if (q <= 0)
        return std::nullopt;
    return q;
}

QString messaggioDataImpossibile()
{
    return QStringLiteral("Impossibile impostare la data selezionata\nCambiare intervallo ");
}

qint64 valoreCampo(const QString &testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return 0;
    qint64 v = 0;
    for (const QChar c : t) {
        // One character other than an ASCII digit makes the whole field 0, a minus sign included,
        // so the result is never negative.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        // Tested before multiplying, so that v * 10 + 9 still fits: signed overflow would be
        // undefined. Once the limit is reached, the rest of the text is no longer looked at.
        if (v > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::numeric_limits<qint64>::max();
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

std::optional<QString> controlla(qint64 quantita, qint64 spoglio, int totale)
{
    // Comes first, so a saturated value from valoreCampo() is reported as too large. A quantity
    // equal to the total passes.
    if (quantita > totale)
        return QStringLiteral("Hai inserito un valore superiore al numero massimo di estrazioni");
    if (quantita <= 0)
        return QStringLiteral("Il valore di quantita estrazioni è nullo : reinserire");
    if (spoglio == 0)
        return QStringLiteral("Cambiare le impostazioni per lo spoglio");
    if (spoglio > totale)
        return QStringLiteral("Cambiare le impostazioni per lo spoglio\nQuantità estrazioni superiore al limite consentito");
    return std::nullopt;
}

std::optional<QString> linkTroppoLungo(const QString &link, const QString &cosa)
{
    // The length is measured on the cleaned link, so spaces and line ends around it do not count;
    // exactly MassimoLink characters pass.
    const QString l = linkPulito(link);
    if (l.size() <= MassimoLink)
        return std::nullopt;
    return QStringLiteral("%1 è troppo lungo: ha %2 caratteri, al massimo ne ha %3.").arg(cosa).arg(l.size()).arg(MassimoLink);
}

QString messaggioFilePieno()
{
    return QStringLiteral("Impossibile aggiungere l'indirizzo: con esso il file delle impostazioni Velmora.ini "
                          "supererebbe la dimensione massima di %1, oltre la quale il programma non lo legge più.\n"
                          "Eliminare qualche indirizzo prima di aggiungerne altri.")
        .arg(FileSicuro::dimensione(FileSicuro::Massimo::Impostazioni));
}

// Reads leading spaces, one optional sign, then digits up to the first other character: " -12abc"
// gives -12, and a text without leading digits gives 0.
static qint64 numeroIniziale(const QString &testo)
{
    // The whole number at the start of the text, as the reading takes it.
    qint64 v = 0;
    int i = 0;
    while (i < testo.size() && testo.at(i) == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < testo.size() && (testo.at(i) == QLatin1Char('-') || testo.at(i) == QLatin1Char('+')))
        negativo = testo.at(i++) == QLatin1Char('-');
    // isDigit() also accepts the decimal digits of other scripts, for which subtracting '0' would
    // give a wrong value; the test against 128 keeps to ASCII.
    for (; i < testo.size() && testo.at(i).isDigit() && testo.at(i).unicode() < 128; ++i) {
        // Stops once the value has passed the 32-bit range, so v stays far from overflowing and
        // can be negated.
        if (v > std::numeric_limits<qint32>::max())
            break;
        v = v * 10 + (testo.at(i).unicode() - '0');
    }
    return negativo ? -v : v;
}

int quantitaDaFile(const QStringList &righe, int totale)
{
    qint64 inizio = 0;
    for (const QString &r : righe)
        if (Impostazioni::rigaDellaChiave(r, QStringLiteral("EstrazioneIniziale")))
            inizio = numeroIniziale(r.mid(19));
    // Computed in 64 bits, since a damaged start value may lie outside int, and clamped before
    // narrowing. With 7500 draws and a saved start of 7397 the result is 104; the result may also
    // be zero or negative, which controlla() refuses.
    const qint64 q = qint64(totale) + 1 - inizio;
    return int(std::clamp<qint64>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int valoreControllo(const QString &testo, int minimo, int massimo, int predefinito)
{
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    if (!ok || v != v)
        return predefinito;
    if (v < minimo)
        return minimo;
    if (v > massimo)
        return massimo;
    return int(qRound(v));
}

QString testoMargine(int valore, const QLocale &locale)
{
    QString t = locale.toString(valore / 100.0, 'f', 2);
    // A plain number: no trailing zeros after the separator, nor a bare separator.
    const QString sep = locale.decimalPoint();
    // The zeros are cut only behind a separator, which also stops the loop: 1200 goes from "12,00"
    // to "12," to "12", and 1000 keeps the zero of "10".
    if (t.contains(sep)) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(sep))
            t.chop(sep.size());
    }
    return t;
}

QString linkPulito(const QString &link)
{
    QString t = link;
    // A line end inside a link would split its "Link=" line in two, and the second half would be
    // read as a line of its own.
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.trimmed();
}

std::array<QString, 100> linkWeb(const Valori &v)
{
    std::array<QString, 100> link;
    link[0] = linkPulito(v.Link0);
    if (link[0].isEmpty())
        link[0] = linkPredefinitoLotto();
    link[1] = linkPulito(v.Link1);
    if (link[1].isEmpty())
        link[1] = linkPredefinitoSuperEnalotto();
    // The bound keeps the last index at 2 + 97 = 99, the end of the array. Further links are
    // ignored, and an empty user link gets no default.
    for (int i = 0; i < v.LinkUtente.size() && i < MassimoLinkUtente; ++i)
        link[2 + i] = linkPulito(v.LinkUtente.at(i));
    return link;
}

QStringList righeRiscritte(const QStringList &vecchie, const Valori &v)
{
    const auto link = linkWeb(v);
    QStringList blocco;
    blocco << QStringLiteral("Link=") + link[0] << QStringLiteral("Link=") + link[1];
    // Writes as many lines as there are user links, rather than the 100 places, with the same
    // bound as linkWeb().
    for (int i = 0; i < v.LinkUtente.size() && i < MassimoLinkUtente; ++i)
        blocco << QStringLiteral("Link=") + link[2 + i];

    QStringList nuove;
    bool web = false;
    for (const QString &r : vecchie) {
        if (Impostazioni::rigaDellaChiave(r, QStringLiteral("EstrazioneIniziale"))) {
            // left() keeps the key as the old line spells it, together with the character after
            // it; the lengths here and below are the key's length plus one.
            nuove << r.left(19) + QString::number(v.EstrazioneIniziale);
        } else if (r.startsWith(QLatin1String("[Web]"))) {
            nuove << r << blocco;
            web = true;
        } else if (Impostazioni::rigaDellaChiave(r, QStringLiteral("Link"))) {
            // rewritten after "[Web]"
        } else if (Impostazioni::rigaDellaChiave(r, QStringLiteral("Sfondo"))) {
            // Without a background text (never read) the line keeps its own.
            nuove << (v.SfondoTesto.isEmpty() ? r : r.left(7) + v.SfondoTesto);
        } else if (Impostazioni::rigaDellaChiave(r, QStringLiteral("Spoglio"))) {
            nuove << r.left(8) + QString::number(v.Spoglio);
        } else if (Impostazioni::rigaDellaChiave(r, QStringLiteral("10Punto"))) {
            nuove << r.left(8) + QString::number(v.Marcatore);
        } else if (Impostazioni::rigaDellaChiave(r, QStringLiteral("Margine210sup"))) {
            nuove << r.left(14) + QString::number(v.MargineSuperiore);
        } else if (Impostazioni::rigaDellaChiave(r, QStringLiteral("Margine210sin"))) {
            nuove << r.left(14) + QString::number(v.MargineSinistro);
        } else {
            // Sections, unknown keys and other lines pass through unchanged and in their old
            // order.
            nuove << r;
        }
    }
    if (!web)
        nuove << QStringLiteral("[Web]") << blocco;
    return nuove;
}

QStringList chiaviRiscritte(const Valori &v)
{
    // "Link" is absent because righeRiscritte() writes those lines even into a file that had none.
    // "Sfondo" counts only with a text to write, since otherwise its old line is kept.
    QStringList chiavi{QStringLiteral("EstrazioneIniziale"), QStringLiteral("Spoglio"), QStringLiteral("10Punto"),
                       QStringLiteral("Margine210sup"), QStringLiteral("Margine210sin")};
    if (!v.SfondoTesto.isEmpty())
        chiavi << QStringLiteral("Sfondo");
    return chiavi;
}

std::optional<QString> controllaLink(const Valori &v)
{
    // An empty field passes here and gets its default in linkWeb(). The first link that is too
    // long decides the message.
    if (auto m = linkTroppoLungo(v.Link0, QStringLiteral("L'indirizzo per l'aggiornamento dell'ultima estrazione del lotto")))
        return m;
    return linkTroppoLungo(v.Link1, QStringLiteral("L'indirizzo per l'aggiornamento dell'ultimo concorso del superenalotto"));
}

bool entraNelFile(const QStringList &vecchie, const Valori &v)
{
    // Builds the complete new content, so kept lines and substituted defaults count too. A size
    // equal to the limit still fits.
    return Impostazioni::contenuto(righeRiscritte(vecchie, v)).size() <= FileSicuro::Massimo::Impostazioni;
}

} // namespace OpzioniLogica
