#include "archive/BackupLogica.h"
#include "archive/ServerArchivio.h"
#include "core/CausaErrore.h"
#include "core/ControlloArchivio.h"
#include "core/Dialoghi.h"
#include "core/FileSicuro.h"
#include "core/NomeBackup.h"
#include "core/ModificaArchivio.h"
#include "core/SostituzioneArchivio.h"
#include "core/Stato.h"
#include "ui/Rete.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {

QString s_protetta;

QString canonica(const QString &percorso)
{
    const QFileInfo fi(percorso);
    const QString c = fi.canonicalFilePath();
    return QDir::cleanPath(c.isEmpty() ? fi.absoluteFilePath() : c);
}

// Every command ends in the program folder, also after a failure.
struct TornaAllaCartella
{
    ~TornaAllaCartella() { QDir::setCurrent(App().cartellaProgramma); }
};

// What a restore takes from a backup's Archivio folder: every entry but its subfolders, and the two
// archive files whatever stands in their place (a folder named Lotto.dat too). A pipe, a socket or a
// device is then refused by its reading ("non è un file ordinario"); passed over, the current archive's
// file would have been checked in its place, and the backup refused for a reason that was not true.
QStringList fileDelBackup(const QDir &d)
{
    QStringList out;
    for (const QString &n : d.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (!QFileInfo(d.filePath(n)).isDir() || n == QLatin1String("Lotto.dat") || n == QLatin1String("Nazionale.dat"))
            out << n;
    return out;
}

// Why the program's archive may not be copied into the backup folder `cartella`, as a backup command
// tells it (`inizio`: which command); empty when it may. Where the last valid archive is, among the
// backups of the folders `dove`.
// Why no backup command copies the program's archive when its Archivio folder is a link (nothing is read
// through it); empty when it is not. `inizio`: which command.
QString archivioCollegato(const QString &inizio)
{
    const QString r = FileSicuro::rifiutoCollegamento(App().percorso(QStringLiteral("Archivio")));
    return r.isEmpty() ? QString() : inizio + QStringLiteral(".\n") + r;
}

QString archivioDaNonCopiare(const QString &inizio, const QString &cartella, const QStringList &dove)
{
    if (const QString r = archivioCollegato(inizio); !r.isEmpty())
        return r;
    const QString e = ControlloArchivio::esaminaCartella(App().percorso(QStringLiteral("Archivio")));
    if (e.isEmpty())
        return {};
    QString t = inizio + QStringLiteral(": l'archivio delle estrazioni contiene dati non validi.\n") + e + QLatin1Char('\n');
    if (FileSicuro::cartellaVera(cartella))
        t += QStringLiteral("Il backup %1 è rimasto com'era.\n").arg(QDir(cartella).dirName());
    // A clock set back refuses every backup too: it is the thing to look at.
    QByteArray lotto;
    FileSicuro::leggi(App().PercorsoLotto, lotto, FileSicuro::Massimo::Lotto);
    if (const QString data = ControlloArchivio::consiglioData(lotto); !data.isEmpty())
        return t + data;
    const QString ultimo = BackupArchivio::ultimoBackupValido(dove);
    if (ultimo.isEmpty())
        return t + QStringLiteral("Nessun backup contiene un archivio valido: per avere di nuovo un archivio valido usare "
                                  "\"Preleva Archivio dal Web\" nella finestra Archivio.");
    return t + QStringLiteral("L'ultimo archivio valido è nel backup %1 (cartella %2).")
                   .arg(QDir(ultimo).dirName(), QDir::toNativeSeparators(QFileInfo(ultimo).absolutePath()));
}

// A failure as the user reads it: the hidden names a copy is made under (".<name>.nuovo") stand for the
// names the user knows.
QString senzaNomiNascosti(QString e)
{
    static const QRegularExpression nascosto(QStringLiteral("\\.([^\\s/:]+)\\.nuovo\\b"));
    return e.replace(nascosto, QStringLiteral("\\1"));
}

// Why nothing can be made in `cartella`, when it takes no new entry (a read-only disk, no permission);
// empty when it can.
QString nonScrivibile(const QString &cartella)
{
    if (::access(QFile::encodeName(cartella).constData(), W_OK | X_OK) == 0)
        return {};
    return QStringLiteral("impossibile scrivere nella cartella %1 (%2)").arg(QDir::toNativeSeparators(cartella), CausaErrore(errno));
}

// Hidden new copies ".<name>_BK.nuovo" that a "Crea Backup" cut short left in a folder of the user's:
// only folders of that very form go, never through a link.
void rimuoviCopieInterrotte(const QString &cartella)
{
    const QDir d(cartella);
    for (const QString &n : d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (NomeBackup::nascosto(n, QStringLiteral(".nuovo")) && FileSicuro::cartellaVera(d.filePath(n)))
            FileSicuro::rimuoviAlbero(d.filePath(n));
}

} // namespace

std::optional<QStringList> rgbCopyFiles(QString &sSourcePath, QString &sDestination, QString &sFiles, QString &NomeCartella)
{
    // A failure (it exists, no parent) is passed over; when the folder is not there afterwards, no copy
    // can be made, and the failure that kept it away is the one to tell.
    const QString cartella = sDestination;
    const QString e1 = FileSicuro::creaCartella(QDir::cleanPath(cartella));
    sDestination += NomeCartella;
    const QString e2 = FileSicuro::creaCartella(QDir::cleanPath(sDestination));
    QString mancante;
    if (!FileSicuro::cartellaVera(sDestination))
        mancante = !e1.isEmpty() && !FileSicuro::cartellaVera(cartella) ? e1 : e2;
    const QDir sorgente(sSourcePath);
    // The regular files a restore brings back (ModificaArchivio::daPortare), as "Crea Backup" copies them.
    const QString forma = sFiles == QLatin1String("*.*") ? QStringLiteral("*") : sFiles;
    QStringList voci;
    for (const QString &n : ModificaArchivio::daPortare(sorgente.path()))
        if (QDir::match(forma, n))
            voci << n;
    if (voci.isEmpty()) {
        Dialoghi().messaggio(QStringLiteral("Nessun file ") + sFiles + QStringLiteral(" trovato."), TitoloProgramma(),
                             IconaMessaggio::Nessuna, PulsantiMessaggio::Ok, Risposta::Ok);
        return std::nullopt;
    }
    if (!mancante.isEmpty())
        return QStringList{mancante};
    QStringList errori;
    for (const QString &nome : voci) {
        if (const QString e = FileSicuro::copia(sorgente.filePath(nome), QDir(sDestination).filePath(nome),
                                                FileSicuro::Massimo::Archivio);
            !e.isEmpty())
            errori << e;
    }
    return errori;
}

namespace {

// A backup folder changes whole: its new content is built beside it (".<name>.nuovo") by `costruisci`
// and takes its place through the folder swap only once complete, so that the folder holds either the
// old complete copy or the new one. On failure the new copy goes and the old folder stays as it was.
// `costruisci` returns nothing when it has told the user itself (`detto`), otherwise the reasons of its
// failed steps (none: the copy is complete). `nonMessa`: the copy was complete but could not take the
// folder's name.
QString sostituisciBackup(const QString &cartella, const std::function<std::optional<QStringList>(const QString &)> &costruisci,
                          bool *detto = nullptr, bool *nonMessa = nullptr, QString *avviso = nullptr)
{
    const QString nuova = FileSicuro::temporaneoNascosto(cartella);
    // A new copy left by a cut-short run is nobody's.
    if (const QString e = FileSicuro::rimuoviAlbero(nuova); !e.isEmpty())
        return e;
    const std::optional<QStringList> errori = costruisci(nuova);
    if (!errori || !errori->isEmpty()) {
        FileSicuro::rimuoviAlbero(nuova);
        if (detto)
            *detto = !errori;
        return errori ? errori->join(QLatin1Char('\n')) : QStringLiteral("nessun file da copiare");
    }
    const bool cera = FileSicuro::esiste(cartella);
    if (const QString e = SostituzioneArchivio::sostituisci(nuova, cartella, SostituzioneArchivio::precedenteDi(cartella), {}, {}, avviso);
        !e.isEmpty()) {
        // The new copy stays aside only while it is the one complete copy of an earlier backup that
        // could not be put back; a first backup of its name is only a copy of the archive.
        if (!cera || FileSicuro::esiste(cartella))
            FileSicuro::rimuoviAlbero(nuova);
        if (nonMessa)
            *nonMessa = true;
        return e;
    }
    return {};
}

} // namespace

void BackupAutomatico()
{
    const TornaAllaCartella torna;
    const Stato &s = App();
    QString perche;
    const QString nome = BackupArchivio::NomeUltimaEstrazione(&perche);
    if (nome.isEmpty()) {
        Avviso(FileSicuro::rifiutoCollegamento(s.PercorsoLotto).isEmpty()
                   ? QStringLiteral("Il backup automatico dell'archivio non è stato eseguito: impossibile leggere l'ultima "
                                    "estrazione di Lotto.dat")
                   : QStringLiteral("Il backup automatico dell'archivio non è stato eseguito.\n") + perche,
               IconaMessaggio::Errore);
        return;
    }
    const QString cartellaBackup = s.percorso(QStringLiteral("Backup"));
    // Without a Backup folder there is nowhere to copy to, and nothing is said (a link in its place is
    // named at start).
    if (!FileSicuro::cartellaVera(cartellaBackup))
        return;
    const QString destinazione = QDir(cartellaBackup).filePath(nome);
    if (!s_protetta.isEmpty() && canonica(destinazione) == s_protetta)
        return; // a restore is about to read this very backup
    const bool cera = FileSicuro::esiste(destinazione);
    // An archive the check refuses is never copied: the earlier backup stays the one to restore. (Without
    // the archive folder the copy below says that there is nothing to copy.)
    if (FileSicuro::cartellaVera(s.percorso(QStringLiteral("Archivio"))))
        if (const QString rifiuto = archivioDaNonCopiare(QStringLiteral("Il backup automatico dell'archivio non è stato eseguito"),
                                                         destinazione, {cartellaBackup});
            !rifiuto.isEmpty()) {
            Avviso(rifiuto, IconaMessaggio::Errore);
            return;
        }
    bool detto = false;
    const auto copia = [&s](const QString &nuova) {
        QString sorgente = s.percorso(QStringLiteral("Archivio")) + QLatin1Char('/');
        QString arrivo = nuova + QLatin1Char('/');
        QString tutti = QStringLiteral("*.*");
        QString sotto = QStringLiteral("Archivio/");
        return rgbCopyFiles(sorgente, arrivo, tutti, sotto);
    };
    // A Backup folder that takes no new entry is told as such, not by the hidden name of the copy.
    QString e = nonScrivibile(cartellaBackup);
    QString avviso;
    if (e.isEmpty())
        e = sostituisciBackup(destinazione, copia, &detto, nullptr, &avviso);
    if (!avviso.isEmpty()) // what of the user's in the old backup could not follow the new copy, and where it is
        Avviso(avviso, IconaMessaggio::Avviso);
    if (!e.isEmpty() && !detto) {
        const bool intatto = cera && FileSicuro::esiste(destinazione);
        Avviso(QStringLiteral("Il backup automatico dell'archivio non è stato eseguito")
                   + (intatto ? QStringLiteral(": il backup precedente %1 è rimasto com'era.\n").arg(nome) : QStringLiteral(".\n"))
                   + senzaNomiNascosti(e),
               IconaMessaggio::Errore);
    }
}

namespace BackupArchivio {

QString nomeCartella(const RecordEstrazione &r)
{
    return QStringLiteral("%1_%2_%3_BK").arg(r.Giorno).arg(r.Mese).arg(r.Anno);
}

QString NomeUltimaEstrazione(QString *perche)
{
    Stato &s = App();
    if (const QString r = FileSicuro::rifiutoCollegamento(s.PercorsoLotto); !r.isEmpty()) {
        if (perche)
            *perche = r;
        return {};
    }
    if (perche)
        *perche = QStringLiteral("Impossibile leggere l'ultima estrazione di Lotto.dat");
    s.EstrazioneCorrente = s.TotaleEstrazioni;
    // A last draw that is there but cannot be read gives no name, rather than another draw's.
    if (!LeggiEstrazione() && s.TotaleEstrazioni > 0 && FileSicuro::esiste(s.PercorsoLotto))
        return {};
    return nomeCartella(s.DatiEstrazione);
}

bool cartellaDiBackup(const QString &percorso)
{
    QString p = QDir::fromNativeSeparators(percorso);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p.endsWith(QLatin1String("_BK"), Qt::CaseSensitive);
}

QString ultimoBackupValido(const QStringList &cartelle)
{
    QList<QPair<QDate, QString>> candidati;
    for (const QString &c : cartelle) {
        const QDir d(c);
        for (const QString &n : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (const QDate data = NomeBackup::data(n); data.isValid() && FileSicuro::cartellaVera(d.filePath(n)))
                candidati.append({data, QDir::cleanPath(d.absoluteFilePath(n))});
    }
    std::sort(candidati.begin(), candidati.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList visti;
    for (const auto &[data, percorso] : std::as_const(candidati)) {
        if (visti.contains(percorso))
            continue;
        visti << percorso;
        const QString archivio = QDir(percorso).filePath(QStringLiteral("Archivio"));
        if (FileSicuro::cartellaVera(archivio) && ControlloArchivio::esaminaCartella(archivio).isEmpty())
            return percorso;
    }
    return {};
}

QString rifiutoCreaBackup(const QString &destinazione, const QString &nome)
{
    QStringList dove{destinazione};
    if (const QString b = App().percorso(QStringLiteral("Backup")); canonica(b) != canonica(destinazione))
        dove << b;
    return archivioDaNonCopiare(QStringLiteral("Il backup non è stato eseguito"), QDir(destinazione).filePath(nome), dove);
}

bool CreaBackup(const QString &destinazione, const QString &nome, QString *errore, bool *giaPresente)
{
    const TornaAllaCartella torna;
    if (giaPresente)
        *giaPresente = false;
    auto fallito = [errore](const QString &e) {
        if (errore)
            *errore = e;
        return false;
    };
    const QDir dest(destinazione);
    if (const QString r = FileSicuro::fileAlPosto(destinazione); !r.isEmpty())
        return fallito(r);
    if (!dest.exists())
        return fallito(QStringLiteral("La cartella %1 non esiste").arg(destinazione));
    const QString cartella = dest.filePath(nome);
    // A swap of this folder cut short is settled first; an existing backup is never overwritten.
    SostituzioneArchivio::riprendi(cartella, SostituzioneArchivio::precedenteDi(cartella));
    if (FileSicuro::esiste(cartella)) {
        if (giaPresente)
            *giaPresente = true;
        return fallito(QStringLiteral("Impossibile creare la cartella %1: esiste già").arg(nome));
    }
    const QDir sorgente(App().percorso(QStringLiteral("Archivio")));
    if (const QString r = archivioCollegato(QStringLiteral("Il backup non è stato eseguito")); !r.isEmpty())
        return fallito(r);
    if (!sorgente.exists())
        return fallito(QStringLiteral("La cartella Archivio non esiste"));
    // A backup with no file could not be restored; an unreadable folder lists none either.
    const QStringList daCopiare = ModificaArchivio::daPortare(sorgente.path());
    if (daCopiare.isEmpty())
        return fallito(QStringLiteral("Nessun file da copiare nella cartella Archivio"));
    if (const QString rifiuto = rifiutoCreaBackup(destinazione, nome); !rifiuto.isEmpty())
        return fallito(rifiuto);
    // A folder that takes no new entry is told as such, before any name of the program's own is tried.
    if (const QString e = nonScrivibile(dest.absolutePath()); !e.isEmpty())
        return fallito(QStringLiteral("Il backup non è stato eseguito: ") + e + QLatin1Char('.'));
    rimuoviCopieInterrotte(destinazione);
    bool nonMessa = false;
    const QString e = sostituisciBackup(cartella, [&](const QString &nuova) -> std::optional<QStringList> {
        if (const QString e = FileSicuro::creaCartella(nuova); !e.isEmpty())
            return QStringList{e};
        const QDir arrivo(QDir(nuova).filePath(QStringLiteral("Archivio")));
        if (const QString e = FileSicuro::creaCartella(arrivo.path()); !e.isEmpty())
            return QStringList{e};
        for (const QString &f : daCopiare)
            if (const QString e = FileSicuro::copia(sorgente.filePath(f), arrivo.filePath(f), FileSicuro::Massimo::Archivio);
                !e.isEmpty())
                return QStringList{e};
        return QStringList{};
    }, nullptr, &nonMessa);
    if (e.isEmpty())
        return true;
    const QString nuova = FileSicuro::temporaneoNascosto(cartella);
    if (FileSicuro::esiste(nuova)) // it could not be removed either: the user is told where it is
        return fallito(QStringLiteral("Il backup non è stato eseguito: la copia dell'archivio è rimasta nella cartella "
                                      "nascosta %1, che non è stato possibile eliminare.\n%2")
                           .arg(QDir::toNativeSeparators(nuova), e));
    if (nonMessa)
        return fallito(QStringLiteral("Il backup non è stato eseguito: la copia dell'archivio era completa, ma non ha "
                                      "potuto prendere il nome %1.\n%2\nLa copia è stata eliminata: nessuna cartella è "
                                      "stata creata.")
                           .arg(nome, senzaNomiNascosti(e)));
    return fallito(QStringLiteral("Il backup non è stato eseguito, nessuna cartella è stata creata:\n") + senzaNomiNascosti(e));
}

QString verificaSostituto(const QByteArray &lotto, const QByteArray &nazionale, const QByteArray &attuale, bool prosegue,
                          const std::function<bool(const QString &)> &conferma, bool *annullata)
{
    if (annullata)
        *annullata = false;
    if (const QString e = ControlloArchivio::esamina(lotto, nazionale); !e.isEmpty())
        return e;
    const qint64 nuove = lotto.size() / RecordEstrazione::Dimensione;
    const qint64 ora = attuale.size() / RecordEstrazione::Dimensione;
    QStringList avvisi;
    if (const qint32 n = ControlloArchivio::primaDiversa(lotto, attuale)) {
        const QString diversa = QStringLiteral("L'estrazione N° %1 è del %2, nell'archivio attuale del %3")
                                    .arg(n)
                                    .arg(ControlloArchivio::data(lotto, n), ControlloArchivio::data(attuale, n));
        if (prosegue)
            return diversa + QStringLiteral(": non prosegue l'archivio attuale");
        avvisi << diversa + QLatin1Char('.');
    }
    if (nuove < ora)
        avvisi << QStringLiteral("Contiene %1 estrazioni, l'archivio attuale %2: le estrazioni dalla N° %3 in poi "
                                 "andranno perse.")
                      .arg(nuove)
                      .arg(ora)
                      .arg(nuove + 1);
    if (!avvisi.isEmpty() && !(conferma && conferma(avvisi.join(QLatin1Char('\n'))))) {
        if (annullata)
            *annullata = true;
        return QStringLiteral("l'archivio non è stato sostituito");
    }
    return {};
}

bool Ripristina(const QString &cartella, QString *errore, const std::function<bool(const QString &)> &conferma,
                const std::function<bool()> &primaDellaSostituzione, QString *avviso)
{
    if (avviso)
        avviso->clear();
    const TornaAllaCartella torna;
    auto fallito = [errore](const QString &perche) {
        if (errore)
            *errore = perche;
        return false;
    };
    const QString origine = QDir(cartella).filePath(QStringLiteral("Archivio"));
    const Stato &s = App();
    if (!FileSicuro::esiste(cartella))
        return fallito(QStringLiteral("la cartella di backup %1 non esiste (è su un disco non collegato?): collegare il disco "
                                      "o scegliere un'altra cartella di backup")
                           .arg(QDir::toNativeSeparators(cartella)));
    // Nothing is read from a linked own folder, nor put in place of one.
    if (QString r = FileSicuro::rifiutoCollegamento(origine);
        !r.isEmpty() || !(r = ModificaArchivio::sostituzioneRifiutata(s.cartellaProgramma)).isEmpty())
        return fallito(r);
    // A link in the place of the backup's Archivio folder is nothing of the backup's to read.
    if (QFileInfo(origine).isSymLink())
        return fallito(QStringLiteral("la cartella Archivio del backup è un collegamento a un'altra cartella: il programma "
                                      "ripristina solo una cartella Archivio che sta nella cartella di backup"));
    if (!FileSicuro::cartellaVera(origine))
        return fallito(QStringLiteral("la cartella di backup non contiene la cartella Archivio"));
    const QStringList daCopiare = fileDelBackup(QDir(origine));
    if (daCopiare.isEmpty())
        return fallito(QStringLiteral("la cartella Archivio del backup è vuota"));

    const QString archivio = s.percorso(QStringLiteral("Archivio"));
    // The new folder's files, read whole before anything is written: every one a regular file.
    QMap<QString, QByteArray> contenuto;
    for (const QString &f : daCopiare)
        if (const QString e = FileSicuro::leggi(QDir(origine).filePath(f), contenuto[f], FileSicuro::Massimo::Archivio);
            !e.isEmpty())
            return fallito(e);
    // The files the backup does not hold stay: its regular files are read into the new folder here, and the
    // swap keeps the rest (subfolders, pipes, links) as they are.
    if (FileSicuro::cartellaVera(archivio))
        for (const QString &f : ModificaArchivio::daPortare(archivio))
            if (!contenuto.contains(f))
                if (const QString e = FileSicuro::leggi(QDir(archivio).filePath(f), contenuto[f], FileSicuro::Massimo::Archivio);
                    !e.isEmpty())
                    return fallito(e);
    QByteArray attuale;
    if (FileSicuro::fileRegolare(s.PercorsoLotto))
        FileSicuro::leggi(s.PercorsoLotto, attuale, FileSicuro::Massimo::Lotto);
    bool annullata = false;
    if (const QString e = verificaSostituto(contenuto.value(QStringLiteral("Lotto.dat")),
                                           contenuto.value(QStringLiteral("Nazionale.dat")), attuale, false, conferma,
                                           &annullata);
        !e.isEmpty())
        return fallito(annullata ? QString() : e);

    // Every window that shows the archive goes before it changes; one that refuses keeps the old archive.
    if (primaDellaSostituzione && !primaDellaSostituzione())
        return fallito(QStringLiteral("una finestra aperta non si è chiusa"));
    const QString nuovo = s.percorso(QStringLiteral("ArchivioRipristino"));
    if (QString e = FileSicuro::rimuoviAlbero(nuovo); !e.isEmpty() || !(e = FileSicuro::creaCartella(nuovo)).isEmpty())
        return fallito(QStringLiteral("impossibile preparare la cartella temporanea (%1)").arg(e));
    for (auto it = contenuto.cbegin(); it != contenuto.cend(); ++it)
        if (const QString e = FileSicuro::scrivi(QDir(nuovo).filePath(it.key()), it.value()); !e.isEmpty()) {
            FileSicuro::rimuoviAlbero(nuovo);
            return fallito(e);
        }
    if (const QString e = ModificaArchivio::sostituisciCartella(s.cartellaProgramma, nuovo, avviso); !e.isEmpty()) {
        if (FileSicuro::esiste(archivio))
            FileSicuro::rimuoviAlbero(nuovo);
        return fallito(e);
    }
    return true;
}

bool EliminaCartella(const QString &cartella, QString *perche)
{
    const TornaAllaCartella torna;
    auto rifiuta = [perche](const QString &r) {
        if (perche)
            *perche = r;
        return false;
    };
    const QString mostrata = QDir::toNativeSeparators(cartella);
    // Only a real backup folder holding what a backup holds, checked whole before anything goes: never
    // through a link, never half of a folder the user keeps something in.
    if (!FileSicuro::esiste(cartella))
        return rifiuta(QStringLiteral("La cartella %1 non esiste (è su un disco non collegato?).").arg(mostrata));
    if (QFileInfo(cartella).isSymLink())
        return rifiuta(QStringLiteral("%1 è un collegamento, non una cartella di backup: il programma non lo elimina.").arg(mostrata));
    if (!FileSicuro::cartellaVera(cartella))
        return rifiuta(QStringLiteral("%1 non è una cartella di backup: il programma non lo elimina.").arg(mostrata));
    const QString archivio = QDir(cartella).filePath(QStringLiteral("Archivio"));
    QString illeggibile;
    QStringList estranei, file;
    for (const QString &n : FileSicuro::voci(cartella, &illeggibile))
        if (n != QLatin1String("Archivio") || !FileSicuro::cartellaVera(archivio))
            estranei << n;
    if (illeggibile.isEmpty() && FileSicuro::cartellaVera(archivio))
        for (const QString &n : FileSicuro::voci(archivio, &illeggibile))
            (FileSicuro::fileRegolare(QDir(archivio).filePath(n)) ? file : estranei) << QStringLiteral("Archivio/") + n;
    if (!illeggibile.isEmpty())
        return rifiuta(QStringLiteral("Impossibile leggere il contenuto della cartella %1 (%2): non è stato eliminato nulla.")
                           .arg(mostrata, illeggibile));
    if (!estranei.isEmpty()) {
        const qsizetype mostrati = 5;
        QString elencati = QStringList(estranei.mid(0, mostrati)).join(QStringLiteral(", "));
        if (estranei.size() > mostrati)
            elencati += QStringLiteral(" e altri %1").arg(estranei.size() - mostrati);
        return rifiuta(QStringLiteral("La cartella %1 contiene anche ciò che un backup non contiene (%2): non è stato "
                                      "eliminato nulla. Spostare altrove ciò che il programma non vi ha messo, poi ripetere "
                                      "l'eliminazione.")
                           .arg(mostrata, elencati));
    }
    // A folder that takes no change (a read-only disk, no permission) is told before anything goes.
    QStringList daCambiare{QFileInfo(cartella).absolutePath()};
    if (!file.isEmpty() || FileSicuro::cartellaVera(archivio))
        daCambiare << cartella;
    if (!file.isEmpty())
        daCambiare << archivio;
    for (const QString &c : daCambiare)
        if (const QString e = nonScrivibile(c); !e.isEmpty())
            return rifiuta(QStringLiteral("Non è stato eliminato nulla: ") + e + QLatin1Char('.'));
    for (const QString &f : file)
        if (const QString e = FileSicuro::rimuovi(QDir(cartella).filePath(f)); !e.isEmpty())
            return rifiuta(QStringLiteral("L'eliminazione della cartella %1 si è interrotta: %2").arg(mostrata, e));
    for (const QString &c : {archivio, cartella})
        if (FileSicuro::esiste(c))
            if (const QString e = FileSicuro::rimuoviCartellaVuota(c); !e.isEmpty())
                return rifiuta(QStringLiteral("L'eliminazione della cartella %1 si è interrotta: %2").arg(mostrata, e));
    return true;
}

QStringList sottocartelleBackup()
{
    const QString b = App().percorso(QStringLiteral("Backup"));
    QStringList r;
    if (!FileSicuro::cartellaCollegata(b).isEmpty())
        return r; // nothing through a link: emptying it is refused (SvuotaBackup)
    for (const QString &n : FileSicuro::voci(b))
        if (cartellaDiBackup(n) && FileSicuro::cartellaVera(QDir(b).filePath(n)))
            r << QDir(b).filePath(n);
    return r;
}

QStringList altreVociBackup()
{
    const QString b = App().percorso(QStringLiteral("Backup"));
    QStringList r;
    if (!FileSicuro::cartellaCollegata(b).isEmpty())
        return r;
    for (const QString &n : FileSicuro::voci(b))
        if (!cartellaDiBackup(n) || !FileSicuro::cartellaVera(QDir(b).filePath(n)))
            r << n;
    return r;
}

bool SvuotaBackup(QString *rimasto)
{
    if (rimasto)
        rimasto->clear();
    if (!FileSicuro::cartellaCollegata(App().percorso(QStringLiteral("Backup"))).isEmpty())
        return false;
    QStringList righe;
    for (const QString &c : sottocartelleBackup())
        if (QString perche; !EliminaCartella(c, &perche))
            righe << perche;
    const bool tutti = righe.isEmpty();
    if (const QStringList altre = altreVociBackup(); !altre.isEmpty())
        righe << QStringLiteral("Nella cartella di backup sono rimasti, perché non sono backup del programma: %1.")
                     .arg(altre.join(QStringLiteral(", ")));
    if (rimasto)
        *rimasto = righe.join(QLatin1Char('\n'));
    return tutti;
}

ProteggiCartella::ProteggiCartella(const QString &cartella) : m_precedente(s_protetta)
{
    s_protetta = canonica(cartella);
}

ProteggiCartella::~ProteggiCartella() { s_protetta = m_precedente; }

qint32 inizioDopoRipristino(qint32 inizio, qint32 distanza, qint32 totale)
{
    static constexpr qint32 fissi[] = {1, 174, 3575, 3950, 6584};
    for (qint32 f : fissi)
        if (inizio == f)
            return inizio;
    return qMax<qint32>(1, totale - distanza);
}

Versione leggiVersione(const QByteArray &testo)
{
    QStringList campi;
    qsizetype i = 0;
    const qsizetype n = testo.size();
    while (campi.size() < 4 && i < n) {
        while (i < n && testo[i] == ' ')
            ++i;
        QString campo;
        if (i < n && testo[i] == '"') {
            ++i;
            while (i < n && testo[i] != '"')
                campo += QLatin1Char(testo[i++]);
            ++i;
            while (i < n && testo[i] != ',' && testo[i] != '\r' && testo[i] != '\n')
                ++i;
        } else {
            while (i < n && testo[i] != ',' && testo[i] != '\r' && testo[i] != '\n')
                campo += QLatin1Char(testo[i++]);
        }
        if (i < n && testo[i] == '\r' && i + 1 < n && testo[i + 1] == '\n')
            ++i;
        if (i < n)
            ++i;
        campi << campo;
    }
    Versione v;
    if (campi.size() < 4)
        return v;
    bool ok[3];
    v.giorno = campi[0].trimmed().toShort(&ok[0]);
    v.mese = campi[1].trimmed().toShort(&ok[1]);
    v.anno = campi[2].trimmed().toShort(&ok[2]);
    v.link = campi[3].trimmed();
    v.ok = ok[0] && ok[1] && ok[2];
    return v;
}

QByteArray scriviVersione(const Versione &v)
{
    QByteArray link = v.link.toLatin1();
    if (link.contains(','))
        link = '"' + link + '"';
    return QByteArray::number(v.giorno) + ',' + QByteArray::number(v.mese) + ',' + QByteArray::number(v.anno) + ','
           + link + "\r\n";
}

Versione scaricaVersione(const QUrl &server)
{
    const TornaAllaCartella torna;
    // Within the limit of its local copy, which adds a line end.
    const Http::Risposta r = Http::scarica(ServerArchivio::versione(server), ServerArchivio::attesaMs(),
                                           FileSicuro::Massimo::Versione - 2, [] { return App().InterrompiElaborazione; });
    if (!r.ok) {
        Versione v;
        v.interrotta = r.interrotta;
        v.errore = r.errore;
        return v;
    }
    // The version file is read only through its local copy, deleted after reading.
    const QString copia = App().percorso(QStringLiteral("backupchk.txt"));
    QByteArray letto;
    if (FileSicuro::scrivi(copia, r.corpo + "\r\n").isEmpty())
        FileSicuro::leggi(copia, letto, FileSicuro::Massimo::Versione);
    FileSicuro::rimuovi(copia);
    Versione v = leggiVersione(letto);
    if (!v.ok)
        v.errore = QStringLiteral("il file della versione sul server non è nel formato atteso");
    return v;
}

} // namespace BackupArchivio
