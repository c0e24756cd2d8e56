#pragma once
// The delay tables of the classic formations (decine, figure, cadenze, controfigure) over the search
// interval, computed on one snapshot of the interval.
#include "core/Maschera.h"
#include "core/Records.h"
#include "stats10/Formazioni.h"
#include "stats10/Griglia.h"
#include "stats10/Ritardi.h"
#include <QString>
#include <QVector>
#include <functional>

// One read of the interval: for every record da..a, the mask of its 20 10eLotto numbers, or 0 when the
// draw has none. Taken once per computation, so a table is one interval's table whatever happens to the
// bar or the archive while it is computed.
struct Istantanea10
{
    qint32 da = 0, a = 0;        // records actually read (a < da when none)
    QVector<Maschera> estratti;  // index i is record da + i
    RecordEstrazione ultima;     // the last record read
    bool letta = false;          // false when the archive could not be read
    int utilizzabili() const;
};
Istantanea10 leggiIstantanea10(const QString &percorsoLotto, qint32 da, qint32 a);
Istantanea10 istantaneaDa(const QVector<RecordEstrazione> &archivio, qint32 da, qint32 a); // draw 1 at index 0


enum class TabellaFormazioni { Decine, Figure, Cadenze, Controfigure };

struct VoceTabella
{
    int indice = 0;     // the formation's index for NumeriFormazione
    int riga = 0;       // its grid row
    QString etichetta;  // column 0
    Maschera maschera = 0;
};

struct DefinizioneTabella
{
    TabellaFormazioni tabella = TabellaFormazioni::Decine;
    TipoFormazione tipo = TipoFormazione::Decina;
    QString titolo;             // row 0
    int righe = 0;              // grid rows, fixed ones included
    QVector<VoceTabella> voci;  // in the order of computation
};
DefinizioneTabella definizioneTabella(TabellaFormazioni t);

// The twelve counters of every formation, in the order of `voci`. `inizioFormazione(i)` runs before the
// i-th formation's pass (i from 1); returning false abandons the computation and gives an empty result.
QVector<ContatoriGruppo> CalcolaTabellaFormazioni(const DefinizioneTabella &def, const Istantanea10 &ist,
                                                  const std::function<bool(int)> &inizioFormazione = {});

// The grid of a formation table: 13 columns, 3 fixed rows, 1 fixed column, titles, labels, colours.
GrigliaDati grigliaFormazioni(const DefinizioneTabella &def, const QVector<ContatoriGruppo> &contatori);

// The delay tables of formations (these and the personal ones) share their columns: column 0 the
// label, then "Attuale", "Storico" and "Sortite" for ambo, terno, quaterna and cinquina.
QString categoriaRitardo(int c);          // row 1 of column c (1 to 12): "Ritardo Ambo", ...
QString voceRitardo(int c);               // row 2 of column c: "Attuale", "Storico" or "Sortite"
void intestazioneRitardi(GrigliaDati &g); // column 0 of the three fixed rows: a blank
// Row r: the counters of ambo to cinquina, the historic delay cyan when the current one passed it.
void scriviRitardi(GrigliaDati &g, int r, const ContatoriGruppo &c);

constexpr qint64 ColoreGrigioChiaro = 0xE0E0E0;
constexpr qint64 ColoreCiano = 0x00FFFF;
