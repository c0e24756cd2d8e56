/*
 * Builds the window that shows and edits the archive of draws: two grids, a scroll bar that picks
 * the draw, a page of command buttons and three date lists. The constructor first creates the
 * widgets, then loads the archive into m_memoria, then lays out the window and shows the last
 * draw, and each step relies on the one before it. Moving the scroll bar is what calls for another
 * draw to be shown. App().ArchivioOccupato set to 1 means that typed data would be lost: both ways
 * of closing ask about it, and m_giaChiesto keeps them from asking twice. While the window is
 * minimised, an icon object stands in its place.
 */
#include "archive/Archivio.h"
#include "core/Tastiera.h"
#include "archive/ArchivioParti.h"
#include "core/BarraScorrimento.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "core/PulsanteACapo.h"
#include "core/PostoCornice.h"
#include "archive/ArchivioIcona.h"
#include "archive/ComandiServer.h"
#include "archive/RiscritturaArchivio.h"
#include "core/ArchivioFile.h"
#include "core/Dialoghi.h"
#include "core/Loading.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/Appunti.h"
#include "ui/GrigliaFissa.h"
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
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>


// Stands outside the namespaces because Q_INIT_RESOURCE declares a function of its own and does
// not work inside one.
static void inizializzaRisorse() { Q_INIT_RESOURCE(Archivio); }

namespace {
// Where the main window's area does not show the designed layout's frame whole (on a screen up to a
// little over 1024 pixels wide), the window takes its tighter layout. The designed width: the grids,
// their scroll bar and the page with its margins; the height is not compared, the tighter layout being
// as high (where the area is lower, it scrolls to the control that has the keyboard).
bool progettataNellArea()
{
    // The same sum that ImpostaFinestra passes to setFixedSize in the wide layout: 1600 + 4500 +
    // 612 + 100 + 7575 + 100 = 14487 twips. A change to a column, the bar or the page there has to
    // be made here too, or the choice of layout is taken on a wrong width.
    const int larghezza = twip(1600) + 5 * twip(900) + twip(612) + twip(100) + twip(7575) + twip(100);
    const QMargins c = corniceFiglia();
    return telaioNellArea(QSize(larghezza + c.left() + c.right(), 1));
}
} // namespace

using namespace archivio;


// m_stretto is settled before the body runs because costruisci places the frames and buttons by
// it, and ImpostaFinestra and scriviData read it again later. Changing it afterwards would leave
// the frames in one layout and the grids in the other.
Archivio::Archivio(QWidget *parent)
    : FinestraFiglia(Sistemazione::Propria, parent), m_stretto(schermoStretto() || !progettataNellArea())
{
    setObjectName(QStringLiteral("Archivio"));
    // Comes before costruisci, whose style sheets name pictures under :/archivio/.
    inizializzaRisorse();
    setWindowIcon(iconaCalendario());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Argento);
    setPalette(pal);
    setAutoFillBackground(true);
    costruisci();
    // Loading the window.
    App().ArchivioOccupato = 0;
    ModificaInCorso = false;
    // A failed load does not stop the window: the text is kept, ImpostaFinestra lays out whatever
    // m_memoria holds, and the message appears once the window is complete.
    const QString errore = m_memoria.carica(App().PercorsoLotto, App().PercorsoNazionale);
    ImpostaFinestra();
    if (!errore.isEmpty())
        Avviso(QStringLiteral("L'archivio delle estrazioni non può essere letto:\n") + errore, IconaMessaggio::Errore);
    Combo2[2]->clear();
}

// Creates the widgets and connects them, once per window. The frames, labels and buttons inside
// the page get their final places here; the grids, the bar, the page control and the two buttons
// below it are placed by ImpostaFinestra, which needs the loaded archive.
void Archivio::costruisci()
{
    const QFont verdana12(QStringLiteral("Verdana"), 12, QFont::Bold);

    // Makes either grid with seven columns: names in column 0, numbers in 1 to 5, and a column 6
    // that ImpostaFinestra leaves beyond the right edge.
    auto griglia = [&](const char *nome, int righe) {
        auto *g = grigliaFissa(righe, 7, this, QLatin1String(nome));
        g->setFrameShape(QFrame::NoFrame);
        g->setFont(verdana12);
        g->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: rgb(192,192,192); background-color: rgb(224,224,224); }"));
        // Tab then leaves the grid for the next control instead of walking through its cells.
        g->setTabKeyNavigation(false);
        g->setTextElideMode(Qt::ElideNone);
        g->installEventFilter(this);
        // The grid is given as parent because setItemDelegate does not take ownership.
        g->setItemDelegate(new CursoreDelegato(g));
        coloreCorniceVoce(g, Qt::red);
        for (int r = 0; r < righe; ++r)
            for (int c = 0; c < 7; ++c) {
                QTableWidgetItem *it = cella(g, r, c);
                if (fissa(g, r, c)) {
                    it->setFlags(Qt::NoItemFlags);
                    // In the twelve-row grid the fixed cells of rows 0 and 1 are dark grey and
                    // those below blue. In the one-row grid the test on righe fails, so its row 0
                    // is blue like the rows of names.
                    it->setBackground(r < 2 && righe > 1 ? GrigioScuro : Blu);
                    it->setForeground(Ciano);
                } else {
                    // ItemIsEditable is left out, so the grid opens no cell editor of its own.
                    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                    it->setForeground(palette().color(QPalette::WindowText));
                }
            }
        // The signal also carries the cell that was left; the lambda takes just the new row and
        // column. Both are -1 when the grid no longer has a current cell.
        connect(g, &QTableWidget::currentCellChanged, this, [this, g](int r, int c) { cursoreCambiato(g, r, c); });
        return g;
    };
    MSFlexGrid1 = griglia("MSFlexGrid1", 12);
    MSFlexGrid3 = griglia("MSFlexGrid3", 1);

    Command1 = new QToolButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(iconaFreccia(true));
    Command1->setIconSize(QSize(24, 24));
    Command1->setToolTip(QStringLiteral("Prima Estrazione"));
    connect(Command1, &QToolButton::clicked, this, &Archivio::Command1_Click);
    auto *barra = new BarraScorrimento(Qt::Vertical, this);
    barra->impostaPaginaTastiera(BarraScorrimento::PaginaEstrazioni);
    VScroll1 = barra;
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setSingleStep(1);
    // With a page of 1 over a long archive, a thumb drawn in proportion would be almost nothing,
    // which is why the style sheet below sets a minimum height of 16 pixels.
    VScroll1->setPageStep(1);
    // A thumb that stands out on the long track of the archive.
    VScroll1->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #e4e4e4; width: 20px; margin: 18px 0; border: 1px solid #a8a8a8; }"
        "QScrollBar::handle:vertical { min-height: 16px; border: 1px solid #3b6aa8; border-radius: 3px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #9cc2f0, stop:1 #4f86c9); }"
        "QScrollBar::handle:vertical:disabled { border: 1px solid #a8a8a8; background: #cfcfcf; }"
        "QScrollBar::add-line:vertical { height: 18px; subcontrol-position: bottom; subcontrol-origin: margin;"
        " background: #d8d8d8; border: 1px solid #a8a8a8; }"
        "QScrollBar::sub-line:vertical { height: 18px; subcontrol-position: top; subcontrol-origin: margin;"
        " background: #d8d8d8; border: 1px solid #a8a8a8; }"
        "QScrollBar::up-arrow:vertical { image: url(:/archivio/freccia_su.png); width: 10px; height: 10px; }"
        "QScrollBar::down-arrow:vertical { image: url(:/archivio/freccia_giu.png); width: 10px; height: 10px; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // valueChanged comes only when the value really changes. Code that needs the draw shown while
    // the bar already stands on it must call mostraEstrazione itself, as ImpostaFinestra does.
    connect(VScroll1, &QScrollBar::valueChanged, this, &Archivio::mostraEstrazione);
    Ultima = new QToolButton(this);
    Ultima->setObjectName(QStringLiteral("Ultima"));
    Ultima->setIcon(iconaFreccia(false));
    Ultima->setIconSize(QSize(24, 24));
    Ultima->setToolTip(QStringLiteral("Ultima Estrazione"));
    connect(Ultima, &QToolButton::clicked, this, &Archivio::Ultima_Click);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->tabBar()->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    auto *pagina = new QWidget;
    SSTab1->addTab(pagina, QStringLiteral("Gestione Estrazioni"));
    // The frames' places are given from the top of the page control, tab strip included. On a narrow
    // screen the page is narrower: the two upper frames are narrower and the buttons of the lower two
    // stand on two rows.
    const int tabStrip = twip(600) - 8;
    // Positions are in twips from the page control, but the frames are children of the page below
    // its tabs, so the strip's height is taken off. A frame given y = 600 lands at twip(600) -
    // (twip(600) - 8), that is 8 pixels below the top of the page.
    auto frame = [&](const char *nome, const QString &titolo, int x, int y, int w, int h) {
        auto *f = new QGroupBox(titolo, pagina);
        f->setObjectName(QLatin1String(nome));
        f->setGeometry(twip(x), twip(y) - tabStrip, twip(w), twip(h));
        return f;
    };
    // The narrow page is 5175 twips wide. The upper frames run from 60 to 3195 and from 3255 to
    // 5100, and the lower two also end at 60 + 5040 = 5100. They are 1710 high instead of 1215, to
    // hold the second row of buttons.
    if (m_stretto) {
        Frame4 = frame("Frame4", QStringLiteral("Indici"), 60, 600, 3135, 1215);
        Frame2 = frame("Frame2", QStringLiteral("Aggiorna Archivio"), 3255, 600, 1845, 1215);
        Frame1 = frame("Frame1", QStringLiteral("Inserisci Ultima  Estrazione"), 60, 1875, 5040, 1710);
        Frame3 = frame("Frame3", QStringLiteral("Modifica Estrazione N°"), 60, 3660, 5040, 1710);
    } else {
        Frame4 = frame("Frame4", QStringLiteral("Indici"), 120, 600, 3135, 1215);
        Frame2 = frame("Frame2", QStringLiteral("Aggiorna Archivio"), 3360, 600, 4035, 1215);
        Frame1 = frame("Frame1", QStringLiteral("Inserisci Ultima  Estrazione"), 120, 2040, 7335, 1215);
        Frame3 = frame("Frame3", QStringLiteral("Modifica Estrazione N°"), 120, 3480, 7335, 1215);
    }

    // Makes a caption with its value below and returns the value label alone, the caption's text
    // being fixed.
    auto indice = [&](const QString &titolo, const char *nome, const QColor &colore, int x, int w) {
        auto *t = new QLabel(titolo, Frame4);
        t->setGeometry(twip(x), twip(300), twip(w), twip(300));
        t->setAlignment(Qt::AlignCenter);
        auto *v = new QLabel(Frame4);
        v->setObjectName(QLatin1String(nome));
        v->setGeometry(twip(x), twip(650), twip(w), twip(400));
        v->setAlignment(Qt::AlignCenter);
        v->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
        QPalette p = v->palette();
        p.setColor(QPalette::WindowText, colore);
        v->setPalette(p);
        return v;
    };
    // The three columns touch: 30 + 1290 = 1320, 1320 + 900 = 2220, and the last ends at 3120,
    // inside the frame's 3135 twips.
    Label1 = indice(QStringLiteral("Estrazione N°"), "Label1", Blu, 30, 1290);
    Label3 = indice(QStringLiteral("Annuale:"), "Label3", Qt::red, 1320, 900);
    Label4 = indice(QStringLiteral("Mensile:"), "Label4", Qt::black, 2220, 900);

    // Button k of a frame: one row of five, or on a narrow screen three above and two below.
    auto pulsante = [&](QWidget *padre, const char *nome, const QString &testo, const QString &suggerimento, int k) {
        // Example for k = 4: on a narrow screen 4 % 3 = 1 and 4 / 3 = 1, so the button is second
        // in the lower row, at x = 90 + 1620 = 1710 and y = 300 + 690 = 990. On a wide one it
        // stands at x = 120 + 4 * 1440 = 5880 and ends at 7215, within the frame's 7335.
        auto *b = new PulsanteACapo(testo, padre);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(suggerimento);
        if (k < 0) // the one button of "Aggiorna Archivio"
            b->setGeometry(m_stretto ? QRect(twip(105), twip(300), twip(1635), twip(735)) : QRect(twip(1080), twip(360), twip(1695), twip(735)));
        else if (m_stretto)
            b->setGeometry(twip(90 + (k % 3) * 1620), twip(300 + (k / 3) * 690), twip(1545), twip(660));
        else
            b->setGeometry(twip(120 + k * 1440), twip(360), twip(1335), twip(735));
        return b;
    };
    Command2 = pulsante(Frame2, "Command2", QStringLiteral("Preleva Archivio dal Web"),
                        QStringLiteral("Preleva Archivio Esrazioni dal Web"), -1);
    web = pulsante(Frame1, "web", QStringLiteral("Preleva da Internet"), QStringLiteral("Preleva ultima estrazione da internet"), 0);
    ClipB = pulsante(Frame1, "ClipB", QStringLiteral("Inserisci da Appunti"),
                     QStringLiteral("Inserisce estrazione prelevandola dagli appunti di windows"), 1);
    Inserisci = pulsante(Frame1, "Inserisci", QStringLiteral("Inserisci Manualmente"), QStringLiteral("Inserisci estrazione manualmente"), 2);
    Command7 = pulsante(Frame1, "Command7", QStringLiteral("Annulla Inserimento"), QStringLiteral("Annulla Inserimento"), 3);
    Salva = pulsante(Frame1, "Salva", QStringLiteral("Salva Estrazione"), QStringLiteral("Salva estrazione inserita"), 4);
    Command3 = pulsante(Frame3, "Command3", QStringLiteral("Modifica Estrazione"), QStringLiteral("Modifica estrazione visualizzata"), 0);
    Command5 = pulsante(Frame3, "Command5", QStringLiteral("Inserisci Estrazione Mancante"), QStringLiteral("Inserisce estrazione mancante"), 1);
    Command8 = pulsante(Frame3, "Command8", QStringLiteral("Elimina Estrazione"), QStringLiteral("Elimina Estrazione"), 2);
    Command4 = pulsante(Frame3, "Command4", QStringLiteral("Annulla Modifica"), QStringLiteral("Annulla Modifica"), 3);
    Command6 = pulsante(Frame3, "Command6", QStringLiteral("Salva Modifica"), QStringLiteral("Salva modifiche apportate"), 4);
    connect(Command2, &QPushButton::clicked, this, &Archivio::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Archivio::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Archivio::Command5_Click);
    connect(Command8, &QPushButton::clicked, this, &Archivio::Command8_Click);
    connect(Command4, &QPushButton::clicked, this, &Archivio::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &Archivio::Command6_Click);
    connect(web, &QPushButton::clicked, this, &Archivio::web_Click);
    connect(ClipB, &QPushButton::clicked, this, &Archivio::ClipB_Click);
    connect(Inserisci, &QPushButton::clicked, this, &Archivio::Inserisci_Click);
    connect(Command7, &QPushButton::clicked, this, &Archivio::Command7_Click);
    connect(Salva, &QPushButton::clicked, this, &Archivio::Salva_Click);

    Esc = new QPushButton(QStringLiteral("Chiudi"), this);
    Esc->setObjectName(QStringLiteral("Esc"));
    Esc->setToolTip(QStringLiteral("Chiudi Finestra"));
    // Esc closes this window only while the focus is in it, not from the other child windows.
    collegaEsc(this, [this] { Esc->click(); });
    // The Esc key works by clicking this button, so key and mouse share the question in Esc_Click,
    // and neither does anything while the button is disabled.
    connect(Esc, &QPushButton::clicked, this, &Archivio::Esc_Click);
    Info = new QToolButton(this);
    Info->setObjectName(QStringLiteral("Info"));
    Info->setIcon(iconaLibro());
    Info->setIconSize(QSize(24, 24));
    Info->setToolTip(QStringLiteral("Guida in Linea"));
    connect(Info, &QToolButton::clicked, this, &Archivio::Info_Click);
    rigaDeiPulsanti({Esc, Info});

    for (int i = 0; i < 3; ++i) {
        auto *c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Combo2(%1)").arg(i));
        c->setFont(verdana12);
        // The list that has the keyboard turns white, its arrow dark: plainly other than the dark grey ones.
        c->setStyleSheet(QStringLiteral("QComboBox { color: red; background-color: rgb(64,64,64); padding: 0px 1px; }"
                                        "QComboBox:focus { background-color: white; }"
                                        "QComboBox::drop-down { width: 9px; border: none; }"
                                        "QComboBox::down-arrow { image: url(:/archivio/freccia_giu_chiara.png); width: 7px; height: 7px; }"
                                        "QComboBox::down-arrow:focus { image: url(:/archivio/freccia_giu.png); }"));
        // ImpostaFinestra reads this height back from Combo2[0] for row 0 of the draw grid, so it
        // has to be fixed before that runs.
        c->setFixedHeight(QFontMetrics(verdana12).height() + 10);
        // The list opens wider than the narrow box, so that a four-digit year is read whole.
        c->view()->setTextElideMode(Qt::ElideNone);
        c->view()->setMinimumWidth(QFontMetrics(verdana12).horizontalAdvance(QStringLiteral("00000")) + 30);
        c->hide();
        // Also emitted when the code itself fills, clears or sets a list, not just when the user
        // picks an entry.
        connect(c, &QComboBox::currentIndexChanged, this, [this, i] { Combo2_Click(i); });
        Combo2[i] = c;
    }
    // Stands after the loop above because the first item added to an empty list becomes the
    // current one, which already calls Combo2_Click(1); by then all three lists exist. Item i is
    // month i + 1, written with two digits.
    for (int m = 1; m <= 12; ++m)
        Combo2[1]->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
}

// The calls do not nest: one sospendi(false) resumes painting however many times it was suspended.
void Archivio::sospendi(bool sospeso)
{
    MSFlexGrid1->setUpdatesEnabled(!sospeso);
    MSFlexGrid3->setUpdatesEnabled(!sospeso);
    // A grid hidden while its painting was suspended does not clear its place on the window, which
    // would go on showing the last NAZIONALE row painted there.
    if (!sospeso)
        update(MSFlexGrid3->geometry());
}

// Changes the text alone; the cell's colours, font and flags stay as they were set.
void Archivio::impostaCella(QTableWidget *g, int r, int c, const QString &testo)
{
    cella(g, r, c)->setText(testo);
}

// Sizes the grids from the fonts, places the remaining controls around them, moves to the last
// draw and sets the title. It needs the widgets from costruisci and the archive already in
// m_memoria. Painting is suspended from the first step to the last placement, so the half-built
// layout is not seen.
void Archivio::ImpostaFinestra()
{
    // Draw grid: row 0 as high as a date list, the others 50 twips higher.
    sospendi(true);
    MSFlexGrid1->setEnabled(false);
    MSFlexGrid1->move(0, 0);
    const int h0 = Combo2[0]->height();
    const int h1 = h0 + twip(50);
    MSFlexGrid1->setRowHeight(0, h0);
    for (int r = 1; r < 12; ++r)
        MSFlexGrid1->setRowHeight(r, h1);
    // The number columns are narrower on a narrow screen.
    const int colonna = twip(m_stretto ? 690 : 900);
    MSFlexGrid1->setColumnWidth(0, twip(1600));
    for (int c = 1; c < 7; ++c)
        MSFlexGrid1->setColumnWidth(c, colonna);
    // Clears the grid, but puts a space in the fixed cells of column 0 in rows 0 and 1.
    // unisciCelle compares texts, so these two count as equal to each other and different from an
    // empty cell.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 7; ++c)
            impostaCella(MSFlexGrid1, r, c, fissa(MSFlexGrid1, r, c) && c == 0 && r < 2 ? QStringLiteral(" ") : QString());
    // Counts five number columns although six are given a width: column 6 falls outside the
    // visible grid.
    const int larghezza = twip(1600) + 5 * colonna;
    const int altezza = 12 * h1;
    MSFlexGrid1->resize(larghezza, altezza);

    MSFlexGrid3->setRowHeight(0, h1);
    MSFlexGrid3->setColumnWidth(0, twip(1600));
    for (int c = 1; c < 7; ++c)
        MSFlexGrid3->setColumnWidth(c, colonna);
    // Sits directly under the draw grid with the same column widths, so that its numbers line up
    // as a thirteenth row.
    MSFlexGrid3->setGeometry(0, altezza, larghezza, h1);
    for (int c = 1; c < 6; ++c) {
        QTableWidgetItem *it = cella(MSFlexGrid3, 0, c);
        QFont f(QStringLiteral("Verdana"));
        f.setPointSizeF(14.25);
        f.setBold(true);
        it->setFont(f);
        it->setBackground(GrigioChiaro);
    }

    // An empty archive still gives the bar the valid range 1 to 1.
    const int totale = qMax(1, m_memoria.totale());
    VScroll1->setRange(1, totale);
    // Reset after setRange, which can itself push the bar's value into the new range and so call
    // mostraEstrazione. 0 lies below the range and matches no draw the bar can name.
    m_mostrata = 0;
    // setValue with the value already held emits nothing, as with an archive of one draw where the
    // range is 1 to 1, so the draw is then shown by a direct call.
    if (VScroll1->value() == totale)
        mostraEstrazione(totale);
    else
        VScroll1->setValue(totale);

    // Places: buttons and scroll bar right of the grids, as high as both; the page control beside them.
    const int btnW = twip(612), btnH = twip(600);
    const int altezzaGriglie = altezza + h1;
    Command1->setGeometry(larghezza, 0, btnW, btnH);
    // Takes what the two buttons leave, so that button, bar and button together are exactly as
    // high as the two grids.
    VScroll1->setGeometry(larghezza, btnH, btnW, altezzaGriglie - 2 * btnH);
    Ultima->setGeometry(larghezza, btnH + VScroll1->height(), btnW, btnH);
    const int escW = twip(1095), escH = twip(500);
    const int paginaX = larghezza + btnW + twip(100);
    // Ends twip(100) above the top of a button of height escH set at the bottom edge; the buttons
    // themselves start twip(50) above that position, which leaves about 50 twips between page and
    // buttons.
    SSTab1->setGeometry(paginaX, twip(100), twip(m_stretto ? 5175 : 7575), altezzaGriglie - escH - twip(200));
    SSTab1->setCurrentIndex(0);
    Esc->setGeometry(paginaX, altezzaGriglie - twip(50) - escH, escW, escH);
    Info->setGeometry(paginaX + escW + twip(120), Esc->y(), escW, escH);
    // In the wide layout this is the width that progettataNellArea compares with the main window's
    // area.
    setFixedSize(paginaX + SSTab1->width() + twip(100), altezzaGriglie);
    sospendi(false);

    // With an empty archive the shared current draw is left as it was, and the title stops before
    // the closing date.
    if (!m_memoria.vuoto()) {
        App().EstrazioneCorrente = m_memoria.totale();
        App().DatiEstrazione = m_memoria.ultima();
        TitoloArchivio = titoloArchivio(m_memoria.ultima());
    } else {
        TitoloArchivio = QStringLiteral("Archivio Estrazioni dal 07/01/1871 al ");
    }
    setWindowTitle(TitoloArchivio);
}

// Writes the fixed texts around the numbers: the names in column 0, the date label and the Roman
// numerals. It leaves both grids disabled, and does not touch the numbers in the draw grid.
void Archivio::Scrivi()
{
    MSFlexGrid3->hide();
    for (int c = 1; c < 7; ++c)
        impostaCella(MSFlexGrid3, 0, c, QString());
    impostaCella(MSFlexGrid3, 0, 0, QStringLiteral("NAZIONALE"));
    // 12 points, or a little less where the font at hand is wider than the column.
    QFont f(QStringLiteral("Verdana"), 12);
    // Takes off one point at a time until the word fits with 6 pixels to spare, and stops at 7
    // points even if it still does not fit.
    while (f.pointSize() > 7 && QFontMetrics(f).horizontalAdvance(QStringLiteral("NAZIONALE")) > MSFlexGrid3->columnWidth(0) - 6)
        f.setPointSize(f.pointSize() - 1);
    cella(MSFlexGrid3, 0, 0)->setFont(f);
    MSFlexGrid3->setEnabled(false);
    MSFlexGrid3->show();

    // NomiRuote is read from index 1, and name w goes to row w + 1 because rows 0 and 1 hold the
    // date and the numerals. The grid has 12 rows, so NumeroRuote cannot go above 10 without
    // adding rows.
    for (int w = 1; w <= NumeroRuote; ++w) {
        impostaCella(MSFlexGrid1, w + 1, 0, QString::fromLatin1(NomiRuote[w]));
        cella(MSFlexGrid1, w + 1, 0)->setBackground(Blu);
    }
    // Must come before scriviData, which in the narrow layout puts "Data:" into this same cell;
    // the other way round the label would be wiped out.
    impostaCella(MSFlexGrid1, 0, 0, QStringLiteral(" "));
    impostaCella(MSFlexGrid1, 1, 0, QStringLiteral(" "));
    scriviData();
    for (int c = 1; c <= 5; ++c)
        impostaCella(MSFlexGrid1, 1, c, QLatin1String(NumeriRomani[c - 1]));
    MSFlexGrid1->setEnabled(false);
}

void Archivio::scriviData()
{
    // Where the number columns are narrow the date lists take "Data:"'s column as well (mostraListeData):
    // it goes into the first column, blank in the date row of an entry.
    const int colonna = m_stretto ? 0 : 1;
    if (m_stretto)
        impostaCella(MSFlexGrid1, 0, 1, QString());
    // The font is set again along with the text, so the label takes the grid's own font whatever
    // the cell had before.
    impostaCella(MSFlexGrid1, 0, colonna, QStringLiteral("Data:"));
    cella(MSFlexGrid1, 0, colonna)->setFont(MSFlexGrid1->font());
}

// Works on the texts as they stand, so it has to run again after they change. With a space in rows
// 0 and 1 of column 0 and a different name in each row below, the result down that column is one
// span of two rows. Empty neighbours count as equal and are joined too.
void Archivio::unisciCelle()
{
    // Equal neighbours are shown as one cell: down column 0 and along row 0.
    MSFlexGrid1->clearSpans();
    // A cell without an item reads as empty text and so joins with empty neighbours.
    auto testo = [this](int r, int c) { return MSFlexGrid1->item(r, c) ? MSFlexGrid1->item(r, c)->text() : QString(); };
    for (int r = 0; r < 12;) {
        int fine = r;
        while (fine + 1 < 12 && testo(fine + 1, 0) == testo(r, 0))
            ++fine;
        // Runs of one cell are skipped, as Qt refuses a span of a single cell with a warning.
        if (fine > r)
            MSFlexGrid1->setSpan(r, 0, fine - r + 1, 1);
        r = fine + 1;
    }
    // Starts at column 1, so a span along row 0 cannot overlap one that begins in cell (0, 0).
    // Column 6 is left out as well.
    for (int c = 1; c < 6;) {
        int fine = c;
        while (fine + 1 < 6 && testo(0, fine + 1) == testo(0, c))
            ++fine;
        if (fine > c)
            MSFlexGrid1->setSpan(0, c, 1, fine - c + 1);
        c = fine + 1;
    }
}

void Archivio::Esc_Click()
{
    if (App().ArchivioOccupato == 1 && !chiediPerdita(QStringLiteral("Gestione Archivio: i dati che hai inserito andranno persi !")))
        return;
    // Tells closeEvent that the user has already answered. If chiudi does not close the window the
    // flag is taken back, so that a later close from the frame asks again.
    m_giaChiesto = true;
    if (!chiudi())
        m_giaChiesto = false;
}

void Archivio::Info_Click()
{
    // Does nothing when no window named HELP is registered.
    if (Finestre().registrato(QStringLiteral("HELP")))
        mostraGuida(QStringLiteral("Gestione archivio"));
}

// The icon stands beside the window in the main window's client area.
void Archivio::chiudiIcona()
{
    // Deferred: the icon's own double-click may be what brought us here.
    if (ArchivioIcona *icona = m_icona) {
        // Cleared first, so that the next minimising can make a new icon while the old one still
        // waits for deleteLater. Without its object name, the old one is no longer found by a
        // search for that name.
        m_icona = nullptr;
        icona->setObjectName(QString());
        icona->hide();
        icona->deleteLater();
    }
}

// Reached both from Esc_Click and from the window's frame. A refusal ignores the event and returns
// before anything is changed, so the typed data and the busy flag stay. Once accepted, the flags
// are reset and the icon is removed before the base class finishes the close.
void Archivio::closeEvent(QCloseEvent *e)
{
    if (!m_giaChiesto && App().ArchivioOccupato == 1
        && !chiediPerdita(QStringLiteral("Gestione Archivio: i dati che hai inserito andranno persi !"))) {
        e->ignore();
        return;
    }
    m_giaChiesto = false;
    App().ArchivioOccupato = 0;
    chiudiIcona();
    FinestraFiglia::closeEvent(e);
}

void Archivio::sistemaTelaio(QMdiSubWindow *sub)
{
    sub->setWindowIcon(windowIcon());
    incorniciaInAlto(sub, true);
    // Minimised, the window gives way to its icon; any other state change removes the icon.
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this, sub](Qt::WindowStates, Qt::WindowStates nuovo) {
        // Tests the new state alone, so restoring and maximising both take the icon away, and a
        // change with no icon present does no harm because chiudiIcona checks for one.
        if (!(nuovo & Qt::WindowMinimized)) {
            chiudiIcona();
            return;
        }
        // The icon becomes a child of the area's viewport, or of the frame's parent where there is
        // no area, because the frame itself is about to be hidden.
        QWidget *area = sub->mdiArea() ? sub->mdiArea()->viewport() : sub->parentWidget();
        // An icon already present is kept: the signal can come again while the window is still
        // minimised.
        if (!area || m_icona)
            return;
        // The title is made afresh from the last draw now in memory, since TitoloArchivio may date
        // from when the window was set up.
        auto *icona = new ArchivioIcona(sub, m_memoria.vuoto() ? TitoloArchivio : titoloArchivio(m_memoria.ultima()), area);
        m_icona = icona;
        // The area re-shows a window it has just minimised, so hide it once that is over.
        QTimer::singleShot(0, sub, [sub] {
            // Checked again because the window may have been restored before the timer fired, and
            // hiding it then would make an open window vanish. With sub as the timer's context,
            // the call is dropped if the frame is destroyed first.
            if (sub->isMinimized())
                sub->hide();
        });
        icona->show();
        icona->raise();
    });
}
