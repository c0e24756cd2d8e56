#include "systems/TabellaPremi.h"
#include <cmath>

namespace TabellaPremi {

namespace {
// Rows: numbers played 1-10; columns: numbers drawn 0-10. Null where nothing is paid.
constexpr const char *Multipli[10][11] = {
    {nullptr, "3"},
    {nullptr, "1", "7"},
    {nullptr, nullptr, "2", "50"},
    {nullptr, nullptr, "1", "10", "100"},
    {nullptr, nullptr, "1", "4", "15", "200"},
    {nullptr, nullptr, nullptr, "2", "10", "100", "2.000"},
    {"1", nullptr, nullptr, nullptr, "4", "40", "400", "4.000"},
    {"1", nullptr, nullptr, nullptr, nullptr, "20", "200", "1.000", "20.000"},
    {"2", nullptr, nullptr, nullptr, nullptr, "10", "40", "400", "4.000", "100.000"},
    {"2", nullptr, nullptr, nullptr, nullptr, "5", "15", "150", "1.500", "30.000", "1.000.000"},
};

int arrotondaPari(double v)
{
    return static_cast<int>(std::nearbyint(v)); // default rounding mode: a half to the even neighbour
}
} // namespace

QString Moltiplicatore(int giocati, int estratti)
{
    if (giocati < 1 || giocati > 10 || estratti < 0 || estratti > 10)
        return Nessuna;
    const char *m = Multipli[giocati - 1][estratti];
    return m ? QString::fromLatin1(m) : Nessuna;
}

QString TestoTitolo()
{
    return QStringLiteral("TABELLA DEI MOLTIPLICATORI DELL'IMPORTO GIOCATO ( al netto delle ritenute previste )");
}
QString TestoCategorie() { return QStringLiteral("CATEGORIE DI VINCITA"); }
QString TestoPronosticati() { return QStringLiteral("Numeri pronosticati"); }

QString TestoNota()
{
    return QStringLiteral("Es. Pronosticando 7 numeri si vince in caso di corrispondenza di 0, 4, 5, 6 o 7 "
                          "numeri con quelli estratti. ")
        + QStringLiteral("La vincita è desumibile moltiplicando rispettivamente per 1-4-40-400 o 4.000 la posta "
                         "di gioco.")
        + QStringLiteral("              N.B. Viene erogato solo l'importo massimo conseguito.");
}

QString TestoCella(int riga, int colonna)
{
    if (riga < 0 || riga >= Righe || colonna < 0 || colonna >= Colonne)
        return {};
    if (riga == 0)
        return TestoTitolo();
    if (colonna == 0)
        return riga <= 2 ? TestoPronosticati() : QString::number(riga - 2);
    if (riga == 1)
        return TestoCategorie();
    if (riga == 2)
        return QString::number(colonna - 1);
    return Moltiplicatore(riga - 2, colonna - 1);
}

AspettoCella Aspetto(int riga, int colonna)
{
    AspettoCella a;
    if (riga == 0) {
        a.punti = 12;
    } else if (colonna == 0) {
        a.colore = Rosso;
        if (riga <= 2)
            a.punti = 8;
        a.grassetto = riga >= 2;
    } else if (riga <= 2) {
        a.colore = Blu;
        a.grassetto = true;
        if (riga == 2)
            a.punti = 14;
    }
    return a;
}

QVector<Fusione> Fusioni()
{
    QVector<Fusione> f;
    bool fusaInRiga[Righe][Colonne] = {};
    for (int r : {0, 1}) {
        for (int c = 0; c < Colonne;) {
            int fine = c + 1;
            while (fine < Colonne && TestoCella(r, fine) == TestoCella(r, c))
                ++fine;
            if (fine - c > 1) {
                f.append({r, c, 1, fine - c});
                for (int k = c; k < fine; ++k)
                    fusaInRiga[r][k] = true;
            }
            c = fine;
        }
    }
    for (int r = 0; r < Righe;) {
        int fine = r + 1;
        if (!fusaInRiga[r][0]) {
            while (fine < Righe && !fusaInRiga[fine][0] && TestoCella(fine, 0) == TestoCella(r, 0))
                ++fine;
            if (fine - r > 1)
                f.append({r, 0, fine - r, 1});
        }
        r = fine;
    }
    return f;
}

int LarghezzaColonna(int larghezzaFinestra) { return arrotondaPari((larghezzaFinestra - 80) / 12.0); }
int AltezzaRiga(int altezzaGriglia) { return arrotondaPari(altezzaGriglia / 13.0); }

} // namespace TabellaPremi
