#pragma once
// What a start repairs before the archive is read, and what it tells of the archive as it then stands:
// the folders Archivio and ArchivioPrecedente after a swap cut short (SostituzioneArchivio), a change of
// the two archive files cut short (ModificaArchivio's journal), what a cut-short run left, the backup
// folders, and the links in the program folder.
#include <QString>
#include <QStringList>

namespace RipresaArchivio {

// Start-up, before the archive is read. Names every own folder a link stands in place of and what
// stands in the place of Archivio or ArchivioPrecedente when it is no folder (told, and left). Puts back
// an interrupted swap of the Archivio folder: an archive file that only ArchivioPrecedente holds goes
// back into Archivio, and the user is told, before anything else is decided; ArchivioPrecedente left
// beside a real Archivio goes as SostituzioneArchivio::riprendi says (with ModificaArchivio::nomeDellArchivio:
// nothing of which Archivio holds no copy is deleted; what cannot go is set aside as
// ArchivioPrecedente.danneggiato, and a folder that cannot be emptied is told), and a journal that was
// that old folder's is dropped. Finishes or drops an interrupted change of the two files
// (ModificaArchivio::riprendiModifica), removes what a cut-short run left (the working folders
// ArchivioRipristino and ArchivioTmp while Archivio is a real folder, Velmora2.ini, Contabilita2,
// backupchk.txt, Impostazioni/Serie2, Impostazioni/Formazioni2, Impostazioni/Filen, and the hidden
// ".<name>.nuovo" copies of the program folder, Archivio and Impostazioni), settles the backup folders
// of the Backup folder, and checks the archive: the Archivio folder there, both files readable regular
// files and, unless the archive holds nothing yet, valid by ControlloArchivio::esamina. It changes no
// archive file on account of these checks.
// Like the rest of the start it works only in the real folders Archivio and Impostazioni of the program
// folder: one that is a link (to a folder elsewhere) is left as it is, and nothing outside the program
// folder changes.
// Returns what the user must be told (empty when all is in order).
QStringList riprendi(const QString &cartellaProgramma);

} // namespace RipresaArchivio
