#pragma once
// The conditions of a system window and the filter chain that every candidate column passes.
//
// The state (`StatoCondizioni`) is what the window keeps and what the dialogs' callbacks set. A run
// compiles it once (`FiltroCompilato`) into bit masks over the positions of the chosen numbers, so
// the integral engine tests a candidate with a handful of popcounts; `passaColonna` applies the same
// conditions to an arbitrary column of numbers (the reduced engine's columns keep the table's order).
#include <QString>
#include <QStringList>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

// Numeric value of a text: blanks are skipped and the leading decimal number is taken; a text that
// does not begin with a number counts 0. Saturates at the int range instead of wrapping.
qint64 ValoreTesto(const QString &testo);

constexpr int MassimoGruppi = 100;
constexpr int MassimoNumeriGruppo = 34; // slots of the test's buffer

struct StatoCondizioni
{
    bool CondizioneFisse = false;
    std::array<int, 91> Fisse{}; // slots 1..90, 0 = empty; from slot 1 on without gaps
    bool CondizionePariDispari = false;
    std::array<bool, 11> PariDispariAmmessi{}; // slot e: exactly e even numbers allowed
    bool CondizioneConsecutivi = false;
    std::array<bool, 10> ConsecutiviAmmessi{}; // slot c: exactly c consecutive pairs allowed
    bool CondizioneGruppi = false;
    int QuantitaGruppi = 0;                          // 0..100
    std::array<QString, MassimoGruppi + 1> DefinizioneGruppo; // slots 1..QuantitaGruppi, "-3-7-12"
    std::array<qint64, MassimoGruppi + 1> MinGruppo{};
    std::array<qint64, MassimoGruppi + 1> MaxGruppo{};

    // Every flag off, every list empty (the buttons' colours follow the flags on the window side).
    void AzzeraGrupeFis();
    // Only the allowed even and consecutive counts are cleared.
    void AzzeraConePari();

    // The dialogs' "OK" callbacks, fed with what the window reads from the dialog's controls.
    // `correnti` is the current list `List2`, `scelte` the choice list `List1`.
    void SalvaPresenze(const QStringList &correnti, bool attiva);
    void SalvaPariDispari(const QStringList &correnti, const QStringList &scelte, bool attiva);
    void SalvaConsecutivi(const QStringList &correnti, const QStringList &scelte, bool attiva);
    // definizioni/minimi/massimi: the items of `Gruppo1(0..2)`; quantita: the items of `List3`.
    // Groups beyond the 100th are not kept.
    void SalvaGruppi(int quantita, const QStringList &definizioni, const QStringList &minimi,
                     const QStringList &massimi, bool attiva);

    bool operator==(const StatoCondizioni &) const = default;
};

// The numbers of a group definition ("-3-7-12"), parsed as the chain walks it: a hyphen opens the
// next slot, other characters build the slot's number. False when the definition cannot be tested:
// it does not begin with a hyphen (an empty text is a group of no numbers), it opens more than 34
// slots, or a number exceeds 255. A trailing hyphen opens a slot holding 0, which matches nothing.
bool AnalizzaGruppo(const QString &definizione, std::vector<int> &numeri);

// Display of a finished run's conditions on the tab "Sviluppo" (each only while its flag is on).
QStringList VociFisse(const StatoCondizioni &s);        // `Combo3(0)`: "5", "17"
QStringList VociPariDispari(const StatoCondizioni &s);  // `Combo3(1)`: "4 - 6"
QStringList VociConsecutivi(const StatoCondizioni &s);  // `Combo3(3)`: "2"
QStringList RigheGruppi(const StatoCondizioni &s);      // `List4`: "Gr_1  Punti: 1 - 2"

// `MemoCondizioni`: the 101 slots of `MemoGruppi`, slot g holding group g's definition when the group
// condition is on, all empty otherwise.
std::array<QString, MassimoGruppi + 1> MemoCondizioni(const StatoCondizioni &s);
// Text of the message shown for a click on line `riga` (0-based) of `List4`:
// the line, " -----> " and the remembered definition of that group.
QString TestoRigaGruppo(const QString &rigaList4, int riga, const std::array<QString, MassimoGruppi + 1> &memo);

// Bit of position p (0-based) among n chosen numbers in a column mask: the first number is the highest
// bit, so descending masks run through the columns in lexicographic order of positions.
inline std::uint32_t bitPosizione(int p, int n) { return std::uint32_t(1) << (n - 1 - p); }

// The conditions compiled for one run over the chosen numbers (at most 30).
class FiltroCompilato
{
public:
    // Compiles `s` for the chosen numbers `elementi` (slot order). Returns false, with the bad group's
    // number in `gruppoErrato`, when an active group condition holds a definition that cannot be tested.
    bool compila(const StatoCondizioni &s, const std::vector<int> &elementi, int *gruppoErrato = nullptr);

    // Verdict for a column given as the mask of its positions (see bitPosizione).
#if defined(__GNUC__)
    [[gnu::always_inline]]
#endif
    inline bool passa(std::uint32_t m) const
    {
        if (m_attivi == 0)
            return true;
        if ((m_attivi & Fisse) && (m & m_fisse) != m_fisse)
            return false;
        if ((m_attivi & Pari) && !((m_pariAmmessi >> std::popcount(m & m_pari)) & 1u))
            return false;
        if ((m_attivi & Consecutivi) && !((m_consAmmessi >> contaConsecutivi(m)) & 1u))
            return false;
        if (m_attivi & Gruppi) {
            if (m_gruppiImpossibili)
                return false;
            // The groups are tested without a branch each: the verdict is the same as stopping at the
            // first failing one, and a mispredicted branch per group costs more than the test.
            unsigned ok = 1;
            for (const auto &g : m_gruppiSemplici)
                ok &= unsigned(std::popcount(m & g.maschera) - g.minimo) <= g.ampiezza;
            if (!ok)
                return false;
            for (std::size_t i : m_gruppiMultipli) {
                const Gruppo &g = m_gruppi[i];
                int h = 0;
                for (std::uint32_t livello : g.livelli)
                    h += std::popcount(m & livello);
                if (h < g.minimo || h > g.massimo)
                    return false;
            }
        }
        return true;
    }

    // Verdict for ten numbers in any order (duplicates and zeros counted as the chain counts them).
    bool passaColonna(const std::array<int, 10> &colonna) const;

    bool nessunaCondizione() const { return m_attivi == 0; }
    int quantitaElementi() const { return m_n; }

private:
    enum : unsigned { Fisse = 1, Pari = 2, Consecutivi = 4, Gruppi = 8 };
    int contaConsecutivi(std::uint32_t m) const
    {
        if (m_consecutiviAdiacenti)
            return std::popcount(m & (m << 1) & m_coppie);
        int c = 0;
        for (const auto &cp : m_coppieGeneriche)
            c += ((m & cp.first) && (m & cp.second)) ? 1 : 0;
        return c;
    }

    struct Gruppo
    {
        std::vector<std::uint32_t> livelli; // positions whose number the group holds at least k times
        std::vector<int> numeri;            // the parsed slots, for passaColonna
        qint64 minimo = 0;
        qint64 massimo = 0;
    };

    unsigned m_attivi = 0;
    int m_n = 0;
    std::uint32_t m_fisse = 0;
    bool m_fisseImpossibili = false;
    std::vector<int> m_numeriFissi; // the non-zero slots of Fisse
    std::uint32_t m_pari = 0;
    std::uint32_t m_pariAmmessi = 0; // bit e
    std::uint32_t m_consAmmessi = 0; // bit c
    bool m_consecutiviAdiacenti = true;
    std::uint32_t m_coppie = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_coppieGeneriche;
    std::vector<Gruppo> m_gruppi;
    // For the masks: groups whose numbers each stand once among the chosen ones, with 0 <= minimo <=
    // 10 and ampiezza = massimo - minimo; groups that every column passes are left out.
    struct GruppoSemplice
    {
        std::uint32_t maschera;
        int minimo;
        unsigned ampiezza;
    };
    std::vector<GruppoSemplice> m_gruppiSemplici;
    std::vector<std::size_t> m_gruppiMultipli; // into m_gruppi
    bool m_gruppiImpossibili = false;
};
