#pragma once
// What the files of the system window share: its colours and the small builders of its controls.
#include "core/Principale.h"
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QString>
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

inline void abilitaPrincipale(bool abilita)
{
    if (Principale *m = FinestraPrincipale())
        m->setEnabled(abilita);
}
} // namespace ortogonali
