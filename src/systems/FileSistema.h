#pragma once
// Saved 10eLotto systems, the "*.ten" files: key=value lines ("Sistema=", "Lista=", "Presenze=",
// "PariDispari=", "Consecutivi="), then a line "Gruppi" followed by one line per group. Every line
// ends with CR LF. A file keeps what develops the system again (catalogue entry, numbers, active
// conditions), never the columns.
//
// The reader never trusts the file: every value that would land outside the window's state (a count
// outside 11..30, a number outside 1..90, too many numbers, groups or fixed numbers, a malformed
// group line, a file far larger than any system) stops the reading with an Italian message.
#include "systems/Condizioni.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace FileSistema {

inline const QString ChiaveSistema = QStringLiteral("Sistema=");
inline const QString ChiaveLista = QStringLiteral("Lista=");
inline const QString ChiavePresenze = QStringLiteral("Presenze=");
inline const QString ChiavePariDispari = QStringLiteral("PariDispari=");
inline const QString ChiaveConsecutivi = QStringLiteral("Consecutivi=");
inline const QString ChiaveGruppi = QStringLiteral("Gruppi");

inline const QString ElaborareSistema = QStringLiteral("Elaborare Sistema");
inline const QString ErroreCaricamento = QStringLiteral("Errore nel caricamento sistema");
inline const QString FiltroFile = QStringLiteral("Sistemi Files (*.ten)");
inline const QString Estensione = QStringLiteral(".ten");

constexpr int MassimoNumeriLista = 55;
constexpr int MassimoFisse = 90;

// What the writer takes from the window after a finished run.
struct DaSalvare
{
    QString titolo;                          // `Label7`, the catalogue entry of the run
    QVector<int> elementi;                   // the developed numbers, ascending
    std::optional<QStringList> fisse;        // items of `Combo3(0)` when it is shown: "5"
    std::optional<QStringList> pariDispari;  // items of `Combo3(1)` when shown: "4 - 6"
    std::optional<QStringList> consecutivi;  // items of `Combo3(3)` when shown: "2"
    bool gruppi = false;                     // `List4` is shown
    StatoCondizioni stato;                   // the groups come from the window's current state
};

// The lines of the file, without line ends.
QStringList RigheSistema(const DaSalvare &s);
// The whole file: every line ended by CR LF, in Windows-1252.
QByteArray TestoSistema(const DaSalvare &s);
// Writes the file completely beside the target and only then puts it in place of an old one, so a
// failed write leaves the old file as it was. False, with the reason, on failure. First it removes
// what saves cut short left in that folder (RimuoviAvanzi).
bool ScriviSistema(const QString &percorso, const QByteArray &dati, QString *errore = nullptr);
// The hidden copies ".<name>.ten.nuovo" that a save cut short leaves beside its file: regular files
// only, a link is never followed nor removed.
void RimuoviAvanzi(const QString &cartella);
// The window's caption after saving under the file name `titoloFile`: the name without ".ten".
QString DidascaliaSalvato(const QString &titoloFile);

// One usable line of a file, in file order: the window applies them one after the other.
struct Voce
{
    enum Tipo { Sistema, Lista, Presenze, PariDispari, Consecutivi, Gruppi, Gruppo };
    Tipo tipo = Sistema;
    int riga = 0;        // 1-based line number in the file
    int conteggio = 0;   // Sistema: the count 11..30 of its first two characters
    QString testo;       // Sistema: the whole title; Lista: the list text; Gruppo: the definition
    QVector<int> numeri; // Lista: its numbers; Presenze: fixed numbers; PariDispari/Consecutivi: counts
    qint64 minimo = 0;   // Gruppo
    qint64 massimo = 0;  // Gruppo
};

struct Lettura
{
    QVector<Voce> voci; // up to the first line that cannot be used
    bool completa = false;
    QString errore;     // empty when complete
};

// Parses the bytes of a file.
Lettura AnalizzaSistema(const QByteArray &dati);
// Opens and parses a file (refused when it cannot be opened or is larger than FileSicuro::Massimo::Sistema).
Lettura LeggiSistema(const QString &percorso);

// The condition entries (Presenze, PariDispari, Consecutivi, Gruppi, Gruppo) applied to a state;
// the other entries change nothing here.
void ApplicaCondizione(const Voce &v, StatoCondizioni &s);
// The conditions a window holds after reading every entry: loading the list clears the conditions
// read before it, as the window's list does.
StatoCondizioni CondizioniLette(const Lettura &l);

// The saved systems of a folder: the files matching "*.ten" (not hidden or system files), by name.
QStringList SistemiSalvati(const QString &cartella);

} // namespace FileSistema
