#pragma once
// What every writer that goes through a temporary file (a "file di appoggio") shares: the longest name
// its folder takes, a leftover of an earlier write removed from the temporary name, and the words of a
// write that failed before the file the user knows was replaced (FileSicuro for the program's files,
// FileInScrittura for a print's PDF file).
#include <QString>

namespace FileDiAppoggio {

// The longest file name the folder's file system takes, in bytes.
qsizetype nomeMassimo(const QString &cartella);

// Removes what an earlier write left at `temporaneo` (a link as a link, never what it points to): 0, or
// the system error (EISDIR: a folder stands there, which is not the writer's to remove).
int rimuoviAvanzo(const QString &temporaneo);

// How a writer tells its failures: its file's folder as the user finds it (a name or a whole path),
// what is to be repeated once the cause is mended ("l'operazione", "la stampa"), and whether the disk
// is named by that folder.
struct Racconto
{
    QString cartella;
    QString ripetere;
    bool discoDellaCartella = false;
};

// " Il file <name> è rimasto com'era." when a file of that name is there; empty otherwise.
QString rimastoComEra(const QString &percorso);
// What the user can do about system error `codice`: free room on the disk, check the folder, or repeat.
QString rimedio(int codice, const Racconto &r);
// "Impossibile salvare <name>: <cause>.[ Il file <name> è rimasto com'era.] <remedy>"
QString nonSalvato(const QString &percorso, int codice, const Racconto &r);
// The leftover at the temporary name could not go (rimuoviAvanzo's `codice`): "Impossibile salvare
// <name>: al posto del file di appoggio <t> c'è una cartella. ... Eliminare o spostare <t> dalla cartella
// <folder>, poi ripetere ..."
QString avanzoNonRimosso(const QString &percorso, const QString &temporaneo, int codice, const Racconto &r);

} // namespace FileDiAppoggio
