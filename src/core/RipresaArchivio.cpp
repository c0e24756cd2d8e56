#include "core/RipresaArchivio.h"
#include "core/ControlloArchivio.h"
#include "core/FileSicuro.h"
#include "core/ModificaArchivio.h"
#include "core/NomeBackup.h"
#include "core/Records.h"
#include "core/SostituzioneArchivio.h"
#include <QDir>
#include <QFileInfo>
#include <tuple>

namespace RipresaArchivio {

namespace {

// What the program leaves behind when it is cut short, once the repair has decided what is current:
// its working folders (only while the archive folder itself is there), its temporary files and the
// hidden new copies ".<name>.nuovo" of the program folder, Archivio and Impostazioni (only where these
// are real folders: through a link the files would be another folder's).
void rimuoviAvanzi(const QDir &p)
{
    const bool archivio = FileSicuro::cartellaVera(p.filePath(QStringLiteral("Archivio")));
    const bool impostazioni = FileSicuro::cartellaVera(p.filePath(QStringLiteral("Impostazioni")));
    if (archivio)
        for (const char *c : {"ArchivioRipristino", "ArchivioTmp"})
            FileSicuro::rimuoviAlbero(p.filePath(QLatin1String(c)));
    for (const char *f : {"Velmora2.ini", "Contabilita2", "backupchk.txt", "Impostazioni/Serie2", "Impostazioni/Formazioni2",
                          "Impostazioni/Filen"})
        if ((impostazioni || !QLatin1String(f).startsWith(QLatin1String("Impostazioni/")))
            && !FileSicuro::cartellaVera(p.filePath(QLatin1String(f))))
            FileSicuro::rimuovi(p.filePath(QLatin1String(f)));
    QStringList cartelle{QStringLiteral(".")};
    if (archivio)
        cartelle << QStringLiteral("Archivio");
    if (impostazioni)
        cartelle << QStringLiteral("Impostazioni");
    for (const QString &c : std::as_const(cartelle)) {
        const QDir d(p.filePath(c));
        for (const QString &n : d.entryList({QStringLiteral(".*.nuovo")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (FileSicuro::fileRegolare(d.filePath(n)))
                FileSicuro::rimuovi(d.filePath(n));
    }
}

// The backup folders of the program's Backup folder: a swap cut short is put back or finished
// (SostituzioneArchivio::riprendi), and new copies never swapped in go.
QStringList riprendiBackup(const QDir &p)
{
    QStringList messaggi;
    const QDir b(p.filePath(QStringLiteral("Backup")));
    if (!FileSicuro::cartellaVera(b.path()))
        return messaggi;
    const QStringList voci = b.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Only the hidden names a backup's swap gives: anything else of the user's is left alone.
    const QString precedente = QStringLiteral(".precedente");
    for (const QString &n : voci)
        if (NomeBackup::nascosto(n, precedente)) {
            const QString cartella = b.filePath(n.mid(1, n.size() - 1 - precedente.size()));
            if (SostituzioneArchivio::precedenteDi(cartella) == b.filePath(n))
                if (const QString m = SostituzioneArchivio::riprendi(cartella, b.filePath(n)); !m.isEmpty())
                    messaggi << m;
        }
    for (const QString &n : voci)
        if (NomeBackup::nascosto(n, QStringLiteral(".nuovo")) && FileSicuro::cartellaVera(b.filePath(n)))
            FileSicuro::rimuoviAlbero(b.filePath(n));
    return messaggi;
}

// The own folders, and what does not work while something else than the folder stands at its name.
const char *const cartelle[][2] = {
    {"Archivio", "L'archivio delle estrazioni risulta vuoto e non si possono archiviare estrazioni."},
    {"ArchivioPrecedente", "Il ripristino di un backup e il prelievo dell'archivio dal Web non si possono eseguire."},
    {"Impostazioni", "Il programma usa le impostazioni predefinite e non può salvarle; le serie, le tabelle "
                     "personali, la contabilità e i sistemi ridotti non sono disponibili."},
    {"Backup", "I backup automatici non vengono eseguiti e i backup di quella cartella non sono elencati."},
};

// The start names every own folder that a link stands in place of, where it leads (another folder, a
// file, nothing), and what follows.
QStringList cartelleCollegate(const QDir &p)
{
    QStringList messaggi;
    for (const auto &[nome, effetto] : cartelle) {
        const QString c = p.filePath(QLatin1String(nome));
        const QFileInfo fi(c);
        if (!fi.isSymLink())
            continue;
        const QString meta = QDir::toNativeSeparators(fi.symLinkTarget());
        // QFileInfo follows the link: what is at its end, if anything.
        const bool cartella = fi.isDir(), niente = !fi.exists();
        const QString dove = niente ? QStringLiteral(" a %1, che non esiste").arg(meta)
            : cartella             ? (meta.isEmpty() ? QString() : QStringLiteral(" a %1").arg(meta))
                                   : QStringLiteral(" a un file (%1), non a una cartella").arg(meta);
        // ArchivioPrecedente is a passing folder the program makes and removes itself: the link is only to go.
        QString rimedio;
        if (QLatin1String(nome) == QLatin1String("ArchivioPrecedente"))
            rimedio = QStringLiteral("Eliminare il collegamento (%1)%2 e il programma crea da sé la cartella "
                                     "ArchivioPrecedente quando gli serve.")
                          .arg(QDir::toNativeSeparators(c), niente ? QStringLiteral(":")
                                                            : cartella ? QStringLiteral(": la cartella a cui porta resta com'è,")
                                                                       : QStringLiteral(": il file a cui porta resta com'è,"));
        else if (cartella)
            rimedio = QStringLiteral("Per usarla, mettere al posto del collegamento la cartella stessa (%1).")
                          .arg(QDir::toNativeSeparators(c));
        else
            rimedio = QStringLiteral("Mettere al posto del collegamento (%1) una vera cartella %2.")
                          .arg(QDir::toNativeSeparators(c), QLatin1String(nome));
        messaggi << QStringLiteral("La cartella %1 è un collegamento%2: il programma lavora solo sulle cartelle che "
                                   "stanno nella sua cartella e non legge né scrive nulla attraverso il collegamento.\n%3\n")
                            .arg(QLatin1String(nome), dove, QString::fromUtf8(effetto))
                        + rimedio;
    }
    return messaggi;
}

// A file (or anything else but a folder or a link) at the name of Impostazioni or Backup: named, with what
// follows, and left as it is (those of the archive's folders are ModificaArchivio::nonCartella's).
QStringList fileAlPosto(const QDir &p)
{
    QStringList messaggi;
    for (const auto &[nome, effetto] : cartelle) {
        const QString n = QLatin1String(nome), c = p.filePath(n);
        if (n.startsWith(QLatin1String("Archivio")) || !FileSicuro::esiste(c) || FileSicuro::cartellaVera(c)
            || QFileInfo(c).isSymLink())
            continue;
        messaggi << QStringLiteral("Al posto della cartella %1 c'è un file: il programma non lo usa e non lo elimina.\n%2\n"
                                   "Spostare altrove il file (%3), creare al suo posto una cartella %1 e riavviare il "
                                   "programma.")
                        .arg(n, QString::fromUtf8(effetto), QDir::toNativeSeparators(c));
    }
    return messaggi;
}

} // namespace

QStringList riprendi(const QString &cartellaProgramma)
{
    const QDir p(cartellaProgramma);
    QStringList messaggi = cartelleCollegate(p);
    for (const char *c : {"Archivio", "ArchivioPrecedente"})
        if (const QString m = ModificaArchivio::nonCartella(cartellaProgramma, QLatin1String(c)); !m.isEmpty())
            messaggi << m;
    messaggi << fileAlPosto(p);
    const QString archivio = p.filePath(QStringLiteral("Archivio"));
    const QString precedente = p.filePath(QStringLiteral("ArchivioPrecedente"));
    const QString lotto = p.filePath(QStringLiteral("Archivio/Lotto.dat"));
    const QString nazionale = p.filePath(QStringLiteral("Archivio/Nazionale.dat"));
    // The only copy of an archive file goes back before anything else is decided: the journal's owner too.
    bool rimessi = true;
    if (const QString m = SostituzioneArchivio::rimettiMancanti(archivio, precedente, ModificaArchivio::nomeDellArchivio, rimessi);
        !m.isEmpty())
        messaggi << m;
    ModificaArchivio::scartaGiornaleDelPrecedente(cartellaProgramma);
    if (rimessi)
        if (const QString m = SostituzioneArchivio::riprendi(archivio, precedente, ModificaArchivio::nomeDellArchivio); !m.isEmpty())
            messaggi << m;
    messaggi << ModificaArchivio::riprendiModifica(cartellaProgramma);
    rimuoviAvanzi(p);
    messaggi << riprendiBackup(p);

    // The archive as it now stands, by the rule every restore, download and backup applies. An archive
    // folder without any draw yet is left to the user; one that is not there at all is told.
    if (QFileInfo(p.filePath(QStringLiteral("Archivio"))).isSymLink())
        return messaggi; // told above
    if (FileSicuro::esiste(p.filePath(QStringLiteral("Archivio"))) && !FileSicuro::cartellaVera(p.filePath(QStringLiteral("Archivio"))))
        return messaggi; // a file in its place, told above
    if (!FileSicuro::cartellaVera(p.filePath(QStringLiteral("Archivio")))) {
        messaggi << QStringLiteral("La cartella Archivio non esiste: l'archivio delle estrazioni è vuoto.\n"
                                   "Ripristinare l'archivio da un backup o prelevarlo dal Web.");
        return messaggi;
    }
    QByteArray l, n;
    QStringList illeggibili;
    for (const auto &[f, dati, massimo] : {std::tuple<QString, QByteArray *, qint64>{lotto, &l, FileSicuro::Massimo::Lotto},
                                           {nazionale, &n, FileSicuro::Massimo::Nazionale}})
        if (FileSicuro::esiste(f))
            if (const QString e = FileSicuro::leggi(f, *dati, massimo); !e.isEmpty())
                illeggibili << e;
    if (!illeggibili.isEmpty()) {
        messaggi << QStringLiteral("L'archivio delle estrazioni non può essere letto:\n%1\nSostituire il file con quello "
                                   "di un backup o prelevare l'archivio dal Web.")
                        .arg(illeggibili.join(QLatin1Char('\n')));
    } else if (!FileSicuro::esiste(lotto) && FileSicuro::esiste(nazionale)) {
        // One file of two: the one that is missing is named, not read as a file without draws.
        messaggi << QStringLiteral("Attenzione: nella cartella Archivio c'è Nazionale.dat ma manca Lotto.dat, il file delle "
                                   "estrazioni: l'archivio delle estrazioni risulta vuoto.\nRipristinare l'archivio da un "
                                   "backup o prelevarlo dal Web.");
    } else if (!FileSicuro::esiste(nazionale) && l.size() >= qint64(PrimaEstrazioneNazionale) * RecordEstrazione::Dimensione
               && ControlloArchivio::estrazioni(l).isEmpty()) {
        messaggi << QStringLiteral("Attenzione: nella cartella Archivio manca Nazionale.dat, il file dei numeri della ruota "
                                   "Nazionale che le estrazioni dalla N° %1 richiedono.\nRipristinare l'archivio da un backup o "
                                   "prelevarlo dal Web.")
                        .arg(PrimaEstrazioneNazionale);
    } else if (!l.isEmpty() || !n.isEmpty()) {
        if (const QString e = ControlloArchivio::estrazioni(l); !e.isEmpty()) {
            // A clock set back makes the newest draws look as if from the future: it goes first.
            const QString data = ControlloArchivio::consiglioData(l);
            messaggi << (data.isEmpty()
                             ? QStringLiteral("Attenzione: l'archivio delle estrazioni contiene dati non validi.\n%1\n"
                                              "L'archivio non è stato modificato: correggere l'estrazione, ripristinare "
                                              "l'archivio da un backup o prelevarlo dal Web.")
                                   .arg(e)
                             : QStringLiteral("Attenzione: l'archivio delle estrazioni risulta non valido.\n%1\n%2\nSe "
                                              "invece la data del computer è giusta, correggere la data dell'estrazione, "
                                              "ripristinare l'archivio da un backup o prelevarlo dal Web. L'archivio non "
                                              "è stato modificato.")
                                   .arg(e, data));
        }
        else if (const QString e = ControlloArchivio::coerenzaNazionale(l, n); !e.isEmpty())
            messaggi << QStringLiteral("Attenzione: i numeri della ruota Nazionale non sono validi o non corrispondono "
                                       "alle estrazioni dell'archivio.\n%1\nRipristinare l'archivio da un backup o prelevarlo dal Web.")
                            .arg(e);
    }
    return messaggi;
}


} // namespace RipresaArchivio
