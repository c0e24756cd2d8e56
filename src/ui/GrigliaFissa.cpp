#include "ui/GrigliaFissa.h"
#include <QHeaderView>
#include <QTableWidget>

QTableWidget *grigliaFissa(int righe, int colonne, QWidget *genitore, const QString &nome)
{
    auto *g = new QTableWidget(righe, colonne, genitore);
    g->setObjectName(nome);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setTabKeyNavigation(false); // a grid that takes the focus lets Tab go on to the next control
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}
