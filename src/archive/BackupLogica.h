#pragma once
// Backups of the archive folder: dated backup folders "<d>_<m>_<yyyy>_BK\Archivio", the automatic
// backup run while the settings are read, the restore (all-or-nothing), the deletion of backup
// folders, and the server's version file read by "Scarica Backup".
#include "core/Records.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// Copies the archive folder into the program's Backup folder under the date of the last draw. Called
// by CaricaIni when the settings key Backup holds 1. The new copy is built beside the backup folder of
// that name and swapped in only once complete: a failed or interrupted backup leaves the earlier one
// as it was, and a failure is told (not when the Backup folder is missing: there is nowhere to copy).
// An archive the check refuses (ControlloArchivio) is not copied: the user is told, with the backup
// that holds the last valid archive.
void BackupAutomatico();

// Copies the files of sSourcePath matching sFiles into sDestination + NomeCartella (both created,
// a failure ignored), each through FileSicuro::copia. sDestination is left extended by NomeCartella.
// Shows "Nessun file ... trovato." and returns nothing when nothing matches; otherwise why each failed
// copy failed.
std::optional<QStringList> rgbCopyFiles(QString &sSourcePath, QString &sDestination, QString &sFiles, QString &NomeCartella);

namespace BackupArchivio {

// "7_3_2010_BK"
QString nomeCartella(const RecordEstrazione &r);
// Reads the last draw into the shared buffer and forms the name; empty when the archive holds draws
// but the last one cannot be read, or when the Archivio folder is a link (nothing is read through it):
// `perche` then gets why, as a sentence.
QString NomeUltimaEstrazione(QString *perche = nullptr);
// A backup folder: its path ends in "_BK", upper case.
bool cartellaDiBackup(const QString &percorso);

// The newest backup (by the date its name carries, "d_m_yyyy_BK") among the subfolders of `cartelle`
// whose archive passes ControlloArchivio::esamina; empty when none does.
QString ultimoBackupValido(const QStringList &cartelle);

// Why "Crea Backup" into <destinazione>/<nome> may not copy the program's archive (the check refuses
// it), with the backup that holds the last valid archive; empty when it may.
QString rifiutoCreaBackup(const QString &destinazione, const QString &nome);

// "Crea Backup": creates <destinazione>/<nome>/Archivio (never over an existing folder: `giaPresente`)
// with a copy of every ordinary file of the program's Archivio folder, only of an archive the check
// passes and only into a folder that can be written (else `errore` says so, naming the folder). The
// folder is built beside under another name and takes its name only once complete; new copies that an
// earlier run cut short there go first. False on the first failing step, and then nothing is left.
bool CreaBackup(const QString &destinazione, const QString &nome, QString *errore = nullptr, bool *giaPresente = nullptr);

// The check of an archive that is to replace the current one (`attuale`, the bytes of Lotto.dat):
// the files must read as an archive (ControlloArchivio::esamina); when it does not continue the
// current one (a draw with another date), a download (`prosegue`) is refused and a restore asks;
// when it is shorter, `conferma` is asked with what would be lost (no answer or No: refused, and
// `annullata` set).
QString verificaSostituto(const QByteArray &lotto, const QByteArray &nazionale, const QByteArray &attuale, bool prosegue,
                          const std::function<bool(const QString &)> &conferma, bool *annullata = nullptr);

// "Ripristina": the files of <cartella>/Archivio replace those of the program's Archivio folder;
// files the backup does not hold stay. Every file must be a regular file and the result must pass
// verificaSostituto (`conferma` answers its question). The new folder is assembled aside and swapped
// in (ModificaArchivio::sostituisciCartella) only once complete, and only when `primaDellaSostituzione`
// (the windows closing) does not refuse, so on failure the archive is left exactly as it was. When
// the user declined the question, false with an empty `errore`. `avviso` gets what the user is to be
// told besides a success (an old ArchivioPrecedente set aside on the way), as a start tells it.
bool Ripristina(const QString &cartella, QString *errore = nullptr,
                const std::function<bool(const QString &)> &conferma = {},
                const std::function<bool()> &primaDellaSostituzione = {}, QString *avviso = nullptr);

// Deletes one backup folder: the files of its Archivio folder, that folder, then the folder itself. It
// is checked whole first: a folder that holds anything a backup does not (an entry beside Archivio, one
// in it that is not a regular file), a link, a folder that cannot be read or changed is refused before
// anything goes, and `perche` says why, naming it (also when a deletion is cut short).
bool EliminaCartella(const QString &cartella, QString *perche = nullptr);
// The backup folders of the program's Backup folder: real folders named "..._BK", by name.
QStringList sottocartelleBackup();
// Every other entry of the program's Backup folder (the user's folders and files, links), by name.
QStringList altreVociBackup();
// "Svuota Backup": every backup folder (sottocartelleBackup) goes as EliminaCartella does; the others
// stay. True when every backup went; `rimasto` says, one line each, which backups stayed and why, and
// what else stayed (empty when nothing did).
bool SvuotaBackup(QString *rimasto = nullptr);

// While an instance lives, the automatic backup leaves this folder alone (a restore reads it).
class ProteggiCartella
{
public:
    explicit ProteggiCartella(const QString &cartella);
    ~ProteggiCartella();
    ProteggiCartella(const ProteggiCartella &) = delete;
    ProteggiCartella &operator=(const ProteggiCartella &) = delete;

private:
    QString m_precedente;
};

// The start of the search interval after a restore: the fixed presets stay, any other start keeps
// its distance from the last draw (never below draw 1).
qint32 inizioDopoRipristino(qint32 inizio, qint32 distanza, qint32 totale);

// The server's version file: day, month, year of its archive and a download link.
struct Versione
{
    bool ok = false; // four fields, the first three whole numbers
    bool interrotta = false; // the retrieval was stopped by the user
    QString errore;          // why it could not be read, for the user
    qint16 giorno = 0;
    qint16 mese = 0;
    qint16 anno = 0;
    QString link;
};
Versione leggiVersione(const QByteArray &testo);
// The version file's text as leggiVersione reads it: one line "d,m,yyyy,link", the link in double
// quotes when it holds a comma.
QByteArray scriviVersione(const Versione &v);
// Fetches the version file from the download server through the local copy backupchk.txt. The stop
// button of the progress window (InterrompiElaborazione) ends the retrieval at once.
Versione scaricaVersione(const QUrl &server);

} // namespace BackupArchivio
