#include "principale/MDIForm1.h"
#include "archive/BackupLogica.h"
#include "principale/About.h"
#include "core/ArchivioFile.h"
#include "core/BarraRicerca.h"
#include "core/Dialoghi.h"
#include "core/FileSicuro.h"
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
#include <QToolButton>

// The main window's menus and toolbar: building them and the commands they run.

namespace {
struct TastoStrumento
{
    const char *chiave;
    const char *suggerimento;
};
const TastoStrumento s_strumenti[] = {
    {"esci", "Chiudi Programma"},       {"new", "Nuovo Sistema"},   {"archivio", "Archivio Sistemi"},
    {"estrazioni", "Gestione Estrazioni"}, {"tabelle", "Tabelle Statistiche"}, {"opzioni", "Opzioni"},
    {"chiuditutte", "Chiudi tutte le finestre"}, {"help", "Guida in Linea"},
};

// Items that carry an icon key in their caption.
const char *const s_chiaviMenu[][2] = {
    {"mnuGuida", "help"},          {"mnuInviamail", "mail"},        {"mnuOpzioni", "option"},
    {"mnuContabilitaS", "contabilita"}, {"mnuIntervalloRicerca", "ricerca"}, {"mnuWeb", "web"},
    {"mnuFormazioni", "arrangia"}, {"mnuGestioneBackup", "backup"}, {"mnuIcons", "icon"},
    {"mnuRiduciIcona", "riduci"},  {"mnuChiudifinestre", "chiudi"}, {"mnuRipristina", "ripristina"},
    {"mnuArrangiaFinestre", "arrangia"}, {"mnuGestioneSerie", "prop"}, {"mnuDieciArchivioSistemi", "caricasuper"},
    {"mnuDieciSistemi", "dieci"},  {"WebVelmora(0)", "webico"},     {"WebVelmora(1)", "webico"},
};
} // namespace

QAction *MDIForm1::azione(QMenu *menu, const QString &nome, const QString &caption, const QKeySequence &tasti)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(nome);
    if (!tasti.isEmpty())
        a->setShortcut(tasti);
    return a;
}

QAction *MDIForm1::azioneFinestra(QMenu *menu, const QString &nome, const QString &caption, const QString &finestra,
                                  const QKeySequence &tasti)
{
    QAction *a = azione(menu, nome, caption, tasti);
    // Present but disabled until the window's subsystem registers it.
    a->setEnabled(Finestre().registrato(finestra));
    m_vociFinestre.insert(a, finestra);
    connect(a, &QAction::triggered, this, [this, finestra] { mostraFinestra(finestra); });
    return a;
}

void MDIForm1::costruisciMenu()
{
    QMenuBar *barra = menuBar();
    QAction *esci = barra->addAction(QStringLiteral("Esci"));
    esci->setObjectName(QStringLiteral("mnuExit"));
    connect(esci, &QAction::triggered, this, &QWidget::close);
    ElaborazioneInCorso::comandoDiChiusura(esci);
    QAction *archivio = barra->addAction(QStringLiteral("Archivio"));
    archivio->setObjectName(QStringLiteral("mnumatrice(1)"));
    archivio->setEnabled(Finestre().registrato(QStringLiteral("Archivio")));
    m_vociFinestre.insert(archivio, QStringLiteral("Archivio"));
    connect(archivio, &QAction::triggered, this, [this] { mostraFinestra(QStringLiteral("Archivio")); });

    auto sottomenu = [&](QMenu *padre, const QString &nome, const QString &caption) {
        QMenu *m = padre ? padre->addMenu(caption) : barra->addMenu(caption);
        m->setObjectName(nome + QStringLiteral("_menu"));
        m->menuAction()->setObjectName(nome);
        return m;
    };
    auto separatore = [](QMenu *m, const QString &nome) { m->addSeparator()->setObjectName(nome); };

    QMenu *statistiche = sottomenu(nullptr, QStringLiteral("mnumatrice(2)"), QStringLiteral("Statistiche"));
    azioneFinestra(statistiche, QStringLiteral("mnuTabelloneAnalitico"), QStringLiteral("Tabellone Analitico"), QStringLiteral("Dieci"));
    azioneFinestra(statistiche, QStringLiteral("mnu10elotto_archivio"), QStringLiteral("Archivio Esteso"), QStringLiteral("ArchivioEsteso"));
    azioneFinestra(statistiche, QStringLiteral("mnuFormazioni"), QStringLiteral("Tabelle Statistiche"), QStringLiteral("DieciStat"));

    QMenu *personali = sottomenu(nullptr, QStringLiteral("mnumatrice(4)"), QStringLiteral("&Personali"));
    azioneFinestra(personali, QStringLiteral("mnuGestioneSerie"), QStringLiteral("Gestione &Serie"), QStringLiteral("Serie"), Qt::Key_F7);
    separatore(personali, QStringLiteral("mnubarra20"));
    azioneFinestra(personali, QStringLiteral("mnuFormazioniPersonali"), QStringLiteral("Gestione Tabelle"), QStringLiteral("PersonaliF"));

    QMenu *sistemi = sottomenu(nullptr, QStringLiteral("mnumatrice(7)"), QStringLiteral("Sistemi"));
    QAction *nuovo = azione(sistemi, QStringLiteral("mnuDieciSistemi"), QStringLiteral("Nuovo Sistema"), Qt::Key_F6);
    nuovo->setEnabled(Finestre().registrato(QStringLiteral("Ortogonali10elotto")));
    m_vociFinestre.insert(nuovo, QStringLiteral("Ortogonali10elotto"));
    connect(nuovo, &QAction::triggered, this, &MDIForm1::NuovoSistema);
    azioneFinestra(sistemi, QStringLiteral("mnuDieciArchivioSistemi"), QStringLiteral("Archivio Sistemi"), QStringLiteral("ArchivioSistemi10eLotto"));

    QMenu *utilita = sottomenu(nullptr, QStringLiteral("mnumatrice(8)"), QStringLiteral("&Utilità"));
    connect(azione(utilita, QStringLiteral("mnucalcola"), QStringLiteral("Calcolatrice"), Qt::Key_F8), &QAction::triggered,
            this, &MDIForm1::calcolatrice);
    separatore(utilita, QStringLiteral("barra24"));
    azioneFinestra(utilita, QStringLiteral("mnuStampaSchedina"), QStringLiteral("Schedina"), QStringLiteral("SchedinaE"));
    separatore(utilita, QStringLiteral("Barra25"));
    azioneFinestra(utilita, QStringLiteral("mnuContabilitaS"), QStringLiteral("Contabilità"), QStringLiteral("Contabilita"));
    azioneFinestra(utilita, QStringLiteral("mnuProntuario10eLotto"), QStringLiteral("Prontuario Vincite"), QStringLiteral("Prontuario10elotto"));
    separatore(utilita, QStringLiteral("barra21"));
    azioneFinestra(utilita, QStringLiteral("mnuTutteFormazioni"), QStringLiteral("Prontuario Formazioni"), QStringLiteral("FormazioniNumeriche"));
    QAction *ricerca = azione(utilita, QStringLiteral("mnuIntervalloRicerca"), QStringLiteral("Impostazioni Ricerca"));
    connect(ricerca, &QAction::triggered, this, [this] {
        DisponiIcone();
        agganciaBarreInBasso();
        VisualizzaToolbar4();
    });
    separatore(utilita, QStringLiteral("barra9"));
    QMenu *backup = sottomenu(utilita, QStringLiteral("mnuGestioneBackup"), QStringLiteral("Gestione Backup..."));
    QAction *auto_ = azione(backup, QStringLiteral("mnuAutoBackup"), QStringLiteral("Auto Backup"));
    auto_->setCheckable(true);
    connect(auto_, &QAction::triggered, this, &MDIForm1::autoBackup);
    azioneFinestra(backup, QStringLiteral("mnuBackup"), QStringLiteral("Backup"), QStringLiteral("Backup"));
    azioneFinestra(utilita, QStringLiteral("mnuOpzioni"), QStringLiteral("Opzioni..."), QStringLiteral("frmOptions"));

    QMenu *window = sottomenu(nullptr, QStringLiteral("mnuWindow"), QStringLiteral("&Window"));
    QAction *strumenti = azione(window, QStringLiteral("mnuBarraStrumenti"), QStringLiteral("Barra Strumenti"));
    strumenti->setCheckable(true);
    strumenti->setChecked(true);
    connect(strumenti, &QAction::triggered, this, [this, strumenti] {
        DisponiIcone();
        const bool visibile = Toolbar1->isVisible();
        Toolbar1->setVisible(!visibile);
        strumenti->setChecked(!visibile);
    });
    QAction *display = azione(window, QStringLiteral("mnuDisplay"), QStringLiteral("Display"));
    display->setCheckable(true);
    display->setChecked(true);
    connect(display, &QAction::triggered, this, [this, display] {
        DisponiIcone();
        const bool visibile = !m_fasciaStato->isHidden();
        mostraBarraStato(!visibile);
        display->setChecked(!visibile);
    });
    separatore(window, QStringLiteral("barra33"));
    QMenu *risoluzione = sottomenu(window, QStringLiteral("mnuRisoluzione"), QStringLiteral("Risoluzione Video"));
    for (const char *n : {"mnu_800x600", "mnu_1024x768", "mnuRisAltre"}) {
        QAction *a = azione(risoluzione, QLatin1String(n),
                            n[4] == '8' ? QStringLiteral("800 x 600") : n[4] == '1' ? QStringLiteral("1024 x 768") : QString());
        a->setCheckable(true);
        a->setVisible(n[4] != 'i' && n[3] != 'R');
        connect(a, &QAction::triggered, this, [this, a] { sceltaRisoluzione(a); });
    }
    separatore(window, QStringLiteral("barra18"));
    QMenu *sfondo = sottomenu(window, QStringLiteral("mnuSfondoFinestra"), QStringLiteral("Sfondo Finestra"));
    QAction *vis = azione(sfondo, QStringLiteral("mnuSfondo"), QStringLiteral("Visualizza Immagine"));
    vis->setCheckable(true);
    vis->setChecked(true);
    connect(vis, &QAction::triggered, this, &MDIForm1::visualizzaImmagine);
    connect(azione(sfondo, QStringLiteral("mnuSfondoCambio"), QStringLiteral("Cambia Immagine")), &QAction::triggered, this,
            &MDIForm1::cambiaImmagine);
    connect(azione(sfondo, QStringLiteral("mnuSfondoColore"), QStringLiteral("Colore Sfondo")), &QAction::triggered, this,
            &MDIForm1::coloreSfondo);
    separatore(window, QStringLiteral("separa12"));
    QMenu *finestra = sottomenu(window, QStringLiteral("mnuFinestra"), QStringLiteral("Finestra"));
    connect(azione(finestra, QStringLiteral("mnuIcons"), QStringLiteral("Disponi Icone"), QKeySequence(QStringLiteral("Ctrl+D"))),
            &QAction::triggered, this, &MDIForm1::DisponiIcone);
    connect(azione(finestra, QStringLiteral("mnuRiduciIcona"), QStringLiteral("Riduci ad Icona"), QKeySequence(QStringLiteral("Ctrl+I"))),
            &QAction::triggered, this, &MDIForm1::RiduciIcona);
    QAction *chiudiFinestre =
        azione(finestra, QStringLiteral("mnuChiudifinestre"), QStringLiteral("Chiudi Finestre"), QKeySequence(QStringLiteral("Ctrl+C")));
    connect(chiudiFinestre, &QAction::triggered, this, &MDIForm1::ChiudiFinestre);
    ElaborazioneInCorso::comandoDiChiusura(chiudiFinestre);
    connect(azione(finestra, QStringLiteral("mnuRipristina"), QStringLiteral("Ripristina Finestre"), QKeySequence(QStringLiteral("Ctrl+R"))),
            &QAction::triggered, this, &MDIForm1::RipristinaFinestre);
    connect(azione(finestra, QStringLiteral("mnuArrangiaFinestre"), QStringLiteral("Arrangia Finestre"), QKeySequence(QStringLiteral("Ctrl+A"))),
            &QAction::triggered, this, &MDIForm1::ArrangiaFinestre);

    QMenu *help = sottomenu(nullptr, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    connect(azione(help, QStringLiteral("mnuGuida"), QStringLiteral("Guida in Linea"), Qt::Key_F1), &QAction::triggered, this,
            [] { MostraGuida(); });
    separatore(help, QStringLiteral("mnubarra14"));
    connect(azione(help, QStringLiteral("mnuInviamail"), QStringLiteral("Mail To: ") + Collegamenti::indirizzoContatto()),
            &QAction::triggered, this, [] {
                // Without a mail program nothing would happen at all: the user is told where to write.
                if (!Shell().apri(Collegamenti::urlMail()))
                    Avviso(QStringLiteral("Impossibile aprire il messaggio per %1:\nNessun programma di posta del sistema ha "
                                          "aperto l'indirizzo.\nScrivere a %1 con il proprio programma di posta.")
                               .arg(Collegamenti::indirizzoContatto()),
                           IconaMessaggio::Avviso);
            });
    separatore(help, QStringLiteral("barra7"));
    QMenu *webVelmora = sottomenu(help, QStringLiteral("mnuWebVelmora"), QStringLiteral("Zentrova sul Web"));
    connect(azione(webVelmora, QStringLiteral("WebVelmora(0)"), QStringLiteral("Home Page ") + Collegamenti::nomeSitoProduttore()),
            &QAction::triggered, this, [this] { ExecuteLink(Collegamenti::paginaProduttore()); });
    connect(azione(webVelmora, QStringLiteral("WebVelmora(1)"), QStringLiteral("Software Gratuito")), &QAction::triggered, this,
            [this] { ExecuteLink(Collegamenti::paginaSoftwareGratuito()); });
    mnuWeb = sottomenu(help, QStringLiteral("mnuWeb"), QStringLiteral("Il Lotto sul Web"));
    mnuWeb->setSeparatorsCollapsible(false); // with no link the submenu shows its separator line
    m_web0 = mnuWeb->addSeparator();
    m_web0->setObjectName(QStringLiteral("Web(0)"));
    separatore(help, QStringLiteral("barra8"));
    connect(azione(help, QStringLiteral("mnuLottoStory"), QStringLiteral("La Storia del Lotto")), &QAction::triggered, this,
            [] { MostraGuida(QStringLiteral("Storia del Lotto")); });
    connect(azione(help, QStringLiteral("mnuRegolamento_10elotto"), QStringLiteral("Regolamento 10eLotto")), &QAction::triggered,
            this, [] { MostraGuida(QStringLiteral("Regolamento del 10eLotto")); });
    separatore(help, QStringLiteral("barra23"));
    connect(azione(help, QStringLiteral("mnuInfoVelmora"), QStringLiteral("About Zentrova...")), &QAction::triggered, this,
            [] { mostraAbout(); });
}

void MDIForm1::costruisciStrumenti()
{
    Toolbar1 = new QToolBar(QStringLiteral("Barra Strumenti"), this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(32, 32));
    for (const TastoStrumento &t : s_strumenti) {
        const QString chiave = QLatin1String(t.chiave);
        QAction *a = Toolbar1->addAction(Immagini::icona(chiave), QString::fromLatin1(t.suggerimento));
        a->setObjectName(QStringLiteral("Toolbar1_") + chiave);
        a->setToolTip(QString::fromLatin1(t.suggerimento));
        a->setData(chiave);
        connect(a, &QAction::triggered, this, [this, chiave] { Toolbar1_ButtonClick(chiave); });
        if (chiave == QLatin1String("esci") || chiave == QLatin1String("chiuditutte"))
            ElaborazioneInCorso::comandoDiChiusura(a);
        if (chiave == QLatin1String("esci") || chiave == QLatin1String("opzioni"))
            Toolbar1->addSeparator();
    }
    // Its buttons take the keyboard from Tab, not from a click that leaves a child window's control: with
    // no child window open the keyboard can be on one of them, framed (tastieraInVista).
    for (QAction *a : Toolbar1->actions())
        if (auto *b = qobject_cast<QToolButton *>(Toolbar1->widgetForAction(a)))
            b->setFocusPolicy(Qt::TabFocus);
    addToolBar(Qt::LeftToolBarArea, Toolbar1);
}

void MDIForm1::Toolbar1_ButtonClick(const QString &chiave)
{
    // The buttons are never disabled: a key reaches its command even when the menu item is disabled.
    if (chiave == QLatin1String("esci"))
        close();
    else if (chiave == QLatin1String("new"))
        NuovoSistema();
    else if (chiave == QLatin1String("archivio"))
        mostraFinestra(QStringLiteral("ArchivioSistemi10eLotto"));
    else if (chiave == QLatin1String("estrazioni"))
        mostraFinestra(QStringLiteral("Archivio"));
    else if (chiave == QLatin1String("tabelle"))
        mostraFinestra(QStringLiteral("DieciStat"));
    else if (chiave == QLatin1String("opzioni"))
        mostraFinestra(QStringLiteral("frmOptions"));
    else if (chiave == QLatin1String("chiuditutte"))
        ChiudiFinestre();
    else if (chiave == QLatin1String("help"))
        MostraGuida();
}

void MDIForm1::CaricaWeb()
{
    if (!mnuWeb)
        return;
    m_web0->setVisible(true);
    for (QAction *a : std::as_const(m_vociWeb)) {
        mnuWeb->removeAction(a);
        a->deleteLater();
    }
    m_vociWeb.clear();
    // One item per non-empty link, each opening its own link.
    const QVector<Collegamenti::VoceWeb> voci = Collegamenti::vociWeb(App().LinkWeb);
    for (int i = 0; i < voci.size(); ++i) {
        QAction *a = mnuWeb->addAction(voci[i].caption);
        a->setObjectName(QStringLiteral("Web(%1)").arg(i + 1));
        const QString link = voci[i].link;
        connect(a, &QAction::triggered, this, [this, link] { ExecuteLink(link); });
        m_vociWeb.append(a);
    }
    if (!m_vociWeb.isEmpty())
        m_web0->setVisible(false);
    if (MenuIcone().installato())
        MenuIcone().applica(mnuWeb);
}

void MDIForm1::ExecuteLink(const QString &sLinkTo)
{
    // Only http and https addresses with a host reach the shell; a link that does not open says so.
    const QUrl url = Collegamenti::indirizzoWeb(sLinkTo);
    if (!url.isValid()) {
        Avviso(QStringLiteral("Il collegamento non è un indirizzo web valido:\n") + sLinkTo.trimmed(), IconaMessaggio::Avviso);
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool aperto = Shell().apri(url);
    QGuiApplication::restoreOverrideCursor();
    if (!aperto)
        Avviso(QStringLiteral("Impossibile aprire il collegamento:\n") + url.toString()
                   + QStringLiteral("\nNessun programma del sistema ha aperto l'indirizzo."),
               IconaMessaggio::Avviso);
}

void MDIForm1::calcolatrice()
{
    // Looked up first: a start of what is not there would fork the program for nothing.
    for (const QString &programma : calcolatrici())
        if (const QString percorso = Shell().trova(programma); !percorso.isEmpty() && Shell().avvia(percorso))
            return;
    Avviso(QStringLiteral("Calcolatrice non disponibile su questo sistema"), IconaMessaggio::Informazione);
}

void MDIForm1::autoBackup()
{
    QAction *a = voce(QStringLiteral("mnuAutoBackup"));
    const bool attivo = a->isChecked(); // the item has already turned its mark over
    App().AutoBackup = attivo;
    QString errore;
    if (!Impostazioni::Riscrivi({{QStringLiteral("Backup"), attivo ? QStringLiteral("1") : QStringLiteral("0")}}, &errore))
        Avviso(QStringLiteral("Impossibile salvare l'impostazione nel file delle impostazioni.\n") + errore);
}

void MDIForm1::ImpostaMenu()
{
    for (const auto &c : s_chiaviMenu) {
        if (QAction *a = voce(QLatin1String(c[0])))
            a->setText(a->text() + QStringLiteral("||#") + QLatin1String(c[1]));
    }
}

void MDIForm1::ImpostaIconeMenu()
{
    // Installed again at every change of the screen and of the settings: a fault is told once, until the
    // file reads again or fails otherwise.
    const QString ini = App().percorso(QStringLiteral("Impostazioni/MenuDesigner.ini"));
    const QString e = MenuIcone().installa(this, ini);
    const bool giaDetto = e == m_menuNonLetto;
    m_menuNonLetto = e;
    // A linked Impostazioni folder was named at start, with what follows from it.
    if (e.isEmpty() || giaDetto || !FileSicuro::cartellaCollegata(ini).isEmpty())
        return;
    Avviso(QStringLiteral("Le impostazioni dei menu non sono state lette:\n") + e, IconaMessaggio::Avviso);
}
