#include "core/MDIForm1.h"
#include "core/ArchivioFile.h"
#include "core/Dialoghi.h"
#include "core/Esplosione.h"
#include "core/Impostazioni.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>

static MDIForm1 *s_principale = nullptr;
MDIForm1 *FinestraPrincipale() { return s_principale; }

MDIForm1::MDIForm1(const QString &cartella, QWidget *parent)
    : QMainWindow(parent)
{
    s_principale = this;
    setObjectName(QStringLiteral("MDIForm1"));
    App().impostaCartella(cartella);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("Area"));
    setCentralWidget(m_area);
    Finestre().impostaArea(m_area);
    registraTutteLeFinestre(Finestre());

    // Loading sequence: size to the screen, initial settings, menus, layout, menu icons.
    if (QScreen *schermo = QGuiApplication::primaryScreen()) {
        const QRect g = schermo->availableGeometry();
        resize(g.width() + 300 * logicalDpiX() / 1440, g.height());
    }
    ImpostazioniIniziali();
    costruisciMenu();
    ImpostaMenu();
    ImpostaScreen();
    ImpostaIconeMenu();
    m_area->tileSubWindows();
}

MDIForm1::~MDIForm1()
{
    if (s_principale == this)
        s_principale = nullptr;
}

void MDIForm1::costruisciMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *esci = file->addAction(QStringLiteral("&Esci"));
    esci->setObjectName(QStringLiteral("mnuEsci"));
    connect(esci, &QAction::triggered, this, &QWidget::close);
}

void MDIForm1::ImpostazioniIniziali()
{
    Stato &s = App();
    QDir::setCurrent(s.cartellaProgramma);
    setWindowTitle(CaptionPrincipale());
    s.impostaCartella(s.cartellaProgramma);
    ContaEstrazioni();
    LeggiEstrazione();
    CaricaIni();
    AggiornaRicerca();
    QDir::setCurrent(s.cartellaProgramma);
    s.ContatoreRicerche = 0;
    s.NodoGuida = 1;
    AggiornaBarraStato();
}

void MDIForm1::CaricaIni()
{
    Stato &s = App();
    const QString backup = Impostazioni::CaricaIniIn(s, Impostazioni::percorsoIni());
    s.AutoBackup = Impostazioni::valoreNumerico(backup) == 1;
    CaricaWeb();
}

void MDIForm1::AggiornaRicerca()
{
    // The interval always lies within the archive, whatever the settings say.
    Stato &s = App();
    if (s.TotaleEstrazioni <= 0) {
        s.EstrazioneIniziale = 0;
        s.EstrazioneFinale = 0;
        return;
    }
    s.EstrazioneFinale = qint16(qMin<qint32>(s.TotaleEstrazioni, 32767));
    s.EstrazioneIniziale = qBound<qint32>(1, s.EstrazioneIniziale, s.EstrazioneFinale);
    AggiornaDate();
}

void MDIForm1::AggiornaDate() {}
void MDIForm1::CaricaWeb() {}
void MDIForm1::ImpostaMenu() {}

void MDIForm1::ImpostaScreen()
{
    if (!m_ultimaEstrazione) {
        m_ultimaEstrazione = new QLabel(this);
        m_totaleEstrazioni = new QLabel(this);
        statusBar()->addPermanentWidget(m_ultimaEstrazione);
        statusBar()->addPermanentWidget(m_totaleEstrazioni);
    }
    AggiornaBarraStato();
}

void MDIForm1::AggiornaBarraStato()
{
    if (!m_ultimaEstrazione)
        return;
    const Stato &s = App();
    const auto &d = s.DatiEstrazione;
    m_ultimaEstrazione->setText(s.TotaleEstrazioni > 0
        ? QStringLiteral(" Ultima Estrazione : %1/%2/%3 ").arg(d.Giorno, 2, 10, QLatin1Char('0')).arg(d.Mese, 2, 10, QLatin1Char('0')).arg(d.Anno)
        : QStringLiteral(" Ultima Estrazione : -- "));
    m_totaleEstrazioni->setText(QStringLiteral(" Estrazioni in Archivio : %1 ").arg(s.TotaleEstrazioni));
}

void MDIForm1::ImpostaIconeMenu() {}

bool MDIForm1::ChiudiFinestre()
{
    Stato &s = App();
    s.InterrompiElaborazione = true;
    if (!Finestre().chiudiTutte())
        return false;
    Loading::chiudiSeAperto();
    s.ContatoreRicerche = 0;
    return true;
}

void MDIForm1::closeEvent(QCloseEvent *e)
{
    if (m_chiusuraInCorso) {
        e->accept();
        return;
    }
    if (!Finestre().chiudiTutte() || App().ArchivioOccupato == 1) {
        e->ignore();
        return;
    }
    m_chiusuraInCorso = true;
    ChiudiFinestre();
    Esplosione();
    e->accept();
}

void MDIForm1::Esplosione()
{
    for (float s : scaleEsplosione()) {
        QElapsedTimer t;
        t.start();
        RitagliaForm(s);
        if (!m_animazione)
            continue;
        while (t.elapsed() < 10)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10 - int(t.elapsed()));
    }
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

