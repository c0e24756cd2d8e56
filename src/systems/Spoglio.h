#pragma once
// Scrutiny of a system: the drawn numbers of a window, the hits of every developed column against them
// by prize category, and the same over the last draws of the archive.
#include "core/Maschera.h"
#include "core/Records.h"
#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ColonneSviluppate;

namespace MessaggiSpoglio {
inline const QString Massimo20 = QStringLiteral("Inserire massimo 20 elementi");
inline const QString ColonnaImpossibile = QStringLiteral("Impossibile richiamare colonna,verificare intervallo estrazioni");
inline const QString InserireSortiti = QStringLiteral("Inserire Elementi Sortiti");
inline const QString ElaborareSistema = QStringLiteral("Elaborare Sistema");
inline const QString NonConformi = QStringLiteral("Le colonne visualizzate dello sviluppo non sono conformi");
inline const QString QuantitaSpoglio = QStringLiteral("Variare la quantità d'estrazioni per lo spoglio archivio");
inline const QString SortitiNonConformi = QStringLiteral("Elementi sortiti non conformi");
}

// The drawn numbers of one system window: flags, count and the list text (each number followed by one
// blank). Clicked numbers keep their order; a removal rewrites the rest in ascending order.
class SortitiSpoglio
{
public:
    static constexpr int Massimo = 20;
    enum class Esito { Aggiunto, Tolto, Rifiutato };

    bool sortito(int numero) const { return numero >= 1 && numero <= 90 && m_flag[numero]; }
    int quantita() const { return m_quantita; }
    const QString &lista() const { return m_lista; }

    // A click on number n: toggles it; a 21st number is refused and nothing changes.
    Esito alterna(int numero);
    void deseleziona();
    // Replaces the set by these numbers, in this order (different numbers 1..90, at most 20).
    bool carica(const std::array<quint8, 20> &numeri);

private:
    void EliminaElementi2(int eliminato);
    std::array<bool, 91> m_flag{};
    int m_quantita = 0;
    QString m_lista;
};

// The program's one pseudo-random generator for columns: never seeded from the clock, so after a start
// the same sequence of columns comes out again. Values in [0, 1).
class GeneratoreCasuale
{
public:
    double prossimo();
    void riparti(); // back to the fixed starting state (tests)
private:
    std::uint64_t m_stato = 0x2545F4914F6CDD1DULL;
};
GeneratoreCasuale &Casuale();

// 20 different numbers 1..90 in drawing order: tries of 20 draws, each whole(90 r + 1), until no repeat.
std::array<quint8, 20> ColonnaCasuale(GeneratoreCasuale &g);
// The 10eLotto numbers of a draw in the order of taking; nothing for a draw without them.
std::optional<std::array<quint8, 20>> ColonnaDaArchivio(const RecordEstrazione &r);

// The list of drawn numbers read back for a run: every number 1..90, different, at most 20.
struct LetturaSortiti
{
    bool valida = false;
    QVector<int> numeri; // list order
    Maschera maschera = 0;
};
LetturaSortiti LeggiSortiti(const QString &lista);

// Prize categories of a ten-number column: 0, 5, 6, 7, 8, 9, 10 hits -> 0..6; others -1.
int CategoriaSpoglio(int punti);
inline constexpr std::array<int, 7> PuntiCategoria{0, 5, 6, 7, 8, 9, 10};
// "Punti 5 "
QString TestoCategoria(int categoria);
// TAB, "Punti h ", "      Schedina N° ", n.
QString RigaVincente(int categoria, qint64 schedina);

// One line of a development (the work file, `Testo`): the numbers after the first ">" joined by "-".
// Every later ">" is passed over; a "-" moves to the next slot; in a slot blanks are skipped and its
// leading digits are its number (a slot without them holds 0). A line without ">" is no column; a
// character in an eleventh slot or a number above 255 makes the line not conform. A repeated number
// stays in `numeri` (the slip marks each in turn) and counts once in `maschera` (the scoring).
struct ColonnaLetta
{
    enum Esito { Colonna, SenzaColonna, NonConforme };
    Esito esito = Colonna;
    Maschera maschera = 0;      // the numbers 1..90 of the column
    int quanti = 0;             // slots the line reaches with a character
    std::array<int, 10> numeri{}; // slot 1..10 at index 0..9
    QVector<int> elenco() const { return QVector<int>(numeri.begin(), numeri.begin() + quanti); }
};
ColonnaLetta LeggiColonna(const QByteArray &riga);

// The drawn numbers that are among the chosen numbers, in drawn order.
QVector<int> Indovinati(const QVector<int> &sortiti, const QVector<int> &scelti);

struct GanciSpoglio
{
    const bool *interrompi = nullptr;
    // Pending events, on a time budget: once every `budgetMs` while the run goes on.
    std::function<void()> eventi;
    int budgetMs = 30;
    // The bar, just before each pass of events: the lines done so far as the bar counts them
    // (255, 511, ...; see TaccaProgresso).
    std::function<void(qint64 riga)> progresso;
};

// The position of a bar that moves on lines 255, 511, 767, ... after `righe` lines (-1 before 255).
qint64 TaccaProgresso(qint64 righe);

struct RisultatoSpoglio
{
    enum Esito { Finito, Interrotto, Errore };
    Esito esito = Finito;
    std::array<qint64, 7> conteggi{};
    qint64 righe = 0;
    // With the winning columns asked for: each as (slip << 3) | category, in the order of the lines.
    std::vector<std::uint32_t> vincenti;
};

// Scores every line of a development as `Testo` shows it against the drawn numbers. Generated columns
// are counted straight from the store; a line edited by hand is read as a work-file line
// (LeggiColonna): a line without ">" takes a slip number and is not scored, a line that is not a
// column ends the run as an error with the counts so far. A stop keeps the counts so far.
RisultatoSpoglio SpoglioSviluppo(const ColonneSviluppate &colonne, Maschera sortiti, bool vincenti,
                                 const GanciSpoglio &ganci);

// The list of winning slips of "Elenco schedine vincenti": one line per winning column, made when
// shown from its slip and category (RigaVincente), so two million winning columns take 8 MB.
class ElencoVincenti : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void imposta(std::vector<std::uint32_t> vincenti); // as RisultatoSpoglio::vincenti holds them
    void svuota() { imposta({}); }
    int rowCount(const QModelIndex &p = {}) const override;
    QVariant data(const QModelIndex &i, int ruolo) const override;

private:
    std::vector<std::uint32_t> m_vincenti;
};

// ---- Scrutiny over the last draws of the archive ----

struct RigaSpoglioArchivio
{
    qint32 estrazione = 0;
    RecordEstrazione dati;
    std::array<quint8, 20> colonna{};
    std::array<int, 7> pronostico{};  // at most one 1
    std::array<qint64, 7> sviluppo{};
    QString testoColonna() const; // each number followed by "-"
    QString data() const;         // d/m/yyyy without leading zeros
};

struct RisultatoSpoglioArchivio
{
    bool interrotto = false;
    bool errore = false; // a line of the development is not a column
    QVector<RigaSpoglioArchivio> righe; // newest first
};

struct GanciSpoglioArchivio
{
    const bool *interrompi = nullptr;
    // Pending events, once every `budgetMs` while the scan goes on: the calling thread only waits for
    // the workers, so it answers as often as a window is asked to.
    std::function<void()> eventi;
    int budgetMs = 10;
    // Draws scored so far, before each pass of events (the columns of all draws are scored together,
    // so this is the share of the work done, counted in draws).
    std::function<void(int fatte)> progresso;
    // Threads that score the columns (0: filiSpoglioArchivio). The calling thread only waits,
    // processing events, so the window stays painted and the stop button answers.
    int fili = 0;
};

// The scoring threads when none are asked for: one per core but one, left to the windows (and to the
// display server on the same machine), at least one. `nuclei` as std::thread::hardware_concurrency
// gives it, 0 when unknown.
int filiSpoglioArchivio(unsigned nuclei);

// The draws `estrazioni` (consecutive, the first being draw `prima`), scored oldest to newest; a draw
// without 10eLotto numbers takes no row. The developed columns are the lines of `colonne`, read as
// SpoglioSviluppo reads them (a line that is not a column: `errore`). A stop ends the scan without rows.
RisultatoSpoglioArchivio SpoglioArchivio(const QVector<RecordEstrazione> &estrazioni, qint32 prima,
                                         const QVector<int> &scelti, const ColonneSviluppate &colonne,
                                         const GanciSpoglioArchivio &ganci);
