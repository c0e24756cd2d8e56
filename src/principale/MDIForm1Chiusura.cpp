#include "principale/MDIForm1.h"
#include "archive/BackupLogica.h"
#include "principale/About.h"
#include "core/ArchivioFile.h"
#include "core/BarraRicerca.h"
#include "core/Dialoghi.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Esplosione.h"
#include "principale/HELP.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/Intervallo.h"
#include "core/Loading.h"
#include "core/MenuExtended.h"
#include "core/FinestreFiglie.h"
#include "core/ModificaArchivio.h"
#include "core/RegistroFinestre.h"
#include "core/SerieCorrente.h"
#include "core/Slot.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "series/SerieFile.h"
#include "ui/Collegamenti.h"
#include "ui/Display.h"
#include "ui/Shell.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

// The main window's shutdown: the closing question and the closing animation.

void MDIForm1::closeEvent(QCloseEvent *e)
{
    if (m_chiusuraInCorso) {
        e->accept();
        return;
    }
    // Not while a run works under it: the run would go on over windows that are gone. The user is
    // asked whether to stop it first, and the window closes once it has stopped.
    if (ElaborazioneInCorso::attiva()) {
        e->ignore();
        ElaborazioneInCorso::chiediChiusura(this, [this] { close(); });
        return;
    }
    if (!chiudiFiglie() || App().ArchivioOccupato == 1) {
        e->ignore();
        return;
    }
    m_chiusuraInCorso = true;
    ChiudiFinestre();
    Esplosione();
    MenuIcone().disinstalla();
    e->accept();
}

void MDIForm1::Esplosione()
{
    if (!m_animazione) {
        for (float s : scaleEsplosione())
            RitagliaForm(s);
        return;
    }
    // The closing window takes no more input while it shrinks.
    const ElaborazioneInCorso corsa;
    QElapsedTimer t;
    t.start();
    eseguiEsplosione([this](float s) { RitagliaForm(s); }, [&t] { return t.elapsed(); },
                     [](qint64 ms) {
                         QCoreApplication::processEvents(QEventLoop::AllEvents, int(ms));
                         QThread::msleep(quint32(qMin<qint64>(ms, 2))); // waiting, not spinning
                     });
}

void MDIForm1::RitagliaForm(float incremento)
{
    const RegioneRitaglio r = regioneRitaglio(incremento);
    QPainterPath path;
    path.addRoundedRect(QRectF(r.sinistra, r.alto, r.destra - r.sinistra, r.basso - r.alto),
                        RegioneRitaglio::larghezzaEllisse / 2.0, RegioneRitaglio::altezzaEllisse / 2.0);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    repaint();
}
