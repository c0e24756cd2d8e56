/*
 * Lets the user choose the interval of draws to search, and the step, and keeps the choice in the
 * shared App() state. The two horizontal scroll bars hold the interval: buttons, year lists and
 * preset menus move them, and the handlers of their change signals then update state, captions,
 * count, year lists and menu marks and emit dateCambiate(). Those handlers keep start <= end by
 * pushing the other bar. AggiornaRicerca() takes the ranges from the archive's total, so it has to
 * run again whenever that total changes. The layout switches between one row and two with the
 * bar's width.
 */
#include "core/BarraRicerca.h"
#include "core/BarraScorrimento.h"
#include "core/Dialoghi.h"
#include "core/Immagini.h"
#include "core/Intervallo.h"
#include "core/PostoCornice.h"
#include "core/Stato.h"
#include "core/Tastiera.h"
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

// Kept outside any namespace because Q_INIT_RESOURCE declares a function that must be found at
// global scope. The constructor calls it before the style sheets name the :/barra/ images, so that
// they are registered even when the resources come from a static library.
static void inizializzaRisorse() { Q_INIT_RESOURCE(Barra); }

namespace {
QFont carattere(const QStringList &famiglie, qreal punti, bool grassetto = false, bool corsivo = false)
{
    QFont f;
    f.setFamilies(famiglie);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    f.setItalic(corsivo);
    return f;
}

// The draw's record into the shared buffer, as every change of a bar does.
const RecordEstrazione &leggi(int n)
{
    // Besides reading, this moves EstrazioneCorrente to n. The result refers to the shared buffer,
    // which the next read overwrites; a failed read blanks it, so the data of the draw read before
    // is not shown under the number of this one.
    Stato &s = App();
    s.EstrazioneCorrente = n;
    if (!LeggiEstrazione())
        s.DatiEstrazione = RecordEstrazione{};
    return s.DatiEstrazione;
}
}

BarraRicerca::BarraRicerca(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BarraRicerca"));
    inizializzaRisorse();
    // The captions of controls that are off (an empty archive, a run that holds the main window) in a
    // dark grey that stays readable on the bar's grey buttons, not the style's pale grey.
    {
        QPalette p = palette();
        for (QPalette::ColorRole ruolo : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, ruolo, QColor(80, 80, 80));
        setPalette(p);
    }
    const QStringList verdana{QStringLiteral("Verdana")};
    const QStringList arial{QStringLiteral("Arial")};

    auto scroll = [this](const char *nome) {
        auto *b = new BarraScorrimento(Qt::Horizontal, this);
        b->setObjectName(QLatin1String(nome));
        b->impostaPaginaTastiera(BarraScorrimento::PaginaEstrazioni);
        // As wide as the bar allows, within a range: the bar fits an 800-pixel screen and grows on wider ones.
        b->setFixedHeight(20);
        b->setMinimumWidth(52);
        b->setMaximumWidth(170);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setSingleStep(1);
        b->setPageStep(1);
        // During a drag value() stays at the old position and only sliderMoved fires, which
        // updates the caption and the state; the full work of cambioInizio() or cambioFine() waits
        // for the release.
        b->setTracking(false); // Change on release; Scroll while dragging
        // A thumb that stands out on the long track of the archive.
        b->setStyleSheet(QStringLiteral(
            "QScrollBar:horizontal { background: #e4e4e4; height: 20px; margin: 0 18px; border: 1px solid #a8a8a8; }"
            "QScrollBar::handle:horizontal { min-width: 16px; border: 1px solid #3b6aa8; border-radius: 3px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #9cc2f0, stop:1 #4f86c9); }"
            "QScrollBar::add-line:horizontal { width: 18px; subcontrol-position: right; subcontrol-origin: margin;"
            " background: #d8d8d8; border: 1px solid #a8a8a8; }"
            "QScrollBar::sub-line:horizontal { width: 18px; subcontrol-position: left; subcontrol-origin: margin;"
            " background: #d8d8d8; border: 1px solid #a8a8a8; }"
            "QScrollBar::left-arrow:horizontal { image: url(:/barra/freccia_sx.png); width: 10px; height: 10px; }"
            "QScrollBar::right-arrow:horizontal { image: url(:/barra/freccia_dx.png); width: 10px; height: 10px; }"
            "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"));
        return b;
    };
    auto etichetta = [&](const char *nome, QColor colore) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        l->setFont(carattere(verdana, 8.25));
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colore.name()));
        return l;
    };
    auto lista = [&](const char *nome) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->setFont(carattere(arial, 8.25));
        c->setFixedWidth(62);
        c->setMaxVisibleItems(20);
        return c;
    };
    auto salto = [&](const char *nome, const char *figura, const char *suggerimento) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setIcon(Immagini::icona(QLatin1String(figura)));
        b->setIconSize(QSize(16, 16));
        b->setFixedSize(25, 22);
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setAutoRaise(false);
        return b;
    };

    HScroll1 = scroll("HScroll1");
    HScroll2 = scroll("HScroll2");
    Label7 = etichetta("Label7", QColor(128, 0, 0));
    Label10 = etichetta("Label10", QColor(0, 0, 255));
    // Their texts never force the bar wider than the screen.
    Label7->setMinimumWidth(1);
    Label10->setMinimumWidth(1);
    Combo1 = lista("Combo1");
    Combo3 = lista("Combo3");
    Command8 = salto("Command8", "prima", "Vai alla prima estrazione dell'archivio");
    Command9 = salto("Command9", "ultima", "Vai all'ultima estrazione dell'archivio");

    Label1 = new QLabel(QStringLiteral("Estrazioni Analizzate"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(carattere(verdana, 7.5));
    Label1->setWordWrap(true); // on two lines when the bar is narrow
    Label1->setMinimumWidth(70);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFixedSize(70, 20);
    Label3->setFont(carattere(verdana, 9, true));
    Label3->setStyleSheet(QStringLiteral("color: rgb(0,255,255); background: black; border: 1px solid #606060;"));

    Label2 = new QLabel(QStringLiteral("Impostazioni Ricerca"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(carattere({QStringLiteral("Monotype Corsiva")}, 14.25, true, true));
    Label2->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));

    // The index is the button's identity in Command7 and in its object name; index 1 has no
    // button. The loop's order, Step, Trasla, Intervallo, Chiudi, is the order on screen, and
    // creation order also sets Qt's default tab order.
    const char *nomiComandi[5] = {"Chiudi", nullptr, "Trasla", "Step", "Intervallo"};
    for (int i : {3, 2, 4, 0}) {
        auto *b = new QPushButton(QString::fromLatin1(nomiComandi[i]), this);
        b->setObjectName(QStringLiteral("Command7(%1)").arg(i));
        b->setFixedSize(i == 3 ? 54 : 66, 22);
        // Off, a button is paler, its caption still readable (the bar's colours for captions that are off).
        b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192,192,192); border: 1px solid #808080; "
                                        "border-radius: 2px; } QPushButton:pressed { background: rgb(170,170,170); }"
                                        "QPushButton:disabled { color: rgb(80,80,80); background: rgb(214,214,214); border-color: #a8a8a8; }"));
        Command7[i] = b;
    }
    Text1 = new QLabel(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFixedSize(47, 20);
    Text1->setFont(carattere(arial, 12, true));
    Text1->setStyleSheet(QStringLiteral("color: rgb(0,255,255); background: rgb(64,64,64);"));
    Text1->setToolTip(QStringLiteral("Passo di Step: un clic lo riporta a 18"));
    Text1->installEventFilter(this);
    auto *passo = new BarraScorrimento(Qt::Vertical, this);
    passo->impostaPaginaTastiera(10);
    VScroll1 = passo;
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(-10000, 10000);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setFixedSize(17, 22);
    // Not connected yet, so this runs no handler; the explicit cambioPasso() at the end of the
    // constructor copies the 1 to the label and to PassoRicerca.
    VScroll1->setValue(1);
    corniceComprende(VScroll1, Text1); // the step's arrows framed with the step they change

    // The shortcut that brings the keyboard here is told wherever the pointer rests on the bar.
    setToolTip(suggerimentoTastiera());
    Label2->setToolTip(suggerimentoTastiera());

    // Layout: start block, count, end block, then the titled command block, beside them or below them
    // (dueRighe).
    m_griglia = new QGridLayout(this);
    m_griglia->setContentsMargins(4, 2, 4, 2);
    m_griglia->setSpacing(6);
    m_griglia->setVerticalSpacing(2);
    auto *riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(6); // at 800 pixels the whole bar, dates included, still shows
    // Stacks a caption over a row of controls and appends the pair to riga, so the order of the
    // calls below is the order from left to right.
    auto blocco = [&](QLabel *testa, std::initializer_list<QWidget *> controlli) {
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(testa);
        auto *h = new QHBoxLayout;
        h->setSpacing(3);
        for (QWidget *w : controlli)
            h->addWidget(w);
        v->addLayout(h);
        riga->addLayout(v);
    };
    blocco(Label7, {Command8, HScroll1, Combo1});
    auto *conteggio = new QVBoxLayout;
    conteggio->setSpacing(2);
    conteggio->addWidget(Label1, 0, Qt::AlignHCenter);
    conteggio->addWidget(Label3, 0, Qt::AlignHCenter);
    riga->addLayout(conteggio);
    blocco(Label10, {Combo3, HScroll2, Command9});
    m_linea = new QFrame(this);
    m_linea->setFrameShape(QFrame::VLine);
    m_linea->setFrameShadow(QFrame::Sunken);
    auto *comandi = new QVBoxLayout;
    comandi->setSpacing(0);
    comandi->addWidget(Label2, 0, Qt::AlignLeft);
    auto *h = new QHBoxLayout;
    h->setSpacing(3);
    h->addWidget(Command7[3]);
    h->addWidget(Text1);
    h->addWidget(VScroll1);
    h->addSpacing(6);
    h->addWidget(Command7[2]);
    h->addWidget(Command7[4]);
    h->addWidget(Command7[0]);
    comandi->addLayout(h);
    m_intervallo = riga;
    m_comandi = comandi;
    m_griglia->addLayout(m_intervallo, 0, 0);
    // Extra width goes to the scroll bars (up to their maximum) and then to the empty end of the bar.
    m_griglia->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    // Each arrangement is really laid out once to read its minimum width. The one-row width
    // becomes the threshold in resizeEvent(), the two-row width the one reported by the size
    // hints. The date captions do not disturb the measure, since their minimum width was set to 1.
    // The last call leaves the bar on one row.
    dueRighe(false);
    m_larghezzaRiga = m_griglia->minimumSize().width();
    dueRighe(true);
    m_larghezzaDueRighe = m_griglia->minimumSize().width();
    dueRighe(false);

    // The preset menu, only ever popped up.
    mnuRicerca = new QMenu(QStringLiteral("Ricerca"), this);
    mnuRicerca->setObjectName(QStringLiteral("mnuRicerca"));
    mnuQuante = mnuRicerca->addMenu(QStringLiteral("Estrazione Iniziale"));
    mnuQuante->setObjectName(QStringLiteral("mnuQuante"));
    mnuElimina = mnuRicerca->addMenu(QStringLiteral("Estrazione Finale"));
    mnuElimina->setObjectName(QStringLiteral("mnuElimina"));
    // The position in mnuRice is the entry's identity: presets come first, 13 is the separator,
    // which the loops over the marks must skip, and 14 is the free entry that segnaInizio() shows
    // with the current start when no preset matches it. Positions in between, if the presets leave
    // some, get blank entries.
    for (int i = 0; i < 15; ++i) {
        QAction *a = nullptr;
        if (i < Intervallo::NumeroPresetInizio)
            a = mnuQuante->addAction(QString::fromLatin1(Intervallo::presetInizio(i).caption));
        else if (i == 13)
            a = mnuQuante->addSeparator();
        else
            a = mnuQuante->addAction(QStringLiteral("      "));
        a->setObjectName(QStringLiteral("mnuRice(%1)").arg(i));
        if (i != 13) {
            a->setCheckable(true);
            // Connected to triggered and not to toggled: setChecked() emits toggled, so each
            // update of the marks would otherwise apply a preset again.
            connect(a, &QAction::triggered, this, [this, i] { presetInizioScelto(i); });
        }
        mnuRice[i] = a;
    }
    // Same scheme for the end of the interval, with the separator at 8 and the free entry at 9.
    for (int i = 0; i < 10; ++i) {
        QAction *a = nullptr;
        if (i < Intervallo::NumeroPresetFine)
            a = mnuElimina->addAction(Intervallo::captionPresetFine(i));
        else if (i == 8)
            a = mnuElimina->addSeparator();
        else
            a = mnuElimina->addAction(QStringLiteral("   "));
        a->setObjectName(QStringLiteral("mnu0est(%1)").arg(i));
        if (i != 8) {
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, i] { presetFineScelto(i); });
        }
        mnu0est[i] = a;
    }

    connect(HScroll1, &QScrollBar::valueChanged, this, &BarraRicerca::cambioInizio);
    connect(HScroll2, &QScrollBar::valueChanged, this, &BarraRicerca::cambioFine);
    connect(HScroll1, &QScrollBar::sliderMoved, this, &BarraRicerca::scorrimentoInizio);
    connect(HScroll2, &QScrollBar::sliderMoved, this, &BarraRicerca::scorrimentoFine);
    // activated fires only when the user picks an entry. With currentIndexChanged, the
    // setCurrentIndex() in cambioInizio() would call annoScelto() and throw the bar back to the
    // first draw of the year.
    connect(Combo1, &QComboBox::activated, this, [this](int p) { annoScelto(Combo1, p); });
    connect(Combo3, &QComboBox::activated, this, [this](int p) { annoScelto(Combo3, p); });
    connect(Command8, &QToolButton::clicked, this, [this] { HScroll1->setValue(1); });
    // The scroll bar clamps the value to its maximum, so a total above the range set in
    // AggiornaRicerca() still ends on the last selectable draw.
    connect(Command9, &QToolButton::clicked, this, [this] { HScroll2->setValue(App().TotaleEstrazioni); });
    connect(Command7[3], &QPushButton::clicked, this, &BarraRicerca::premiStep);
    connect(Command7[2], &QPushButton::clicked, this, &BarraRicerca::premiTrasla);
    connect(Command7[4], &QPushButton::clicked, this, &BarraRicerca::intervalloRichiesto);
    connect(Command7[0], &QPushButton::clicked, this, &BarraRicerca::chiudiRichiesto);
    connect(VScroll1, &QScrollBar::valueChanged, this, &BarraRicerca::cambioPasso);
    cambioPasso(VScroll1->value());
}

// The tooltips take the key's name from here, so they follow a change of the shortcut.
QKeySequence BarraRicerca::tastoTastiera() { return QKeySequence(Qt::Key_F9); }

QString BarraRicerca::suggerimentoTastiera()
{
    return QStringLiteral("Impostazioni Ricerca: %1 porta la tastiera sulla barra e, premuto di nuovo, "
                          "la riporta alla finestra di prima")
        .arg(tastoTastiera().toString(QKeySequence::NativeText));
}

// Takes the first of the two controls that is enabled. With an empty archive abilita(false) has
// switched HScroll1 off, and the focus goes to Chiudi, which that method leaves alone.
void BarraRicerca::prendiFuoco()
{
    for (QWidget *w : std::initializer_list<QWidget *>{HScroll1, Command7[0]})
        if (w->isEnabled()) {
            w->setFocus(Qt::ShortcutFocusReason);
            return;
        }
}

// A QLabel has no click signal, hence the filter. Going through VScroll1 lets cambioPasso() update
// both the label and PassoRicerca; the event is not consumed here but passed on to the base class.
bool BarraRicerca::eventFilter(QObject *o, QEvent *e)
{
    if (o == Text1 && e->type() == QEvent::MouseButtonPress)
        VScroll1->setValue(18);
    return QWidget::eventFilter(o, e);
}

// Chiudi is left out on purpose of the list, as are the step's label and arrows: the bar can still
// be closed, and the step set, when there are no draws.
void BarraRicerca::abilita(bool attiva)
{
    for (QWidget *w : std::initializer_list<QWidget *>{HScroll1, HScroll2, Combo1, Combo3, Command8, Command9,
                                                       Command7[2], Command7[3], Command7[4]})
        w->setEnabled(attiva);
}

void BarraRicerca::AggiornaRicerca()
{
    Stato &s = App();
    // The start in use before the refresh; inizioValido() derives the new start from it once the
    // new total is known.
    const int tenuto = s.EstrazioneIniziale;
    for (int i = 0; i < 15; ++i)
        if (i != 13)
            mnuRice[i]->setChecked(false);
    for (int i = 0; i < 10; ++i)
        if (i != 8)
            mnu0est[i]->setChecked(false);
    AggiornaCombo();
    VScroll1->setValue(18);

    // EstrazioneFinale is stored through a qint16, whose largest value is 32767: an archive of
    // 40000 draws would offer draws 1 to 32767.
    const int totale = qMin<int>(s.TotaleEstrazioni, 32767);
    if (totale < 1) {
        // No draws: nothing to choose; the interval stays empty.
        const QSignalBlocker b1(HScroll1), b2(HScroll2);
        // A range cannot be empty, so both bars rest on 1 while the state says 0 and 0. Unblocked,
        // the move to 1 could run the change handlers, which would read a draw that does not
        // exist.
        HScroll1->setRange(1, 1);
        HScroll2->setRange(1, 1);
        s.EstrazioneIniziale = 0;
        s.EstrazioneFinale = 0;
        Label7->setText(QStringLiteral("Inizio: --"));
        Label10->setText(QStringLiteral("Fine: --"));
        Label3->setText(QStringLiteral("0"));
        abilita(false);
        emit dateCambiate();
        return;
    }
    abilita(true);
    // Silently first, so that the change handling below runs once with the real values.
    {
        const QSignalBlocker b1(HScroll1), b2(HScroll2);
        HScroll1->setRange(1, totale);
        HScroll2->setRange(1, totale);
        HScroll1->setValue(totale);
        HScroll2->setValue(totale);
    }
    s.EstrazioneFinale = qint16(totale);
    const int inizio = Intervallo::inizioValido(tenuto, totale);
    // Called by hand because the bar already stands at totale and would emit nothing more. Since
    // HScroll1 stands there too, the handler finds start and end in order and pushes nothing.
    cambioFine(totale);
    // setValue() emits nothing when the value does not change. With 5000 draws and a start of 5000
    // the bar is already there, so the handler has to be called directly or the start's caption,
    // year and state would stay old.
    if (HScroll1->value() == inizio)
        cambioInizio(inizio);
    else
        HScroll1->setValue(inizio);
}

void BarraRicerca::AggiornaCombo()
{
    Stato &s = App();
    Combo1->clear();
    Combo3->clear();
    // The last draw tells the last year to list. This leaves EstrazioneCorrente on that draw; if
    // it cannot be read, ultimoAnno stays one year before PrimoAnno.
    s.EstrazioneCorrente = s.TotaleEstrazioni;
    int ultimoAnno = Intervallo::PrimoAnno - 1;
    if (s.TotaleEstrazioni > 0 && LeggiEstrazione())
        ultimoAnno = s.DatiEstrazione.Anno;
    const QStringList anni = Intervallo::anni(ultimoAnno);
    Combo1->addItems(anni);
    Combo3->addItems(anni);
}

void BarraRicerca::cambioInizio(int valore)
{
    Stato &s = App();
    // Moving the start past the end drags the end along: with 100..200, a start of 250 gives
    // 250..250. The nested cambioFine(250) runs to its end first, and does not push back because
    // HScroll1 already holds 250. Listeners therefore get dateCambiate() twice, the first time
    // with EstrazioneIniziale not yet updated by this call.
    if (HScroll2->value() < valore)
        HScroll2->setValue(valore);
    s.EstrazioneIniziale = valore;
    // A copy, because leggi() returns the shared buffer and any later read would change it.
    const RecordEstrazione r = leggi(valore);
    Label7->setText(Intervallo::etichetta(QStringLiteral("Inizio: "), r, valore));
    // Relies on the list holding consecutive years from PrimoAnno: PrimoAnno itself is index 0,
    // the year after it index 1. A year outside the list leaves the combo with no selection.
    Combo1->setCurrentIndex(r.Anno - Intervallo::PrimoAnno);
    Label3->setText(QString::number(Intervallo::quanteEstrazioni(HScroll1->value(), HScroll2->value())));
    segnaInizio();
    emit dateCambiate();
}

void BarraRicerca::segnaInizio()
{
    for (int i = 0; i < Intervallo::NumeroPresetInizio; ++i)
        mnuRice[i]->setChecked(false);
    // A negative result means that no preset gives this start. The free entry then copies Label7,
    // so the caller must have set that caption before coming here.
    const int p = Intervallo::presetInizioCorrispondente(HScroll1->value(), App().TotaleEstrazioni);
    if (p >= 0) {
        mnuRice[p]->setChecked(true);
        mnuRice[14]->setVisible(false);
    } else {
        mnuRice[14]->setVisible(true);
        mnuRice[14]->setChecked(true);
        mnuRice[14]->setText(Label7->text());
    }
}

void BarraRicerca::cambioFine(int valore)
{
    Stato &s = App();
    // The mirror of cambioInizio(): with 100..200, an end of 50 pulls the start down to 50 and
    // gives 50..50.
    if (valore < HScroll1->value())
        HScroll1->setValue(valore);
    // The cast loses nothing, since AggiornaRicerca() caps the bar's range at 32767.
    s.EstrazioneFinale = qint16(valore);
    const RecordEstrazione r = leggi(valore);
    Label10->setText(Intervallo::etichetta(QStringLiteral("Fine: "), r, valore));
    Combo3->setCurrentIndex(r.Anno - Intervallo::PrimoAnno);
    Label3->setText(QString::number(Intervallo::quanteEstrazioni(HScroll1->value(), HScroll2->value())));
    segnaFine();
    emit dateCambiate();
}

void BarraRicerca::segnaFine()
{
    for (int i = 0; i < Intervallo::NumeroPresetFine; ++i)
        mnu0est[i]->setChecked(false);
    mnu0est[9]->setChecked(false);
    const int p = Intervallo::presetFineCorrispondente(HScroll2->value(), App().TotaleEstrazioni);
    if (p >= 0) {
        mnu0est[p]->setChecked(true);
        mnu0est[9]->setVisible(false);
    } else {
        mnu0est[9]->setVisible(true);
        mnu0est[9]->setChecked(true);
        mnu0est[9]->setText(Label10->text());
    }
}

// Runs while the thumb is dragged, so it does the light part only: state and caption. Count, year,
// menu marks and dateCambiate() wait for cambioInizio() at the release, unless the drag passes the
// end: then HScroll2 really moves and its own handler does the full work for that side.
void BarraRicerca::scorrimentoInizio(int valore)
{
    Stato &s = App();
    if (HScroll2->value() < valore)
        HScroll2->setValue(valore);
    s.EstrazioneIniziale = valore;
    Label7->setText(Intervallo::etichetta(QStringLiteral("Inizio: "), leggi(valore), valore, true));
}

void BarraRicerca::scorrimentoFine(int valore)
{
    Stato &s = App();
    if (valore < HScroll1->value())
        HScroll1->setValue(valore);
    s.EstrazioneFinale = qint16(valore);
    Label10->setText(Intervallo::etichetta(QStringLiteral("Fine: "), leggi(valore), valore, true));
}

void BarraRicerca::cambioPasso(int valore)
{
    Text1->setText(QString::number(valore));
    // Kept as text, "18" for 18; premiStep() turns it back into a number.
    App().PassoRicerca = QString::number(valore);
}

void BarraRicerca::presetInizioScelto(int i)
{
    const int totale = App().TotaleEstrazioni;
    // Covers the free and blank entries as well as an empty archive. Qt has already toggled the
    // clicked entry's mark by now, so the marks have to be rebuilt even though the interval stays
    // the same.
    if (i >= Intervallo::NumeroPresetInizio || i < 0 || totale < 1) {
        segnaInizio(); // the free item changes nothing, its mark included
        return;
    }
    // These presets count from the last draw, so the end goes there first; the start set next then
    // never has to push it.
    HScroll2->setValue(totale);
    HScroll1->setValue(Intervallo::inizioDelPreset(i, totale));
    // The handlers do not settle the marks in every case: if neither bar moves, no signal comes,
    // yet the click has toggled the entry. Setting them here also keeps the mark on the chosen
    // entry if another preset falls on the same start.
    for (int k = 0; k < Intervallo::NumeroPresetInizio; ++k)
        mnuRice[k]->setChecked(k == i);
    mnuRice[14]->setVisible(false);
}

void BarraRicerca::presetFineScelto(int i)
{
    Stato &s = App();
    if (i >= Intervallo::NumeroPresetFine || i < 0 || s.TotaleEstrazioni < 1) {
        segnaFine();
        return;
    }
    // The end is derived from the current start, which stays where it is; no value means that this
    // preset gives no valid end for it.
    const std::optional<int> fine = Intervallo::fineDelPreset(i, s.EstrazioneIniziale, s.TotaleEstrazioni);
    if (!fine) {
        Avviso(QStringLiteral("Attenzione: impostazioni di ricerca errate\ncambiare i parametri"), IconaMessaggio::Avviso);
        segnaFine(); // the marks still tell the interval as it is
        return;
    }
    HScroll2->setValue(*fine);
    // Set by hand for the same reason as in presetInizioScelto(): an unchanged end emits no signal
    // to redo the marks.
    for (int k = 0; k < Intervallo::NumeroPresetFine; ++k)
        mnu0est[k]->setChecked(k == i);
    mnu0est[9]->setVisible(false);
}

void BarraRicerca::annoScelto(QComboBox *lista, int posizione)
{
    Stato &s = App();
    if (posizione < 0 || s.TotaleEstrazioni < 1)
        return;
    const int anno = lista->itemText(posizione).toInt();
    // Both lists lead to the first draw of the chosen year, the one for the end included. Below 1
    // there is no such draw and the bars stay put; otherwise the bar's handler does the rest,
    // pushing the other bar if the two would cross.
    const int n = Intervallo::primaEstrazioneDellAnno(s.PercorsoLotto, s.TotaleEstrazioni, anno);
    if (n < 1)
        return;
    (lista == Combo1 ? HScroll1 : HScroll2)->setValue(n);
}

void BarraRicerca::premiStep()
{
    Stato &s = App();
    const int passo = int(s.PassoRicerca.toDouble());
    // The count is read back from the label, which both change handlers rewrite, so it matches the
    // bars whenever the button can be pressed.
    const int conteggio = Label3->text().toInt();
    // Only the start is set here; without a value nothing moves.
    const std::optional<int> nuovo = Intervallo::step(HScroll1->value(), conteggio, passo, s.TotaleEstrazioni);
    if (nuovo)
        HScroll1->setValue(*nuovo);
}

void BarraRicerca::premiTrasla()
{
    // Both values are worked out before either bar moves, because moving one can push the other
    // and alter what would be read. With the start set last, a push caused by the new end is
    // overwritten by the intended start.
    const Intervallo::Valori v = Intervallo::trasla({HScroll1->value(), HScroll2->value()});
    HScroll2->setValue(v.fine);
    HScroll1->setValue(v.inizio);
}

void BarraRicerca::dueRighe(bool si)
{
    // Comparing the flag is not enough: on the first call from the constructor it may already
    // equal si while the commands are not in the grid yet. Returning early also spares a new
    // layout at each resize that stays on the same side of the threshold.
    if (m_dueRighe == si && m_griglia->indexOf(m_comandi) >= 0)
        return;
    m_dueRighe = si;
    // Taken out of the old cells before being added again, or the grid would hold the same items
    // twice.
    m_griglia->removeItem(m_comandi);
    m_griglia->removeWidget(m_linea);
    if (si) {
        // The divider has no cell in the two-row form; left visible it would stay drawn at its
        // last position.
        m_linea->hide();
        m_griglia->addLayout(m_comandi, 1, 0, 1, 3, Qt::AlignLeft);
    } else {
        m_griglia->addWidget(m_linea, 0, 1);
        m_linea->show();
        m_griglia->addLayout(m_comandi, 0, 2);
    }
    // Tells the layout around the bar that its height hint has changed.
    updateGeometry();
}

QSize BarraRicerca::minimumSizeHint() const
{
    // As narrow as its two rows: the window can always narrow down to it, and the bar takes a row or two.
    return QSize(m_larghezzaDueRighe, QWidget::minimumSizeHint().height());
}

QSize BarraRicerca::sizeHint() const
{
    // The toolbar holds its window at least as wide as this: the bar grows with the window instead.
    return QSize(m_larghezzaDueRighe, QWidget::sizeHint().height());
}

void BarraRicerca::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // The choice depends on the width alone, and both hints report a fixed width, so the change of
    // height that follows a switch cannot make the bar flip back and forth.
    dueRighe(width() < m_larghezzaRiga);
}
