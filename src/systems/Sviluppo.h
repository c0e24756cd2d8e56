#pragma once
// The development run of "Elabora" without its widgets: the checks and their messages, the snapshot of
// what the run develops, the engine choice, the work file and the results the window shows.
//
// The window's side of a run:
//   1. App().FileSviluppo = FileLavoroRelativo;   ControllaElabora(...) -> refuse with its message;
//   2. reset its labels (AzzeraVariabili), EliminaFileLavoro(), disable, Loading::apri(C(n,10));
//   3. EseguiSviluppo(istantanea, ganci)        -> Finito / Interrotto / Errore;
//   4. show the result: the columns (a view over `colonne`), conditions, counts and costs.
#include "systems/ColonneSviluppate.h"
#include "systems/Condizioni.h"
#include "systems/Costi.h"
#include "systems/MotoreIntegrale.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace MessaggiSviluppo {
inline const QString PochiElementi = QStringLiteral("Inserire almeno 11 elementi nel pronostico");
inline const QString NonConformi = QStringLiteral("I dati non sono conformi !\nverificare elementi inseriti");
inline const QString QuantitaDiversa = QStringLiteral("La quantità d'elementi inseriti non è conforme");
inline const QString Errore = QStringLiteral("Errore nel carticamento sistema");
inline const QString Interrotta = QStringLiteral("Elaborazione Interrotta");
inline const QString Attendere = QStringLiteral("Attendere...");
}

// "Impostazioni\Filen", relative to the program folder; a run stores it in App().FileSviluppo.
inline const QString FileLavoroRelativo = QStringLiteral("Impostazioni\\Filen");

// The checks of "Elabora" before anything is reset: steps "fewer than 11", `VerificaElementi`, the
// element count `Combo2` against the list and, when the conditions are given, a group whose minimum
// lies above its maximum (no column could pass it: the run would develop nothing).
struct ControlloElabora
{
    enum Esito { Ok, PochiElementi, NonConformi, QuantitaDiversa, GruppoImpossibile };
    Esito esito = Ok;
    QString messaggio;          // warning icon, OK button; empty when Ok
    std::vector<int> elementi;  // `Elementi` in list order, once VerificaElementi accepted the list
    QString listaOrdinata;      // the list rebuilt in ascending order (new `Label1`, `Label4` = its count)
};
// `VerificaElementi` is SceltaNumeri::verificaElementi; beyond its repeated-number check the run also
// refuses, with the same message, a number outside 1..90 (possible only from an edited system file).
ControlloElabora ControllaElabora(const QString &label1, const QString &label4, const QString &combo2,
                                  const StatoCondizioni *condizioni = nullptr);
// The message for the first active group whose minimum lies above its maximum; empty when none does.
QString GruppoImpossibile(const StatoCondizioni &s);

// What a run develops, copied from the window when it starts: what it shows afterwards comes from here.
struct IstantaneaSviluppo
{
    std::vector<int> elementi;   // the chosen numbers, list order
    StatoCondizioni condizioni;
    int indiceVoce = 0;          // the selected entry of `Combo1`
    QString voce;                // its text
    QString lista;               // `Label1` (copied to `Label3` after a finished run)
    double CostoColonna = 100;   // cents
    int n() const { return int(elementi.size()); }
};

struct RisultatoSviluppo
{
    enum Esito { Finito, Interrotto, Errore };
    Esito esito = Finito;
    bool integrale = true;
    qint32 ContaColonne = 0;
    qint32 candidati = 0;
    std::shared_ptr<ColonneSviluppate> colonne; // finished runs; shown in `Testo`
    IstantaneaSviluppo istantanea;
    // Display of the finished run (empty lists for conditions that were off).
    QStringList fisse, pariDispari, consecutivi, gruppi;
    std::array<QString, MassimoGruppi + 1> MemoGruppi;
    TestiCosti costi;      // Label2, Label13(0), Label10, Label14, Label15, Label8
    QString label7;        // "Sistema Tipo": the entry text, or "Elaborazione Interrotta"
    QString label17;       // `CaricaQuanteSchedine`: ContaColonne in plain decimal
    QString perche;        // Errore: what went wrong, for the user (empty when nothing more is known)
    // Beside "Combinazioni Giocate" when the section holds more columns than its title states (the
    // title stays the catalogue's text): NotaTabella's text; empty otherwise.
    QString notaGiocate;
};

// The message of a failed run: MessaggiSviluppo::Errore, then what went wrong on the lines below.
QString MessaggioErrore(const RisultatoSviluppo &r);

// "la tabella ne gioca N" when a section of N column lines is longer than the count K its title
// `voce` states; empty for N <= K and for a title that states no count.
QString NotaTabella(const QString &voce, qint32 righeSezione);

// Runs the engine for the snapshot (the window has reset its labels and shown `Loading` with the
// maximum C(n,10)). The work file at `App().FileSviluppo` is created empty at the start and deleted at
// the end in every case; the accepted columns go straight into `colonne`, which shows them as the
// file's lines. The integral engine runs for the first entry with n <= 24, the reduced engine (the
// table of reduced systems) for any other entry.
// Errors: a group definition that cannot be tested, the table missing, unreadable, too large or with
// a malformed line in the selected section, a reduced entry whose section the table lacks or holds
// empty ("Nessun sistema disponibile" excepted: it develops nothing, as its title says), the work file
// that cannot be created; `perche` tells which. The stop flag is left for the window to clear after a
// stopped run.
RisultatoSviluppo EseguiSviluppo(const IstantaneaSviluppo &istantanea, const GanciMotore &ganci);

// The work file at App().FileSviluppo (empty path: nothing).
QString PercorsoFileLavoro();
void EliminaFileLavoro();
// Writes every line shown by `colonne`, each ended by CR LF, replacing any file (later passes write
// what `Testo` shows before reading it back). False when the file cannot be written, or when
// `continua`, asked after every block of about 1 MB, returns false (a stopped print).
bool ScriviFileLavoro(const ColonneSviluppate &colonne, const QString &percorso,
                      const std::function<bool()> &continua = {});
// Reads a work file line by line (CR LF or CR ends a line); false when it cannot be opened.
bool LeggiFileLavoro(const QString &percorso, QStringList &righe);
// The same, one line at a time as bytes (Windows-1252); `perRiga` returns false to stop.
bool LeggiFileLavoro(const QString &percorso, const std::function<bool(const QByteArray &riga)> &perRiga);
