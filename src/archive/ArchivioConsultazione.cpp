/*
 * Paints one stored draw over the grids, labels and frame title from the records held in memory,
 * and switches the browsing controls on or off together. The scroll bar is the usual way in: the
 * first and last buttons move it, and a draw is painted directly only when the bar already stands
 * at 1. Whichever draw is on screen, the application state is left holding the last one, while the
 * visible number is kept apart in m_mostrata.
 */
#include "archive/Archivio.h"
#include "archive/ArchivioParti.h"
#include "core/Twip.h"
#include "core/PulsanteACapo.h"
#include "archive/ArchivioIcona.h"
#include "archive/ComandiServer.h"
#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/Dialoghi.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/Appunti.h"
#include "ui/Rete.h"
#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>


// Browsing the archive: the draw shown and the scroll bar.

using namespace archivio;
void Archivio::mostraEstrazione(int n)
{
    // A number outside 1 to the total, hence any number on an empty archive, leaves the window as
    // it was. The test comes before sospendi(true), so that a refused call does not leave the
    // window suspended.
    if (n < 1 || n > m_memoria.totale())
        return;
    sospendi(true);
    ModificaInCorso = false;
    Scrivi();
    const RecordEstrazione &r = m_memoria.estrazione(n);
    Frame3->setTitle(QStringLiteral("Modifica Estrazione N° %1").arg(n));
    for (int w = 1; w <= NumeroRuote; ++w)
        for (int p = 1; p <= PosizioniRuota; ++p) {
            QTableWidgetItem *it = cella(MSFlexGrid1, w + 1, p);
            it->setText(testoNumero(r.numero(p, w)));
            it->setBackground(Qt::white);
        }
    Label1->setText(QString::number(n));
    const QString data = testoData(dataEstrazione(r));
    for (int c = 1; c <= 5; ++c)
        impostaCella(MSFlexGrid1, 0, c, data);
    cella(MSFlexGrid1, 0, 1)->setFont(MSFlexGrid1->font()); // the date over five columns: the grid's font
    // The record can be missing even from PrimaEstrazioneNazionale on. Either way the grid is
    // hidden, so the numbers of a draw shown before do not stay in view.
    const RecordNazionale *naz = n >= PrimaEstrazioneNazionale ? m_memoria.nazionale(n) : nullptr;
    if (naz) {
        for (int p = 1; p <= PosizioniRuota; ++p)
            impostaCella(MSFlexGrid3, 0, p, QString::number(naz->Numeri[p - 1]));
        MSFlexGrid3->show();
    } else {
        MSFlexGrid3->hide();
    }
    const QString angolo = QStringLiteral("%1 / %2").arg(n).arg(m_memoria.totale());
    for (int rr = 0; rr < 2; ++rr) {
        impostaCella(MSFlexGrid1, rr, 0, angolo);
        cella(MSFlexGrid1, rr, 0)->setFont(QFont(QStringLiteral("Verdana"), 8, QFont::Bold));
    }
    Label4->setText(QString::number(m_memoria.ordinaleMensile(n)));
    Label3->setText(QString::number(m_memoria.ordinaleAnnuale(n)));
    // The shared cursor and buffer are left on the last draw.
    App().EstrazioneCorrente = m_memoria.totale();
    App().DatiEstrazione = m_memoria.ultima();
    unisciCelle();
    m_mostrata = n;
    sospendi(false);
}

void Archivio::Command1_Click()
{
    // QScrollBar signals nothing when set to the value it already has, so at 1 the draw has to be
    // painted by a direct call.
    if (VScroll1->value() == 1)
        mostraEstrazione(1);
    else
        VScroll1->setValue(1);
}

void Archivio::Ultima_Click()
{
    VScroll1->setValue(VScroll1->maximum());
    setWindowTitle(TitoloArchivio);
}

void Archivio::abilitaNavigazione(bool abilita)
{
    // Not symmetrical: false leaves Frame1 and its buttons as they are, for the caller to deal
    // with, while true enables them all.
    Command1->setEnabled(abilita);
    Ultima->setEnabled(abilita);
    Frame2->setEnabled(abilita);
    Frame3->setEnabled(abilita);
    VScroll1->setEnabled(abilita);
    if (abilita) {
        // Back to browsing: every command of the modification frame is available again.
        Frame1->setEnabled(true);
        for (QPushButton *b : {Command3, Command5, Command8, Command4, Command6})
            b->setEnabled(true);
    }
}
