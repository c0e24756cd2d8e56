#pragma once
// The swap of a whole folder that holds an archive: the Archivio folder by a restore or a download, a
// backup folder by a backup. The new folder, complete, takes the old one's place through a previous
// folder, and a start after a cut-short swap puts it back or finishes it. What the user is told of it
// is said here.
#include <QString>
#include <QStringList>
#include <functional>

namespace SostituzioneArchivio {

// "<folder>/.<name>.precedente": where a swap of a backup folder keeps the old folder.
QString precedenteDi(const QString &cartella);

// What a name in the old folder is to a swap: a file of the archive's own (it goes when the folder holds
// a file of that name, and goes back into a folder that lacks it), a temporary copy of the program's
// (it goes), or nothing of the program's.
enum class Nome { DellArchivio, Temporaneo, Altro };
using NomiDellaSostituzione = std::function<Nome(const QString &nome)>;

// `nuova` (complete) takes the place of `cartella`, whose old content passes through `precedente`. At
// every moment one of the two complete folders is `cartella` or `precedente`; riprendi() at start-up
// puts back an interrupted swap. The last complete copy is never deleted. `scambiata`, when given, runs
// as soon as the new folder has taken the name, before the old one goes; false keeps the old folder,
// for the next start to settle. Anything but a real folder at `cartella` (a file) is refused, and left.
// Without `nomi` (a backup folder) every entry the new folder lacks moves into it, and so does every entry
// of the old Archivio folder the new one lacks; only the old copies of the new Archivio's regular files
// go. What cannot move is set aside with the old folder (FileSicuro::nomeDaParte), and told (`detto`).
// So does a folder left at `precedente` before the swap began.
// With `nomi` (the Archivio folder) nothing of the old folder goes that the new one does not replace:
// whatever the new folder lacks moves into it (subfolders, pipes, links, a file of the archive; the
// regular files of the user's the caller has copied into `nuova` already), whatever it holds by that
// name goes, but for a subfolder; what stays (a subfolder the new folder has too, a step that failed)
// stays in `precedente` for the next start. A folder left at `precedente` before the swap began is
// settled first as riprendi() settles it. `detto` gets what the user is to be
// told of either (what was set aside, or that the old folder could not be emptied), also on success.
QString sostituisci(const QString &nuova, const QString &cartella, const QString &precedente,
                    const NomiDellaSostituzione &nomi = {}, const std::function<bool()> &scambiata = {},
                    QString *detto = nullptr);

// Start-up: when `cartella` is missing and `precedente` holds the old folder, it goes back; when both
// are there the swap had ended, and `precedente` goes. Without `nomi` it goes as the end of a
// backup folder's swap settles it (nothing of the user's is removed). With `nomi`, nothing goes of which
// `cartella` holds no copy: a file of the archive `cartella` lacks goes back into it (rimettiMancanti),
// and so do subfolders, pipes and links it lacks (what a swap carries after it); the archive's own files
// and their temporary copies go, and so does a regular file `cartella` holds byte for byte; anything
// else is set aside with the folder as FileSicuro::nomeDaParte(precedente)
// ("<precedente>.danneggiato"). A folder that cannot be emptied stays, and is told. Anything but a real
// folder in the place of `cartella` (a link) leaves both as they are. Returns what was done, for the
// user (empty when there was nothing to tell).
QString riprendi(const QString &cartella, const QString &precedente, const NomiDellaSostituzione &nomi = {});

// The archive's own files (`nomi`: DellArchivio) that `precedente` holds as regular files and the real
// folder `cartella` lacks: the only copy of each.
QStringList soloNelPrecedente(const QString &cartella, const QString &precedente, const NomiDellaSostituzione &nomi);
// Those files go back into `cartella`, before anything else of a start is decided; the text says which
// (empty when none). `tutti` is false when one could not go back: `precedente` then stays as it is.
QString rimettiMancanti(const QString &cartella, const QString &precedente, const NomiDellaSostituzione &nomi, bool &tutti);

// "La cartella <precedente>, dove il programma tiene la vecchia cartella <cartella> mentre la
// sostituisce, non si può svuotare (<perche>). ..." with what follows and what to do: what the start,
// a restore and a download say of an old folder they cannot empty.
QString nonSvuotabile(const QString &cartella, const QString &precedente, const QString &perche);

} // namespace SostituzioneArchivio
