#include "core/ModificaArchivio.h"
#include "core/FileSicuro.h"
#include "core/Impostazioni.h"
#include "core/SostituzioneArchivio.h"
#include "core/Stato.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ModificaArchivio {

namespace {

// What a file held, or that it did not exist.
struct Contenuto
{
    qint64 dimensione = -1;
    QByteArray impronta;

    static Contenuto di(const QByteArray &dati)
    {
        return {dati.size(), QCryptographicHash::hash(dati, QCryptographicHash::Sha256).toHex()};
    }
    static Contenuto delFile(const QString &percorso)
    {
        QByteArray dati;
        if (!FileSicuro::fileRegolare(percorso)
            || !FileSicuro::leggi(percorso, dati, FileSicuro::Massimo::Archivio).isEmpty())
            return {};
        return di(dati);
    }
    bool operator==(const Contenuto &) const = default;
};

// One journal line: the temporary file, the archive file, the new and the old content.
struct Voce
{
    QString temporaneo, file;
    Contenuto nuovo, vecchio;
};

// The rule of the temporary copies of a change of the two archive files, which the journal names:
// "Archivio/LottoTemp", "Archivio/NazionaleTemp".
QString temporaneoDellaModifica(const QString &percorso)
{
    const QFileInfo fi(percorso);
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral("Temp"));
}

// The journal's line of the start of the search interval that goes with the new files.
constexpr char ChiaveInizio[] = "EstrazioneIniziale";

QByteArray testoGiornale(const QDir &base, const QList<Voce> &voci, qint32 inizio)
{
    QByteArray t;
    for (const Voce &v : voci)
        t += base.relativeFilePath(v.temporaneo).toUtf8() + '\t' + base.relativeFilePath(v.file).toUtf8() + '\t'
           + QByteArray::number(v.nuovo.dimensione) + '\t' + v.nuovo.impronta + '\t'
           + QByteArray::number(v.vecchio.dimensione) + '\t' + (v.vecchio.impronta.isEmpty() ? "-" : v.vecchio.impronta)
           + '\n';
    if (inizio > 0)
        t += QByteArray(ChiaveInizio) + '\t' + QByteArray::number(inizio) + '\n';
    return t;
}

// The journal names exactly the two archive files and their temporary copies, as sostituisci writes
// it, and may end with the start of the search interval (`inizio`, else 0): any other path (another
// folder, "..", an absolute path) or line makes the whole journal invalid, so that a start never
// renames or removes anything else on its word. `perche` gets why a journal that is there could not be
// read.
bool leggiGiornale(const QString &percorso, const QString &lotto, const QString &nazionale, QList<Voce> &voci,
                   qint32 &inizio, QString &perche)
{
    inizio = 0;
    QByteArray t;
    perche = FileSicuro::leggi(percorso, t, FileSicuro::Massimo::Giornale);
    if (!perche.isEmpty())
        return false;
    const QDir base = QFileInfo(percorso).dir();
    const QList<QPair<QString, QString>> attesi{{temporaneoDellaModifica(lotto), lotto}, {temporaneoDellaModifica(nazionale), nazionale}};
    static const QRegularExpression impronta(QStringLiteral("^[0-9a-f]{64}$"));
    for (const QByteArray &riga : t.split('\n')) {
        if (riga.isEmpty())
            continue;
        const QList<QByteArray> c = riga.split('\t');
        if (inizio > 0)
            return false; // nothing after the start of the interval
        if (c.size() == 2 && c[0] == ChiaveInizio && voci.size() == attesi.size()) {
            bool ok = false;
            inizio = c[1].toInt(&ok);
            if (!ok || inizio < 1 || c[1] != QByteArray::number(inizio))
                return false;
            continue;
        }
        if (c.size() != 6 || voci.size() >= attesi.size())
            return false;
        const auto &[temporaneo, file] = attesi[voci.size()];
        if (QString::fromUtf8(c[0]) != base.relativeFilePath(temporaneo) || QString::fromUtf8(c[1]) != base.relativeFilePath(file))
            return false;
        Voce v;
        v.temporaneo = temporaneo;
        v.file = file;
        bool ok1 = false, ok2 = false;
        v.nuovo = {c[2].toLongLong(&ok1), c[3]};
        v.vecchio = {c[4].toLongLong(&ok2), c[5] == "-" ? QByteArray() : c[5]};
        if (!ok1 || !ok2 || v.nuovo.dimensione < 0 || v.vecchio.dimensione < -1
            || !impronta.match(QString::fromLatin1(v.nuovo.impronta)).hasMatch()
            || (v.vecchio.dimensione < 0) != v.vecchio.impronta.isEmpty()
            || (!v.vecchio.impronta.isEmpty() && !impronta.match(QString::fromLatin1(v.vecchio.impronta)).hasMatch()))
            return false;
        voci << v;
    }
    return voci.size() == attesi.size();
}

// Every archive file of the journal holds its new content: the change itself is done.
bool inPosto(const QList<Voce> &voci)
{
    return std::all_of(voci.cbegin(), voci.cend(), [](const Voce &v) { return Contenuto::delFile(v.file) == v.nuovo; });
}

// The journal's change belongs to the archive files of `cartella`: they can go forward (each file, or its
// temporary copy, holds the new content) or are still as they were.
bool dellaCartella(const QList<Voce> &voci, const QDir &cartella)
{
    bool avanti = true, indietro = true;
    for (const Voce &v : voci) {
        const Contenuto ora = Contenuto::delFile(cartella.filePath(QFileInfo(v.file).fileName()));
        if (ora != v.nuovo && Contenuto::delFile(cartella.filePath(QFileInfo(v.temporaneo).fileName())) != v.nuovo)
            avanti = false;
        if (ora != v.vecchio)
            indietro = false;
    }
    return avanti || indietro;
}

// The archive files, and "Super.txt" that a download brings beside them: what an Archivio folder holds of
// the program's own.
const char *const FileArchivio[] = {"Lotto.dat", "Nazionale.dat", "Super.txt"};

// The start of the search interval that a finished change left waiting in the journal for the settings
// file, and the journal's text; 0 when there is none. `ora`: the archive files' present content.
qint32 inizioInAttesa(const QString &giornale, const QString &lotto, const QString &nazionale,
                      const QList<Contenuto> &ora, QByteArray &testo)
{
    QList<Voce> voci;
    qint32 inizio = 0;
    QString perche;
    if (!FileSicuro::esiste(giornale) || !leggiGiornale(giornale, lotto, nazionale, voci, inizio, perche))
        return 0;
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i].nuovo != ora.value(i))
            return 0;
    if (inizio > 0 && !FileSicuro::leggi(giornale, testo, FileSicuro::Massimo::Giornale).isEmpty())
        return 0;
    return inizio;
}

// The old file back after the first rename went through and the second did not.
QString annullaPrimo(const Voce &v, const QByteArray &vecchio)
{
    if (v.vecchio.dimensione < 0)
        return FileSicuro::rimuovi(v.file);
    return FileSicuro::scrivi(v.file, vecchio, v.temporaneo);
}

// The start of the search interval the settings file holds (its last line of the key); 0 when none.
qint32 inizioSalvato(const QString &ini)
{
    Stato letto;
    letto.EstrazioneIniziale = 0;
    Impostazioni::CaricaIniIn(letto, ini);
    return letto.EstrazioneIniziale;
}

enum class Esito { Fatto, Impossibile, NonValido };

// An interrupted change: forward when every new file is complete (in place or in its temporary file),
// back when every archive file still holds its old content. Forward, the start of the search interval
// that goes with the new files reaches the settings file `ini` (empty: none to write, temporary file
// `iniTemp`), as the store of a new draw would have written it.
Esito completa(const QString &giornale, const QString &lotto, const QString &nazionale, const QString &ini,
               const QString &iniTemp, QString &messaggio)
{
    QList<Voce> voci;
    qint32 inizio = 0;
    if (!leggiGiornale(giornale, lotto, nazionale, voci, inizio, messaggio))
        return Esito::NonValido;
    bool avanti = true, indietro = true;
    QList<bool> aPosto;
    for (const Voce &v : voci) {
        const Contenuto ora = Contenuto::delFile(v.file);
        aPosto << (ora == v.nuovo);
        if (ora != v.nuovo && Contenuto::delFile(v.temporaneo) != v.nuovo)
            avanti = false;
        if (ora != v.vecchio)
            indietro = false;
    }
    if (avanti) {
        const bool fatta = !aPosto.contains(false);
        for (int i = 0; i < voci.size(); ++i)
            if (!aPosto[i])
                if (const QString e = FileSicuro::metti(voci[i].temporaneo, voci[i].file); !e.isEmpty()) {
                    messaggio = e;
                    return Esito::Impossibile;
                }
        if (!fatta)
            messaggio = QStringLiteral("L'ultima modifica dell'archivio era stata interrotta: è stata completata ora.");
        // The journal stays until the settings file holds the start (a linked Impostazioni folder, which
        // the start names, never does).
        if (inizio > 0) {
            QString e;
            if (ini.isEmpty())
                return Esito::Fatto;
            const QString fine = messaggio.isEmpty() ? QString() : QStringLiteral("\n");
            if (!FileSicuro::esiste(ini)) {
                // No settings file at all: a new one with the defaults and this start, as the store would have left.
                if (!Impostazioni::ScriviRighe(ini, iniTemp, Impostazioni::righePredefinite(inizio), &e)) {
                    messaggio += fine + QStringLiteral("L'inizio dell'intervallo di ricerca dopo l'ultima estrazione archiviata "
                                                       "(estrazione N° %1) non è stato salvato: il file delle impostazioni %2 "
                                                       "non c'è e non è stato possibile crearlo (%3).\nIl programma riproverà "
                                                       "al prossimo avvio.")
                                            .arg(inizio)
                                            .arg(QFileInfo(ini).fileName(), e);
                    return Esito::Fatto;
                }
                messaggio += fine + QStringLiteral("Il file delle impostazioni %1 non c'era: è stato creato con le impostazioni "
                                                   "predefinite e con l'inizio dell'intervallo di ricerca dopo l'ultima "
                                                   "estrazione archiviata (estrazione N° %2).")
                                        .arg(QFileInfo(ini).fileName())
                                        .arg(inizio);
                inizio = 0;
            } else if (inizioSalvato(ini) == inizio) {
                inizio = 0; // saved after all: only the journal's removal had failed
            } else if (QString detto; Impostazioni::salvaInizioRiparando(ini, inizio, detto)) {
                // A file without the line (or unreadable) is repaired with this start, so that the reading
                // of the settings that follows finds it and has nothing more to say.
                messaggio += fine + detto;
                inizio = 0;
            } else if (!detto.isEmpty()) {
                messaggio += fine + detto + QStringLiteral("\nSarà salvato al prossimo avvio del programma.");
                return Esito::Fatto;
            }
        }
        if (inizio > 0) {
            QString e;
            const QString fine = messaggio.isEmpty() ? QString() : QStringLiteral("\n");
            if (!Impostazioni::RiscriviFile(ini, iniTemp, {{QLatin1String(ChiaveInizio), QString::number(inizio)}}, &e)) {
                messaggio += fine + QStringLiteral("L'inizio dell'intervallo di ricerca dopo l'ultima estrazione archiviata "
                                                   "(estrazione N° %1) non è stato salvato nel file delle impostazioni: "
                                                   "%2\nSarà salvato al prossimo avvio del programma.")
                                        .arg(inizio)
                                        .arg(e);
                return Esito::Fatto;
            }
            if (fatta)
                messaggio = QStringLiteral("L'inizio dell'intervallo di ricerca dopo l'ultima estrazione archiviata "
                                           "(estrazione N° %1), che non era stato salvato, è stato salvato ora nel file "
                                           "delle impostazioni.")
                                .arg(inizio);
        }
    } else if (indietro) {
        messaggio = QStringLiteral("L'ultima modifica dell'archivio era stata interrotta prima di cambiare i file: "
                                   "l'archivio è rimasto com'era e la modifica va ripetuta.");
    } else {
        messaggio = QStringLiteral("né i file nuovi né quelli precedenti sono completi");
        return Esito::Impossibile;
    }
    for (const Voce &v : voci)
        FileSicuro::rimuovi(v.temporaneo);
    FileSicuro::rimuovi(giornale);
    return Esito::Fatto;
}

// A journal that cannot be used goes aside, kept for whoever wants to look at it, and is not read again.
// One set aside before keeps its name: this one takes the first free number after it. `perche`: why it
// could not be read, when it could not.
QString mettiDaParte(const QString &giornale, const QString &perche)
{
    const QString daParte = FileSicuro::nomeDaParte(giornale);
    const QString nome = QFileInfo(giornale).fileName();
    const QString causa = perche.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(perche);
    if (!daParte.isEmpty() && FileSicuro::metti(giornale, daParte).isEmpty())
        return QStringLiteral("Il giornale delle modifiche dell'archivio (%1) era danneggiato%2: non è stato usato e "
                              "l'archivio è rimasto com'era. Il giornale è stato messo da parte come %3.")
            .arg(nome, causa, QFileInfo(daParte).fileName());
    FileSicuro::rimuovi(giornale);
    return QStringLiteral("Il giornale delle modifiche dell'archivio (%1) era danneggiato%2: non è stato usato e "
                          "l'archivio è rimasto com'era.")
        .arg(nome, causa);
}

} // namespace

SostituzioneArchivio::Nome nomeDellArchivio(const QString &nome)
{
    // The temporary names as the writers make them, so the two never part: a change of the two archive
    // files (LottoTemp, NazionaleTemp) and a whole rewrite (".<name>.nuovo").
    for (const char *f : FileArchivio) {
        const QString file = QLatin1String(f);
        if (nome == file)
            return SostituzioneArchivio::Nome::DellArchivio;
        if (nome == QFileInfo(FileSicuro::temporaneoNascosto(file)).fileName()
            || (file.endsWith(QLatin1String(".dat")) && nome == QFileInfo(temporaneoDellaModifica(file)).fileName()))
            return SostituzioneArchivio::Nome::Temporaneo;
    }
    return SostituzioneArchivio::Nome::Altro;
}

QStringList daPortare(const QString &archivio)
{
    QStringList out;
    for (const QString &n : FileSicuro::voci(archivio))
        if (nomeDellArchivio(n) != SostituzioneArchivio::Nome::Temporaneo && FileSicuro::fileRegolare(QDir(archivio).filePath(n)))
            out << n;
    return out;
}

QString percorsoGiornale(const QString &percorsoLotto)
{
    QDir d = QFileInfo(percorsoLotto).dir();
    const QString archivio = d.dirName();
    d.cdUp();
    return d.filePath(archivio + QStringLiteral(".giornale"));
}

QString sostituisci(const QString &percorsoLotto, const QByteArray &lotto, const QString &percorsoNazionale,
                    const QByteArray &nazionale, bool *daCompletare, qint32 inizioRicerca)
{
    if (daCompletare)
        *daCompletare = false;
    QByteArray vecchioLotto, vecchiaNazionale;
    const bool cLotto = FileSicuro::esiste(percorsoLotto), cNaz = FileSicuro::esiste(percorsoNazionale);
    if (cLotto)
        if (const QString e = FileSicuro::leggi(percorsoLotto, vecchioLotto, FileSicuro::Massimo::Lotto); !e.isEmpty())
            return e;
    if (cNaz)
        if (const QString e = FileSicuro::leggi(percorsoNazionale, vecchiaNazionale, FileSicuro::Massimo::Nazionale);
            !e.isEmpty())
            return e;
    const Voce vl{temporaneoDellaModifica(percorsoLotto), percorsoLotto, Contenuto::di(lotto),
                  cLotto ? Contenuto::di(vecchioLotto) : Contenuto{}};
    const Voce vn{temporaneoDellaModifica(percorsoNazionale), percorsoNazionale, Contenuto::di(nazionale),
                  cNaz ? Contenuto::di(vecchiaNazionale) : Contenuto{}};
    const QString giornale = percorsoGiornale(percorsoLotto);
    // A start still waiting for the settings file travels with this change, and stays if it fails.
    QByteArray inAttesa;
    if (inizioRicerca <= 0)
        inizioRicerca = inizioInAttesa(giornale, percorsoLotto, percorsoNazionale, {vl.vecchio, vn.vecchio}, inAttesa);
    auto pulisci = [&] {
        FileSicuro::rimuovi(vl.temporaneo);
        FileSicuro::rimuovi(vn.temporaneo);
    };
    auto ritiraGiornale = [&] {
        if (inAttesa.isEmpty())
            FileSicuro::rimuovi(giornale);
        else
            FileSicuro::scrivi(giornale, inAttesa);
    };
    // Both copies complete and on disk, then the journal, and only then is an archive file touched.
    QString e = FileSicuro::prepara(vl.temporaneo, lotto);
    if (e.isEmpty())
        e = FileSicuro::prepara(vn.temporaneo, nazionale);
    if (e.isEmpty())
        e = FileSicuro::scrivi(giornale, testoGiornale(QFileInfo(giornale).dir(), {vl, vn}, inizioRicerca));
    if (!e.isEmpty()) {
        pulisci();
        return e;
    }
    e = FileSicuro::metti(vl.temporaneo, percorsoLotto);
    if (!e.isEmpty()) {
        pulisci();
        ritiraGiornale();
        return e;
    }
    e = FileSicuro::metti(vn.temporaneo, percorsoNazionale);
    if (!e.isEmpty()) {
        // Lotto.dat goes back as it was; the journal stays until it has.
        if (const QString r = annullaPrimo(vl, vecchioLotto); !r.isEmpty()) {
            if (daCompletare)
                *daCompletare = true;
            return e + QStringLiteral("\nATTENZIONE: %1; la modifica sarà completata al prossimo avvio del programma").arg(r);
        }
        pulisci();
        ritiraGiornale();
        return e;
    }
    // Done: a journal that cannot go now is found complete at the next start. One that carries the start
    // of the search interval waits for the settings file (concludi).
    if (inizioRicerca <= 0)
        FileSicuro::rimuovi(giornale);
    return {};
}

void concludi(const QString &percorsoLotto)
{
    const QString giornale = percorsoGiornale(percorsoLotto);
    if (!FileSicuro::esiste(giornale))
        return;
    const QString nazionale = QFileInfo(percorsoLotto).dir().filePath(QStringLiteral("Nazionale.dat"));
    QList<Voce> voci;
    qint32 inizio = 0;
    QString perche;
    if (leggiGiornale(giornale, percorsoLotto, nazionale, voci, inizio, perche) && inPosto(voci))
        FileSicuro::rimuovi(giornale);
}

QString salvaInizioRicerca(const QString &percorsoLotto)
{
    QString e;
    if (Impostazioni::DecrementaRicerca(&e)) {
        concludi(percorsoLotto);
        return {};
    }
    const QString quando = FileSicuro::cartellaCollegata(Impostazioni::percorsoIni()).isEmpty()
        ? QStringLiteral("al prossimo avvio del programma")
        : QStringLiteral("all'avvio del programma, quando al posto del collegamento ci sarà la cartella Impostazioni stessa");
    return QStringLiteral("L'estrazione è stata archiviata, ma l'inizio dell'intervallo di ricerca (estrazione N° %1) non "
                          "è stato salvato nel file delle impostazioni:\n%2\nSarà salvato %3.")
        .arg(App().EstrazioneIniziale)
        .arg(e, quando);
}

QString sostituisciCartella(const QString &cartellaProgramma, const QString &nuova, QString *detto)
{
    if (detto)
        detto->clear();
    if (const QString r = sostituzioneRifiutata(cartellaProgramma); !r.isEmpty())
        return r;
    const QDir p(cartellaProgramma);
    const QString archivio = p.filePath(QStringLiteral("Archivio"));
    // Nothing of the old folder goes that the new one does not replace: its other files are copied into the
    // new folder first, so that at every moment one complete folder holds them.
    if (FileSicuro::cartellaVera(archivio))
        for (const QString &n : daPortare(archivio))
            if (!FileSicuro::esiste(QDir(nuova).filePath(n)))
                if (const QString e = FileSicuro::copia(QDir(archivio).filePath(n), QDir(nuova).filePath(n),
                                                        FileSicuro::Massimo::Archivio);
                    !e.isEmpty())
                    return e;
    const QString giornale = percorsoGiornale(p.filePath(QStringLiteral("Archivio/Lotto.dat")));
    // A journal (a start still waiting for the settings file, or a change start-up could not settle) belonged
    // to the files just replaced: it goes before their folder does, so that a start that finds the old folder
    // beside the new one can tell the journal was the old folder's. While it cannot go, the old folder stays.
    return SostituzioneArchivio::sostituisci(nuova, archivio, p.filePath(QStringLiteral("ArchivioPrecedente")), nomeDellArchivio,
                                             [&giornale] { return FileSicuro::rimuovi(giornale).isEmpty(); }, detto);
}

QString nonCartella(const QString &cartellaProgramma, const QString &nome)
{
    const QString c = QDir(cartellaProgramma).filePath(nome);
    if (!FileSicuro::esiste(c) || FileSicuro::cartellaVera(c) || QFileInfo(c).isSymLink())
        return {};
    if (nome == QLatin1String("Archivio"))
        return QStringLiteral("Al posto della cartella Archivio, che contiene l'archivio delle estrazioni, c'è un file: il "
                              "programma non lo usa e non lo elimina.\nL'archivio delle estrazioni risulta vuoto; il "
                              "ripristino di un backup e il prelievo dell'archivio dal Web non si possono eseguire.\nSpostare "
                              "altrove il file (%1), poi ripristinare l'archivio da un backup o prelevarlo dal Web.")
            .arg(QDir::toNativeSeparators(c));
    return QStringLiteral("Al posto della cartella %2, che il programma crea da sé mentre sostituisce la cartella "
                          "Archivio, c'è un file: il programma non lo usa e non lo elimina.\nIl ripristino di un backup e il "
                          "prelievo dell'archivio dal Web non si possono eseguire.\nSpostare altrove o eliminare il file "
                          "(%1): il programma crea da sé la cartella %2 quando gli serve.")
        .arg(QDir::toNativeSeparators(c), nome);
}

QString sostituzioneRifiutata(const QString &cartellaProgramma)
{
    const QDir p(cartellaProgramma);
    for (const char *c : {"Archivio", "ArchivioPrecedente"})
        if (const QString r = FileSicuro::rifiutoCollegamento(p.filePath(QLatin1String(c))); !r.isEmpty())
            return r;
    for (const char *c : {"Archivio", "ArchivioPrecedente"})
        if (const QString r = nonCartella(cartellaProgramma, QLatin1String(c)); !r.isEmpty())
            return r;
    // A swap cut between its renames: the old folder is the only complete one, and the start puts it back.
    if (!FileSicuro::esiste(p.filePath(QStringLiteral("Archivio")))
        && FileSicuro::cartellaVera(p.filePath(QStringLiteral("ArchivioPrecedente"))))
        return QStringLiteral("La cartella ArchivioPrecedente contiene l'unica copia completa di Archivio: riavviare il "
                              "programma, che la rimette al suo posto.");
    // The only copy of an archive file is put back by the start, before the archive a restore or a download
    // compares its files with is read (Super.txt, which is not compared, the swap puts back itself).
    QStringList soli = SostituzioneArchivio::soloNelPrecedente(p.filePath(QStringLiteral("Archivio")),
                                                               p.filePath(QStringLiteral("ArchivioPrecedente")), nomeDellArchivio);
    soli.removeAll(QStringLiteral("Super.txt"));
    if (soli.contains(QStringLiteral("Lotto.dat")) && soli.contains(QStringLiteral("Nazionale.dat")))
        return QStringLiteral("La cartella ArchivioPrecedente contiene l'unica copia dell'archivio delle estrazioni (la "
                              "cartella Archivio non contiene né Lotto.dat né Nazionale.dat): riavviare il programma, che "
                              "la rimette nella cartella Archivio.");
    if (!soli.isEmpty())
        return QStringLiteral("La cartella ArchivioPrecedente contiene l'unica copia di %1 (la cartella Archivio non %2): "
                              "riavviare il programma, che %3 rimette nella cartella Archivio.")
            .arg(soli.join(QStringLiteral(" e ")), soli.size() == 1 ? QStringLiteral("lo contiene") : QStringLiteral("li contiene"),
                 soli.size() == 1 ? QStringLiteral("lo") : QStringLiteral("li"));
    return {};
}

void scartaGiornaleDelPrecedente(const QString &cartellaProgramma)
{
    const QDir p(cartellaProgramma);
    const QString lotto = p.filePath(QStringLiteral("Archivio/Lotto.dat"));
    const QString nazionale = p.filePath(QStringLiteral("Archivio/Nazionale.dat"));
    const QString giornale = percorsoGiornale(lotto);
    const QString precedente = p.filePath(QStringLiteral("ArchivioPrecedente"));
    if (!FileSicuro::cartellaVera(p.filePath(QStringLiteral("Archivio"))) || !FileSicuro::cartellaVera(precedente)
        || !FileSicuro::esiste(giornale))
        return;
    QList<Voce> voci;
    qint32 inizio = 0;
    QString perche;
    if (leggiGiornale(giornale, lotto, nazionale, voci, inizio, perche)
        && !dellaCartella(voci, QDir(p.filePath(QStringLiteral("Archivio")))) && dellaCartella(voci, QDir(precedente)))
        FileSicuro::rimuovi(giornale);
}

QStringList riprendiModifica(const QString &cartellaProgramma)
{
    const QDir p(cartellaProgramma);
    QStringList messaggi;
    const QString lotto = p.filePath(QStringLiteral("Archivio/Lotto.dat"));
    const QString nazionale = p.filePath(QStringLiteral("Archivio/Nazionale.dat"));
    const QString giornale = percorsoGiornale(lotto);
    // The archive files only in a real Archivio folder: the start uses no other (it says the folder is
    // missing), and a journal waits for it untouched.
    const bool archivio = FileSicuro::cartellaVera(p.filePath(QStringLiteral("Archivio")));
    const QString ini = FileSicuro::cartellaVera(p.filePath(QStringLiteral("Impostazioni")))
        ? Impostazioni::percorsoIniIn(cartellaProgramma)
        : QString();
    bool senzaGiornale = !FileSicuro::esiste(giornale);
    if (!senzaGiornale && archivio) {
        QString m;
        switch (completa(giornale, lotto, nazionale, ini, Impostazioni::temporaneoIn(cartellaProgramma), m)) {
        case Esito::Fatto:
            if (!m.isEmpty())
                messaggi << m;
            break;
        case Esito::Impossibile:
            messaggi << QStringLiteral("L'ultima modifica dell'archivio è stata interrotta e non è stato possibile "
                                       "completarla né annullarla (%1): ripristinare l'archivio da un backup.")
                            .arg(m);
            break;
        case Esito::NonValido:
            messaggi << mettiDaParte(giornale, m);
            senzaGiornale = true;
            break;
        }
    }
    if (senzaGiornale && archivio) {
        // Without a journal no rename had begun: copies left by a cut-short change are nobody's, and would
        // otherwise travel with the folder into backups and downloads.
        for (const QString &f : {lotto, nazionale})
            if (FileSicuro::fileRegolare(temporaneoDellaModifica(f)))
                FileSicuro::rimuovi(temporaneoDellaModifica(f));
    }
    return messaggi;
}

} // namespace ModificaArchivio
