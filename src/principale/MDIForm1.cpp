#include "principale/MDIForm1.h"
#include "archive/BackupLogica.h"
#include "principale/About.h"
#include "core/ArchivioFile.h"
#include "core/BarraRicerca.h"
#include "core/Dialoghi.h"
#include "core/Esplosione.h"
#include "principale/HELP.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/Intervallo.h"
#include "core/Loading.h"
#include "core/MenuExtended.h"
#include "core/FinestreFiglie.h"
#include "core/ModificaArchivio.h"
#include "core/RipresaArchivio.h"
#include "core/RegistroFinestre.h"
#include "core/Tastiera.h"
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
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>

namespace {
// Ctrl+C belongs to "Chiudi Finestre" inside the main window: a text field or grid of a child window
// does not take it for copying.
class TastiPrincipale : public QObject
{
public:
    explicit TastiPrincipale(QWidget *principale) : QObject(principale), m_principale(principale) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            return ripristinaIcona(o, static_cast<QKeyEvent *>(e));
        if (e->type() != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w != m_principale && w->window() == m_principale && k->key() == Qt::Key_C
            && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            k->ignore();
            return true; // left to the main window's shortcut
        }
        return false;
    }

private:
    // Return, Enter or Space on a child window's icon that has the keyboard restores it, as a double
    // click on its title bar does; the keyboard goes back to its control.
    bool ripristinaIcona(QObject *o, const QKeyEvent *k) const
    {
        auto *sub = qobject_cast<QMdiSubWindow *>(o);
        if (!sub || !sub->isMinimized() || sub->window() != m_principale || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier
            || (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && k->key() != Qt::Key_Space))
            return false;
        if (!k->isAutoRepeat()) {
            sub->showNormal();
            if (QWidget *figlia = sub->widget())
                (figlia->focusWidget() ? figlia->focusWidget() : figlia)->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }

    QWidget *m_principale;
};

void registraTutteLeFinestre(RegistroFinestre &r)
{
    registraFinestreArchivio(r);
    registraFinestreStatistiche(r);
    registraFinestreSistemi(r);
    registraFinestreSerie(r);
    registraFinestreTabelle(r);
    registraFinestreSchedine(r);
    registraFinestraOpzioni(r);
}
} // namespace

MDIForm1::MDIForm1(const QString &cartella, QWidget *parent)
    : Principale(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowIcon(Immagini::iconaProgramma());
    App().impostaCartella(cartella);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("Area"));
    m_area->viewport()->installEventFilter(this);
    m_area->installEventFilter(this);
    // A child window larger than the area (a small screen) is reached with the area's scroll bars.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Scrolling moves the painted pixels; the background picture stays where the area is.
    for (QScrollBar *b : {m_area->horizontalScrollBar(), m_area->verticalScrollBar()})
        connect(b, &QScrollBar::valueChanged, m_area->viewport(), qOverload<>(&QWidget::update));
    setCentralWidget(m_area);
    Finestre().impostaArea(m_area);
    registraGuida();
    registraTutteLeFinestre(Finestre());
    // A window that a single item opens disables that item while it is open.
    connect(&Finestre(), &RegistroFinestre::aperta_, this, [this](const QString &nome) { abilitaVoceFinestra(nome, false); });
    connect(&Finestre(), &RegistroFinestre::chiusa, this, [this](const QString &nome) { abilitaVoceFinestra(nome, true); });

    costruisciMenu();
    qApp->installEventFilter(new TastiPrincipale(this));
    invioPremePulsanti(this);
    fuocoIncorniciato(this);
    tabInOrdineDelloSchermo(this);
    costruisciStrumenti();
    costruisciBarraStato();
    m_barra = new BarraRicerca(this);
    Toolbar4 = new QToolBar(QStringLiteral("Impostazioni Ricerca"), this);
    Toolbar4->setObjectName(QStringLiteral("Toolbar4"));
    Toolbar4->setMovable(false);
    Toolbar4->setFloatable(false);
    Toolbar4->addWidget(m_barra);
    Toolbar4->hide();
    agganciaBarreInBasso();
    connect(m_barra, &BarraRicerca::dateCambiate, this, &MDIForm1::AggiornaDate);
    connect(m_barra, &BarraRicerca::chiudiRichiesto, this, &MDIForm1::chiudiBarraRicerca);
    connect(m_barra, &BarraRicerca::intervalloRichiesto, this,
            [this] { MenuIcone().popup(m_barra->mnuRicerca, m_barra->Command7[4]); });
    // Tab stays inside a child window: this key reaches the bar from any of them, and goes back.
    auto *tastoBarra = new QAction(this);
    tastoBarra->setObjectName(QStringLiteral("TastoBarraRicerca"));
    tastoBarra->setShortcut(BarraRicerca::tastoTastiera());
    tastoBarra->setShortcutContext(Qt::WindowShortcut);
    addAction(tastoBarra);
    connect(tastoBarra, &QAction::triggered, this, &MDIForm1::tastieraBarraRicerca);

    // Loading sequence: size to the screen, initial settings, menus, layout, menu icons.
    if (QScreen *schermo = QGuiApplication::primaryScreen()) {
        // Within what the screen shows: a wider window put the right edge of the area, its scroll bar
        // and arrows, past the screen's edge when no window manager maximises it.
        const QRect g = schermo->availableGeometry();
        setGeometry(g);
    }
    ImpostazioniIniziali();
    ImpostaMenu();
    ImpostaScreen(); // the menu icons with it
    DisponiIcone();
    agganciaBarreInBasso();
    VisualizzaToolbar4();
    // The window opens with the keyboard where it goes with no child window, not on the first control
    // that takes Tab (the toolbar's "Chiudi Programma").
    tastieraInVista(true);
    m_costruita = true;
}

MDIForm1::~MDIForm1()
{
    // A background picture still being drawn is waited for: its thread must not outlive the window.
    if (m_filoSfondo) {
        m_filoSfondo->wait();
        delete m_filoSfondo;
    }
    // The child windows die with the area below: their closing must not reach this half-destroyed window.
    disconnect(&Finestre(), nullptr, this, nullptr);
}

QAction *MDIForm1::voce(const QString &nome) const
{
    if (nome.isEmpty())
        return nullptr;
    return findChild<QAction *>(nome);
}

void MDIForm1::aggiornaVociFinestre()
{
    for (auto it = m_vociFinestre.cbegin(); it != m_vociFinestre.cend(); ++it) {
        // "Nuovo Sistema" stays enabled: several system windows can be open.
        const bool multipla = it.key()->objectName() == QLatin1String("mnuDieciSistemi");
        it.key()->setEnabled(Finestre().registrato(it.value()) && (multipla || !Finestre().aperta(it.value())));
    }
}

void MDIForm1::abilitaVoceFinestra(const QString &finestra, bool abilita)
{
    if (QAction *a = voce(Finestre().voceMenu(finestra)))
        a->setEnabled(abilita);
}

void MDIForm1::spuntaDisplay()
{
    if (QAction *a = voce(QStringLiteral("mnuDisplay")))
        a->setChecked(true);
}

void MDIForm1::mostraFinestra(const QString &nome)
{
    QWidget *w = Finestre().mostra(nome);
    if (!w)
        return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->raise();
        m_area->setActiveSubWindow(sub);
    } else {
        w->raise();
        w->activateWindow();
    }
    if (const auto *f = dynamic_cast<const ConControlloIniziale *>(w))
        if (QWidget *c = f->controlloIniziale())
            c->setFocus();
}

void MDIForm1::ImpostazioniIniziali()
{
    Stato &s = App();
    QDir::setCurrent(s.cartellaProgramma);
    setWindowTitle(CaptionPrincipale());
    s.impostaCartella(s.cartellaProgramma);
    // An archive change or a folder swap cut short (a crash, a power cut) is settled before the archive is read.
    for (const QString &m : RipresaArchivio::riprendi(s.cartellaProgramma))
        Avviso(m, IconaMessaggio::Avviso);
    ContaEstrazioni();
    LeggiEstrazione();
    CaricaIni();
    AggiornaRicerca();
    // Also after a restore, which calls this again: the status bar shows the archive now in place.
    AggiornaBarraStato();
    QDir::setCurrent(s.cartellaProgramma);
    s.ContatoreRicerche = 0;
    s.NodoGuida = 1;
}

void MDIForm1::CaricaIni()
{
    Stato &s = App();
    QString messaggio;
    const QString backup = Impostazioni::CaricaIniOPredefinite(s, Impostazioni::percorsoIni(), &messaggio);
    if (!messaggio.isEmpty())
        Avviso(messaggio, IconaMessaggio::Avviso);
    s.AutoBackup = Impostazioni::valoreNumerico(backup) == 1;
    if (QAction *a = voce(QStringLiteral("mnuAutoBackup")))
        a->setChecked(s.AutoBackup);
    if (s.AutoBackup)
        BackupAutomatico();
    if (QAction *a = voce(QStringLiteral("mnuSfondo")))
        a->setChecked(s.VisualizzaImmagine);
    CaricaWeb();
}

void MDIForm1::DecrementaRicerca()
{
    QString errore;
    if (!Impostazioni::DecrementaRicerca(&errore))
        Avviso(QStringLiteral("Impossibile salvare l'inizio dell'intervallo di ricerca nel file delle impostazioni.\n")
               + errore, IconaMessaggio::Errore);
}

void MDIForm1::AggiornaRicerca()
{
    if (m_barra)
        m_barra->AggiornaRicerca();
}

void MDIForm1::AggiornaDate()
{
    // Only the statistics window shows the interval; the series window's hook changes nothing.
    emit dateAggiornate();
}

void MDIForm1::caricaSerie() { ::caricaSerie(App()); }

void MDIForm1::mostraGuida(const QString &argomento) { MostraGuida(argomento); }

void MDIForm1::SalvaS()
{
    Stato &s = App();
    QWidget *attiva = Finestre().finestraAttiva();
    const QString titolo = titoloSerie(attiva ? attiva->windowTitle() : QString());
    if (!Chiedi(QStringLiteral("Salvare ") + titolo + QStringLiteral(" ?"), Risposta::No))
        return;
    // Row 1 of the grid holds the series, one number per column from column 1.
    s.DatiSerie = RecordSerie();
    if (const auto *griglia = dynamic_cast<const ConSerieDaSalvare *>(attiva)) {
        const QStringList riga = griglia->rigaSerie();
        for (int j = 0; j < 20 && j < riga.size(); ++j)
            s.DatiSerie.Numeri[j] = numeroCella(riga[j]);
    }
    QDir().mkpath(s.percorso(QStringLiteral("Impostazioni")));
    if (QString errore; !SerieFile::accoda(SerieFile::percorso(), s.DatiSerie, &errore)) {
        Avviso(QStringLiteral("Errore nel salvataggio dei dati\n") + errore, IconaMessaggio::Errore);
        return;
    }
    mostraFinestra(QStringLiteral("Serie"));
    emit serieSalvata();
}

bool MDIForm1::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_area->viewport() && e->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(e)->button() == Qt::RightButton) {
        MenuIcone().popup(m_barra->mnuRicerca);
        return true;
    }
    if ((o == m_area || o == m_area->viewport()) && e->type() == QEvent::Resize) // the picture follows the area
        sfondoAllaNuovaMisura();
    // A child window gone: after the last one the keyboard would be on the empty area, which nothing frames.
    if (o == m_area->viewport() && e->type() == QEvent::ChildRemoved && !m_chiusuraInCorso)
        QMetaObject::invokeMethod(this, &MDIForm1::tastieraSenzaFinestre, Qt::QueuedConnection);
    // The hidden search bar comes back as the pointer passes over the status bar.
    if (e->type() == QEvent::MouseMove) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && (w == statusBar() || w->parentWidget() == statusBar()) && Toolbar4 && !Toolbar4->isVisible()
            && statusBar()->isVisible() && !m_chiusuraInCorso)
            VisualizzaToolbar4();
    }
    return QMainWindow::eventFilter(o, e);
}

void MDIForm1::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (isMaximized() && Toolbar4 && !m_chiusuraInCorso)
        VisualizzaToolbar4();
}
