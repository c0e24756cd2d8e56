#include "stats10/DieciStat.h"
#include "core/ArchivioFile.h"
#include "core/BarraRicerca.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Intervallo.h"
#include "core/LavoroAParte.h"
#include "core/Loading.h"
#include "core/Principale.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/TastoEsc.h"
#include "core/Twip.h"
#include "stats10/GrigliaFlex.h"
#include "stats10/TabelleNumeri.h"
#include "tables/FormazioniFile.h"
#include "ui/Caratteri.h"
#include "ui/IconeStandard.h"
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <atomic>
#include <optional>

namespace {
// Places inside a tab page are given from the top of the tab control, tab strip included.
constexpr int StrisciaSchede = 360;

QRect inPagina(int left, int top, int width, int height)
{
    return rettangoloTwip(left, qMax(60, top - StrisciaSchede), width, height);
}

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
    if (n < 1 || !ArchivioFile::leggiEstrazione(App().PercorsoLotto, n, r))
        return prefisso;
    const QDate d(r.Anno, r.Mese, r.Giorno);
    return prefisso + QLocale().toString(d, QStringLiteral("ddd dd/MM/yyyy")) + QStringLiteral(" ( ")
        + QString::number(n) + QStringLiteral(" )");
}

// The interval bar's date labels (start, end); empty without the main window.
QPair<QString, QString> dateBarra()
{
    if (Principale *m = FinestraPrincipale())
        if (BarraRicerca *b = m->barraRicerca())
            return {b->Label7->text(), b->Label10->text()};
    return {};
}
} // namespace

DieciStat::DieciStat(QWidget *parent)
    : FinestraFiglia(Sistemazione::Propria, parent), m_stretto(schermoStretto())
{
    setObjectName(QStringLiteral("DieciStat"));
    costruisci();
    if (Principale *m = FinestraPrincipale())
        connect(m, &Principale::dateAggiornate, this, &DieciStat::PrelevaDate);
    Form_Load();
}

DieciStat::~DieciStat() { m_chiusa = true; }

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
    // The seven options sit in two frames and act as one group.
    m_opzioni = new QButtonGroup(this);
    m_opzioni->setExclusive(true);
    const char *const didascalie[7] = {"Decine", "Figure", "Cadenze", "Controfigure", "Estratti", "Ambi", "Ambi Capogioco"};
    for (int i = 0; i < 7; ++i) {
        QWidget *cornice = i < 4 ? Frame6 : Frame4;
        const int top = 360 + 360 * (i < 4 ? i : i - 4);
        auto *o = new QRadioButton(QLatin1String(didascalie[i]), cornice);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        o->setFont(verdana(8.25));
        o->setGeometry(rettangoloTwip(240, top, 2400, 300));
        m_opzioni->addButton(o, i);
        Option1[size_t(i)] = o;
    }
    connect(m_opzioni, &QButtonGroup::idToggled, this, [this](int id, bool attivo) {
        if (attivo)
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
    connect(Command7[1], &QPushButton::clicked, this, [this] {
        if (!m_occupata && !m_chiusa)
            CaricaFormazioni();
    });
    connect(Command4, &QPushButton::clicked, this, &DieciStat::Command4_Click);
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(MSFlexGrid4, &QTableWidget::currentCellChanged, this,
            [this](int riga, int, int, int) { MSFlexGrid4_RowColChange(riga); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, &DieciStat::Combo2_Click);
    connect(MSFlexGrid3, &GrigliaFlex::cliccata, this, &DieciStat::MSFlexGrid3_Click);
    if (m_stretto)
        costruisciStretta(principali, personali);
}

// On a narrow screen the controls beside the grids stand in a strip above them, and each grid takes
// the page's width: every button and every column shows without scrolling.
void DieciStat::costruisciStretta(QWidget *principali, QWidget *personali)
{
    auto striscia = [](QWidget *pagina, const char *nome, std::initializer_list<QWidget *> cornici,
                       std::initializer_list<QPushButton *> pulsanti) {
        auto *s = new QWidget(pagina);
        s->setObjectName(QLatin1String(nome));
        auto *h = new QHBoxLayout(s);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        for (QWidget *c : cornici)
            h->addWidget(c, 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(4);
        for (QPushButton *b : pulsanti)
            v->addWidget(b);
        v->addStretch();
        h->addLayout(v);
        h->addStretch();
        return s;
    };
    auto *v1 = new QVBoxLayout(Frame1);
    v1->setContentsMargins(6, 2, 6, 4);
    v1->setSpacing(0);
    for (QLabel *l : {Label1, Label2, Label3})
        v1->addWidget(l);
    auto *g6 = new QGridLayout(Frame6);
    g6->setContentsMargins(6, 2, 6, 4);
    g6->setVerticalSpacing(2);
    for (int i = 0; i < 4; ++i)
        g6->addWidget(Option1[size_t(i)], i / 2, i % 2);
    auto *g4 = new QGridLayout(Frame4);
    g4->setContentsMargins(6, 2, 6, 4);
    g4->setVerticalSpacing(2);
    for (int i = 4; i < 7; ++i)
        g4->addWidget(Option1[size_t(i)], i - 4, 0);
    g4->addWidget(Frame5, 0, 1, 3, 1, Qt::AlignTop);
    auto *v5 = new QVBoxLayout(Frame5);
    v5->setContentsMargins(6, 2, 6, 4);
    Combo2->setMinimumWidth(Combo2->width());
    v5->addWidget(Combo2);
    m_striscia[0] = striscia(principali, "StrisciaPrincipali", {Frame1, Frame6, Frame4}, {Command6, Command1[0]});

    auto *h7 = new QHBoxLayout(Frame7);
    h7->setContentsMargins(6, 2, 6, 4);
    Combo4->setMinimumWidth(Combo4->width());
    h7->addWidget(Combo4, 0, Qt::AlignTop);
    List1->setFixedHeight(5 * List1->fontMetrics().height() + 6);
    h7->addWidget(List1, 1);
    m_striscia[1] = striscia(personali, "StrisciaPersonali", {Frame7}, {Command7[0], Command1[1], Command7[1]});
    m_striscia[1]->layout()->itemAt(0)->setAlignment({});
    static_cast<QHBoxLayout *>(m_striscia[1]->layout())->setStretch(0, 1);
}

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
    resize(twip(15500), twip(7300));
    Combo2->blockSignals(true);
    Combo2->clear();
    for (int i = 1; i <= 90; ++i)
        Combo2->addItem(QString::number(i));
    Combo2->blockSignals(false);
    Combo2->setCurrentIndex(0);
    Combo2_Click();
}

void DieciStat::svuotaPersonali()
{
    Combo4->clear();
    List1->clear();
    List2->clear();
    MSFlexGrid4->hide();
}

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
    Label3->setText(QStringLiteral("Estrazioni Analizzate : ")
                    + QString::number(Intervallo::quanteEstrazioni(s.EstrazioneIniziale, s.EstrazioneFinale)));
    for (QLabel *l : {Label1, Label2, Label3})
        l->adjustSize();
}

void DieciStat::Option1_Click(int indice)
{
    Q_UNUSED(indice);
    calcolaSelezionata();
}

void DieciStat::Command1_Click(int indice)
{
    if (indice == 0) {
        calcolaSelezionata();
    } else {
        Combo4_Click();
    }
}

void DieciStat::Combo2_Click()
{
    // Otherwise the capogioco waits for the next computation of its table.
    if (Option1[6]->isChecked() && !InCaricamento)
        calcolaSelezionata();
}

namespace {
// A table computed while it lets events through, during which only the progress window's stop button
// takes input. Not while the window opens: then no event runs at all.
std::optional<ElaborazioneInCorso> corsaDelCalcolo(bool inCaricamento)
{
    if (inCaricamento)
        return std::nullopt;
    return std::optional<ElaborazioneInCorso>(std::in_place);
}
}

void DieciStat::calcolaSelezionata()
{
    if (m_occupata)
        return;
    const int scelta = m_opzioni->checkedId();
    if (scelta < 0)
        return;
    const auto corsa = corsaDelCalcolo(InCaricamento);
    QPointer<DieciStat> io(this);
    MSFlexGrid3->hide();
    impostaOccupata(true);
    if (!InCaricamento) {
        ElaborazioneInCorso::eventi(); // lets the hidden grid disappear on screen
        if (!io)
            return;
        if (m_chiusa) {
            impostaOccupata(false);
            return;
        }
    }
    bool viva = true;
    if (scelta <= 3) {
        viva = calcolaFormazioni(TabellaFormazioni(scelta));
        if (!io)
            return;
        if (viva && !m_chiusa)
            MSFlexGrid3->show();
    } else {
        viva = calcolaNumeri(scelta);
        if (!io)
            return;
        if (viva && !m_chiusa)
            MSFlexGrid3->show();
    }
    impostaOccupata(false);
}

void DieciStat::impostaOccupata(bool occupata)
{
    m_occupata = occupata;
    for (QWidget *w : {static_cast<QWidget *>(Frame6), static_cast<QWidget *>(Frame4), static_cast<QWidget *>(Command1[0]),
                       static_cast<QWidget *>(Command1[1]), static_cast<QWidget *>(Command7[1]), static_cast<QWidget *>(Combo4)})
        w->setEnabled(!occupata);
}

void DieciStat::CalcolaDecine() { calcolaFormazioniDaFuori(TabellaFormazioni::Decine); }
void DieciStat::CalcolaFigure() { calcolaFormazioniDaFuori(TabellaFormazioni::Figure); }
void DieciStat::CalcolaCadenze() { calcolaFormazioniDaFuori(TabellaFormazioni::Cadenze); }
void DieciStat::CalcolaControfigure() { calcolaFormazioniDaFuori(TabellaFormazioni::Controfigure); }
void DieciStat::calcolaFormazioniDaFuori(TabellaFormazioni t) { calcolaDaFuori([this, t] { calcolaFormazioni(t); }); }

void DieciStat::calcolaDaFuori(const std::function<void()> &calcolo)
{
    // Called directly, a table still never runs inside another one nor on a closed window.
    if (m_occupata || m_chiusa)
        return;
    const auto corsa = corsaDelCalcolo(InCaricamento);
    QPointer<DieciStat> io(this);
    impostaOccupata(true);
    calcolo();
    if (io)
        impostaOccupata(false);
}

bool DieciStat::mostraTabella(const Istantanea10 &ist, const GrigliaDati &g)
{
    // The table leaves the shared cursor after the interval's last draw.
    Stato &s = App();
    if (ist.letta && ist.a >= ist.da) {
        s.EstrazioneCorrente = ist.a + 1;
        s.DatiEstrazione = ist.ultima;
    }
    if (InCaricamento)
        return MSFlexGrid3->imposta(g);
    // Thousands of rows take long to fill: the windows go on meanwhile.
    QPointer<DieciStat> io(this);
    return MSFlexGrid3->imposta(g, [&] {
        ElaborazioneInCorso::eventi();
        return bool(io) && !m_chiusa;
    }) && io && !m_chiusa;
}

bool DieciStat::calcolaFormazioni(TabellaFormazioni t)
{
    QPointer<DieciStat> io(this);
    Stato &s = App();
    const DefinizioneTabella def = definizioneTabella(t);
    // One read of the interval as it is now: moving the bar later changes nothing of this table.
    const Istantanea10 ist = leggiIstantanea10(s.PercorsoLotto, s.EstrazioneIniziale, s.EstrazioneFinale);
    s.InterrompiElaborazione = false;
    const bool conProgresso = !(t == TabellaFormazioni::Decine && InCaricamento);
    QPointer<Loading> progresso;
    if (conProgresso) {
        progresso = Loading::apri(int(def.voci.size()));
        ElaborazioneInCorso::eventi();
        if (!io || m_chiusa) {
            if (progresso)
                progresso->chiudi();
            return false;
        }
    }
    const QVector<ContatoriGruppo> contatori = CalcolaTabellaFormazioni(def, ist, [&](int i) {
        if (progresso && progresso->isVisible())
            progresso->impostaValore(i);
        // While the window opens it is not yet known to the main window: a nested event could open a
        // second copy, and the whole table takes milliseconds, so it lets nothing through then.
        if (!InCaricamento)
            ElaborazioneInCorso::eventi();
        return bool(io) && !m_chiusa;
    });
    if (progresso)
        progresso->chiudi();
    if (!io || m_chiusa)
        return false;
    return mostraTabella(ist, grigliaFormazioni(def, contatori));
}

void DieciStat::ElementiRuota() { calcolaNumeriDaFuori(4); }
void DieciStat::Ambi() { calcolaNumeriDaFuori(5); }
void DieciStat::AmbiCapogioco() { calcolaNumeriDaFuori(6); }
void DieciStat::calcolaNumeriDaFuori(int scelta) { calcolaDaFuori([this, scelta] { calcolaNumeri(scelta); }); }

bool DieciStat::calcolaNumeri(int scelta)
{
    QPointer<DieciStat> io(this);
    Stato &s = App();
    const int capogioco = Combo2->currentIndex() + 1;
    if (scelta != 4)
        s.InterrompiElaborazione = false;
    const qint32 n = qMax<qint32>(1, qint32(s.EstrazioneFinale) + 1 - s.EstrazioneIniziale);
    QPointer<Loading> progresso = Loading::apri(n);
    if (progresso)
        progresso->impostaValore(0);
    if (!InCaricamento)
        ElaborazioneInCorso::eventi();
    if (!io || m_chiusa) {
        if (progresso)
            progresso->chiudi();
        return false;
    }
    // One read of the interval and the pass over it, on a helper thread while the windows go on; while
    // the window opens no event may run, and they run here.
    struct Calcolo
    {
        Istantanea10 ist;
        GrigliaDati griglia;
        TabellaAmbi capogioco;
    };
    std::atomic<int> fatte{0};
    const auto calcola = [&fatte, scelta, capogioco, percorso = s.PercorsoLotto, da = s.EstrazioneIniziale, a = s.EstrazioneFinale] {
        const auto avanza = [&fatte](int w) { fatte.store(w, std::memory_order_relaxed); };
        Calcolo c;
        c.ist = leggiIstantanea10(percorso, da, a);
        if (scelta == 4)
            c.griglia = grigliaEstratti(CalcolaEstratti(c.ist, avanza));
        else if (scelta == 5)
            c.griglia = grigliaAmbi(CalcolaAmbi(c.ist, avanza));
        else
            c.capogioco = CalcolaAmbiCapogioco(c.ist, capogioco, avanza);
        return c;
    };
    Calcolo c = InCaricamento ? calcola() : eseguiAParte(calcola, [&] {
        // The bar moves with the records.
        if (progresso && progresso->isVisible())
            progresso->impostaValore(fatte.load(std::memory_order_relaxed));
        ElaborazioneInCorso::eventi();
    });
    if (!io || m_chiusa) {
        if (progresso)
            progresso->chiudi();
        return false;
    }
    if (progresso && progresso->isVisible())
        progresso->impostaValore(int(c.ist.estratti.size()));
    if (scelta == 6) {
        // The pairs of the capogioco close the progress window before their grid is filled.
        if (progresso)
            progresso->chiudi();
        c.griglia = grigliaAmbiCapogioco(c.capogioco, capogioco);
    }
    // The single numbers and the pairs close the progress window once their grid is complete.
    const bool mostrata = mostraTabella(c.ist, c.griglia);
    if (progresso)
        progresso->chiudi();
    return mostrata;
}

void DieciStat::CaricaFormazioni()
{
    QPointer<DieciStat> io(this);
    Combo4->blockSignals(true);
    Combo4->clear();
    Combo4->blockSignals(false);
    // A missing file is created empty; a damaged one, or one that cannot be opened, gives no table.
    const FormazioniFile::Elenco e = FormazioniFile::CaricaFormazioni(FormazioniFile::percorso());
    if (e.esito != FormazioniFile::Esito::Ok || e.nomi.isEmpty()) {
        svuotaPersonali();
        return;
    }
    Combo4->setEnabled(false);
    Combo4->blockSignals(true);
    Combo4->addItems(e.nomi);
    Combo4->setCurrentIndex(0);
    Combo4->blockSignals(false);
    Combo4_Click(); // choosing the first name computes its table
    if (io)
        Combo4->setEnabled(!m_occupata);
}

void DieciStat::CaricaSerieF()
{
    List2->clear();
    List1->clear();
    const QStringList serie = FormazioniFile::CaricaSerieF(FormazioniFile::percorso(), Combo4->currentText());
    for (int k = 1; k <= serie.size(); ++k) {
        const QString voce = voceSerie(serie[k - 1], k);
        List2->addItem(voce);
        List1->addItem(voce);
    }
}

void DieciStat::Combo4_Click()
{
    if (m_occupata || m_chiusa)
        return;
    if (Combo4->count() == 0) {
        List1->clear();
        List2->clear();
        MSFlexGrid4->hide();
        return;
    }
    CaricaSerieF();
    Command4->click();
}

void DieciStat::Command4_Click()
{
    if (m_occupata || m_chiusa)
        return;
    const auto corsa = corsaDelCalcolo(InCaricamento);
    QPointer<DieciStat> io(this);
    impostaOccupata(true);
    MSFlexGrid4->hide();
    MSFlexGrid4->pulisci();
    if (ElaboraFormazione() && io && !m_chiusa)
        ElaboraRITARDO();
    if (io)
        impostaOccupata(false);
}

bool DieciStat::ElaboraFormazione()
{
    const int n = List2->count();
    if (n == 0) {
        MSFlexGrid4->hide();
        return true;
    }
    return VisualizzaTabella(n, Combo4->currentText());
}

bool DieciStat::VisualizzaTabella(int conta, const QString &nome)
{
    QPointer<DieciStat> io(this);
    if (!InCaricamento) {
        ElaborazioneInCorso::eventi();
        if (!io || m_chiusa)
            return false;
    }
    m_schemaPersonali = grigliaPersonaliVuota(conta, nome);
    if (m_stretto) {
        // Below the strip, as wide as its columns or the page.
        MSFlexGrid4->resize(twip(m_schemaPersonali.larghezzaControllo), MSFlexGrid4->height());
        disponi();
        return true;
    }
    // As high as the tab control less twice its top, then beside the frame, 100 twips in.
    MSFlexGrid4->resize(twip(m_schemaPersonali.larghezzaControllo),
                        qMax(0, SSTab1->height() - 2 * (MSFlexGrid4->y() + twip(StrisciaSchede))));
    MSFlexGrid4->move(Frame7->x() + Frame7->width() + twip(100), Frame7->y() + twip(100));
    return true;
}

bool DieciStat::ElaboraRITARDO()
{
    QPointer<DieciStat> io(this);
    if (!InCaricamento) {
        ElaborazioneInCorso::eventi();
        if (!io || m_chiusa)
            return false;
    }
    const int n = List2->count();
    if (n == 0)
        return true;
    QStringList voci;
    for (int i = 0; i < n; ++i)
        voci << List2->item(i)->text();
    Stato &s = App();
    QPointer<Loading> progresso = Loading::apri(n);
    if (progresso)
        progresso->impostaValore(0);
    const Istantanea10 ist = leggiIstantanea10(s.PercorsoLotto, s.EstrazioneIniziale, s.EstrazioneFinale);
    const QVector<ContatoriGruppo> contatori = CalcolaPersonali(voci, ist, [&](int i) {
        if (!InCaricamento)
            ElaborazioneInCorso::eventi();
        if (progresso && progresso->isVisible())
            progresso->impostaValore(i);
        return bool(io) && !m_chiusa;
    });
    if (progresso)
        progresso->chiudi();
    if (!io || m_chiusa)
        return false;
    if (ist.letta && ist.a >= ist.da) {
        s.EstrazioneCorrente = ist.a + 1;
        s.DatiEstrazione = ist.ultima;
    }
    GrigliaDati g = m_schemaPersonali;
    riempiGrigliaPersonali(g, contatori);
    MSFlexGrid4->imposta(g);
    MSFlexGrid4->show();
    return true;
}

void DieciStat::MSFlexGrid4_RowColChange(int riga)
{
    if (MSFlexGrid4->isVisible() && List1->count() > 0 && riga > 2 && riga - 3 < List1->count())
        List1->setCurrentRow(riga - 3);
}

void DieciStat::MSFlexGrid3_Click(int riga, int colonna)
{
    Q_UNUSED(riga);
    GrigliaDati g = MSFlexGrid3->dati();
    if (ordinaSuClick(g, colonna)) {
        MSFlexGrid3->imposta(g);
        MSFlexGrid3->setCurrentCell(1, colonna);
    }
}

void DieciStat::closeEvent(QCloseEvent *e)
{
    // A computation that lets events through sees this and stops before it touches the window again.
    m_chiusa = true;
    FinestraFiglia::closeEvent(e);
}

void DieciStat::disponi()
{
    if (m_stretto) {
        // The strip at the top of each page, the grid below it down to the page's foot, no wider than
        // the page.
        SSTab1->setGeometry(4, 4, qMax(0, width() - 8), qMax(0, height() - 8));
        const int largo = qMax(0, SSTab1->width() - 12);
        const int alto = SSTab1->height() - SSTab1->tabBar()->sizeHint().height() - 4;
        for (int i = 0; i < 2; ++i) {
            GrigliaFlex *g = i == 0 ? MSFlexGrid3 : MSFlexGrid4;
            m_striscia[i]->setGeometry(4, 4, largo, m_striscia[i]->sizeHint().height());
            g->impostaLarghezzaMassima(largo);
            g->setGeometry(4, m_striscia[i]->geometry().bottom() + 6, qMin(g->width(), largo),
                           qMax(0, alto - m_striscia[i]->geometry().bottom() - 10));
        }
        return;
    }
    // The tab control fills the window less the margins a sizable child window had around it.
    const int larghezza = width() * 15, altezza = height() * 15;
    SSTab1->setGeometry(twip(150), twip(150), qMax(0, twip(larghezza - 300 - 60)), qMax(0, twip(altezza - 300)));
    // Each grid is as high as the tab control less twice its top, the top counted from the tab control.
    for (GrigliaFlex *g : {MSFlexGrid3, MSFlexGrid4})
        g->resize(g->width(), qMax(0, SSTab1->height() - 2 * (g->y() + twip(StrisciaSchede))));
}

void DieciStat::sistemaTelaio(QMdiSubWindow *sub)
{
    // Top left of the main window's client area, whatever windows are already open; on a narrow screen
    // no larger than what the area shows.
    QSize dimensione(twip(15500), twip(7300));
    if (m_stretto)
        if (QMdiArea *area = sub->mdiArea())
            dimensione = dimensione.boundedTo(area->viewport()->size());
    sub->setGeometry(QRect(QPoint(0, 0), dimensione));
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates prima, Qt::WindowStates ora) {
        if (!(prima & Qt::WindowActive) && (ora & Qt::WindowActive))
            PrelevaDate();
    });
}

bool DieciStat::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && isWindow())
        PrelevaDate();
    return FinestraFiglia::event(e);
}
