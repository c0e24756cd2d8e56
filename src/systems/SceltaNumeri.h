#pragma once
// The choice of the numbers of a system ("pronostico"): the flags of the 90 numbers, their count and
// the list text in which every number is followed by one blank. The grid of the system window only
// paints what this class decides.
#include <QString>
#include <QVector>
#include <array>

class SceltaNumeri
{
public:
    static constexpr int Massimo = 30;
    static constexpr int MassimoLetti = 55; // numbers read back from a list text

    enum class Esito { Scelto, Tolto, Rifiutato };

    // The numbers a click on the 10 x 11 grid toggles, in their order: the corner gives the diagonal,
    // a column header the nine numbers ending with its digit, a row header its decade.
    static QVector<int> numeriDelClic(int riga, int colonna);
    // The number shown in a cell (0 for the headers).
    static int numeroCella(int riga, int colonna);
    static int rigaDi(int numero) { return (numero - 1) / 10 + 1; }
    static int colonnaDi(int numero) { return (numero - 1) % 10 + 1; }

    bool selezionato(int numero) const { return numero >= 1 && numero <= 90 && m_selezionato[numero]; }
    int quantita() const { return m_quantita; }
    const QString &lista() const { return m_lista; }

    // One toggle of a click: drops a chosen number, picks another one unless that makes more than 30
    // (then the count stays 30 and the number is left alone).
    Esito alterna(int numero);
    // A whole click: toggles in order and stops at the first refusal. Returns the outcome of each
    // number toggled (a refusal is the last entry).
    QVector<Esito> clic(int riga, int colonna);
    // After a change: the list in ascending order (every number read is kept, repeats included).
    void ordina();
    void deseleziona();
    // The choice read back from a list (a saved system): the flags of the numbers 1..90 among them,
    // the count and the list as given, repeats included (the run refuses those).
    void impostaNumeri(const QVector<int> &numeri);

    // "e - o": even and odd counts of the numbers in the list ("0 - 0" when nothing is chosen).
    QString pariDispari() const;

    // Numbers of a list text: split at the blanks, the last character belonging to no number, each
    // token read as a leading decimal number (0 when none); at most `massimo` tokens.
    static QVector<int> leggiLista(const QString &lista, int massimo = MassimoLetti);
    static QString scriviLista(const QVector<int> &numeri);

    struct Verifica
    {
        std::array<int, 91> Elementi{}; // slots 1..QuantitaElementi, in list order
        int QuantitaElementi = 0;
        bool ElementiNonConformi = false;
        QString lista; // rebuilt in ascending order (unchanged when not conforming)
    };
    // Reads the list back before a development or a condition dialog; refuses a repeated number.
    static Verifica verificaElementi(const QString &lista);

    // C(n,10) as "Combinazioni Integrali" shows it: "0" below 10 numbers, "1" for 10, grouped thousands.
    static QString combinazioniIntegrali(int n);

    // The numeric value of a text: blanks skipped, then the leading decimal number; 0 when there is
    // none. Values beyond the 32-bit range are clamped.
    static qint64 valore(const QString &testo);

private:
    std::array<bool, 91> m_selezionato{};
    int m_quantita = 0;
    QString m_lista;
};

