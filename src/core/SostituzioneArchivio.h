#pragma once
// The swap of a whole folder that holds an archive: the Archivio folder by a restore or a download, a
// backup folder by a backup. The new folder, complete, takes the old one's place through a previous
// folder, and a start after a cut-short swap puts it back or finishes it. What the user is told of it
// is said here.
#include <QString>
#include <functional>

namespace SostituzioneArchivio {

// "<folder>/.<name>.precedente": where a swap of a backup folder keeps the old folder.
QString precedenteDi(const QString &cartella);

// `nuova` (complete) takes the place of `cartella`, whose old content passes through `precedente`. The
// subfolders of the old folder move into the new one. At every moment one of the two complete folders
// is `cartella` or `precedente`; riprendi() at start-up puts back an interrupted swap. The last complete
// copy is never deleted. `scambiata`, when given, runs as soon as the new folder has taken the name,
// before the old one goes; false keeps the old folder, for the next start to remove. A `precedente`
// left before the swap began goes as riprendi() says.
// `lasciati`: for a folder at `precedente` that may hold what no swap put there, the names of the files
// a swap leaves in it; without it, a folder left at `precedente` is all the swap's, and goes whole.
// `detto` gets what the user is to be told of such a folder (what was set aside), also on success.
using NomiDellaSostituzione = std::function<bool(const QString &nome)>;
QString sostituisci(const QString &nuova, const QString &cartella, const QString &precedente,
                    const NomiDellaSostituzione &lasciati = {}, const std::function<bool()> &scambiata = {},
                    QString *detto = nullptr);
// Start-up: when `cartella` is missing and `precedente` holds the old folder, it goes back; when both
// are there the swap had ended, and `precedente` goes: its subfolders move into `cartella` (where it
// has none of that name), and with `lasciati` only the regular files it names are removed, anything
// else being set aside with the folder as FileSicuro::nomeDaParte(precedente) ("<precedente>.danneggiato"),
// which the text returned says. Anything but a real folder in the place of `cartella` (a link) leaves
// both as they are. Returns what was done, for the user (empty when there was nothing to tell).
QString riprendi(const QString &cartella, const QString &precedente, const NomiDellaSostituzione &lasciati = {});

} // namespace SostituzioneArchivio
