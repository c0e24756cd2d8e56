#include "principale/HELP.h"
#include "core/Tastiera.h"
#include "core/Dialoghi.h"
#include "principale/GuidaDocumento.h"
#include "core/Immagini.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/TastoEsc.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

static void inizializzaRisorse() { Q_INIT_RESOURCE(Guida); }

namespace {
constexpr int Tw = 15; // twips per pixel

struct Nodo
{
    const char *chiave;
    const char *caption;
    const char *figura;
    int livello;
};
const Nodo s_albero[] = {
    {"a", "Presentazione", "help2", 0},
    {"cc", "Regolamento", "help", 0},
    {"cc2", "Storia del Lotto", "help2", 1},
    {"cc4", "Regolamento del 10eLotto", "help2", 1},
    {"bb", "Finestre", "help", 0},
    {"b1", "Gestione archivio", "help2", 1},
    {"b2", "Formazioni", "help2", 1},
    {"b3a1", "Archivio esteso", "help2", 1},
    {"b3a2", "Tabellone analitico", "help2", 1},
    {"b5", "Personali", "help", 1},
    {"b5a1", "Gestione serie", "help2", 2},
    {"b5a2", "Serie", "help2", 2},
    {"b5a3", "Gestione tabelle", "help2", 2},
    {"b7", "Utilità", "help", 1},
    {"a1", "Schedina", "help2", 2},
    {"a2", "Sistemi condizionati", "help2", 2},
    {"a5", "Contabilità", "help2", 2},
    {"a8", "Gestione backup", "help2", 2},
    {"a9", "Opzioni", "help2", 2},
    {"a10", "Prontuario formazioni", "help2", 2},
    {"a11", "Prontuario vincite", "help2", 2},
};
}

QString HELP::documento()
{
    inizializzaRisorse();
    QFile f(QStringLiteral(":/guida/Guida.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("$\n");
    return QString::fromUtf8(f.readAll()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

HELP::HELP(QWidget *parent)
    // A window of its own beside the main window, not one of its child windows.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("HELP"));
    setWindowTitle(QStringLiteral("Guida In Linea"));
    setWindowIcon(Immagini::iconaProgramma());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    m_documento = documento();

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f;
    f.setFamily(QStringLiteral("Arial Unicode MS"));
    f.setPointSizeF(20.25);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));

    tv = new QTreeWidget(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    tv->setIconSize(QSize(16, 16));
    Argomento0 = new QTextEdit(this);
    Argomento0->setObjectName(QStringLiteral("Argomento(0)"));
    Argomento0->setReadOnly(true);
    Argomento0->document()->setDocumentMargin(300 / Tw);
    QFont ft(QStringLiteral("DejaVu Sans"));
    ft.setPointSize(10);
    Argomento0->setFont(ft);

    Command2 = new QPushButton(QStringLiteral("Chiudi"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Sommario"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    connect(Command2, &QPushButton::clicked, this, [this] {
        App().NodoGuida = 1;
        close();
    });
    connect(Command1, &QPushButton::clicked, this, &HELP::sommario);
    rigaDeiPulsanti({Command2, Command1});
    collegaEsc(this, [this] { Command2->click(); }, Qt::WindowShortcut); // Esc presses "Chiudi"
    connect(tv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *it) { nodoScelto(it); });
    // From the keyboard: Return on the node.
    connect(tv, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *it) { nodoScelto(it); });

    // Load: tree, remembered size, title, panes hidden; the corner at each showing.
    costruisciAlbero();
    m_larghezzaCarico = 6270 / Tw;
    m_altezzaCarico = 7410 / Tw;
    setFixedSize(m_larghezzaCarico, m_altezzaCarico);
    Command1->hide();
    Argomento0->hide();
    Label1->setText(titoloBase());
    disponi();
}

QString HELP::titoloBase() const
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
        + QStringLiteral(" Ver. %1.%2").arg(VersioneMaggiore).arg(VersioneMinore);
}

void HELP::costruisciAlbero()
{
    QTreeWidgetItem *genitori[3] = {};
    for (const Nodo &n : s_albero) {
        auto *it = n.livello == 0 ? new QTreeWidgetItem(tv) : new QTreeWidgetItem(genitori[n.livello - 1]);
        it->setText(0, QString::fromUtf8(n.caption));
        it->setData(0, Qt::UserRole, QString::fromLatin1(n.chiave));
        it->setData(0, Qt::UserRole + 1, QString::fromLatin1(n.figura));
        const bool cartella = qstrcmp(n.figura, "help") == 0;
        it->setIcon(0, Immagini::icona(cartella ? QStringLiteral("cartella") : QStringLiteral("help2")));
        genitori[n.livello] = it;
        m_nodi.append(it);
    }
    tv->expandAll();
}

// The window knows its state: a desktop that resizes it late, at a size it had before the topic came,
// leaves the topic and its heading where they are.
bool HELP::argomentoMostrato() const { return !m_argomento.isEmpty(); }

bool HELP::ricerca(const QString &TestoRicerca)
{
    const std::optional<QString> testo = Guida::testoArgomento(m_documento, TestoRicerca);
    if (!testo) {
        Avviso(QStringLiteral("Argomento non trovato"), IconaMessaggio::Nessuna);
        close();
        return false;
    }
    // The title line's break opens the text; the pane starts at the text itself.
    Argomento0->setPlainText(testo->mid(testo->startsWith(QLatin1Char('\n')) ? 1 : 0).trimmed());
    Argomento0->show();
    Command1->show();
    m_argomento = TestoRicerca;
    // Twice the load width, but never wider than the screen.
    ridimensiona(QSize(qMin(2 * m_larghezzaCarico, qMax(m_larghezzaCarico + 1, spazioPerFinestra(this).width())), m_altezzaCarico));
    disponi();
    return true;
}

void HELP::ridimensiona(const QSize &dimensione)
{
    // A new size is asked for where the window is; just after it is shown, before the program has heard
    // where the desktop put it, that place is the one asked for then, taken without its frame: the
    // frame, title bar included, would land above the screen. So the frame's place is asked for again
    // first, and once more after.
    dentroLoSchermo();
    setFixedSize(dimensione);
    dentroLoSchermo();
}

void HELP::dentroLoSchermo()
{
    if (!isVisible())
        return;
    const QRect area = schermo();
    const QPoint cornice = frameGeometry().topLeft();
    move(qMax(cornice.x(), area.left()), qMax(cornice.y(), area.top()));
}

void HELP::showEvent(QShowEvent *e)
{
    // Closing only hides the window, so that "close, show, ricerca" by name finds it again at once.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget::showEvent(e);
}

void HELP::setVisible(bool visibile)
{
    // Each showing is a load: at the top-left corner of what the screen shows, its title bar included.
    // Placed before the window system has the window, so that the desktop keeps the place.
    if (visibile && !isVisible())
        move(schermo().topLeft());
    QWidget::setVisible(visibile);
}

QRect HELP::schermo() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 800, 600);
}

void HELP::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    // A desktop that puts the window, or takes it, past the top or the left edge of the screen would
    // leave its title bar out of reach: it comes back inside.
    const QRect area = schermo(), cornice = frameGeometry();
    if (cornice.top() < area.top() || cornice.left() < area.left())
        dentroLoSchermo();
}

void HELP::closeEvent(QCloseEvent *e)
{
    // Closed is as good as unloaded: the next showing starts at the tree.
    tornaAllAlbero();
    QWidget::closeEvent(e);
}

void HELP::tornaAllAlbero()
{
    m_argomento.clear();
    ridimensiona(QSize(m_larghezzaCarico, m_altezzaCarico));
    Argomento0->clear();
    tv->setCurrentItem(nullptr);
    disponi();
}

void HELP::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    disponi();
}

void HELP::disponi()
{
    if (!tv)
        return;
    const int margine = 8;
    Label1->setText(m_argomento.isEmpty() ? titoloBase() : titoloBase() + QStringLiteral(" - ") + m_argomento);
    Label1->adjustSize();
    Label1->move((width() - Label1->width()) / 2, 4);
    const int alto = Label1->height() + 12;
    const int altezzaAlbero = height() - alto - 50;
    tv->setGeometry(margine, alto, m_larghezzaCarico - 2 * margine, altezzaAlbero);
    if (argomentoMostrato()) {
        tv->hide();
        Command1->show();
        Argomento0->setGeometry(margine, alto, width() - 2 * margine - 80 / Tw, altezzaAlbero);
        Argomento0->show();
    } else {
        tv->show();
        Command1->hide();
        Argomento0->hide();
    }
    const int y = alto + altezzaAlbero + 100 / Tw;
    Command2->setGeometry(margine + 200 / Tw, y, 90, 28);
    Command1->setGeometry(Command2->geometry().right() + 200 / Tw, y, 90, 28);
}

void HELP::nodoScelto(QTreeWidgetItem *item)
{
    const int n = int(m_nodi.indexOf(item)) + 1;
    if (n <= 0)
        return;
    App().NodoGuida = qint16(n);
    if (item->data(0, Qt::UserRole + 1).toString() == QLatin1String("help2"))
        ricerca(item->text(0));
}

void HELP::sommario()
{
    // Closing and opening anew: back at the tree, with the node chosen last selected.
    tornaAllAlbero();
    const int n = App().NodoGuida;
    if (n >= 1 && n <= m_nodi.size())
        tv->setCurrentItem(m_nodi.at(n - 1));
}

void registraGuida()
{
    if (!Finestre().registrato(QStringLiteral("HELP")))
        Finestre().registra(QStringLiteral("HELP"), [] { return new HELP(FinestraPrincipale()); });
}

HELP *MostraGuida(const QString &argomento)
{
    // The steps every help button takes: close the window if open, ask for the topic, show it. The topic
    // comes before the showing, so the window maps at its size: a change of size while the desktop is
    // still placing the window could put its title bar above the screen.
    registraGuida();
    if (QWidget *h = Finestre().trova(QStringLiteral("HELP")))
        h->close();
    auto *g = qobject_cast<HELP *>(Finestre().mostra(QStringLiteral("HELP"), [&argomento](QWidget *w) {
        auto *h = qobject_cast<HELP *>(w);
        return !h || argomento.isEmpty() || h->ricerca(argomento);
    }));
    // It opens with the keyboard, with or without a window manager.
    if (g && g->isVisible()) {
        g->raise();
        g->activateWindow();
    }
    return g;
}

HELP *GuidaAperta()
{
    auto *g = qobject_cast<HELP *>(Finestre().trova(QStringLiteral("HELP")));
    return g && g->isVisible() ? g : nullptr;
}
