/*
 * Reads, repairs and rewrites the settings file, a list of key=value lines followed by a "[Web]"
 * part with the links. Reading turns bytes into lines in leggiRighe, and caricaRighe then puts the
 * value of each key it knows into the Stato. Saving a change reads the file again, replaces the
 * values of the changed keys and hands all the lines to scriviCompleto. CaricaIniOPredefinite is
 * the loader that also repairs: it completes a file that lacks keys, sets aside one it cannot use
 * and creates one that is missing. RiscriviFile adds no lines, so its saves succeed only on a file
 * that already has the keys, which that repair provides.
 */
#include "core/Impostazioni.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "core/Intervallo.h"
#include "core/OpzioniLogica.h"
#include "core/Stato.h"
#include <QFileInfo>
#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace Impostazioni {

QString percorsoIniIn(const QString &cartella) { return QDir(cartella).filePath(QStringLiteral("Impostazioni/Velmora.ini")); }
QString temporaneoIn(const QString &cartella) { return QDir(cartella).filePath(QStringLiteral("Velmora2.ini")); }
QString percorsoIni() { return percorsoIniIn(App().cartellaProgramma); }
QString percorsoTemporaneo() { return temporaneoIn(App().cartellaProgramma); }

// The mark alone is not enough: the bytes after it must decode without error too. A file with the
// mark and a stray Windows-1252 byte counts as Windows-1252.
bool inUtf8(const QByteArray &dati)
{
    if (!dati.startsWith(MarcaUtf8))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder's call returns only a proxy; turning it into a QString is what runs the decoding
    // and sets the error flag tested next. The text itself is not needed, but the variable cannot
    // go.
    [[maybe_unused]] const QString testo = utf8(dati);
    return !utf8.hasError();
}

// A missing file and an unreadable one both give `ok` false and no lines, but only the unreadable
// one sets `errore`. Callers tell the two apart by that, so they must pass in an empty string: it
// is not cleared here.
QStringList leggiRighe(const QString &percorso, bool *ok, QString *errore)
{
    QStringList righe;
    QByteArray dati;
    const QString e = FileSicuro::leggi(percorso, dati, FileSicuro::Massimo::Impostazioni);
    if (ok)
        *ok = e.isEmpty();
    if (!e.isEmpty()) {
        if (errore && FileSicuro::esiste(percorso))
            *errore = e;
        return righe;
    }
    // A byte-order mark some editors put first is no part of the first line (nor of its key); it says the
    // text was saved as UTF-8, which it is read as when its bytes are that.
    const bool utf8 = inUtf8(dati);
    // The three bytes of the mark are skipped even when the rest proved not to be UTF-8; otherwise
    // they would stick to the first key and its line would not be recognised.
    qsizetype inizio = dati.startsWith(MarcaUtf8) ? 3 : 0;
    auto decodifica = [&dati, utf8](qsizetype da, qsizetype quanti) {
        return utf8 ? QString::fromUtf8(dati.constData() + da, quanti) : Cp1252::decodifica(dati.constData() + da, quanti);
    };
    const qsizetype n = dati.size();
    // Lines are split on the raw bytes, before decoding. That holds for both encodings, since in
    // UTF-8 the bytes of CR and LF do not occur inside a longer character. CR LF, CR alone and LF
    // alone each end one line, so "a\r\nb" gives "a" and "b".
    for (qsizetype i = inizio; i < n; ++i) {
        const char c = dati.at(i);
        if (c == '\r' || c == '\n') {
            righe << decodifica(inizio, i - inizio);
            if (c == '\r' && i + 1 < n && dati.at(i + 1) == '\n')
                ++i;
            inizio = i + 1;
        }
    }
    // Keeps a last line that has no line end. A file that does end with one gets no extra empty
    // line, so reading and rewriting it does not make it grow.
    if (inizio < n)
        righe << decodifica(inizio, n - inizio);
    return righe;
}

// The key must start the line and its "=" must follow at once: "Backup=1" matches "Backup", while
// " Backup=1", "Backup =1" and "backup=1" do not. The length test comes first because at() needs
// an existing position.
bool rigaDellaChiave(const QString &riga, const QString &chiave)
{
    return riga.size() > chiave.size() && riga.at(chiave.size()) == QLatin1Char('=')
        && riga.startsWith(chiave, Qt::CaseSensitive);
}

// Expects a line that rigaDellaChiave has accepted for this same key; it only cuts by length and
// checks nothing.
QString valore(const QString &riga, const QString &chiave)
{
    return riga.mid(chiave.size() + 1);
}

// Takes the number at the start of the text and ignores what follows: "12abc" gives 12, "1.5e"
// gives 1.5, and "3,5" gives 3 because only a point separates decimals. Text that starts with no
// number gives 0, which cannot be told from a written 0; decimale is the strict counterpart.
double valoreNumerico(const QString &testo)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?)"));
    const auto m = re.match(testo);
    if (!m.hasMatch())
        return 0;
    return m.captured(1).toDouble();
}

std::optional<double> decimale(const QString &testo)
{
    bool ok = false;
    const double v = testo.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint16> intero16(const QString &testo)
{
    const auto v = decimale(testo);
    if (!v)
        return std::nullopt;
    // Rounding comes before the range test so that the cast gets a value that fits: 32767.4
    // becomes 32767 and passes, 32767.5 becomes 32768 and is refused. By the same rule 2.5 gives 2
    // and 3.5 gives 4.
    const double r = std::nearbyint(*v); // halves to even
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return qint16(r);
}

namespace {

// Returns the text of the Backup line, empty without one, and leaves its meaning to the caller.
// ImmagineSfondo and ServerArchivio start empty; the other settings keep what `s` held when their
// line is absent or its number is refused. LinkWeb is not emptied here, so a caller that wants
// only the new links clears it first. The fixed positions in riga.mid() are the key's length plus
// one for the "=", and must change with the key.
QString caricaRighe(Stato &s, const QStringList &righe)
{
    s.ImmagineSfondo.clear();
    s.ServerArchivio.clear();
    int link = 0;
    int flagSfondo = 0;
    QString backup;
    for (const QString &riga : righe) {
        if (rigaDellaChiave(riga, QStringLiteral("EstrazioneIniziale"))) {
            const double v = valoreNumerico(valore(riga, QStringLiteral("EstrazioneIniziale")));
            // The limit keeps the rounded value within qint32 and also turns away an infinite one.
            // A refused number leaves the earlier start in place, whereas text that is no number
            // has already become 0 and is stored.
            if (std::fabs(v) < 2147483647.0)
                s.EstrazioneIniziale = qint32(std::nearbyint(v));
        } else if (rigaDellaChiave(riga, QStringLiteral("Link"))) {
            if (link >= 100)
                continue; // past the hundredth: dropped at once
            // Slots fill in the order of the lines, and an empty "Link=" takes one too.
            s.LinkWeb[link++] = riga.mid(5);
        } else if (rigaDellaChiave(riga, QStringLiteral("Sfondo"))) {
            // The flag is exactly one character and the colour starts two further on, after the
            // comma: in "Sfondo=1,255" position 7 holds "1" and position 9 begins "255". Any flag
            // other than 1 counts as 0.
            flagSfondo = valoreNumerico(riga.mid(7, 1)) == 1 ? 1 : 0;
            s.VisualizzaImmagine = flagSfondo == 1;
            const auto colore = decimale(riga.mid(9));
            // The colour may be written as a signed or an unsigned 32-bit number. Going through
            // qint64 makes both forms meet: -1 and 4294967295 give the same quint32, where a
            // direct cast from a negative double would be undefined.
            if (colore && *colore >= -2147483648.0 && *colore <= 4294967295.0)
                s.ColoreSfondo = quint32(qint64(std::nearbyint(*colore)));
        } else if (rigaDellaChiave(riga, QStringLiteral("Backup"))) {
            backup = riga.mid(7);
        } else if (rigaDellaChiave(riga, QStringLiteral("Spoglio"))) {
            if (const auto v = intero16(riga.mid(8)))
                s.QuantitaSpoglio = *v;
        } else if (rigaDellaChiave(riga, QStringLiteral("Ritardatari"))) {
            // kept by rewrites, read by nobody
        } else if (rigaDellaChiave(riga, QStringLiteral("Immagine"))) {
            const QString img = riga.mid(9);
            // An empty value does not undo an image named by an earlier line; for the other keys a
            // later valid duplicate wins.
            if (!img.isEmpty())
                s.ImmagineSfondo = img;
        } else if (rigaDellaChiave(riga, QStringLiteral("10Punto"))) {
            s.DimensioneMarcatore = riga.mid(8);
        } else if (rigaDellaChiave(riga, QStringLiteral("Margine210sup"))) {
            s.MargineSuperiore = riga.mid(14);
        } else if (rigaDellaChiave(riga, QStringLiteral("Margine210sin"))) {
            if (const auto v = decimale(riga.mid(14)))
                s.MargineSinistro = *v;
        } else if (rigaDellaChiave(riga, QStringLiteral("ServerArchivio"))) {
            s.ServerArchivio = valore(riga, QStringLiteral("ServerArchivio")).trimmed();
        }
        // Built from the values actually taken, not from the line's own text: when a colour is
        // refused, this shows the one `s` already had.
        s.SfondoTesto = QStringLiteral("%1,%2").arg(flagSfondo).arg(s.ColoreSfondo);
    }
    return backup;
}

// The one place that writes the settings file.
bool scriviCompleto(const QString &percorsoIni, const QString &percorsoTemp, const QStringList &righe, QString *errore)
{
    // A file saved as UTF-8 (with its mark) stays so; any other, a new one too, is Windows-1252.
    QByteArray prima;
    // The old file is read again just for its encoding, since the decoded lines keep no trace of
    // it. If it is absent or unreadable the new one is Windows-1252.
    const bool utf8 = FileSicuro::leggi(percorsoIni, prima, FileSicuro::Massimo::Impostazioni).isEmpty() && inUtf8(prima);
    const QByteArray dati = contenuto(righe, utf8);
    // What the next start would refuse to read is not written: the file stays as it was.
    QString e;
    if (dati.size() > FileSicuro::Massimo::Impostazioni)
        e = FileSicuro::troppoGrandePerSalvare(percorsoIni, FileSicuro::Massimo::Impostazioni);
    else // the complete new file takes the old one's name in one step: no moment without a settings file
        e = FileSicuro::scrivi(percorsoIni, dati, percorsoTemp);
    if (errore)
        *errore = e;
    return e.isEmpty();
}

} // namespace

// The keys whose absence makes the file incomplete. Each needs its line in righePredefinite, or
// completaChiavi would have nothing to add for it and the file would be found incomplete again at
// the next load. Ritardatari, ServerArchivio and the links are not required.
QStringList chiaviScritte()
{
    return {QStringLiteral("EstrazioneIniziale"), QStringLiteral("Sfondo"),        QStringLiteral("Backup"),
            QStringLiteral("Spoglio"),            QStringLiteral("Immagine"),      QStringLiteral("10Punto"),
            QStringLiteral("Margine210sup"),      QStringLiteral("Margine210sin")};
}

QStringList chiaviMancanti(const QStringList &righe, const QStringList &chiavi)
{
    QStringList mancanti;
    for (const QString &c : chiavi)
        if (std::none_of(righe.cbegin(), righe.cend(), [&c](const QString &r) { return rigaDellaChiave(r, c); }))
            mancanti << c;
    return mancanti;
}

namespace {

QString righeMancanti(const QStringList &mancanti)
{
    return (mancanti.size() == 1 ? QStringLiteral("manca la riga ") : QStringLiteral("mancano le righe "))
         + mancanti.join(QStringLiteral(", "));
}

// Why a file read whole cannot serve as the settings file: it holds none of the lines the writers rewrite.
QString senzaChiavi(const QString &percorso)
{
    return QStringLiteral("il file %1 non contiene nessuna delle impostazioni del programma").arg(QFileInfo(percorso).fileName());
}

// A settings file that lacks some of the lines the writers rewrite: the file keeps every line it has, and
// the lines of the missing keys come in with their values in `predefinite` (before "[Web]", at the end
// without it). A copy of the file as it was is kept first, as Velmora.ini.danneggiato (.1, .2, ...); the
// new file replaces the old one in one step.
struct Completamento
{
    QStringList righe;    // the lines read, with those added
    QStringList aggiunte; // the lines added
    QString copia;        // the name of the copy kept; empty when the file was not rewritten
    QString errore;       // why the lines were not added
    bool senzaCopia = false; // no copy could be kept, so the file was not touched
};

Completamento completaChiavi(const QString &percorso, const QStringList &righe, const QStringList &mancanti,
                             const QStringList &predefinite)
{
    // `righe` is completed before the disk is touched, so even when the copy or the write fails
    // the caller can load the settings from it, with defaults for the missing keys.
    Completamento c;
    for (const QString &k : mancanti)
        for (const QString &r : predefinite)
            if (rigaDellaChiave(r, k))
                c.aggiunte << r;
    c.righe = righe;
    // The added lines go in just before "[Web]" and keep their order because the position moves on
    // with each: with "[Web]" at index 5, two lines land at 5 and 6 and "[Web]" moves to 7.
    qsizetype dove = 0;
    while (dove < c.righe.size() && !c.righe.at(dove).startsWith(QLatin1String("[Web]")))
        ++dove;
    for (const QString &r : std::as_const(c.aggiunte))
        c.righe.insert(dove++, r);
    const QString cartella = QFileInfo(percorso).absolutePath();
    const QString daParte = FileSicuro::cartellaVera(cartella) ? FileSicuro::nomeDaParte(percorso) : QString();
    c.errore = daParte.isEmpty() ? QStringLiteral("nessun nome libero per la copia") : QString();
    // The copy must exist before anything is written. If it cannot be made the file stays as it
    // is, and `senzaCopia` lets the message tell this from a failed write.
    if (c.errore.isEmpty())
        c.errore = FileSicuro::copia(percorso, daParte, FileSicuro::Massimo::Impostazioni);
    if (!c.errore.isEmpty()) {
        c.senzaCopia = true;
        return c;
    }
    // The temporary file belongs in the program's folder, one above the settings file's own: for
    // X/Impostazioni/Velmora.ini, `cartella` is X/Impostazioni and its parent X gives
    // X/Velmora2.ini, the same path percorsoTemporaneo builds.
    if (!scriviCompleto(percorso, temporaneoIn(QFileInfo(cartella).absolutePath()), c.righe, &c.errore)) {
        // The original was not replaced, so its copy serves no purpose and would only use up a
        // name.
        FileSicuro::rimuovi(daParte);
        return c;
    }
    c.copia = QFileInfo(daParte).fileName();
    return c;
}

// What the user is told of a completion: the keys that were missing, their values, what became of the file.
QString dettoCompletamento(const QString &percorso, const QStringList &righe, const QStringList &mancanti,
                           const Completamento &c)
{
    const bool una = mancanti.size() == 1;
    QString detto = QStringLiteral("Nel file delle impostazioni %1 %2: %3 (%4); le altre impostazioni sono rimaste com'erano.")
                        .arg(QFileInfo(percorso).fileName(),
                             una ? QStringLiteral("mancava la riga ") + mancanti.first()
                                 : QStringLiteral("mancavano le righe ") + mancanti.join(QStringLiteral(", ")),
                             una ? QStringLiteral("vale il valore predefinito") : QStringLiteral("valgono i valori predefiniti"),
                             c.aggiunte.join(QStringLiteral(", ")));
    // A line that begins with the key's name but lacks its "=" is the likely cause.
    if (std::any_of(righe.cbegin(), righe.cend(), [&mancanti](const QString &r) {
            return std::any_of(mancanti.cbegin(), mancanti.cend(), [&r](const QString &k) { return r.startsWith(k); });
        }))
        detto += QStringLiteral("\nUna riga vale per la sua impostazione solo con il segno \"=\" subito dopo il nome.");
    if (!c.copia.isEmpty())
        return detto + QStringLiteral("\nLe righe mancanti sono state aggiunte al file; il file com'era prima è conservato come %1.")
                           .arg(c.copia);
    if (c.senzaCopia)
        return detto + QStringLiteral("\nLe righe mancanti non sono state aggiunte al file, perché non è stato possibile "
                                      "conservarne prima una copia (%1).")
                           .arg(c.errore);
    return detto + QStringLiteral("\nLe righe mancanti non sono state aggiunte al file, che è rimasto com'era (%1).").arg(c.errore);
}

// A settings file that cannot be read, or holds none of the program's keys, goes aside as
// Velmora.ini.danneggiato (.1, ...), and `predefinite` are written in its place. `daParte`: the name it
// went to (empty when it stayed); `spostato`: why it could not go; `scritto`: why the new file was not written.
void sostituisciConPredefinite(const QString &percorso, const QStringList &predefinite, QString &daParte,
                               QString &spostato, QString &scritto)
{
    // Moved within its own folder only: through a linked folder nothing is touched.
    const QString cartella = QFileInfo(percorso).absolutePath();
    daParte = FileSicuro::cartellaVera(cartella) ? FileSicuro::nomeDaParte(percorso) : QString();
    spostato = daParte.isEmpty() ? QString() : FileSicuro::metti(percorso, daParte);
    // While the old file still holds its name nothing is written, since the defaults would replace
    // it with no copy kept. Clearing `daParte` tells the caller it stayed; `spostato` is empty
    // when no move was even tried.
    if (daParte.isEmpty() || !spostato.isEmpty()) {
        daParte.clear();
        return;
    }
    scriviCompleto(percorso, temporaneoIn(QFileInfo(cartella).absolutePath()), predefinite, &scritto);
}

} // namespace

namespace {

// Why the settings file cannot be read when it is not there: its folder's state, and what to do.
QString mancante(const QString &percorso)
{
    const QString ini = QFileInfo(percorso).fileName();
    const QString cartella = QFileInfo(percorso).absolutePath();
    const QString nomeCartella = QFileInfo(cartella).fileName();
    const QString dove = QDir::toNativeSeparators(cartella);
    if (FileSicuro::cartellaVera(cartella))
        return QStringLiteral("Impossibile leggere %1: il file non c'è (%2). Riavviare il programma, che ne crea uno nuovo "
                              "con le impostazioni predefinite.")
            .arg(ini, QDir::toNativeSeparators(percorso));
    // Something has the folder's name but is not a real folder. RiscriviFile asks
    // rifiutoCollegamento first, so a reason concerning a link is reported before this one.
    if (FileSicuro::esiste(cartella))
        return QStringLiteral("Impossibile leggere %1: al posto della cartella %2 c'è un file (%3). Spostarlo altrove, "
                              "creare al suo posto la cartella %2 e riavviare il programma.")
            .arg(ini, nomeCartella, dove);
    return QStringLiteral("Impossibile leggere %1: la cartella %2 non c'è (%3). Riavviare il programma, che la crea con "
                          "le impostazioni predefinite.")
        .arg(ini, nomeCartella, dove);
}

} // namespace

QString nonSalvabile(const QString &percorso, const QStringList &mancanti)
{
    return QStringLiteral("Impossibile salvare %1: %2, e il programma non aggiunge righe al file mentre lavora. Al prossimo "
                          "avvio il programma ne conserverà una copia e lo completerà con le righe mancanti, con i valori "
                          "predefiniti")
        .arg(QFileInfo(percorso).fileName(), righeMancanti(mancanti));
}

// Loads without repairing anything. If the file cannot be read there are no lines, so only the
// image and the archive server are emptied and the rest of `s` stays.
QString CaricaIniIn(Stato &s, const QString &percorso, QString *errore)
{
    return caricaRighe(s, leggiRighe(percorso, nullptr, errore));
}

// The keys must stand before "[Web]" and the links after it, as completaChiavi expects when it
// adds lines. The colour is taken from a fresh Stato, so its default is kept in one place.
QStringList righePredefinite(qint32 estrazioneIniziale)
{
    using namespace OpzioniLogica;
    return {QStringLiteral("EstrazioneIniziale=%1").arg(estrazioneIniziale),
            QStringLiteral("Sfondo=1,%1").arg(Stato().ColoreSfondo),
            QStringLiteral("Backup=0"),
            QStringLiteral("Spoglio=%1").arg(SpoglioPredefinito),
            QStringLiteral("Ritardatari=0"),
            QStringLiteral("Immagine="),
            QStringLiteral("10Punto=%1").arg(MarcatorePredefinito),
            QStringLiteral("Margine210sup=%1").arg(MargineSuperiorePredefinito),
            QStringLiteral("Margine210sin=%1").arg(MargineSinistroPredefinito),
            QStringLiteral("ServerArchivio="),
            QStringLiteral("[Web]"),
            QStringLiteral("Link=") + linkPredefinitoLotto(),
            QStringLiteral("Link=") + linkPredefinitoSuperEnalotto()};
}

// Returns the Backup text, as caricaRighe does, and leaves `messaggio` empty when there is nothing
// to tell. `s` must already hold EstrazioneIniziale and TotaleEstrazioni, because the default
// start is worked out from them before the file is read.
QString CaricaIniOPredefinite(Stato &s, const QString &percorso, QString *messaggio)
{
    if (messaggio)
        messaggio->clear();
    const QStringList predefinite = righePredefinite(Intervallo::inizioValido(s.EstrazioneIniziale, s.TotaleEstrazioni));
    // Nothing through a linked folder: the start has said so, and the defaults hold for this run.
    if (!FileSicuro::cartellaCollegata(percorso).isEmpty()) {
        // The defaults fill only the first two links, so without this any further ones already in
        // `s` would remain beside them.
        s.LinkWeb = {};
        return caricaRighe(s, predefinite);
    }
    QString errore;
    bool letto = false;
    const QStringList righe = leggiRighe(percorso, &letto, &errore);
    // Of the eight required keys, none missing means an ordinary load, one to seven missing means
    // the file is completed, and all eight missing makes it count as unreadable: `errore` is set
    // and the file goes aside below.
    if (letto)
        if (const QStringList mancanti = chiaviMancanti(righe, chiaviScritte()); !mancanti.isEmpty()) {
            // Some settings there: they stay, and only the missing ones take their defaults.
            if (mancanti.size() < chiaviScritte().size()) {
                const Completamento c = completaChiavi(percorso, righe, mancanti, predefinite);
                if (messaggio)
                    *messaggio = dettoCompletamento(percorso, righe, mancanti, c);
                return caricaRighe(s, c.righe);
            }
            errore = senzaChiavi(percorso);
        }
    if (letto && errore.isEmpty())
        return caricaRighe(s, righe);
    const QString cartella = QFileInfo(percorso).absolutePath();
    const QString programma = QFileInfo(cartella).absolutePath();
    // Nothing at all at the folder's name: it is made, as the run command makes it.
    const bool senzaCartella = errore.isEmpty() && !FileSicuro::esiste(cartella) && FileSicuro::cartellaVera(programma);
    s.LinkWeb = {};
    if (errore.isEmpty() && !senzaCartella && !FileSicuro::cartellaVera(cartella))
        return caricaRighe(s, predefinite); // a file in the folder's place: the start names it, nothing is made
    // With `errore` still empty the file was not read and nothing was found at its path, which is
    // how leggiRighe reports a missing file.
    if (errore.isEmpty()) {
        // Missing: every save would fail, so a file with the defaults takes its place.
        QString scritto = senzaCartella ? FileSicuro::creaCartella(cartella) : QString();
        // `scritto` carries a failure of either step into the message. The file is tried only once
        // its folder is there.
        if (scritto.isEmpty())
            scriviCompleto(percorso, temporaneoIn(programma), predefinite, &scritto);
        const QString ini = QFileInfo(percorso).fileName(), nomeCartella = QFileInfo(cartella).fileName();
        if (messaggio)
            *messaggio = !scritto.isEmpty()
                ? QStringLiteral("Il file delle impostazioni %1 non c'è e non è stato possibile crearlo (%2): il programma "
                                 "usa le impostazioni predefinite e non può salvarle.\nLiberare spazio o permettere la "
                                 "scrittura nella cartella %3, poi riavviare il programma.")
                      .arg(ini, scritto, QDir::toNativeSeparators(senzaCartella ? programma : cartella))
                : senzaCartella
                ? QStringLiteral("La cartella %1 e il file delle impostazioni %2 non c'erano: sono stati creati, con le "
                                 "impostazioni predefinite.")
                      .arg(nomeCartella, ini)
                : QStringLiteral("Il file delle impostazioni %1 non c'era: è stato creato con le impostazioni predefinite.")
                      .arg(ini);
        return caricaRighe(s, predefinite);
    }
    QString detto = QStringLiteral("Le impostazioni non sono state lette:\n%1.\n").arg(errore);
    QString daParte, spostato, scritto;
    sostituisciConPredefinite(percorso, predefinite, daParte, spostato, scritto);
    // An empty `daParte` covers two cases: no move was tried, and `spostato` is empty, or the move
    // failed and `spostato` says why.
    if (daParte.isEmpty()) {
        detto += QStringLiteral("Il programma usa le impostazioni predefinite; il file non è stato messo da parte");
        detto += spostato.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(spostato);
    } else if (!scritto.isEmpty()) {
        detto += QStringLiteral("Il file è stato messo da parte come %1. Il programma usa le impostazioni predefinite, "
                                "ma non ha potuto salvarle (%2).")
                     .arg(QFileInfo(daParte).fileName(), scritto);
    } else {
        detto += QStringLiteral("Il file è stato messo da parte come %1 e il programma riparte dalle impostazioni "
                                "predefinite, salvate in un nuovo %2.")
                     .arg(QFileInfo(daParte).fileName(), QFileInfo(percorso).fileName());
    }
    if (messaggio)
        *messaggio = detto;
    s.LinkWeb = {};
    return caricaRighe(s, predefinite);
}

// Saves the search start where RiscriviFile would refuse, because the line is missing or the file
// cannot be used. True means the start is now in the file. False with `detto` untouched means
// nothing was attempted and the caller must go on; false with `detto` filled means the repair was
// tried and failed.
bool salvaInizioRiparando(const QString &percorso, qint32 inizio, QString &detto)
{
    const QString ini = QFileInfo(percorso).fileName();
    const QString salvato = QStringLiteral("L'inizio dell'intervallo di ricerca dopo l'ultima estrazione archiviata (estrazione "
                                           "N° %1), che non era stato salvato, è stato salvato ora nel file delle impostazioni %2")
                                .arg(inizio)
                                .arg(ini);
    const QString nonSalvato = QStringLiteral("L'inizio dell'intervallo di ricerca dopo l'ultima estrazione archiviata "
                                              "(estrazione N° %1) non è stato salvato nel file delle impostazioni %2")
                                   .arg(inizio)
                                   .arg(ini);
    // Made with `inizio`, so the EstrazioneIniziale line that a repair adds already holds the
    // value to be saved and needs no second write.
    const QStringList predefinite = righePredefinite(inizio);
    QString errore;
    bool letto = false;
    const QStringList righe = leggiRighe(percorso, &letto, &errore);
    if (letto) {
        const QStringList mancanti = chiaviMancanti(righe, chiaviScritte());
        if (!mancanti.contains(QStringLiteral("EstrazioneIniziale")))
            return false; // it has the line: the ordinary rewrite takes the start
        if (mancanti.size() < chiaviScritte().size()) {
            const Completamento c = completaChiavi(percorso, righe, mancanti, predefinite);
            // EstrazioneIniziale is taken out of both lists because its added line holds the start
            // being saved, not a default; the message names only the others as having default
            // values.
            QStringList altre = mancanti;
            altre.removeAll(QStringLiteral("EstrazioneIniziale"));
            QStringList valori = c.aggiunte;
            valori.removeIf([](const QString &r) { return rigaDellaChiave(r, QStringLiteral("EstrazioneIniziale")); });
            QString quali = QStringLiteral(", dove mancava la riga EstrazioneIniziale");
            if (altre.size() == 1)
                quali += QStringLiteral(" (mancava anche la riga %1, che ha ora il valore predefinito: %2)")
                             .arg(altre.first(), valori.join(QStringLiteral(", ")));
            else if (!altre.isEmpty())
                quali += QStringLiteral(" (mancavano anche le righe %1, che hanno ora i valori predefiniti: %2)")
                             .arg(altre.join(QStringLiteral(", ")), valori.join(QStringLiteral(", ")));
            if (!c.copia.isEmpty()) {
                detto = salvato + quali
                    + QStringLiteral(": le righe mancanti sono state aggiunte e le altre impostazioni sono rimaste com'erano; "
                                     "il file com'era prima è conservato come %1.")
                          .arg(c.copia);
                return true;
            }
            detto = nonSalvato + quali + QStringLiteral(": ") + c.errore;
            if (!detto.endsWith(QLatin1Char('.')))
                detto += QLatin1Char('.');
            return false;
        }
        errore = senzaChiavi(percorso);
    }
    if (errore.isEmpty())
        return false; // missing: made by the caller
    QString daParte, spostato, scritto;
    sostituisciConPredefinite(percorso, predefinite, daParte, spostato, scritto);
    // The start is saved only if both steps worked: the old file moved away and the new one was
    // written. Either failure gives the message that it was not saved.
    if (daParte.isEmpty() || !scritto.isEmpty()) {
        detto = nonSalvato + QStringLiteral(", che non è stato letto (%1)").arg(errore)
            + (daParte.isEmpty() ? QStringLiteral(" e non è stato possibile mettere da parte%1.")
                                       .arg(spostato.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(spostato))
                                 : QStringLiteral(": è stato messo da parte come %1, ma non è stato possibile scriverne "
                                                  "uno nuovo (%2).")
                                       .arg(QFileInfo(daParte).fileName(), scritto));
        return false;
    }
    detto = salvato
        + QStringLiteral(", nuovo, con le impostazioni predefinite: il file che c'era non è stato letto (%1) ed è stato messo "
                         "da parte come %2.")
              .arg(errore, QFileInfo(daParte).fileName());
    return true;
}

QByteArray contenuto(const QStringList &righe, bool utf8)
{
    // Every line gets CR LF, the last one too, so a file that used LF alone changes its line ends
    // at the first rewrite. leggiRighe gives back the same number of lines.
    QByteArray dati = utf8 ? QByteArray(MarcaUtf8) : QByteArray();
    for (const QString &r : righe) {
        dati += utf8 ? r.toUtf8() : Cp1252::codifica(r);
        dati += "\r\n";
    }
    return dati;
}

// Unlike RiscriviFile it compares nothing with the file on disk: the lines given become its whole
// content.
bool ScriviRighe(const QString &percorsoIni, const QString &percorsoTemp, const QStringList &righe, QString *errore)
{
    return scriviCompleto(percorsoIni, percorsoTemp, righe, errore);
}

// Starts from the lines now on disk, so unknown keys, links and edits made by hand survive a save.
// All the keys are checked before any line changes: either every change is written or none.
bool RiscriviFile(const QString &percorsoIni, const QString &percorsoTemp, const Modifiche &modifiche, QString *errore)
{
    bool ok = false;
    QString perche;
    QStringList righe = leggiRighe(percorsoIni, &ok, &perche);
    if (!ok) {
        // The reasons are tried in order: what leggiRighe said, then a link on the path, then a
        // missing file or folder, which always gives a text.
        if (perche.isEmpty())
            perche = FileSicuro::rifiutoCollegamento(percorsoIni);
        if (perche.isEmpty())
            perche = mancante(percorsoIni);
        if (errore)
            *errore = perche;
        return false;
    }
    QStringList chiavi;
    for (const auto &m : modifiche)
        chiavi << m.first;
    if (const QStringList mancanti = chiaviMancanti(righe, chiavi); !mancanti.isEmpty()) {
        if (errore)
            *errore = nonSalvabile(percorsoIni, mancanti);
        return false;
    }
    // All lines with the key are changed, duplicates included; caricaRighe lets the last one win,
    // so changing just the first could have no effect. The break leaves only the inner loop.
    for (QString &riga : righe) {
        for (const auto &m : modifiche) {
            if (rigaDellaChiave(riga, m.first)) {
                // Keeps the key and its "=" and replaces all the rest: for "Backup=0" the first 7
                // characters stay and "1" gives "Backup=1".
                riga = riga.left(m.first.size() + 1) + m.second;
                break;
            }
        }
    }
    return scriviCompleto(percorsoIni, percorsoTemp, righe, errore);
}

bool Riscrivi(const Modifiche &modifiche, QString *errore)
{
    return RiscriviFile(percorsoIni(), percorsoTemporaneo(), modifiche, errore);
}

// Changes no number itself: it saves the EstrazioneIniziale that App() holds, so the caller must
// set that first.
bool DecrementaRicerca(QString *errore)
{
    return Riscrivi({{QStringLiteral("EstrazioneIniziale"), QString::number(App().EstrazioneIniziale)}}, errore);
}

// The flag in memory flips before the save and stays flipped if the save fails; false then means
// that only the file kept the old value.
bool CommutaAutoBackup()
{
    Stato &s = App();
    s.AutoBackup = !s.AutoBackup;
    return Riscrivi({{QStringLiteral("Backup"), s.AutoBackup ? QStringLiteral("1") : QStringLiteral("0")}});
}

} // namespace Impostazioni
