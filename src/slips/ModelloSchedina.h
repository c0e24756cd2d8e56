#pragma once
// The 10eLotto play slip: the box of every number, the marks (points in slip centimetres), the urn,
// and the printing of the marks as black dots. The play-slip window and the system window share it;
// each brings its own print parameters.
#include <QPointF>
#include <QString>
#include <QVector>
#include <array>
#include <optional>
#include <utility>

class SuperficieStampa;

namespace schedina {

constexpr int Capacita = 1000;     // marks
constexpr double Larghezza = 10.0; // slip centimetres across the picture
constexpr double Altezza = 6.7;    // and down
constexpr int PixelLarghezza = 352;
constexpr int PixelAltezza = 237;

struct Parametri
{
    double FX = 567; // twips per slip centimetre across
    double FY = 567; // and down
    double M = 15;   // marker size
    double L = 0;    // left offset, slip centimetres
    double T = 0;    // top offset, slip centimetres
};

// Nearest integer, halves to the even neighbour.
long long ArrotondaPari(double v);
int DiametroSchermo(double M); // screen pixels, at least 1
int DiametroStampa(double M);  // pixels of a 600-dpi printer, at least 1 (ui/Stampante.h)

// The centre of the box of number n; nothing outside 1..90.
std::optional<QPointF> CentroCasella(int n);

// The boxes of the slip picture that are not numbers, each a row of `quante` boxes `passo` apart from
// the centre `x0` on, at height `y` (slip centimetres).
struct Fila
{
    double y, x0, passo;
    int quante;
};
inline constexpr Fila FilaQuanti{1.33, 3.55, 0.615, 10};    // how many numbers are played
inline constexpr Fila FilaImporto{4.82, 2.6, 0.7, 9};       // stakes
inline constexpr Fila FilaEstrazioni{5.32, 2.6, 0.7, 9};    // draws
inline constexpr Fila FilaOpzioni{5.82, 2.95, 1.4, 3};      // extra games
constexpr double AltezzaCasella = 0.36;
constexpr double LarghezzaNumero = 0.5; // a number's box

struct Casella
{
    QPointF centro;
    double larghezza, altezza;
};
// Every box of the picture by rows, top to bottom, each row left to right: how many are played, the six
// rows of numbers, stakes, draws, extra games.
const QVector<QVector<Casella>> &CaselleSchedina();
// Where a key leads the keyboard's box (row, column of CaselleSchedina()): Left and Right along the row,
// Home and End to its ends, Up and Down to the box of the row above or below nearest across. At an edge
// it stays; none for a key that moves nothing.
std::optional<std::pair<int, int>> CasellaDopoTasto(int riga, int colonna, int tasto);

// v held in single precision. Written so that the optimiser cannot fold the round trip away (GCC 12
// drops paired double-float-double conversions when it vectorises them).
double PrecisioneSingola(double v);
// Where a mark prints, in twips (computed in double, held in single precision).
QPointF PosizioneStampa(double x, double y, const Parametri &p);

// The leading number of a settings text (blanks skipped); 0 when it does not start with one.
double ValoreTesto(const QString &testo);
// The system window's parameters, from the settings at this moment.
Parametri ParametriSistema();

// The numbers of a series text handed over through the clipboard: runs of digits, at most 254
// characters read, stopping at an upper-case "R" or "S", at most 90 numbers.
QVector<int> NumeriDaTesto(const QString &testo);

} // namespace schedina

class ModelloSchedina
{
public:
    double PosizioneX = 0;
    double PosizioneY = 0;
    qint16 NumeroCorrente = 0;
    int Quantita = 0;
    std::array<double, schedina::Capacita + 1> PuntoX{}; // slots 1..1000
    std::array<double, schedina::Capacita + 1> PuntoY{};
    std::array<qint16, 90> StatoUrna{}; // -1 lit, 0 off
    qint16 NumeroUrna = 0;

    void Trova_yPos();
    void Trova_xPos();
    // A mark at the current position; false when the list is full.
    bool AggiungiMarca();
    // The box of n as current position and a mark there; numbers outside 1..90 mark nothing.
    bool MarcaNumero(int n);
    // Lights or un-lights urn button i (number i + 1); true when a mark was added.
    bool ClickUrna(int i);
    void CancellaMarche();
    void AzzeraUrna();
    bool HaMarcaConX() const; // a slot with X above 0

    // The marks as dots on the current page (slots whose Y is 0 are passed over).
    bool StampaPunti(SuperficieStampa &s, const schedina::Parametri &p) const;
    // One page with the marks, then the document ends.
    bool StampaTutto(SuperficieStampa &s, const schedina::Parametri &p) const;
    // The marks as the current page of a longer job, headed by the slip number: `indiceLista` when not
    // 0, otherwise the page number. The document stays open.
    bool StampaTuttoS(SuperficieStampa &s, const schedina::Parametri &p, int indiceLista) const;
};
