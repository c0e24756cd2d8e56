// The statistics window: its controls, its opening, the interval's dates, its busy state and closing.
// The tables of the first tab are in DieciStatTabelle.cpp, the "Personali" tab in DieciStatPersonali.cpp,
// the layout for the screen in DieciStatAspetto.cpp.
#include "stats10/DieciStat.h"
#include "core/Tastiera.h"
#include "core/ArchivioFile.h"
#include "core/BarraRicerca.h"
#include "core/Intervallo.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/TastoEsc.h"
#include "stats10/DieciStatParti.h"
#include "stats10/GrigliaFlex.h"
#include "ui/Caratteri.h"
#include "ui/IconeStandard.h"
#include <algorithm>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using dieciStat::inPagina;

namespace {

// The arrows go round the options of one frame in their order, Up and Left back, Down and Right on; from
// the chosen option they choose the next one, as a group of options does.
class FrecceNellaCornice : public QObject
{
public:
    // The filter is a child of the option it watches and goes away with it; the group is only
    // borrowed.
    FrecceNellaCornice(QRadioButton *opzione, QButtonGroup *gruppo) : QObject(opzione), m_gruppo(gruppo) {}

protected:
    // Handles plain arrow presses and lets everything else through to the button. An arrow is
    // consumed even when no other option can take it, so the button's own arrow handling never
    // runs as well.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        // Arrows of the numeric keypad carry KeypadModifier and must still count; with Shift, Ctrl
        // or Alt the key is left alone.
        if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        int passo = 0;
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Left)
            passo = -1;
        else if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Right)
            passo = 1;
        else
            return false;
        auto *ora = static_cast<QRadioButton *>(o);
        QList<QAbstractButton *> tutte = m_gruppo->buttons();
        // The ids follow the order of the options on screen, so sorting by them makes the walk
        // independent of the order in which the group returns its buttons.
        std::sort(tutte.begin(), tutte.end(), [this](QAbstractButton *a, QAbstractButton *b) { return m_gruppo->id(a) < m_gruppo->id(b); });
        const qsizetype n = tutte.size();
        const qsizetype da = tutte.indexOf(ora);
        for (qsizetype i = 1; i < n; ++i) {
            // In C++ the remainder keeps the sign of the dividend, hence the added n. Going back
            // from the first of four options, -1 % 4 is -1, plus 4 is 3, the last one; going on
            // from the last of three, 3 % 3 is 0, the first one.
            QAbstractButton *b = tutte[((da + passo * i) % n + n) % n];
            if (!b->isEnabled() || !b->isVisible())
                continue;
            // The option with the focus may be unchecked, because the choice can be in the other
            // frame. The arrows then move only the focus and start no computation; otherwise the
            // click selects the next option and its table follows.
            const bool scegli = ora->isChecked();
            b->setFocus(passo < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            if (scegli)
                b->click();
            break;
        }
        return true;
    }

private:
    QButtonGroup *m_gruppo;
};

QFont verdana(double punti, bool grassetto = false) { return Caratteri::carattere(QStringLiteral("Verdana"), punti, grassetto); }

QPushButton *pulsante(QWidget *padre, const char *nome, const QString &testo, const QString &suggerimento, QRect r)
{
    auto *b = new QPushButton(testo, padre);
    b->setObjectName(QLatin1String(nome));
    b->setToolTip(suggerimento);
    b->setFont(verdana(9.75));
    b->setGeometry(r);
    return b;
}

QLabel *etichetta(QWidget *padre, const char *nome, const QString &testo, int left, int top, const char *colore)
{
    auto *l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    l->setFont(verdana(8.25));
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: #E0E0E0; }").arg(QLatin1String(colore)));
    // The frame's caption takes the top of the frame: the lines close up a little below it.
    l->move(twip(left), twip(top) * 7 / 8 + 6);
    l->adjustSize();
    return l;
}

QComboBox *elenco(QWidget *padre, const char *nome, QRect r)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nome));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    c->setFont(f);
    c->setStyleSheet(QStringLiteral("QComboBox { color: #00FF00; background: palette(window-text); }"
                                    "QComboBox:focus { background: rgb(0,0,160); }"
                                    "QComboBox QAbstractItemView { color: #00FF00; background: black; }"));
    c->setGeometry(r);
    return c;
}

// "Inizio: ddd dd/mm/yyyy ( n )" from the archive, for when the main window's label is not there.
QString testoData(const QString &prefisso, qint32 n)
{
    RecordEstrazione r;
    // A number below 1 is refused before the archive is touched. In that case, and when the read
    // fails, the caller gets the bare prefix with no date.
    if (n < 1 || !ArchivioFile::leggiEstrazione(App().PercorsoLotto, n, r))
        return prefisso;
    const QDate d(r.Anno, r.Mese, r.Giorno);
    return prefisso + QLocale().toString(d, QStringLiteral("ddd dd/MM/yyyy")) + QStringLiteral(" ( ")
        + QString::number(n) + QStringLiteral(" )");
}

// The interval bar's date labels (start, end); empty without the main window.
QPair<QString, QString> dateBarra()
{
    // The main window and its bar may both be missing. The empty pair then tells PrelevaDate to
    // build the texts from the archive.
    if (Principale *m = FinestraPrincipale())
        if (BarraRicerca *b = m->barraRicerca())
            return {b->Label7->text(), b->Label10->text()};
    return {};
}
} // namespace


// m_stretto is settled before the body runs because costruisci reads it at its end. Form_Load
// comes last, as it needs the finished controls and their connections: checking the first option
// there starts a computation through them.
DieciStat::DieciStat(QWidget *parent)
    : FinestraFiglia(Sistemazione::Propria, parent), m_stretto(schermoStretto() || !telaioNellArea(dieciStat::telaioProgettato()))
{
    setObjectName(QStringLiteral("DieciStat"));
    costruisci();
    if (Principale *m = FinestraPrincipale())
        connect(m, &Principale::dateAggiornate, this, &DieciStat::PrelevaDate);
    Form_Load();
}

DieciStat::~DieciStat() { m_chiusa = true; }

// Builds both pages at their designed places, then connects the controls, and only at the end
// rearranges them for a small screen. Direct children of a page are placed with inPagina, children
// of a frame with rettangoloTwip.
void DieciStat::costruisci()
{
    setWindowTitle(QStringLiteral("Tabelle Statistiche"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    prendiIconaPrincipale();

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setFont(verdana(8.25));
    auto *principali = new QWidget;
    auto *personali = new QWidget;
    // The pages are created without a parent and the tab widget takes ownership here. Their order
    // matters: Esc takes index 1 to be "Personali" when it picks which "Chiudi" to press.
    SSTab1->addTab(principali, QStringLiteral("Statistiche Principali"));
    SSTab1->addTab(personali, QStringLiteral("Personali"));

    // "Statistiche Principali"
    Frame1 = new QGroupBox(QStringLiteral("Impostazioni ricerca"), principali);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(inPagina(120, 480, 2895, 975));
    QFont ff(QStringLiteral("Arial Unicode MS"));
    ff.setPointSizeF(9);
    Frame1->setFont(ff);
    Frame1->setAutoFillBackground(true);
    QPalette pf = Frame1->palette();
    pf.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Frame1->setPalette(pf);
    Label1 = etichetta(Frame1, "Label1", QStringLiteral("Inizio :"), 120, 240, "#800000");
    Label2 = etichetta(Frame1, "Label2", QStringLiteral("Fine :"), 120, 480, "#0000FF");
    Label3 = etichetta(Frame1, "Label3", QStringLiteral("Analizzate :"), 120, 720, "#000000");

    Frame6 = new QGroupBox(QStringLiteral("Formazioni"), principali);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    Frame6->setFont(verdana(9));
    Frame6->setGeometry(inPagina(120, 1440, 2895, 1935));
    Frame4 = new QGroupBox(QStringLiteral("Ritardatari"), principali);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setFont(verdana(9));
    Frame4->setGeometry(inPagina(120, 3360, 2895, 2295));
    // The seven options sit in two frames and act as one group: each frame is a group of its own, so that
    // Tab stops in both and the arrows stay in their frame, and a choice in one clears the other's.
    const char *const didascalie[7] = {"Decine", "Figure", "Cadenze", "Controfigure", "Estratti", "Ambi", "Ambi Capogioco"};
    for (int i = 0; i < 7; ++i) {
        const int g = i < 4 ? 0 : 1;
        QGroupBox *cornice = g == 0 ? Frame6 : Frame4;
        // The group is made when the first option of its frame comes up, that is at i = 0 and i =
        // 4.
        if (!m_opzioni[size_t(g)]) {
            m_opzioni[size_t(g)] = new QButtonGroup(cornice);
            m_opzioni[size_t(g)]->setExclusive(true);
        }
        // The rows start again in the second frame: option 3 is at 360 + 1080 = 1440, option 4
        // back at 360.
        const int top = 360 + 360 * (i < 4 ? i : i - 4);
        auto *o = new QRadioButton(QLatin1String(didascalie[i]), cornice);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        o->setFont(verdana(8.25));
        o->setGeometry(rettangoloTwip(240, top, 2400, 300));
        // The id is the index over both frames, 0 to 6, not the place within the frame.
        // Option1_Click receives it as it is and the arrow keys sort by it.
        m_opzioni[size_t(g)]->addButton(o, i);
        o->installEventFilter(new FrecceNellaCornice(o, m_opzioni[size_t(g)]));
        Option1[size_t(i)] = o;
    }
    // Runs for a mouse click, an arrow key or a setChecked in code alike, as long as the state
    // changes. Pressing the option already chosen toggles nothing and does not get here.
    for (QButtonGroup *gruppo : m_opzioni)
        connect(gruppo, &QButtonGroup::idToggled, this, [this, gruppo](int id, bool attivo) {
            // A change within a group reports the option switched off as well as the one switched
            // on; only the second starts a table. This also stops the report caused below by
            // clearing the other group.
            if (!attivo)
                return;
            QButtonGroup *altro = m_opzioni[0] == gruppo ? m_opzioni[1] : m_opzioni[0];
            // The other group has no choice when the first option is set at opening, or when the
            // choice moves within one frame.
            if (QAbstractButton *prima = altro->checkedButton()) {
                // An exclusive group keeps its choice: it lets it go only while not exclusive.
                altro->setExclusive(false);
                prima->setChecked(false);
                // Exclusive again before Option1_Click, so that events let through during a
                // computation find both groups in their normal state.
                altro->setExclusive(true);
            }
            Option1_Click(id);
        });
    Frame5 = new QGroupBox(QStringLiteral("Capogioco"), Frame4);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setFont(verdana(8.25));
    Frame5->setGeometry(rettangoloTwip(240, 1440, 1695, 735));
    Combo2 = elenco(Frame5, "Combo2", rettangoloTwip(360, 300, 975, 315));

    Command6 = pulsante(principali, "Command6", QStringLiteral("Chiudi"), QStringLiteral("Chiudi Finestra"), inPagina(120, 5760, 1335, 615));
    Command1[0] = pulsante(principali, "Command1(0)", QStringLiteral("Aggiorna"), QStringLiteral("Aggiorna ricerca"),
                           inPagina(1680, 5760, 1335, 615));
    MSFlexGrid3 = new GrigliaFlex(principali);
    MSFlexGrid3->setObjectName(QStringLiteral("MSFlexGrid3"));
    MSFlexGrid3->setGeometry(inPagina(3120, 480, 6255, 4695));
    MSFlexGrid3->hide();

    // "Personali"
    Frame7 = new QGroupBox(QStringLiteral("Selezione Formazione"), personali);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Frame7->setFont(verdana(9));
    Frame7->setGeometry(inPagina(120, 480, 4575, 4245));
    Combo4 = elenco(Frame7, "Combo4", rettangoloTwip(120, 360, 4335, 315));
    List1 = new QListWidget(Frame7);
    List1->setObjectName(QStringLiteral("List1"));
    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setPointSizeF(9);
    List1->setFont(narrow);
    List1->setGeometry(rettangoloTwip(120, 840, 4335, 3180));
    MSFlexGrid4 = new GrigliaFlex(personali);
    MSFlexGrid4->setObjectName(QStringLiteral("MSFlexGrid4"));
    MSFlexGrid4->setGeometry(inPagina(4920, 600, 3495, 4335));
    Command7[0] = pulsante(personali, "Command7(0)", QStringLiteral("Chiudi"), QStringLiteral("Chiudi Finestra"),
                           inPagina(120, 5160, 1455, 615));
    Command1[1] = pulsante(personali, "Command1(1)", QStringLiteral("Aggiorna"), QStringLiteral("Aggiorna ricerca"),
                           inPagina(1800, 5160, 1335, 615));
    Command7[1] = pulsante(personali, "Command7(1)", QString(), QStringLiteral("Aggiorna Listato Formazioni"),
                           inPagina(3360, 5160, 1335, 615));
    iconaAllaPrimaVista(Command7[1], QStyle::SP_BrowserReload);
    rigaDeiPulsanti({Command6, Command1[0], Command7[0], Command1[1], Command7[1]});
    Command4 = pulsante(personali, "Command4", QStringLiteral("Elabora Ambo"), QStringLiteral("Visualizza i Dati"),
                        inPagina(5520, 5160, 1815, 915));
    Command4->hide();
    List2 = new QListWidget(personali);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(inPagina(8040, 3840, 1935, 2205));
    List2->hide();

    connect(Command6, &QPushButton::clicked, this, &DieciStat::chiudi);
    connect(Command7[0], &QPushButton::clicked, this, &DieciStat::chiudi);
    // Esc presses the "Chiudi" of the tab shown.
    collegaEsc(this, [this] { (SSTab1->currentIndex() == 1 ? Command7[0] : Command6)->click(); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    // The button is disabled while a table is computed, but the flags are tested here too: the
    // formations must not be reloaded under a running computation or after the window was closed.
    connect(Command7[1], &QPushButton::clicked, this, [this] {
        if (!m_occupata && !m_chiusa)
            CaricaFormazioni();
    });
    connect(Command4, &QPushButton::clicked, this, &DieciStat::Command4_Click);
    // `activated` comes only from the user's choice, even of the same item again, so filling the
    // list in code starts nothing.
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    // Only the new row is passed on. A move to another column of the same row also calls the
    // handler, with an unchanged row.
    connect(MSFlexGrid4, &QTableWidget::currentCellChanged, this,
            [this](int riga, int, int, int) { MSFlexGrid4_RowColChange(riga); });
    // Unlike `activated`, this signal also answers changes made in code, which is why ImpostaForm
    // blocks it while filling the list.
    connect(Combo2, &QComboBox::currentIndexChanged, this, &DieciStat::Combo2_Click);
    connect(MSFlexGrid3, &GrigliaFlex::cliccata, this, &DieciStat::MSFlexGrid3_Click);
    // Comes last because it works on controls already built; the two pages are passed along since
    // they are only local variables here.
    if (m_stretto)
        costruisciStretta(principali, personali);
}

// InCaricamento stays up until the first table is done, so it covers the whole computation started
// by Option1[0]. The lists are filled before that option is checked, because its handler runs at
// once, inside setChecked.
void DieciStat::Form_Load()
{
    legaVoceMenu(QStringLiteral("DieciStat"));
    InCaricamento = true;
    CaricaFormazioni();
    ImpostaForm();
    Option1[0]->setChecked(true); // runs its click: the decine table, without the progress window
    SSTab1->setCurrentIndex(0);
    InCaricamento = false;
    PrelevaDate();
}

void DieciStat::ImpostaForm()
{
    resize(dieciStat::telaioProgettato());
    // Adding the first item to an empty list makes it the current one, which would call
    // Combo2_Click while the list is still being filled.
    Combo2->blockSignals(true);
    Combo2->clear();
    for (int i = 1; i <= 90; ++i)
        Combo2->addItem(QString::number(i));
    Combo2->blockSignals(false);
    Combo2->setCurrentIndex(0);
    // The index is already 0 after the filling, so the setCurrentIndex above emits nothing and the
    // handler has to be called by hand. It runs once, with all 90 numbers in place.
    Combo2_Click();
}

// Called at opening, when the main window reports new dates and when this window is activated.
// Each end falls back on the archive separately, so one empty label on the bar does not discard
// the other.
void DieciStat::PrelevaDate()
{
    const Stato &s = App();
    auto [inizio, fine] = dateBarra();
    if (inizio.isEmpty())
        inizio = testoData(QStringLiteral("Inizio: "), s.EstrazioneIniziale);
    if (fine.isEmpty())
        fine = testoData(QStringLiteral("Fine: "), s.EstrazioneFinale);
    Label1->setText(inizio);
    Label2->setText(fine);
    // The count comes from the interval in the shared state, not from the label texts.
    Label3->setText(QStringLiteral("Estrazioni Analizzate : ")
                    + QString::number(Intervallo::quanteEstrazioni(s.EstrazioneIniziale, s.EstrazioneFinale)));
    // The labels took their size from the short captions given at construction; without this the
    // longer texts would be cut off.
    for (QLabel *l : {Label1, Label2, Label3})
        l->adjustSize();
}

// Disabling a frame disables what is in it, so Frame6 and Frame4 cover the seven options and,
// through Frame5, Combo2. Both "Chiudi" buttons are left out on purpose of this list: the window
// can be closed during a computation, which then stops on m_chiusa. Calls must come in pairs, or
// the controls stay disabled.
void DieciStat::impostaOccupata(bool occupata)
{
    m_occupata = occupata;
    for (QWidget *w : {static_cast<QWidget *>(Frame6), static_cast<QWidget *>(Frame4), static_cast<QWidget *>(Command1[0]),
                       static_cast<QWidget *>(Command1[1]), static_cast<QWidget *>(Command7[1]), static_cast<QWidget *>(Combo4)})
        w->setEnabled(!occupata);
}

void DieciStat::closeEvent(QCloseEvent *e)
{
    // A computation that lets events through sees this and stops before it touches the window again.
    m_chiusa = true;
    FinestraFiglia::closeEvent(e);
}

bool DieciStat::event(QEvent *e)
{
    // isWindow() is true only when this is a top-level window; inside an MDI subwindow it is
    // false, and the labels then rely on the dateAggiornate signal. The event goes on to the base
    // class in either case.
    if (e->type() == QEvent::WindowActivate && isWindow())
        PrelevaDate();
    return FinestraFiglia::event(e);
}
