#pragma once
// The settings file Impostazioni/Velmora.ini: keys recognised by the start of the line and their "=",
// values read from a fixed column, every change a whole rewrite through Velmora2.ini.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct Stato;

namespace Impostazioni {

QString percorsoIni();        // <program folder>/Impostazioni/Velmora.ini
QString percorsoTemporaneo(); // <program folder>/Velmora2.ini
QString percorsoIniIn(const QString &cartella); // the same two of another program folder
QString temporaneoIn(const QString &cartella);

// The UTF-8 byte-order mark an editor may put first in the file.
inline constexpr char MarcaUtf8[] = "\xEF\xBB\xBF";
// A settings file's bytes are UTF-8: they begin with the mark and all of them are valid UTF-8. Any other
// file (one without the mark, or with bytes that are not UTF-8 after it) is Windows-1252.
bool inUtf8(const QByteArray &dati);

// Lines as the file holds them (CR LF, LF or CR ends a line), decoded from UTF-8 when inUtf8(), otherwise
// from Windows-1252; the byte-order mark before the first line is no part of it. `ok` is false
// when the file cannot be read; `errore` then says why, unless the file is simply missing. A pipe, a
// device or a link in place of the file is refused, never waited on.
QStringList leggiRighe(const QString &percorso, bool *ok = nullptr, QString *errore = nullptr);

// True when the line belongs to the key: its first characters are exactly the key, followed by its "="
// ("Backup" alone, or "EstrazioneIniziale4242", belongs to no key): the one test of the start and of
// every writer.
bool rigaDellaChiave(const QString &riga, const QString &chiave);
// The value from the fixed column just after the separator.
QString valore(const QString &riga, const QString &chiave);

// The leading number of a text as the reading takes it (0 when there is none).
double valoreNumerico(const QString &testo);
// A whole 16-bit number, or nothing when the text is not one.
std::optional<qint16> intero16(const QString &testo);
std::optional<double> decimale(const QString &testo);

// Reads the settings into the shared state. Returns the last "Backup" text read (empty when none).
// A missing file is read as an empty one; so is one that cannot be read, and `errore` gets why.
QString CaricaIniIn(Stato &s, const QString &percorso, QString *errore = nullptr);

// The settings file of a new installation, with the search interval starting at `estrazioneIniziale`:
// one line for each key with the values the options dialog offers as defaults, "[Web]" and its two
// fixed links.
QStringList righePredefinite(qint32 estrazioneIniziale);

// The keys whose lines the program rewrites (it never adds a line): a file without one of them could
// take a change and not keep it.
QStringList chiaviScritte();
// The keys of `chiavi` that no line of `righe` belongs to, in the order given.
QStringList chiaviMancanti(const QStringList &righe, const QStringList &chiavi);
// Why a change of those keys was not saved in the file `percorso`, which lacks their lines (the next
// start adds them).
QString nonSalvabile(const QString &percorso, const QStringList &mancanti);

// The reading at start-up and after a restore (CaricaIni). A settings file that is there but cannot be
// read (larger than its limit, unreadable, not a regular file, or without any line of chiaviScritte():
// empty, or of other bytes) is set aside as Velmora.ini.danneggiato (.1, .2, ... after earlier ones),
// and a file with the defaults (the interval from the start the bar would take) takes its place, so that
// every rewrite works again; the state holds the defaults. A file that lacks only some of those lines
// keeps every line it has, the lines of the missing keys are added with their defaults, and a copy of
// it as it was is kept under that name; the state holds its values and those defaults.
// Only inside a real folder: nothing is moved through a link, and a linked Impostazioni folder is not
// read at all (the state holds the defaults; the start says why). A missing file is written with the
// defaults, and a missing Impostazioni folder made first; with a file in the folder's place nothing is made.
// `messaggio` tells the user what happened (empty when the file was read, or a file stands at the folder).
// Returns the "Backup" text read.
QString CaricaIniOPredefinite(Stato &s, const QString &percorso, QString *messaggio);

// The start of the search interval that a finished change of the archive left waiting (`inizio`) goes
// into a settings file that cannot take it by a rewrite, as CaricaIniOPredefinite would repair the file,
// with `inizio` in place of the default start: one that lacks the EstrazioneIniziale line gets it (and
// the other missing lines with their defaults), one that cannot be read or holds none of the keys is set
// aside and a new one with the defaults and `inizio` takes its place. The reading that follows then has
// nothing to say. True when the file holds the start; `detto` tells the user what was done, or why not.
// False with nothing said when the file already has the line (a rewrite takes the start) or is missing.
bool salvaInizioRiparando(const QString &percorso, qint32 inizio, QString &detto);

// The rewrite procedure every writer follows: each line belonging to one of the keys becomes the key,
// its separator and the new value; other lines stay. The new file is complete before it replaces
// the old one. False (and the old file untouched) on any failure, and when a key has no line to take
// its value: a change is never reported as saved unless the file holds it.
using Modifiche = QList<QPair<QString, QString>>;
bool Riscrivi(const Modifiche &modifiche, QString *errore = nullptr);
bool RiscriviFile(const QString &percorsoIni, const QString &percorsoTemp, const Modifiche &modifiche,
                  QString *errore = nullptr);
// The bytes of a settings file of these lines, as every rewrite writes them: Windows-1252, CR LF; with
// `utf8`, the mark and UTF-8 (a rewrite of a file that inUtf8() keeps it so, so that no value loses a
// character that Windows-1252 lacks). More than FileSicuro::Massimo::Impostazioni is refused by the
// writers, as the reading refuses it.
QByteArray contenuto(const QStringList &righe, bool utf8 = false);
// Writes whole lines through the temporary file (the options dialog's rewrite).
bool ScriviRighe(const QString &percorsoIni, const QString &percorsoTemp, const QStringList &righe,
                 QString *errore = nullptr);

// DecrementaRicerca: the line "EstrazioneIniziale" receives the current start of the interval.
bool DecrementaRicerca(QString *errore = nullptr);

// "Auto Backup": switches the check mark kept in the shared state (not the file's value) and writes
// 1 or 0 into the "Backup" line. Returns whether the rewrite succeeded; the mark has changed either way.
bool CommutaAutoBackup();

} // namespace Impostazioni
