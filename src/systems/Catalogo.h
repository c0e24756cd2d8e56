#pragma once
// The fixed catalogue of systems offered for each count of chosen numbers (11..30).
#include <QString>
#include <QStringList>

namespace Catalogo {

constexpr int MinimoElementi = 11;
constexpr int MassimoElementi = 30;
constexpr int MassimoIntegrale = 24; // the integral entry exists for 11..24 numbers

// The entries of `Combo1` for the count n, in list order (the first is selected after a refill);
// empty for a count outside 11..30.
QStringList VociCatalogo(int n);

// The texts of `Combo2`: "11" .. "30".
QStringList ConteggiElementi();

// Caption of `Frame2`: "Sistemi disponibili con " n " numeri".
QString DidascaliaCatalogo(int n);

// "Elabora" develops integrally exactly when the first entry is selected and n is at most 24;
// any other choice goes to the reduced engine with the entry's text as section title.
inline bool SviluppoIntegrale(int indiceVoce, int n) { return indiceVoce == 0 && n <= MassimoIntegrale; }

// The column count K a reduced entry's title "n numeri in K decine a garanzia G con E estratti"
// states; 0 for any other text.
int DecineVoce(const QString &voce);

// "n numeri sistema Integrale"
QString VoceIntegrale(int n);
inline const char *NessunSistema = "Nessun sistema disponibile";

} // namespace Catalogo
