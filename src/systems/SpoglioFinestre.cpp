#include "systems/SpoglioFinestre.h"
#include "core/Tastiera.h"
#include "core/RegistroFinestre.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "core/ArchivioFile.h"
#include "core/Dialoghi.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Loading.h"
#include "core/Principale.h"
#include "core/Stato.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/Ortogonali10elottoParti.h"
#include "systems/SceltaNumeri.h"
#include "systems/Sviluppo.h"
#include "ui/GrigliaFissa.h"
#include "ui/VistaRighe.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

using namespace ortogonali;

namespace {
const QColor Rosso(255, 0, 0);

// A box holding one centred label.
QLabel *cornicetta(const QString &titolo, const QString &nomeCornice, const QString &nomeLabel, QWidget *parent,
                   QGroupBox **fuori = nullptr)
{
    auto *g = cornice(titolo, nomeCornice, parent);
    auto *l = new QLabel(QStringLiteral("0"), g);
    l->setObjectName(nomeLabel);
    l->setAlignment(Qt::AlignCenter);
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(2, 0, 2, 2);
    v->addWidget(l);
    if (fuori)
        *fuori = g;
    return l;
}

// Suspends a widget's repainting until the end of the scope, on every path.
struct SospendiDisegno
{
    QWidget *w;
    explicit SospendiDisegno(QWidget *x) : w(x) { w->setUpdatesEnabled(false); }
    ~SospendiDisegno() { w->setUpdatesEnabled(true); }
};

QPointer<SchedineV> s_schedineV;

// The characters of a number's decimal text.
int caratteriNumero(qint64 v)
{
    int n = v < 0 ? 2 : 1;
    for (quint64 resto = v < 0 ? quint64(-(v + 1)) + 1 : quint64(v); resto >= 10; resto /= 10)
        ++n;
    return n;
}

// How wide a text of that shape can be: every digit drawn as the font's widest.
int larghezzaMassima(const QFontMetrics &m, QString t)
{
    QChar larga(u'0');
    for (char16_t c = u'1'; c <= u'9'; ++c)
        if (m.horizontalAdvance(QChar(c)) > m.horizontalAdvance(larga))
            larga = QChar(c);
    for (QChar &c : t)
        if (c.isDigit())
            c = larga;
    return m.horizontalAdvance(t);
}

// Where a winning column's text breaks on two lines: after its tenth number; -1 when it holds fewer.
int dopoDecimo(const QString &colonna)
{
    int trattini = 0;
    for (int k = 0; k < colonna.size(); ++k)
        if (colonna[k] == u'-' && ++trattini == 10)
            return k + 1;
    return -1;
}

// Draws a winning column on two lines of ten numbers where its cell is narrower than the whole text;
// the cell's text stays the same.
class ColonnaSuDueRighe : public DelegatoFuoco
{
public:
    using DelegatoFuoco::DelegatoFuoco;

protected:
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (const int k = dopoDecimo(o->text); k > 0)
            o->text.insert(k, QChar(0x200B)); // the one place where the line may break
    }
};
}

// ---- SchedineV ----

SchedineV::SchedineV()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SchedineV"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Elenco schedine vincenti"));
    setFixedSize(twip(5940), twip(3915));
    m_elenco = new ElencoVincenti(this);
    List1 = new VistaRighe(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setModel(m_elenco);
    List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1->setGeometry(0, 0, twip(5940 - 80), twip(3915 - 300));
    List1->setStyleSheet(QStringLiteral("QAbstractItemView { background-color: black; color: rgb(224,224,224); }"));
    QFont f = List1->font();
    f.setBold(true);
    List1->setFont(f);
    collegaEsc(this, [this] {
        close();
        // The system window behind takes the keyboard back (with or without a window manager, and not
        // whichever control of the main window the scrutiny's run left it in), on the button that
        // showed the list: the next Esc closes the window.
        QWidget *pulsante = m_apertaDa && m_apertaDa->isVisible() && m_apertaDa->isEnabled() ? m_apertaDa.data() : nullptr;
        if (QWidget *dove = pulsante ? pulsante : Finestre().finestraAttiva())
            ElaborazioneInCorso::attivaAllaFine(dove);
    }, Qt::WindowShortcut);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - width()) / 2, (g.height() - height()) / 2);
    }
}

SchedineV *SchedineV::istanza()
{
    if (!s_schedineV)
        s_schedineV = new SchedineV;
    return s_schedineV;
}

SchedineV *SchedineV::corrente() { return s_schedineV; }

// ---- SpoglioArchivio10elotto ----

namespace {
// One grid of the archive scrutiny over its result: cells made when painted, so two thousand draws
// open at once. Row 0 is the newest draw; the oldest is on the bottom row, and draws passed over
// leave the top rows empty.
class GrigliaSpoglioArchivio : public QAbstractTableModel
{
public:
    GrigliaSpoglioArchivio(int quante, std::shared_ptr<const RisultatoSpoglioArchivio> r, bool sviluppo, QColor faccia,
                           QFont f10, QObject *parent)
        : QAbstractTableModel(parent), m_quante(quante), m_r(std::move(r)), m_sviluppo(sviluppo), m_faccia(faccia),
          m_f10(std::move(f10))
    {
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : m_quante; }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 10; }
    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override
    {
        static const char *intestazioni[10] = {"N°", "Data", "Colonna Vincente", "Punti 10", "Punti 9", "Punti 8",
                                               "Punti 7", "Punti 6", "Punti 5", "Punti 0"};
        if (o == Qt::Horizontal && ruolo == Qt::DisplayRole && s >= 0 && s < 10)
            return QString::fromUtf8(intestazioni[s]);
        return QAbstractTableModel::headerData(s, o, ruolo);
    }
    QVariant data(const QModelIndex &i, int ruolo) const override
    {
        if (!i.isValid())
            return {};
        const int c = i.column();
        if (ruolo == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (c == 0 && ruolo == Qt::BackgroundRole)
            return QBrush(QColor(0, 0, 255));
        if (c == 0 && ruolo == Qt::ForegroundRole)
            return QBrush(Qt::white);
        if (c == 1 && ruolo == Qt::BackgroundRole)
            return QBrush(m_faccia);
        if (c == 1 && ruolo == Qt::ForegroundRole)
            return QBrush(Rosso);
        const int k = i.row() - (m_quante - int(m_r->righe.size()));
        if (k < 0 || k >= m_r->righe.size())
            return {};
        const RigaSpoglioArchivio &x = m_r->righe[k];
        const auto conta = [&](int categoria) {
            return m_sviluppo ? x.sviluppo[std::size_t(categoria)] : qint64(x.pronostico[std::size_t(categoria)]);
        };
        if (c >= 3) {
            const qint64 v = conta(9 - c);
            if (v == 0)
                return {};
            switch (ruolo) {
            case Qt::DisplayRole: return QString::number(v);
            case Qt::BackgroundRole: return QBrush(Rosso);
            case Qt::FontRole: return m_f10;
            default: return {};
            }
        }
        if (ruolo == Qt::DisplayRole)
            return c == 0 ? QString::number(x.estrazione) : c == 1 ? x.data() : x.testoColonna();
        if (c == 2 && ruolo == Qt::BackgroundRole)
            for (int k7 = 0; k7 < 7; ++k7)
                if (conta(k7) != 0)
                    return QBrush(QColor(0, 255, 0));
        return {};
    }

private:
    int m_quante;
    std::shared_ptr<const RisultatoSpoglioArchivio> m_r;
    bool m_sviluppo;
    QColor m_faccia;
    QFont m_f10;
};
} // namespace

SpoglioArchivio10elotto::SpoglioArchivio10elotto(int quante, const RisultatoSpoglioArchivio &r, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SpoglioArchivio10elotto"));
    setWindowTitle(QStringLiteral("Spoglio ultime %1 colonne vincenti 10eLotto").arg(quante));
    if (Principale *m = FinestraPrincipale())
        setWindowIcon(m->windowIcon());
    QFont fv(QStringLiteral("Verdana"));
    fv.setPointSizeF(8.25);
    setFont(fv);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    QFont ft(QStringLiteral("Verdana"));
    ft.setPointSizeF(9.75);
    SSTab1->tabBar()->setFont(ft);

    // On a narrow screen the winning column shows on two lines of ten numbers, so that every column
    // of the grid shows without scrolling sideways.
    const bool dueRighe = schermoStretto();
    static const int larghezze[10] = {600, 850, 5000, 700, 700, 700, 700, 700, 700, 700};
    QFont fa(QStringLiteral("Arial"));
    fa.setPointSizeF(8.25);
    QFont f10 = fa;
    f10.setPointSize(10);
    // Every column at least as wide as its twips, wider when a header or a cell needs it: nothing cut.
    // A column's texts are measured once, not row by row: its longest text with every digit drawn as
    // the font's widest digit is as wide as any of them.
    std::array<int, 10> larghezza{};
    {
        const QFontMetrics m(fa), m10(f10);
        std::array<QString, 10> lunghi;
        const auto candidato = [&](int c, int caratteri, const auto &testo) {
            if (caratteri > lunghi[std::size_t(c)].size())
                lunghi[std::size_t(c)] = testo();
        };
        for (const RigaSpoglioArchivio &x : r.righe) {
            candidato(0, caratteriNumero(x.estrazione), [&] { return QString::number(x.estrazione); });
            candidato(1, caratteriNumero(x.dati.Giorno) + caratteriNumero(x.dati.Mese) + caratteriNumero(x.dati.Anno) + 2,
                      [&] { return x.data(); });
            int colonna = 0, primaRiga = 0;
            for (std::size_t k = 0; k < x.colonna.size(); ++k) {
                colonna += caratteriNumero(x.colonna[k]) + 1;
                if (k == 9)
                    primaRiga = colonna;
            }
            if (dueRighe)
                candidato(2, std::max(primaRiga, colonna - primaRiga), [&] {
                    const QString t = x.testoColonna();
                    const int k = dopoDecimo(t);
                    return k < 0 ? t : std::max(t.left(k), t.mid(k), [](const QString &a, const QString &b) { return a.size() < b.size(); });
                });
            else
                candidato(2, colonna, [&] { return x.testoColonna(); });
            for (int k = 0; k < 7; ++k) {
                const qint64 v = std::max<qint64>(x.sviluppo[std::size_t(k)], x.pronostico[std::size_t(k)]);
                candidato(9 - k, caratteriNumero(v), [&] { return QString::number(v); });
            }
        }
        for (int c = 0; c < 10; ++c)
            larghezza[std::size_t(c)] = std::max(twip(c == 2 && dueRighe ? larghezze[c] / 2 : larghezze[c]),
                                                 larghezzaMassima(c < 3 ? m : m10, lunghi[std::size_t(c)]) + 12);
    }
    const auto risultato = std::make_shared<const RisultatoSpoglioArchivio>(r);
    auto griglia = [&](const QString &nome, bool sviluppo) {
        auto *g = new QTableView;
        g->setObjectName(nome);
        g->setModel(new GrigliaSpoglioArchivio(quante, risultato, sviluppo, palette().color(QPalette::Button), f10, g));
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setTabKeyNavigation(false); // Tab leaves the grid; the arrows move inside it
        cellaIncorniciata(g);
        // Only the frame marks the cell that has the keyboard: a selection's colour would hide the red
        // and green that tell the wins.
        g->setSelectionMode(QAbstractItemView::NoSelection);
        g->verticalHeader()->hide();
        g->setFont(fa);
        g->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(192,192,192); color: rgb(0,0,255); }"
                                        "QHeaderView::section { background-color: palette(button-text);"
                                        " color: rgb(224,224,224); }"));
        g->horizontalHeader()->setFixedHeight(twip(400));
        if (dueRighe) {
            g->setWordWrap(true);
            g->setItemDelegateForColumn(2, new ColonnaSuDueRighe(g));
            g->verticalHeader()->setDefaultSectionSize(
                std::max(g->verticalHeader()->defaultSectionSize(), 2 * QFontMetrics(fa).height() + 6));
        }
        // The headers in the header's own font (as its style sheet leaves it), with the room its
        // sections leave around a text.
        g->horizontalHeader()->ensurePolished();
        const QFontMetrics mh(g->horizontalHeader()->font());
        for (int c = 0; c < 10; ++c) {
            const QString t = g->model()->headerData(c, Qt::Horizontal).toString();
            larghezza[std::size_t(c)] = std::max(larghezza[std::size_t(c)], mh.horizontalAdvance(t) + 16);
            g->setColumnWidth(c, larghezza[std::size_t(c)]);
        }
        return g;
    };
    MSFlexGrid1 = griglia(QStringLiteral("MSFlexGrid1"), false);
    MSFlexGrid2 = griglia(QStringLiteral("MSFlexGrid2"), true);
    int somma = 0;
    for (int c = 0; c < 10; ++c) {
        MSFlexGrid1->setColumnWidth(c, larghezza[std::size_t(c)]);
        somma += larghezza[std::size_t(c)];
    }
    // The window is as wide as its columns, but never wider than the screen: the grids then scroll
    // sideways to the columns beyond.
    int larghezzaGriglia = somma + twip(250);
    const int eccesso = larghezzaGriglia + twip(240) + twip(300) - spazioPerFinestra(this).width();
    if (eccesso > 0)
        larghezzaGriglia -= eccesso;
    for (auto [g, titolo] : {std::pair{MSFlexGrid1, "Spoglio Pronostico"}, std::pair{MSFlexGrid2, "Spoglio Sviluppo"}}) {
        auto *pagina = new QWidget;
        // The grid fills its page down to the page's foot, its last row and its scroll bar in sight.
        auto *lay = new QVBoxLayout(pagina);
        lay->setContentsMargins(twip(120), twip(480) - 24, 0, twip(60));
        g->setFixedWidth(larghezzaGriglia);
        lay->addWidget(g, 0, Qt::AlignLeft);
        SSTab1->addTab(pagina, QString::fromUtf8(titolo));
    }
    SSTab1->setGeometry(twip(120), twip(120), larghezzaGriglia + twip(240), twip(4935));
    auto *Command1 = pulsante(QStringLiteral("Command1"), QStringLiteral("Chiudi"), this, QStringLiteral("Chiudi Finestra"));
    Command1->setGeometry(SSTab1->geometry().right() - twip(1212), twip(5160), twip(1212), twip(492));
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(SSTab1->width() + twip(300), twip(5700));
}

// ---- The tab ----

PaginaSpoglio::PaginaSpoglio(Ortogonali10elotto *finestra, QWidget *pagina)
    : QObject(finestra), m_finestra(finestra)
{
    // Frame "Elementi Sortiti": the grid of the 90 numbers and its three buttons.
    auto *Frame9 = cornice(QStringLiteral("Elementi Sortiti"), QStringLiteral("Frame9"), pagina);
    Frame9->setGeometry(8, 4, 360, 264);
    MSFlexGrid2 = grigliaFissa(10, 11, Frame9, QStringLiteral("MSFlexGrid2"));
    const int lato = 27, alto = 18;
    for (int c = 0; c < 11; ++c)
        MSFlexGrid2->setColumnWidth(c, lato);
    for (int r = 0; r < 10; ++r)
        MSFlexGrid2->setRowHeight(r, alto);
    MSFlexGrid2->setGeometry(twip(300), 20, 11 * lato + 2, 10 * alto + 2);
    riempiTabellone(MSFlexGrid2, pagina->palette().color(QPalette::Button), false);
    connect(MSFlexGrid2, &QTableWidget::cellClicked, this, &PaginaSpoglio::clicGriglia);
    numeriDaTastiera(MSFlexGrid2, [this](int r, int c) { clicGriglia(r, c); });
    auto *Command10 = pulsante(QStringLiteral("Command10"), QStringLiteral("Deseleziona"), Frame9);
    auto *Command25 = pulsante(QStringLiteral("Command25"), QStringLiteral("Colonna da Archivo"), Frame9);
    auto *Command26 = pulsante(QStringLiteral("Command26"), QStringLiteral("Colonna Casuale"), Frame9);
    Command10->setGeometry(twip(100), 20 + 10 * alto + 6, 100, 24);
    Command25->setGeometry(Command10->geometry().right() + twip(100), Command10->y(), 130, 24);
    Command26->setGeometry(Command25->x(), Command25->y() + 24 + twip(50), 130, 24);
    Frame9->setFixedHeight(Command26->geometry().bottom() + 6);
    connect(Command10, &QPushButton::clicked, this, &PaginaSpoglio::Deseleziona);
    connect(Command25, &QPushButton::clicked, this, &PaginaSpoglio::CaricaUltimaColonna);
    connect(Command26, &QPushButton::clicked, this, &PaginaSpoglio::CaricaColonnaRandom);

    // Frame "Lista Elementi Sortiti": room for 20 numbers on two lines.
    auto *Frame10 = cornice(QStringLiteral("Lista Elementi Sortiti"), QStringLiteral("Frame10"), pagina);
    Label5 = new QLabel(Frame10);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5->setMinimumHeight(2 * Label5->fontMetrics().height());
    (new QVBoxLayout(Frame10))->addWidget(Label5);
    Frame10->layout()->setContentsMargins(6, 0, 6, 2);
    Frame10->setGeometry(8, Frame9->geometry().bottom() + 4, 360, Frame10->sizeHint().height());
    m_fondoCornici = Frame10->geometry().bottom();

    // Frame "Combinazioni Sortite": one box per prize category, four above and three below, each
    // wide enough for a count of seven digits.
    auto *Frame11 = cornice(QStringLiteral("Combinazioni Sortite"), QStringLiteral("Frame11"), pagina);
    auto *g11 = new QGridLayout(Frame11);
    g11->setContentsMargins(4, 2, 4, 4);
    g11->setHorizontalSpacing(4);
    g11->setVerticalSpacing(2);
    static const char *categorie[7] = {"ZERO", "CINQUE", "SEI", "SETTE", "OTTO", "NOVE", "DIECI"};
    for (int i = 0; i < 7; ++i) {
        QGroupBox *g = nullptr;
        Label6[i] = cornicetta(QString::fromLatin1(categorie[i]), QStringLiteral("FrameCategoria(%1)").arg(i),
                               QStringLiteral("Label6(%1)").arg(i), Frame11, &g);
        Label6[i]->setMinimumWidth(Label6[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 4);
        g11->addWidget(g, i / 4, i % 4);
    }
    // On a narrow screen the tab is narrower: the frame ends inside it.
    Frame11->setGeometry(378, 4, schermoStretto() ? 340 : 366, Frame11->sizeHint().height());
    QGroupBox *f9 = nullptr, *f5 = nullptr;
    Label9 = cornicetta(QStringLiteral("Quanti Indovinati"), QStringLiteral("FrameQuanti"), QStringLiteral("Label9"), pagina, &f9);
    f5 = cornice(QStringLiteral("Elementi Indovinati"), QStringLiteral("FrameIndovinati"), pagina);
    Combo5 = new QComboBox(f5);
    Combo5->setObjectName(QStringLiteral("Combo5"));
    (new QVBoxLayout(f5))->addWidget(Combo5);
    f5->layout()->setContentsMargins(4, 0, 4, 2);
    const int sottoConteggi = Frame11->geometry().bottom() + 6;
    const int altezza = std::max(f9->sizeHint().height(), f5->sizeHint().height());
    f9->setGeometry(378, sottoConteggi, 130, altezza);
    f5->setGeometry(516, sottoConteggi, 150, altezza);

    auto *Command12 = pulsante(QStringLiteral("Command12"), QStringLiteral("Spoglio"), pagina, QStringLiteral("Ricerca Vincite"));
    auto *Command22 = pulsante(QStringLiteral("Command22"), QStringLiteral("Schedine Vincenti"), pagina,
                               QStringLiteral("Visualizza schedine vincenti"));
    m_vincenti = Command22;
    auto *Command21 = pulsante(QStringLiteral("Command21"), QStringLiteral("Spoglio da Archivio"), pagina,
                               QStringLiteral("Esegue Spoglio Archivio"));
    const int pulsanti = f9->geometry().bottom() + 12;
    Command12->setGeometry(378, pulsanti, 160, 28);
    Command22->setGeometry(378, pulsanti + 34, 160, 28);
    Command21->setGeometry(378, pulsanti + 80, 160, 28);
    connect(Command12, &QPushButton::clicked, this, &PaginaSpoglio::Spoglio);
    connect(Command22, &QPushButton::clicked, this, &PaginaSpoglio::SchedineVincenti);
    connect(Command21, &QPushButton::clicked, this, &PaginaSpoglio::SpoglioDaArchivio);
}

// ---- Drawn numbers ----

void PaginaSpoglio::mostraSortiti()
{
    SospendiDisegno s(MSFlexGrid2);
    for (int n = 1; n <= 90; ++n)
        if (QTableWidgetItem *it = MSFlexGrid2->item(SceltaNumeri::rigaDi(n), SceltaNumeri::colonnaDi(n)))
            it->setBackground(m_sortiti.sortito(n) ? Rosso : Bianco);
    Label5->setText(m_sortiti.lista());
}

void PaginaSpoglio::azzera()
{
    for (QLabel *l : Label6)
        l->setText(QStringLiteral("0"));
    Label9->setText(QStringLiteral("0"));
    Combo5->clear();
}

void PaginaSpoglio::clicGriglia(int riga, int colonna)
{
    if (riga < 1 || riga > 9 || colonna < 1 || colonna > 10)
        return;
    const int n = SceltaNumeri::numeroCella(riga, colonna);
    if (m_sortiti.alterna(n) == SortitiSpoglio::Esito::Rifiutato) {
        Avviso(MessaggiSpoglio::Massimo20);
        return;
    }
    mostraSortiti();
}

void PaginaSpoglio::Deseleziona()
{
    m_sortiti.deseleziona();
    mostraSortiti();
}

void PaginaSpoglio::CaricaColonnaRandom()
{
    m_sortiti.carica(ColonnaCasuale(Casuale()));
    mostraSortiti();
}

void PaginaSpoglio::CaricaUltimaColonna()
{
    Deseleziona();
    Stato &a = App();
    a.EstrazioneCorrente = a.EstrazioneFinale;
    // A record that cannot be read has no numbers to take.
    const bool letto = LeggiEstrazione();
    const auto colonna = letto ? ColonnaDaArchivio(a.DatiEstrazione) : std::nullopt;
    if (!colonna) {
        Avviso(MessaggiSpoglio::ColonnaImpossibile, IconaMessaggio::Errore);
        return;
    }
    m_sortiti.carica(*colonna);
    mostraSortiti();
}

// ---- Scrutiny of the development ----

void PaginaSpoglio::Spoglio()
{
    if (m_inCorso)
        return;
    if (Label5->text().isEmpty()) {
        Avviso(MessaggiSpoglio::InserireSortiti);
        m_MostraVincenti = false;
        return;
    }
    if (m_finestra->testoVuoto()) {
        Avviso(MessaggiSpoglio::ElaborareSistema);
        m_MostraVincenti = false;
        return;
    }
    azzera();
    m_inCorso = true;
    // Begun before the window is disabled, so that it knows where the focus goes back to.
    const ElaborazioneInCorso corsa;
    m_finestra->SSTab1->setEnabled(false);
    App().InterrompiElaborazione = false;
    abilitaPrincipale(false);
    CaricaSpoglio();

    m_MostraVincenti = false;
    App().InterrompiElaborazione = false;
    m_finestra->SSTab1->setEnabled(true);
    abilitaPrincipale(true);
    m_inCorso = false;
}

void PaginaSpoglio::SchedineVincenti()
{
    if (m_inCorso)
        return;
    if (Label5->text().isEmpty()) {
        Avviso(MessaggiSpoglio::InserireSortiti);
        return;
    }
    if (m_finestra->testoVuoto()) {
        Avviso(MessaggiSpoglio::ElaborareSistema);
        return;
    }
    App().InterrompiElaborazione = false;
    m_MostraVincenti = true;
    Spoglio();
}

void PaginaSpoglio::CaricaSpoglio()
{
    const ColonneSviluppate &colonne = m_finestra->colonneSviluppate();
    Loading::apri(colonne.righe());
    const LetturaSortiti s = LeggiSortiti(Label5->text());
    Combo5->clear();
    ElaborazioneInCorso::eventi();

    // The list of winning slips starts empty on every run (it stays open when it is).
    SchedineV::istanza()->elenco()->svuota();

    // Numbers guessed: the drawn numbers among the chosen numbers of the development.
    const QString lista3 = m_finestra->numeriSviluppati();
    const QVector<int> indovinati = Indovinati(s.numeri, SceltaNumeri::leggiLista(lista3));
    for (int n : indovinati)
        Combo5->addItem(QString::number(n));
    if (Combo5->count() > 0) {
        Combo5->setCurrentIndex(0);
        Label9->setText(QString::number(Combo5->count()));
    }

    RisultatoSpoglio r;
    if (!s.valida) {
        r.esito = RisultatoSpoglio::Errore;
    } else {
        GanciSpoglio g;
        g.interrompi = &App().InterrompiElaborazione;
        g.eventi = [] { ElaborazioneInCorso::eventi(); };
        g.progresso = [](qint64 riga) {
            if (Loading *l = Loading::corrente())
                l->impostaValore(int(qMin<qint64>(riga, std::numeric_limits<int>::max())));
        };
        r = SpoglioSviluppo(colonne, s.maschera, m_MostraVincenti, g);
        // The scan's last stretch had no turn of events: one before the results are shown.
        ElaborazioneInCorso::eventi();
    }
    for (int k = 0; k < 7; ++k)
        Label6[k]->setText(QString::number(r.conteggi[k]));
    // The winning slips found so far, also after a stop or a failure.
    if (!r.vincenti.empty())
        if (SchedineV *w = SchedineV::corrente())
            w->elenco()->imposta(std::move(r.vincenti));
    EliminaFileLavoro();
    if (r.esito == RisultatoSpoglio::Errore) {
        Loading::chiudiSeAperto();
        Avviso(s.valida ? MessaggiSpoglio::NonConformi : MessaggiSpoglio::SortitiNonConformi);
    } else if (m_MostraVincenti && r.esito == RisultatoSpoglio::Finito) {
        if (SchedineV *w = SchedineV::corrente()) {
            w->apertaDa(m_vincenti);
            w->show();
            // The list takes the focus, so that Esc closes it at once.
            ElaborazioneInCorso::attivaAllaFine(w);
        }
    }
    m_MostraVincenti = false;
    Loading::chiudiSeAperto();
}

// ---- Archive scrutiny ----

void PaginaSpoglio::SpoglioDaArchivio()
{
    if (m_inCorso)
        return;
    Stato &a = App();
    if (m_finestra->testoVuoto()) {
        Avviso(MessaggiSpoglio::ElaborareSistema);
        return;
    }
    const int quante = a.QuantitaSpoglio;
    // A setting below 1 has nothing to scan either.
    if (a.TotaleEstrazioni - quante - 1 <= 0 || quante < 1) {
        Avviso(MessaggiSpoglio::QuantitaSpoglio);
        return;
    }
    m_inCorso = true;
    // Begun before the window is disabled, so that it knows where the focus goes back to.
    std::optional<ElaborazioneInCorso> corsa;
    corsa.emplace();
    abilitaPrincipale(false);
    a.InterrompiElaborazione = false;
    // The whole main window draws itself disabled: a turn of its own, before the progress window comes.
    ElaborazioneInCorso::eventi();

    const QString lista3 = m_finestra->numeriSviluppati();
    QVector<int> scelti;
    for (int n : SceltaNumeri::leggiLista(lista3, 90))
        if (n != 0)
            scelti << n;

    Loading::apri(quante + 1);
    ElaborazioneInCorso::eventi();
    const qint32 prima = a.TotaleEstrazioni - quante + 1;
    const QVector<RecordEstrazione> estrazioni = ArchivioFile::leggiIntervallo(a.PercorsoLotto, prima, a.TotaleEstrazioni);
    GanciSpoglioArchivio g;
    g.interrompi = &a.InterrompiElaborazione;
    g.eventi = [] { ElaborazioneInCorso::eventi(); };
    g.progresso = [](int fatte) {
        if (Loading *l = Loading::corrente())
            l->impostaValore(fatte);
    };
    const RisultatoSpoglioArchivio r = SpoglioArchivio(estrazioni, prima, scelti, m_finestra->colonneSviluppate(), g);
    if (!r.righe.isEmpty()) {
        const RigaSpoglioArchivio &ultima = r.righe.front();
        a.EstrazioneCorrente = ultima.estrazione;
        a.DatiEstrazione = ultima.dati;
    }
    Loading::chiudiSeAperto();
    // Enabled before the run ends, so that the run can give the focus back to the system window.
    abilitaPrincipale(true);
    corsa.reset(); // the clicks given during the scan go before its result shows
    if (r.errore) {
        Avviso(MessaggiSpoglio::NonConformi);
    } else if (!r.interrotto) {
        SpoglioArchivio10elotto finestra(quante, r, m_finestra);
        finestra.exec();
        // As after a question: the system window takes the keyboard back, with or without a window
        // manager, so that Esc closes it without a click.
        m_finestra->activateWindow();
    }
    ElaborazioneInCorso::eventi();
    EliminaFileLavoro();
    a.InterrompiElaborazione = false;
    m_inCorso = false;
}
