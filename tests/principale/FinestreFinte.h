#pragma once
// Stand-ins for the other subsystems' windows: they count the calls the main window makes
// and may refuse to close, as a window with an entry in progress does.
#include "core/FinestreFiglie.h"
#include "core/Slot.h"
#include "core/Stato.h"
#include <QCloseEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

class FinestraFinta : public QWidget
{
    Q_OBJECT
public:
    explicit FinestraFinta(QWidget *parent = nullptr) : QWidget(parent) { resize(300, 200); }
    bool rifiuta = false;
    bool liberaSlot = false; // as a system window does when it closes
    int prelevaDate = 0;
    int prelevaData = 0;
    int caricaSerieArchivio = 0;
    int richiesteChiusura = 0;
    void PrelevaDate() { ++prelevaDate; }
    void PrelevaData() { ++prelevaData; }
    void CaricaSerieArchivio() { ++caricaSerieArchivio; }

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ++richiesteChiusura;
        if (rifiuta) {
            e->ignore();
            return;
        }
        if (liberaSlot)
            LiberaSlotSistema(App(), property("Tag").toString().toInt());
        e->accept();
    }
};

// A series search window: caption "Serie_" n and the series in row 1 of its grid.
class RicercaFinta : public FinestraFinta, public ConSerieDaSalvare
{
    Q_OBJECT
public:
    RicercaFinta(const QString &caption, const QStringList &numeri, QWidget *parent)
        : FinestraFinta(parent)
    {
        setWindowTitle(caption);
        auto *g = griglia = new QTableWidget(3, 28, this);
        g->setObjectName(QStringLiteral("MSFlexGrid1"));
        for (int j = 0; j < numeri.size(); ++j)
            g->setItem(1, j + 1, new QTableWidgetItem(numeri[j]));
        g->setItem(1, 0, new QTableWidgetItem(QStringLiteral("99"))); // the fixed column is not read
        g->setItem(2, 1, new QTableWidgetItem(QStringLiteral("77"))); // nor other rows
        (new QVBoxLayout(this))->addWidget(g);
    }
    QStringList rigaSerie() const override
    {
        QStringList riga;
        for (int j = 1; j <= 20; ++j)
            riga.append(griglia->item(1, j) ? griglia->item(1, j)->text() : QString());
        return riga;
    }

private:
    QTableWidget *griglia;
};
