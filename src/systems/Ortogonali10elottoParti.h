#pragma once
// What the files of the system window share: its colours and the small builders of its controls.
#include "core/Principale.h"
#include "systems/SceltaNumeri.h"
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ortogonali {

inline const QColor Verde(0, 255, 0);
inline const QColor Bianco(255, 255, 255);
inline const QColor VerdeCondizione(0, 192, 0);

inline const QString TestoLabel23 = QStringLiteral(
    "Selezionare col mouse almeno 11 numeri dal pronostico. Selezionando il pronostico  vengono  "
    "automaticamente  visualizzati i sistemi disponibili per la quantità di numeri scelti.   Dopo aver "
    "impostato prima il sistema disponibile e successivamente le condizioni preferite  cliccare sul tasto "
    "<Elabora> per visualizzarne lo sviluppo.");

inline QGroupBox *cornice(const QString &titolo, const QString &nome, QWidget *parent)
{
    auto *g = new QGroupBox(titolo, parent);
    g->setObjectName(nome);
    return g;
}

inline QLabel *etichetta(const QString &nome, const QString &testo, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(nome);
    return l;
}

inline QPushButton *pulsante(const QString &nome, const QString &testo, QWidget *parent, const QString &suggerimento = {})
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    if (!suggerimento.isEmpty())
        b->setToolTip(suggerimento);
    return b;
}

// A box with one label inside, as the counts and costs are shown.
inline QLabel *cornicetta(QLayout *dove, const QString &titolo, const QString &nomeCornice, const QString &nomeLabel,
                   const QString &testo, QWidget *parent)
{
    auto *g = cornice(titolo, nomeCornice, parent);
    auto *l = etichetta(nomeLabel, testo, g);
    l->setAlignment(Qt::AlignCenter);
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(4, 2, 4, 2);
    v->addWidget(l);
    dove->addWidget(g);
    return l;
}

// The board of the 90 numbers: the header row and column in the button face `faccia` (the column's
// cells "»" when `frecce`), the numbers in white.
inline void riempiTabellone(QTableWidget *g, const QColor &faccia, bool frecce)
{
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 11; ++c) {
            auto *it = new QTableWidgetItem;
            it->setTextAlignment(Qt::AlignCenter);
            if (r == 0 || c == 0) {
                it->setBackground(faccia);
                if (frecce && r > 0)
                    it->setText(QStringLiteral("»"));
            } else {
                it->setText(QString::number(SceltaNumeri::numeroCella(r, c)));
                it->setBackground(Bianco);
            }
            g->setItem(r, c, it);
        }
}

inline void abilitaPrincipale(bool abilita)
{
    if (Principale *m = FinestraPrincipale())
        m->setEnabled(abilita);
}
} // namespace ortogonali
