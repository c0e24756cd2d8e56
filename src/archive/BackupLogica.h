#pragma once
// Backups of the archive folder: dated backup folders "<d>_<m>_<yyyy>_BK\Archivio", the automatic
// backup run while the settings are read, the restore (all-or-nothing), the deletion of backup
// folders, and the server's version file read by "Scarica Backup".
#include "core/Records.h"
#include <QByteArray>
#include <QString>

// Copies the archive folder into the program's Backup folder under the date of the last draw.
// Called by CaricaIni when the settings key Backup holds 1.
void BackupAutomatico();

// Copies the files of sSourcePath matching sFiles into sDestination + NomeCartella (both created,
// a failure ignored). sDestination is left extended by NomeCartella. Shows "Nessun file ... trovato."
// when nothing matches.
void rgbCopyFiles(QString &sSourcePath, QString &sDestination, QString &sFiles, QString &NomeCartella);

namespace BackupArchivio {

// "7_3_2010_BK"
QString nomeCartella(const RecordEstrazione &r);
// Reads the last draw into the shared buffer and forms the name.
QString NomeUltimaEstrazione();
// A backup folder: its path ends in "_BK", upper case.
bool cartellaDiBackup(const QString &percorso);

// "Crea Backup": creates <destinazione>/<nome>/Archivio (never over an existing folder) and copies
// every ordinary file of the program's Archivio folder into it. False on the first failing step.
bool CreaBackup(const QString &destinazione, const QString &nome);

// "Ripristina": the files of <cartella>/Archivio replace those of the program's Archivio folder;
// files the backup does not hold stay. The new folder is assembled aside and swapped in by rename
// only once complete, so on failure the archive is left exactly as it was.
bool Ripristina(const QString &cartella, QString *errore = nullptr);

// Deletes one backup folder: the files of its Archivio folder, that folder, then the folder itself.
bool EliminaCartella(const QString &cartella);
// Subfolders of the program's Backup folder, in list order.
QStringList sottocartelleBackup();
// "Svuota Backup": every subfolder of the program's Backup folder goes as EliminaCartella does.
bool SvuotaBackup();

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
    qint16 giorno = 0;
    qint16 mese = 0;
    qint16 anno = 0;
    QString link;
};
Versione leggiVersione(const QByteArray &testo);
// Fetches "/download/backup.txt" from the download server through the local copy backupchk.txt.
Versione scaricaVersione();
// The download server's address (tests point it at a local server).
QString indirizzoServer();
void impostaIndirizzoServer(const QString &indirizzo);

} // namespace BackupArchivio
