/*
 * Sends notices, yes/no questions and colour requests to one replaceable service held in a static
 * pointer; while that is null, a recorder answers at once. The recorder logs each call before it
 * takes the next scripted answer, so the log keeps the order of the calls. Apart from this, pure
 * text helpers complete file names and break messages into lines, measuring through a function the
 * caller passes.
 */
#include "core/Dialoghi.h"
#include "core/Stato.h"
#include <QRegularExpression>

namespace {
ServizioDialoghi *s_servizio = nullptr;
DialoghiRegistrati s_silenzioso; // before the program installs its own: record, never block
}

QString ConEstensione(const QString &percorso, const QString &filtro)
{
    // A trailing "/" names a folder, and ";;" separates several kinds of file, so no single
    // extension could be chosen.
    if (percorso.isEmpty() || percorso.endsWith(QLatin1Char('/')) || filtro.contains(QLatin1String(";;")))
        return percorso;
    // "Descrizione (*.est)" or "*.est" alone: exactly one pattern, of an extension.
    static const QRegularExpression forma(QStringLiteral("^(?:[^(]*\\(\\s*)?\\*(\\.[A-Za-z0-9]+)(?:\\s*\\))?$"));
    const QRegularExpressionMatch m = forma.match(filtro.trimmed());
    if (!m.hasMatch())
        return percorso;
    // "Sistemi Files (*.ten)" captures ".ten": "dodici.TEN" stays, "dodici.txt" becomes
    // "dodici.txt.ten". "*.*" never gets here, as the pattern wants letters or digits after the
    // dot.
    const QString estensione = m.captured(1);
    return percorso.endsWith(estensione, Qt::CaseInsensitive) ? percorso : percorso + estensione;
}

ServizioDialoghi &Dialoghi() { return s_servizio ? *s_servizio : s_silenzioso; }
// Null puts the recorder back in use. A service must be replaced here before it is destroyed, or
// the next Dialoghi() would return a dangling reference.
void impostaDialoghi(ServizioDialoghi *servizio) { s_servizio = servizio; }

void Avviso(const QString &testo, IconaMessaggio icona, const QString &titolo)
{
    Dialoghi().messaggio(testo, titolo.isEmpty() ? TitoloProgramma() : titolo, icona, PulsantiMessaggio::Ok, Risposta::Ok);
}

bool Chiedi(const QString &testo, Risposta predefinito, const QString &titolo)
{
    return Dialoghi().messaggio(testo, titolo.isEmpty() ? TitoloProgramma() : titolo, IconaMessaggio::Domanda,
                                PulsantiMessaggio::SiNo, predefinito) == Risposta::Si;
}

std::optional<quint32> ScegliColore(std::optional<quint32> iniziale)
{
    const std::optional<quint32> c = Dialoghi().colore(iniziale.value_or(App().UltimoColore));
    // A cancelled choice leaves UltimoColore as it was.
    if (c)
        App().UltimoColore = *c;
    return c;
}

namespace {

// Where a line's path or web address starts (a word that begins with a slash or holds "://"), or -1.
// From there to the end of the line is one piece: a path may hold blanks.
qsizetype inizioPercorso(const QString &riga)
{
    static const QRegularExpression percorso(QStringLiteral("(?:^|\\s)(/|[A-Za-z]:\\\\|\\S*://)"));
    const QRegularExpressionMatch m = percorso.match(riga);
    // Group 1 leaves out the blank before the path: "Apri /tmp/a b" gives 5. The slash inside
    // "e/o" does not count, since it does not begin the word.
    return m.hasMatch() ? m.capturedStart(1) : -1;
}

// The words of a text, "N°" kept with the number after it.
QStringList parole(const QString &testo)
{
    QStringList out;
    for (const QString &p : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "fattura N° 12 del" gives "fattura", "N° 12", "del": once joined, the piece no longer
        // ends with "N°" and the next word stands alone.
        if (!out.isEmpty() && out.last().endsWith(QStringLiteral("N°"), Qt::CaseInsensitive))
            out.last() += QLatin1Char(' ') + p;
        else
            out << p;
    }
    return out;
}

} // namespace

QStringList RigheMessaggio(const QString &testo, const std::function<qreal(const QString &)> &largo, qreal larghezza,
                           qreal massimo)
{
    // Two passes: the first cuts each line into pieces and finds the common width, the second
    // fills lines up to it. The width must be final before any line wraps, since a long path
    // further down widens the lines above it too.
    QStringList righe = QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    QList<QStringList> pezzi;
    for (const QString &riga : std::as_const(righe)) {
        const qsizetype p = inizioPercorso(riga);
        QStringList r = parole(riga.left(p < 0 ? riga.size() : p));
        if (p >= 0)
            r << riga.mid(p).trimmed();
        for (const QString &pezzo : std::as_const(r))
            larghezza = qMax(larghezza, largo(pezzo));
        pezzi << r;
    }
    larghezza = qMin(larghezza, massimo);
    QStringList out;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // A line that fits keeps its blanks as they are; a wrapped one is rebuilt with single
        // blanks between its words.
        if (largo(righe[i]) <= larghezza) {
            out << righe[i];
            continue;
        }
        QString corrente;
        for (QString pezzo : std::as_const(pezzi[i])) {
            const QString prova = corrente.isEmpty() ? pezzo : corrente + QLatin1Char(' ') + pezzo;
            if (largo(prova) <= larghezza) {
                corrente = prova;
                continue;
            }
            if (!corrente.isEmpty())
                out << corrente;
            // Only a piece wider than massimo gets cut, as the first pass has already widened
            // larghezza for the others. Counting one per character with massimo 10,
            // "/dati/archivio/x" has n = 10, goes back to the "/" at 6 and gives "/dati/", then
            // "archivio/x".
            while (largo(pezzo) > massimo) {
                qsizetype n = 1; // the longest head that fits, at least one character
                while (n < pezzo.size() && largo(pezzo.left(n + 1)) <= massimo)
                    ++n;
                qsizetype taglio = n;
                // Stopping at k > 1 keeps a leading "/" from standing alone on a line. With no
                // separator found, taglio stays n, which is at least 1, so the loop always
                // shortens the piece and ends.
                for (qsizetype k = n; k > 1; --k)
                    if (pezzo[k - 1] == QLatin1Char('/') || pezzo[k - 1] == QLatin1Char('-') || pezzo[k - 1] == QLatin1Char('_')) {
                        taglio = k;
                        break;
                    }
                out << pezzo.left(taglio);
                pezzo.remove(0, taglio);
            }
            corrente = pezzo;
        }
        // Holds the last words or the rest of a cut piece. A line of blanks alone that is too wide
        // has no pieces and leaves one empty line here.
        out << corrente;
    }
    return out;
}

Risposta DialoghiRegistrati::messaggio(const QString &testo, const QString &titolo, IconaMessaggio icona,
                                       PulsantiMessaggio pulsanti, Risposta predefinito)
{
    registro.append({QStringLiteral("messaggio"), testo, titolo, icona, pulsanti, predefinito});
    if (!risposte.isEmpty())
        return risposte.takeFirst();
    // predefinito is recorded but does not decide the answer: with no script left, Chiedi returns
    // true even when its default is No.
    return (pulsanti == PulsantiMessaggio::SiNo || pulsanti == PulsantiMessaggio::SiNoAnnulla) ? Risposta::Si : Risposta::Ok;
}

std::optional<QString> DialoghiRegistrati::input(const QString &richiesta, const QString &titolo, const QString &)
{
    registro.append({QStringLiteral("input"), richiesta, titolo});
    // input and the file and folder pickers draw from the same queue, so a script must list its
    // texts in the order of the calls. A scripted nullopt is a cancel.
    return testi.isEmpty() ? std::nullopt : testi.takeFirst();
}

QString DialoghiRegistrati::apriFile(const QString &titolo, const QString &, const QString &)
{
    registro.append({QStringLiteral("apriFile"), {}, titolo});
    // A scripted cancel and an exhausted script both come back as an empty path.
    return testi.isEmpty() ? QString() : testi.takeFirst().value_or(QString());
}

QString DialoghiRegistrati::salvaFile(const QString &titolo, const QString &, const QString &filtro)
{
    registro.append({QStringLiteral("salvaFile"), {}, titolo});
    // The scripted name is what the user typed; the picker completes it as the program's does.
    return ConEstensione(testi.isEmpty() ? QString() : testi.takeFirst().value_or(QString()), filtro);
}

QString DialoghiRegistrati::scegliCartella(const QString &titolo, const QString &)
{
    registro.append({QStringLiteral("scegliCartella"), {}, titolo});
    return testi.isEmpty() ? QString() : testi.takeFirst().value_or(QString());
}

std::optional<quint32> DialoghiRegistrati::colore(quint32 iniziale)
{
    // Filled by field because coloreIniziale comes last in the struct; the fields between keep
    // their defaults.
    DialogoRegistrato d;
    d.tipo = QStringLiteral("colore");
    d.coloreIniziale = iniziale;
    registro.append(d);
    return colori.isEmpty() ? std::nullopt : colori.takeFirst();
}

QStringList DialoghiRegistrati::testiMostrati() const
{
    QStringList out;
    // Inputs and pickers share the log but are left out here, so ultimo() gives the last message
    // even when a picker came after it.
    for (const auto &d : registro)
        if (d.tipo == QLatin1String("messaggio"))
            out << d.testo;
    return out;
}

QString DialoghiRegistrati::ultimo() const
{
    const QStringList t = testiMostrati();
    return t.isEmpty() ? QString() : t.last();
}
