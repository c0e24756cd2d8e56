/*
 * Converts a finished run to the lines of a system file and such a file back to window conditions.
 * Writing goes from RigheSistema through the encoded bytes to a safe replacement of the target.
 * Reading splits the bytes into lines, turns each usable one into a Voce in file order and stops
 * at the first bad one, keeping the entries before it. Those entries are then applied in sequence
 * to a StatoCondizioni. Writer and reader depend on the same details: the closing "-" or blank
 * after each value, and the group section coming last.
 */
#include "systems/FileSistema.h"
#include "core/Cp1252.h"
#include "core/FileSicuro.h"
#include "systems/SceltaNumeri.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace FileSistema {

QStringList RigheSistema(const DaSalvare &s)
{
    QStringList righe;
    righe << ChiaveSistema + s.titolo;
    QString lista;
    // Each number is followed by a blank, the last one too: leggiRiga refuses a list that does not
    // end with one.
    for (int n : s.elementi)
        lista += QString::number(n) + QLatin1Char(' ');
    righe << ChiaveLista + lista;
    if (s.fisse) {
        QString v;
        // The hyphen closes each item rather than separating them, because pezzi drops whatever
        // follows the last one: "5-17-" reads back as 5 and 17.
        for (const QString &f : *s.fisse)
            v += f + QLatin1Char('-');
        righe << ChiavePresenze + v;
    }
    if (s.pariDispari) {
        // "4 - 6" is kept as "4 -", "10 - 0" as "10-": the first two characters.
        QString v;
        for (const QString &p : *s.pariDispari)
            v += p.left(2) + QLatin1Char('-');
        righe << ChiavePariDispari + v;
    }
    if (s.consecutivi) {
        QString v;
        for (const QString &c : *s.consecutivi)
            v += c + QLatin1Char('-');
        righe << ChiaveConsecutivi + v;
    }
    // The groups must stay last: after this key the reader takes every non-empty line as a group,
    // so a condition written below it would be refused or misread.
    if (s.gruppi) {
        righe << ChiaveGruppi;
        // The bound keeps g inside the 101-slot arrays. A group line looks like "-3-7-12Punti1-2".
        for (int g = 1; g <= std::min(s.stato.QuantitaGruppi, MassimoGruppi); ++g)
            righe << s.stato.DefinizioneGruppo[g] + QStringLiteral("Punti") + QString::number(s.stato.MinGruppo[g]) +
                         QLatin1Char('-') + QString::number(s.stato.MaxGruppo[g]);
    }
    return righe;
}

QByteArray TestoSistema(const DaSalvare &s)
{
    QByteArray dati;
    for (const QString &r : RigheSistema(s)) {
        dati += Cp1252::codifica(r);
        dati += "\r\n";
    }
    return dati;
}

void RimuoviAvanzi(const QString &cartella)
{
    const QDir d(cartella);
    // The names begin with a dot, so QDir::Hidden is needed to list them where that marks a hidden
    // file. The "?" asks for at least one character of name between the dot and the extension.
    for (const QString &n : d.entryList({QStringLiteral(".?*") + Estensione + QStringLiteral(".nuovo")},
                                        QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (FileSicuro::fileRegolare(d.filePath(n)))
            FileSicuro::rimuovi(d.filePath(n));
}

bool ScriviSistema(const QString &percorso, const QByteArray &dati, QString *errore)
{
    // Cleaning comes before the write, so it can't touch the copy that this save is about to
    // create.
    RimuoviAvanzi(QFileInfo(percorso).absolutePath());
    const QString e = FileSicuro::scrivi(percorso, dati);
    // The text is assigned on success too, which empties a message left from an earlier call.
    if (errore)
        *errore = e;
    return e.isEmpty();
}

QString DidascaliaSalvato(const QString &titoloFile)
{
    // The strict size test leaves a file called just ".ten" with its full name instead of an empty
    // caption.
    if (titoloFile.size() > Estensione.size() && titoloFile.endsWith(Estensione, Qt::CaseInsensitive))
        return titoloFile.left(titoloFile.size() - Estensione.size());
    return titoloFile;
}

namespace {

// The pieces of a condition value, each ended by "-"; text after the last "-" is ignored.
QStringList pezzi(const QString &valore)
{
    // split returns at least one piece even for an empty value, so removeLast always has something
    // to remove; an empty value gives no pieces.
    QStringList p = valore.split(QLatin1Char('-'));
    p.removeLast();
    return p;
}

QString errore(int riga, const QString &testo)
{
    return QStringLiteral("Riga %1: %2").arg(riga).arg(testo);
}

// A count condition: every piece's number must be within 0..massimo.
bool conteggi(const QString &valore, int massimo, Voce &v, const QString &cosa, QString &err)
{
    for (const QString &p : pezzi(valore)) {
        // The pieces were cut at the hyphens, so none can carry a minus sign and only the upper
        // limit needs a test. An empty piece counts as 0.
        const qint64 n = ValoreTesto(p);
        if (n > massimo) {
            err = errore(v.riga, QStringLiteral("%1 %2 oltre il massimo di %3").arg(cosa).arg(n).arg(massimo));
            return false;
        }
        v.numeri.append(int(n));
    }
    return true;
}

// Handles one non-empty line. False ends the whole reading with the reason in l.errore; true goes
// on, whether or not an entry was added. sezioneGruppi and gruppi carry the state from line to
// line, and the group section, once open, is never closed.
bool leggiRiga(const QString &riga, int numeroRiga, bool &sezioneGruppi, int &gruppi, Lettura &l)
{
    Voce v;
    v.riga = numeroRiga;
    QString &err = l.errore;
    if (sezioneGruppi) {
        if (gruppi >= MassimoGruppi) {
            err = errore(numeroRiga, QStringLiteral("più di %1 gruppi").arg(MassimoGruppi));
            return false;
        }
        const qsizetype punti = riga.indexOf(QStringLiteral("Punti"));
        // The search starts after the 5 letters of "Punti" to skip the definition's own hyphens.
        // In "-3-7-12Punti1-2" punti is 7 and trattino 13, so the minimum is the one character at
        // 12 and the maximum starts at 14.
        const qsizetype trattino = punti < 0 ? -1 : riga.indexOf(QLatin1Char('-'), punti + 5);
        if (punti < 0 || trattino < 0) {
            err = errore(numeroRiga, QStringLiteral("riga di gruppo senza \"Punti\" minimo-massimo"));
            return false;
        }
        v.tipo = Voce::Gruppo;
        // The definition is kept unparsed; whether it can be tested is decided only when
        // FiltroCompilato::compila meets it.
        v.testo = riga.left(punti);
        v.minimo = ValoreTesto(riga.mid(punti + 5, trattino - punti - 5));
        v.massimo = ValoreTesto(riga.mid(trattino + 1));
        ++gruppi;
        l.voci.append(v);
        return true;
    }
    if (riga.startsWith(ChiaveSistema)) {
        v.tipo = Voce::Sistema;
        v.testo = riga.mid(ChiaveSistema.size());
        // Only the first two characters give the count, so a title starting "15" passes as 15
        // while one with a single digit falls below 11.
        const qint64 n = ValoreTesto(v.testo.left(2));
        if (n < 11 || n > 30) {
            err = errore(numeroRiga, QStringLiteral("il sistema non indica da 11 a 30 numeri"));
            return false;
        }
        v.conteggio = int(n);
    } else if (riga.startsWith(ChiaveLista)) {
        v.tipo = Voce::Lista;
        v.testo = riga.mid(ChiaveLista.size());
        if (!v.testo.isEmpty()) {
            if (!v.testo.endsWith(QLatin1Char(' '))) {
                err = errore(numeroRiga, QStringLiteral("la lista dei numeri deve terminare con uno spazio"));
                return false;
            }
            // With each number closed by a blank, counting the blanks limits the list before it is
            // parsed.
            const qsizetype quanti = v.testo.count(QLatin1Char(' '));
            if (quanti > MassimoNumeriLista) {
                err = errore(numeroRiga, QStringLiteral("la lista contiene più di %1 numeri").arg(MassimoNumeriLista));
                return false;
            }
            v.numeri = SceltaNumeri::leggiLista(v.testo, MassimoNumeriLista);
            for (int n : v.numeri)
                if (n < 1 || n > 90) {
                    err = errore(numeroRiga, QStringLiteral("la lista contiene un numero fuori da 1-90"));
                    return false;
                }
            // As on the grid, the numbers beyond the 30th are refused and the ones before stay chosen.
            if (v.numeri.size() > SceltaNumeri::Massimo) {
                err = errore(numeroRiga, QStringLiteral("la lista contiene %1 numeri ma un sistema ne ha al massimo %2: "
                                                        "restano scelti i primi %2 della lista")
                                             .arg(v.numeri.size())
                                             .arg(SceltaNumeri::Massimo));
                // This failure differs from the others: the shortened entry is appended before
                // returning false, so the caller still gets 30 numbers. The text is rebuilt to
                // agree with them.
                v.numeri.resize(SceltaNumeri::Massimo);
                v.testo = SceltaNumeri::scriviLista(v.numeri);
                l.voci.append(v);
                return false;
            }
        }
    } else if (riga.startsWith(ChiavePresenze)) {
        v.tipo = Voce::Presenze;
        const QStringList p = pezzi(riga.mid(ChiavePresenze.size()));
        // StatoCondizioni::Fisse has 90 usable slots, and ApplicaCondizione fills one for each
        // number.
        if (p.size() > MassimoFisse) {
            err = errore(numeroRiga, QStringLiteral("più di %1 numeri fissi").arg(MassimoFisse));
            return false;
        }
        for (const QString &x : p) {
            const qint64 n = ValoreTesto(x);
            if (n < 1 || n > 90) {
                err = errore(numeroRiga, QStringLiteral("numero fisso fuori da 1-90"));
                return false;
            }
            v.numeri.append(int(n));
        }
    } else if (riga.startsWith(ChiavePariDispari)) {
        v.tipo = Voce::PariDispari;
        if (!conteggi(riga.mid(ChiavePariDispari.size()), 10, v, QStringLiteral("numeri pari"), err))
            return false;
    } else if (riga.startsWith(ChiaveConsecutivi)) {
        v.tipo = Voce::Consecutivi;
        if (!conteggi(riga.mid(ChiaveConsecutivi.size()), 9, v, QStringLiteral("coppie consecutive"), err))
            return false;
    } else if (riga.startsWith(ChiaveGruppi)) {
        v.tipo = Voce::Gruppi;
        sezioneGruppi = true;
    } else {
        return true; // a line with no key is passed over
    }
    l.voci.append(v);
    return true;
}

} // namespace

Lettura AnalizzaSistema(const QByteArray &dati)
{
    Lettura l;
    bool sezioneGruppi = false;
    int gruppi = 0;
    int numeroRiga = 0;
    qsizetype i = 0;
    while (i < dati.size()) {
        // CR LF ends a line; a lone CR or LF is taken as a line end too.
        qsizetype fine = i;
        while (fine < dati.size() && dati[fine] != '\r' && dati[fine] != '\n')
            ++fine;
        const QString riga = Cp1252::decodifica(dati.constData() + i, fine - i);
        // Counted before blank lines are skipped, so the number in a message matches the line in
        // the file.
        ++numeroRiga;
        if (fine < dati.size() && dati[fine] == '\r' && fine + 1 < dati.size() && dati[fine + 1] == '\n')
            ++fine;
        // A last line without a line end leaves fine at the size, so i passes it and the loop
        // stops.
        i = fine + 1;
        if (riga.isEmpty())
            continue;
        if (!leggiRiga(riga, numeroRiga, sezioneGruppi, gruppi, l))
            return l;
    }
    l.completa = true;
    return l;
}

Lettura LeggiSistema(const QString &percorso)
{
    Lettura l;
    QByteArray dati;
    // A pipe or a device chosen as a system file is refused, never waited on.
    if (const QString e = FileSicuro::leggi(percorso, dati, FileSicuro::Massimo::Sistema); !e.isEmpty()) {
        l.errore = FileSicuro::esiste(percorso) ? e
                                                 : QStringLiteral("impossibile aprire il file %1").arg(QFileInfo(percorso).fileName());
        return l;
    }
    return AnalizzaSistema(dati);
}

void ApplicaCondizione(const Voce &v, StatoCondizioni &s)
{
    switch (v.tipo) {
    case Voce::Presenze:
        s.CondizioneFisse = true;
        // Slots fill from 1 without gaps, as Fisse requires. Nothing is cleared first: a second,
        // shorter entry leaves the tail of the earlier one in place.
        for (int k = 1; k <= std::min<int>(int(v.numeri.size()), MassimoFisse); ++k)
            s.Fisse[k] = v.numeri[k - 1];
        break;
    case Voce::PariDispari:
        s.CondizionePariDispari = true;
        // Allowed counts add up over repeated entries. The range test protects the array from a
        // Voce that did not pass through conteggi.
        for (int n : v.numeri)
            if (n >= 0 && n <= 10)
                s.PariDispariAmmessi[n] = true;
        break;
    case Voce::Consecutivi:
        s.CondizioneConsecutivi = true;
        for (int n : v.numeri)
            if (n >= 0 && n <= 9)
                s.ConsecutiviAmmessi[n] = true;
        break;
    case Voce::Gruppi:
        s.CondizioneGruppi = true;
        break;
    case Voce::Gruppo:
        if (s.QuantitaGruppi < MassimoGruppi) {
            // Incremented before use because slot 0 holds no group: the first goes to slot 1.
            const int g = ++s.QuantitaGruppi;
            s.DefinizioneGruppo[g] = v.testo;
            s.MinGruppo[g] = v.minimo;
            s.MaxGruppo[g] = v.massimo;
        }
        break;
    case Voce::Sistema:
    case Voce::Lista:
        break;
    }
}

StatoCondizioni CondizioniLette(const Lettura &l)
{
    StatoCondizioni s;
    for (const Voce &v : l.voci) {
        // Order matters here: a Presenze entry before the list is lost, one after it stays.
        // RigheSistema writes the list ahead of the conditions, so its files lose nothing.
        if (v.tipo == Voce::Lista)
            s.AzzeraGrupeFis();
        else
            ApplicaCondizione(v, s);
    }
    return s;
}

QStringList SistemiSalvati(const QString &cartella)
{
    // QDir takes an empty path as the current directory, whose files would otherwise be listed.
    if (cartella.isEmpty())
        return {};
    return QDir(cartella).entryList({QStringLiteral("*") + Estensione}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace FileSistema
