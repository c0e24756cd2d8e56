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
#include "core/RegistroFinestre.h"
#include "core/SerieCorrente.h"
#include "core/Slot.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "series/SerieFile.h"
#include "ui/Collegamenti.h"
#include "ui/Display.h"
#include "ui/Shell.h"
#include <algorithm>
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
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QtMath>
#include <QToolBar>
#include <memory>

// The main window's layout: status bar, bottom bars, screen size and background picture.

namespace {
bool schermoCaratteriPiccoli(const QWidget *w) { return w->logicalDpiX() == 96; }

// A panel of the status bar that narrows with a narrow window: its text shortened with "...", whole in
// its tip.
class PannelloStato : public QLabel
{
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return QSize(fontMetrics().averageCharWidth() * 6, QLabel::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect();
        const QString testo = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        setToolTip(testo == text() ? QString() : text().trimmed());
        p.setPen(palette().color(foregroundRole()));
        p.drawText(r, int(alignment()), testo);
    }
};
} // namespace

void MDIForm1::costruisciBarraStato()
{
    StatusBar1 = new QStatusBar;
    QStatusBar *barra = StatusBar1;
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(false);
    barra->installEventFilter(this);
    barra->setMouseTracking(true);
    QFont f;
    f.setFamily(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    barra->setFont(f);
    barra->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    for (int i = 0; i < 5; ++i) {
        auto *l = i == 2 || i == 3 ? new PannelloStato(barra) : new QLabel(barra);
        l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        // The bar's style sheet keeps its font from the panels: they take it themselves, so that the
        // design font stays when the layout leaves the font alone (a missing background picture).
        l->setFont(f);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        l->installEventFilter(this);
        l->setMouseTracking(true);
        m_pannelli[i] = l;
        if (i == 4)
            barra->addPermanentWidget(l, 1);
        else
            barra->addPermanentWidget(l);
    }
    // Its own strip in the bottom area, so that the search-interval bar can dock below it.
    m_fasciaStato = new QToolBar(QStringLiteral("Barra di Stato"), this);
    m_fasciaStato->setObjectName(QStringLiteral("FasciaStato"));
    m_fasciaStato->setMovable(false);
    m_fasciaStato->setFloatable(false);
    m_fasciaStato->setContextMenuPolicy(Qt::PreventContextMenu);
    m_fasciaStato->layout()->setContentsMargins(0, 0, 0, 0);
    m_fasciaStato->layout()->setSpacing(0);
    m_fasciaStato->setStyleSheet(QStringLiteral("QToolBar#FasciaStato { border: none; padding: 0px; spacing: 0px; }"));
    m_fasciaStato->addWidget(barra);
    m_orologio = new QTimer(this);
    auto aggiorna = [this] {
        const QDateTime ora = QDateTime::currentDateTime();
        m_pannelli[0]->setText(QLatin1Char(' ') + ora.toString(QStringLiteral("HH:mm")) + QLatin1Char(' '));
        m_pannelli[1]->setText(QLatin1Char(' ') + ora.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' '));
    };
    connect(m_orologio, &QTimer::timeout, this, aggiorna);
    m_orologio->start(1000);
    aggiorna(); // the time and the date from the start, not a second later
}

void MDIForm1::agganciaBarreInBasso()
{
    // The search-interval bar along the bottom edge, the status bar on the line above it (the bottom
    // area's first line is the outermost).
    addToolBar(Qt::BottomToolBarArea, Toolbar4);
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, m_fasciaStato);
}

void MDIForm1::mostraBarraStato(bool visibile)
{
    m_fasciaStato->setVisible(visibile);
}

QSize MDIForm1::dimensioneSchermo() const
{
    if (m_schermoProva.isValid())
        return m_schermoProva;
    const QScreen *schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    return schermo ? schermo->size() : QSize(1024, 768);
}

qreal MDIForm1::rapportoSchermo() const
{
    if (m_schermoProva.isValid())
        return m_rapportoProva;
    const QScreen *schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    return schermo ? schermo->devicePixelRatio() : 1;
}

void MDIForm1::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    // Made as large as what the screen shows, the window would come back from maximised with its title
    // bar above the screen, where it cannot be taken. The desktop places the restored frame after this
    // event, and some desktops only some time later.
    constexpr Qt::WindowStates pieno = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (static_cast<QWindowStateChangeEvent *>(e)->oldState() & pieno && !(windowState() & (pieno | Qt::WindowMinimized)))
        for (int attesa : {0, 200})
            QTimer::singleShot(attesa, this, &MDIForm1::telaioNelloSchermo);
}

void MDIForm1::telaioNelloSchermo()
{
    const QScreen *schermo = screen();
    if (!schermo || !isVisible() || windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect spazio = schermo->availableGeometry(), telaio = frameGeometry(), interno = geometry();
    if (spazio.contains(telaio))
        return;
    QRect dentro(telaio.topLeft(), telaio.size().boundedTo(spazio.size()));
    dentro.moveLeft(qBound(spazio.left(), dentro.left(), spazio.right() + 1 - dentro.width()));
    dentro.moveTop(qBound(spazio.top(), dentro.top(), spazio.bottom() + 1 - dentro.height()));
    const QMargins bordi(interno.left() - telaio.left(), interno.top() - telaio.top(), telaio.right() - interno.right(),
                         telaio.bottom() - interno.bottom());
    setGeometry(dentro.marginsRemoved(bordi));
}

void MDIForm1::ImpostaScreen()
{
    Stato &s = App();
    // The menu names the screen by its own pixels; the status bar's font, a matter of layout, follows
    // the width windows have (the same but on a scaled screen).
    const QSize schermo = dimensioneSchermo();
    const QSize pixel = pixelSchermo(schermo, rapportoSchermo());
    setWindowState(windowState() | Qt::WindowMaximized);
    m_immagineUtente = QImage();
    bool fallito = false;
    if (!s.ImmagineSfondo.isEmpty()) {
        // Only a file is read: a pipe or a device named in the settings would hold the start.
        const QImage img = QFileInfo(s.ImmagineSfondo).isFile() ? QImage(s.ImmagineSfondo) : QImage();
        if (img.isNull())
            fallito = true;
        else
            m_immagineUtente = img;
    }
    if (fallito) {
        Avviso(QStringLiteral("Immagine di sfondo non trovata! Verificare che non sia stata rimossa."), IconaMessaggio::Avviso);
        m_sfondoPredefinito = 3;
    } else {
        QAction *r800 = voce(QStringLiteral("mnu_800x600"));
        QAction *r1024 = voce(QStringLiteral("mnu_1024x768"));
        QAction *altre = voce(QStringLiteral("mnuRisAltre"));
        QFont f = statusBar()->font();
        f.setFamily(QStringLiteral("Verdana"));
        if (pixel.width() == 800) {
            r800->setChecked(true);
            m_sfondoPredefinito = 2;
        } else if (pixel.width() == 1024) {
            r1024->setChecked(true);
            m_sfondoPredefinito = 3;
        } else {
            r800->setChecked(false);
            r1024->setChecked(false);
            altre->setText(QStringLiteral("%1 x %2").arg(pixel.width()).arg(pixel.height()));
            altre->setVisible(true);
            altre->setChecked(true);
            m_sfondoPredefinito = 4;
        }
        if (schermo.width() == 800) {
            f.setPointSize(8);
            f.setBold(false);
        } else {
            f.setPointSize(10);
            if (schermo.width() == 1024 && schermoCaratteriPiccoli(this))
                f.setBold(true);
        }
        statusBar()->setFont(f);
        for (QLabel *l : m_pannelli)
            l->setFont(f);
    }
    applicaSfondo();
    s.EstrazioneCorrente = s.TotaleEstrazioni;
    if (s.TotaleEstrazioni > 0)
        LeggiEstrazione();
    AggiornaBarraStato();
    ImpostaIconeMenu();
    update();
}

void MDIForm1::applicaSfondo()
{
    const Stato &s = App();
    const QColor colore(s.ColoreSfondo & 0xFF, (s.ColoreSfondo >> 8) & 0xFF, (s.ColoreSfondo >> 16) & 0xFF);
    QAction *vis = voce(QStringLiteral("mnuSfondo"));
    const QSize d = m_area->viewport()->size().expandedTo(QSize(64, 64));
    m_sfondoChiesto = {};
    if (vis && !vis->isChecked()) {
        m_area->setBackground(colore);
        return;
    }
    // Until the picture for the area's size is there: the built-in picture's plain colours, or the
    // background colour under the user's picture (the area has no size of its own before it is built).
    const QBrush attesa = m_immagineUtente.isNull() ? Immagini::sfondoSemplice(m_sfondoPredefinito, d.height()) : QBrush(colore);
    if (!m_costruita) {
        m_area->setBackground(attesa);
        return;
    }
    const ChiaveSfondo chiave{m_immagineUtente.isNull() ? 0 : m_immagineUtente.cacheKey(), m_sfondoPredefinito, d,
                              m_area->viewport()->devicePixelRatioF()};
    if (chiave == m_chiavePronta) {
        m_area->setBackground(QBrush(m_sfondoPronto));
        return;
    }
    // A picture of another size stays until the new one is drawn.
    if (m_area->background().texture().isNull())
        m_area->setBackground(attesa);
    m_sfondoChiesto = chiave;
    preparaSfondo();
}

void MDIForm1::preparaSfondo()
{
    if (m_filoSfondo || !m_sfondoChiesto.dimensione.isValid())
        return; // the picture being drawn asks for the next one when it is done
    const ChiaveSfondo chiave = m_sfondoChiesto;
    const QImage utente = m_immagineUtente;
    auto disegno = std::make_shared<QImage>();
    QThread *filo = QThread::create([chiave, utente, disegno] {
        if (utente.isNull()) {
            *disegno = Immagini::sfondo(chiave.predefinito, chiave.dimensione, chiave.rapporto);
        } else {
            // Stretched to the screen's pixels under the area, not to the area's size at 100%.
            const QSize pixel(qCeil(chiave.dimensione.width() * chiave.rapporto),
                              qCeil(chiave.dimensione.height() * chiave.rapporto));
            *disegno = utente.scaled(pixel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            disegno->setDevicePixelRatio(chiave.rapporto);
        }
    });
    m_filoSfondo = filo;
    connect(filo, &QThread::finished, this, [this, filo, chiave, disegno] {
        filo->deleteLater();
        m_filoSfondo = nullptr;
        m_chiavePronta = chiave;
        m_sfondoPronto = QPixmap::fromImage(*disegno);
        if (m_sfondoChiesto == chiave) {
            m_sfondoChiesto = {};
            m_area->setBackground(QBrush(m_sfondoPronto));
        } else {
            preparaSfondo();
        }
    });
    filo->start(QThread::LowPriority);
}

void MDIForm1::sfondoAllaNuovaMisura()
{
    // The window's own layout resizes the area several times in a row (while it is shown, maximised,
    // its bars docked): the picture is drawn once, for the size it settles on.
    if (!m_sfondoRinviato) {
        m_sfondoRinviato = new QTimer(this);
        m_sfondoRinviato->setSingleShot(true);
        m_sfondoRinviato->setInterval(40);
        connect(m_sfondoRinviato, &QTimer::timeout, this, &MDIForm1::applicaSfondo);
    }
    m_sfondoRinviato->start();
}

void MDIForm1::AggiornaBarraStato()
{
    // The latest draw read on its own: the shared buffer may hold the start of the interval by now.
    const Stato &s = App();
    RecordEstrazione ultima;
    const bool letta = s.TotaleEstrazioni > 0 && ArchivioFile::leggiEstrazione(s.PercorsoLotto, s.TotaleEstrazioni, ultima);
    m_pannelli[2]->setText(letta ? Intervallo::pannelloUltimaEstrazione(ultima) : QStringLiteral(" Ultima Estrazione : -- "));
    m_pannelli[3]->setText(Intervallo::pannelloTotale(s.TotaleEstrazioni));
}

void MDIForm1::sceltaRisoluzione(QAction *scelta)
{
    const QString nome = scelta->objectName();
    QAction *r800 = voce(QStringLiteral("mnu_800x600"));
    QAction *r1024 = voce(QStringLiteral("mnu_1024x768"));
    QAction *altre = voce(QStringLiteral("mnuRisAltre"));
    // The marks follow the real screen (ImpostaScreen), not the click.
    scelta->setChecked(!scelta->isChecked());
    if (nome == QLatin1String("mnu_800x600")) {
        CambiaRisoluzione(800, 600);
        r1024->setChecked(false);
        altre->setChecked(false);
    } else if (nome == QLatin1String("mnu_1024x768")) {
        CambiaRisoluzione(1024, 768);
        r800->setChecked(false);
        altre->setChecked(false);
    } else {
        const QString c = altre->text();
        if (c.size() < 6)
            return;
        const int x = int(c.indexOf(QLatin1Char('x')));
        CambiaRisoluzione(int(Impostazioni::valoreNumerico(c.left(x).trimmed())),
                          int(Impostazioni::valoreNumerico(c.mid(x + 1).trimmed())));
        r1024->setChecked(false);
        r800->setChecked(false);
        ImpostaScreen();
        ImpostaMenu();
        ImpostaIconeMenu();
    }
}

void MDIForm1::CambiaRisoluzione(int Oriz, int Vert)
{
    const bool visibile = isVisible();
    switch (DisplayVideo().cambiaRisoluzione(Oriz, Vert)) {
    case ServizioDisplay::Esito::Fatto:
        VisualizzaToolbar4();
        ImpostaScreen();
        if (QWidget *w = Finestre().trova(QStringLiteral("ArchivioEsteso"))) {
            w->close();
            QTimer::singleShot(0, this, [] { Finestre().mostra(QStringLiteral("ArchivioEsteso")); });
        }
        QCoreApplication::processEvents();
        Dialoghi().messaggio(QStringLiteral("Cambiamento Risoluzione Avvenuto"), TitoloProgramma(), IconaMessaggio::Nessuna,
                             PulsantiMessaggio::Ok, Risposta::Ok);
        break;
    case ServizioDisplay::Esito::RiavvioRichiesto:
        if (Dialoghi().messaggio(QStringLiteral("Riavviare il sistema?"), TitoloProgramma(), IconaMessaggio::Nessuna,
                                 PulsantiMessaggio::SiNo, Risposta::No) == Risposta::Si)
            DisplayVideo().riavvia();
        break;
    case ServizioDisplay::Esito::NonSupportato:
        Dialoghi().messaggio(QStringLiteral("Risoluzione video non supportata"), TitoloProgramma(), IconaMessaggio::Nessuna,
                             PulsantiMessaggio::Ok, Risposta::Ok);
        break;
    }
    if (visibile)
        show();
}

void MDIForm1::visualizzaImmagine()
{
    Stato &s = App();
    QAction *vis = voce(QStringLiteral("mnuSfondo"));
    s.VisualizzaImmagine = vis->isChecked();
    s.SfondoTesto = QStringLiteral("%1,%2").arg(vis->isChecked() ? 1 : 0).arg(s.ColoreSfondo);
    QDir::setCurrent(s.cartellaProgramma);
    QString errore;
    if (!Impostazioni::Riscrivi({{QStringLiteral("Sfondo"), s.SfondoTesto}}, &errore))
        Avviso(QStringLiteral("Impossibile salvare l'impostazione nel file delle impostazioni.\n") + errore);
    setUpdatesEnabled(false);
    ImpostaScreen();
    ImpostaMenu();
    ImpostaIconeMenu();
    setUpdatesEnabled(true);
}

void MDIForm1::cambiaImmagine()
{
    Stato &s = App();
    bool predefinito = false;
    if (!s.ImmagineSfondo.isEmpty())
        predefinito = Dialoghi().messaggio(QStringLiteral("Ripristinare sfondo predefinito del programma?"), TitoloProgramma(),
                                           IconaMessaggio::Nessuna, PulsantiMessaggio::SiNo, Risposta::No) == Risposta::Si;
    if (predefinito) {
        s.ImmagineSfondo.clear();
    } else {
        const QString scelto = Dialoghi().apriFile(
            QStringLiteral("Cambia Immagine"), s.cartellaProgramma,
            QStringLiteral("All image files (*.bmp *.jpg *.pcx *.BMP *.JPG *.PCX);;BMP files (*.bmp *.BMP);;"
                           "JPEG files (*.jpg *.JPG);;PCX files (*.pcx *.PCX)"));
        if (scelto.isEmpty())
            return;
        s.ImmagineSfondo = QFileInfo(scelto).absoluteFilePath();
    }
    QString errore;
    if (!Impostazioni::Riscrivi({{QStringLiteral("Immagine"), s.ImmagineSfondo}}, &errore))
        Avviso(QStringLiteral("Impossibile salvare l'impostazione nel file delle impostazioni.\n") + errore);
    ImpostaScreen();
}

void MDIForm1::coloreSfondo()
{
    Stato &s = App();
    // The picker opens on the background as it is.
    const std::optional<quint32> c = ScegliColore(s.ColoreSfondo);
    if (!c)
        return;
    s.ColoreSfondo = *c;
    if (!voce(QStringLiteral("mnuSfondo"))->isChecked())
        applicaSfondo();
    s.SfondoTesto = QStringLiteral("%1,%2").arg(voce(QStringLiteral("mnuSfondo"))->isChecked() ? 1 : 0).arg(s.ColoreSfondo);
    QString errore;
    if (!Impostazioni::Riscrivi({{QStringLiteral("Sfondo"), s.SfondoTesto}}, &errore))
        Avviso(QStringLiteral("Impossibile salvare l'impostazione nel file delle impostazioni.\n") + errore);
}

void MDIForm1::VisualizzaToolbar4()
{
    Toolbar4->show();
    if (QAction *a = voce(QStringLiteral("mnuIntervalloRicerca")))
        a->setEnabled(false);
}

bool MDIForm1::fuocoNellaBarra() const
{
    const QWidget *f = QApplication::focusWidget();
    return f && m_barra && m_barra->isAncestorOf(f);
}

void MDIForm1::fuocoFuoriDallaBarra(bool restaNellaBarra)
{
    // Back to a control of a child window: the area around them shows no frame, the keyboard there
    // would be out of sight.
    const auto inFiglia = [this](const QWidget *w) {
        for (const QWidget *p = w; p; p = p->parentWidget())
            if (const auto *sub = qobject_cast<const QMdiSubWindow *>(p))
                return sub->mdiArea() == m_area;
        return false;
    };
    QWidget *dove = m_fuocoPrimaDellaBarra;
    if (!dove || !dove->isVisible() || !dove->isEnabled() || dove->window() != this || !inFiglia(dove)) {
        // The control is gone: the active child window's own, else none.
        dove = nullptr;
        if (QMdiSubWindow *sub = m_area->activeSubWindow(); sub && sub->widget()) {
            QWidget *figlia = sub->widget();
            dove = figlia->focusWidget() ? figlia->focusWidget() : figlia;
        }
    }
    m_fuocoPrimaDellaBarra = nullptr;
    if (!dove) {
        tastieraInVista(restaNellaBarra);
        return;
    }
    // Its child window becomes the active one again, then the control takes the keys.
    for (QWidget *p = dove; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p)) {
            if (sub->mdiArea() == m_area && m_area->activeSubWindow() != sub)
                m_area->setActiveSubWindow(sub);
            break;
        }
    dove->setFocus(Qt::ShortcutFocusReason);
}

void MDIForm1::tastieraBarraRicerca()
{
    if (fuocoNellaBarra()) {
        fuocoFuoriDallaBarra(true);
        return;
    }
    m_fuocoPrimaDellaBarra = QApplication::focusWidget();
    if (!Toolbar4->isVisible()) {
        DisponiIcone();
        agganciaBarreInBasso();
        VisualizzaToolbar4();
    }
    m_barra->prendiFuoco();
}

void MDIForm1::tastieraSenzaFinestre()
{
    if (!isVisible() || !m_costruita || m_chiusuraInCorso)
        return;
    const QList<QMdiSubWindow *> figlie = m_area->subWindowList();
    if (std::any_of(figlie.cbegin(), figlie.cend(), [](const QMdiSubWindow *s) { return s->isVisible(); }))
        return;
    // A control outside the area that has it already (the bar, clicked; a toolbar button) keeps it.
    const QWidget *ora = focusWidget();
    if (ora && ora != this && ora->isVisible() && !m_area->isAncestorOf(ora) && ora != m_area)
        return;
    m_fuocoPrimaDellaBarra = nullptr;
    tastieraInVista(true);
}

void MDIForm1::tastieraInVista(bool barra)
{
    // Shown with this window, also before it first shows.
    if (barra && Toolbar4->isVisibleTo(this)) {
        m_barra->prendiFuoco();
        return;
    }
    // A bar hidden by its "Chiudi" or by "Chiudi Finestre" stays hidden: F9 brings it back. The keyboard
    // goes to the first toolbar button that does not end the program, so a Return pressed out of habit
    // right after "Chiudi Finestre" never closes it.
    for (QAction *a : Toolbar1->actions()) {
        if (a->isSeparator() || a->data().toString() == QLatin1String("esci"))
            continue;
        if (QWidget *primo = Toolbar1->widgetForAction(a); primo && primo->isVisibleTo(this)) {
            primo->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        break;
    }
    // With the toolbar hidden too no control is left on the screen: the area keeps the keys of the
    // main window (F9, Alt alone for the menu bar).
    m_area->setFocus(Qt::ShortcutFocusReason);
}

void MDIForm1::chiudiBarraRicerca()
{
    // The keyboard goes back before the bar hides, not to whatever control follows it.
    if (fuocoNellaBarra())
        fuocoFuoriDallaBarra(false);
    Toolbar4->hide();
    if (QScreen *schermo = screen()) {
        const QRect g = schermo->geometry();
        QCursor::setPos(schermo, g.left() + g.width() / 2, g.bottom() - 100);
    }
    DisponiIcone();
    if (QAction *a = voce(QStringLiteral("mnuIntervalloRicerca")))
        a->setEnabled(true);
}
