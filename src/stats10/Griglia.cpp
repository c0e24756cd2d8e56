/*
 * Holds the logic of a results table apart from its drawing: sizing, merged areas, and sorting on
 * a click. ordinaSuClick reads the direction from the marker in the header, has ordinaRighe
 * reorder the cells through valoreCella, then rewrites the markers, which are the only record of
 * the sort state.
 */
#include "stats10/Griglia.h"
#include <algorithm>

void GrigliaDati::dimensiona(int r, int c, int rf, int cf)
{
    righe = r;
    colonne = c;
    righeFisse = rf;
    colonneFisse = cf;
    // Everything is replaced, so texts, colours and sizes set before this call are lost; fill the
    // table after it.
    celle = QVector<CellaGriglia>(r * c);
    larghezze = QVector<int>(c, 0);
    altezze = QVector<int>(r, -1);
    unisciRiga = QVector<bool>(r, false);
    unisciColonna = QVector<bool>(c, false);
}

QVector<UnioneCelle> GrigliaDati::unioni() const
{
    QVector<UnioneCelle> out;
    // Cells taken by a merge along a row. The column pass stops at them, so that no two areas
    // overlap.
    QVector<bool> preso(righe * colonne, false);
    for (int r = 0; r < righe; ++r) {
        if (!unisciRiga.value(r))
            continue;
        for (int c = 0; c < colonne;) {
            int fine = c + 1;
            // The last test keeps a run on one side of the fixed columns: with one fixed column, a
            // row "A", "A", "A" merges only columns 1 and 2.
            while (fine < colonne && testo(r, fine) == testo(r, c) && (fine < colonneFisse) == (c < colonneFisse))
                ++fine;
            if (fine - c > 1) {
                out.append({r, c, 1, fine - c});
                for (int i = c; i < fine; ++i)
                    preso[r * colonne + i] = true;
            }
            c = fine;
        }
    }
    for (int c = 0; c < colonne; ++c) {
        if (!unisciColonna.value(c))
            continue;
        for (int r = 0; r < righe;) {
            if (preso[r * colonne + c]) {
                ++r;
                continue;
            }
            int fine = r + 1;
            while (fine < righe && !preso[fine * colonne + c] && testo(fine, c) == testo(r, c)
                   && (fine < righeFisse) == (r < righeFisse))
                ++fine;
            if (fine - r > 1)
                out.append({r, c, fine - r, 1});
            r = fine;
        }
    }
    return out;
}

double valoreCella(const QString &t)
{
    // Leading blanks, an optional sign, digits and a decimal point; anything else ends the number.
    const QString s = t.trimmed();
    int i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    // "12 x" reads as 12 and "3,5" as 3. A text such as "1.2.3" is taken whole, fails to convert
    // and counts as 0.
    while (i < s.size() && (s[i].isDigit() || s[i] == u'.'))
        ++i;
    bool ok = false;
    const double v = s.left(i).toDouble(&ok);
    return ok ? v : 0.0;
}

void ordinaRighe(GrigliaDati &g, int colonna, bool crescente)
{
    // Each row's value read once (not at every comparison), then the rows moved once.
    struct Chiave
    {
        double valore;
        int riga;
    };
    QVector<Chiave> chiavi;
    chiavi.reserve(qMax(0, g.righe - g.righeFisse));
    for (int r = g.righeFisse; r < g.righe; ++r)
        chiavi.append({valoreCella(g.testo(r, colonna)), r});
    std::stable_sort(chiavi.begin(), chiavi.end(), [crescente](const Chiave &a, const Chiave &b) {
        return crescente ? a.valore < b.valore : a.valore > b.valore;
    });
    // The fixed rows are copied first, in place; the others follow in sorted order. Moving cells
    // out of g is possible because every key was read beforehand and g.celle is replaced at the
    // end.
    QVector<CellaGriglia> ordinate(g.celle.begin(), g.celle.begin() + qsizetype(g.righeFisse) * g.colonne);
    ordinate.reserve(g.celle.size());
    for (const Chiave &k : chiavi)
        for (int c = 0; c < g.colonne; ++c)
            ordinate.append(std::move(g.cella(k.riga, c)));
    g.celle = std::move(ordinate);
}

bool ordinaSuClick(GrigliaDati &g, int colonna)
{
    // The header is read from row 1, hence at least two rows; a click on a fixed column sorts
    // nothing.
    if (g.colonne > 4 || colonna < g.colonneFisse || colonna >= g.colonne || g.righe < 2)
        return false;
    auto marcatore = [&g](int c, QChar m) {
        // Cutting at nine characters drops the old marker of a ten-character header before the new
        // one is added.
        QString h = g.testo(1, c).left(9);
        g.imposta(1, c, h + m);
    };
    const QString intestazione = g.testo(1, colonna);
    const bool crescente = intestazione.endsWith(u'=') || intestazione.endsWith(QChar(0x00BB)); // "=" or "»"
    ordinaRighe(g, colonna, crescente);
    marcatore(colonna, crescente ? QChar(0x00AB) : QChar(0x00BB));
    // Column 0 gets its "=" back only in a table of 92 rows; in the others its header is left
    // alone.
    for (int c = (g.righe == 92 ? 0 : 1); c < g.colonne; ++c)
        if (c != colonna)
            marcatore(c, u'=');
    return true;
}
