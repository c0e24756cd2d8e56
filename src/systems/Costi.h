#pragma once
// The stake per column and the costs of a development, in the program's number notation.
#include <QString>
#include <QtGlobal>
#include <array>

namespace Costi {

// The notation of numbers shown to the user: Italian ("." groups thousands, "," separates decimals).
QString FormatoIntero(double v);       // "##,##0"     1961256 -> "1.961.256"
QString FormatoImporto(double v);      // "##,##0.00"  3922512 -> "3.922.512,00"
QString FormatoPercento(double v);     // "0.00"       87.5    -> "87,50"
QString FormatoBreve(double v);        // shortest form: 1, 1,5, 10
// A number read back from one of the program's labels in the same notation ("1.961.256" -> 1961256).
double LeggiNumero(const QString &testo);

inline const std::array<const char *, 6> DidascaliePuntata = {"0,50", "1", "2", "3", "4", "5"};
inline const QString RifiutoZero = QStringLiteral("Attenzione,impostare importo colonna");
inline const QString RifiutoOltreDieci =
    QStringLiteral("Attenzione,l'importo totale colonna non deve essere superiore a 10 euro");

// `Label13(1)` for n chosen numbers: "0" below 10, "1" for 10, C(n,10) as "##,##0" above.
QString TestoIntegrali(int n);

// The stake check over the six boxes `Check2(0..5)`.
struct Puntata
{
    double totale = 0;      // euro
    bool aggiorna = false;  // some box is checked: Label18 and CostoColonna take the values below
    QString label18;        // the total in short form ("1,5")
    double CostoColonna = 0; // cents
    enum Rifiuto { Nessuno, Zero, OltreDieci };
    Rifiuto rifiuto = Nessuno; // stop icon; then the clicked box goes back to its previous state
    QString messaggio;
};
Puntata ControllaPuntata(const std::array<bool, 6> &spuntate);

} // namespace Costi

// `VisualizzaCosti`: the texts of the cost labels after a finished run.
struct TestiCosti
{
    QString Label2;   // played columns "##,##0"
    QString Label13;  // Label13(0): the text of Label13(1)
    QString Label10;  // developed cost "   €"
    QString Label14;  // integral cost
    QString Label15;  // saving
    QString Label8;   // reduction "0,00 %"
};
// P played columns, `label13` the text of Label13(1), S the stake per column in cents.
TestiCosti VisualizzaCosti(qint64 giocate, const QString &label13, double costoColonna);
