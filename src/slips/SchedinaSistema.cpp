/*
 * Builds the slip tab of a system window and runs its commands. Marks from the mouse, the urn or a
 * developed column go into `m_modello`, and the picture gets the same points. GiocaSistema fills
 * the lists from a development; then a choice in the slip list loads one column, and Stampa prints
 * a range, the whole set or a single slip. `m_caricate` says that the lists can be used and
 * `m_pronta` that a selection may be acted on; a choice loads a slip only when both are true.
 * Commands that let events through run between paired calls of `occupa`, which hold off closing.
 */
#include "slips/SchedinaSistema.h"
#include "core/Dialoghi.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "slips/ListaSchede.h"
#include "slips/StampaSchedine.h"
#include "slips/UrnaSchedina.h"
#include "slips/VistaSchedina.h"
#include "ui/StampaQt.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
const QString ProblemiStampa = QStringLiteral("Problemi durante l'operazione di Stampa");
const QString ProblemiStampante =
    QStringLiteral("Problemi durante l'operazione di Stampa\nverificare impostazioni stampante");

// The parent owns the new list, so nobody has to delete it; `r` is in the parent's coordinates,
// which for the three lists here means inside Frame38.
QComboBox *lista(QWidget *parent, const char *nome, const QRect &r)
{
    auto *c = new ListaSchede(parent);
    c->setObjectName(QLatin1String(nome));
    c->setGeometry(r);
    return c;
}

QLabel *etichetta(QWidget *parent, const char *nome, const QString &testo, const QRect &r)
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(QLatin1String(nome));
    l->setGeometry(r);
    return l;
}
} // namespace

SchedinaSistema::SchedinaSistema(FonteSviluppo fonte, QWidget *parent) : QWidget(parent), m_fonte(std::move(fonte))
{
    setObjectName(QStringLiteral("SchedinaSistema"));
    // The room of its controls (the buttons end at 742), no wider than the system window's tab; on a
    // narrow screen, where that tab is smaller, the buttons and the note end at 722, and the status line
    // at the foot stops short of the tab's help button beside it.
    const bool stretto = schermoStretto();
    // The height is ruled by the status line, which ends at 372 + 22 = 394, just inside the
    // smaller minimum of 396.
    setMinimumSize(stretto ? 724 : 744, stretto ? 396 : 420);

    auto *frame35 = new QFrame(this);
    frame35->setObjectName(QStringLiteral("Frame35"));
    frame35->setFrameShape(QFrame::NoFrame);
    m_vista = new VistaSchedina(frame35);
    m_vista->move(0, 0);
    frame35->setGeometry(8, 8, m_vista->width(), m_vista->height());
    // The pointer position is kept in the model because the click handler below takes no
    // coordinates: marcaCorrente marks wherever the last `posizione` left it.
    connect(m_vista, &VistaSchedina::posizione, this, [this](double x, double y) {
        m_modello.PosizioneX = x;
        m_modello.PosizioneY = y;
    });
    connect(m_vista, &VistaSchedina::cliccata, this, [this] { marcaCorrente(); });

    m_urna = new UrnaSchedina(this);
    m_urna->ImpostaUrna();
    m_urna->move(372, 4);
    connect(m_urna, &UrnaSchedina::premuto, this, [this](int i) { clickUrna(i); });
    m_command11 = new QPushButton(QStringLiteral("Reset"), m_urna);
    m_command11->setObjectName(QStringLiteral("Command11"));
    m_command11->setGeometry(8, 200, 80, 24);
    m_command11->setFont(QFont());
    connect(m_command11, &QPushButton::clicked, this, &SchedinaSistema::Reset);

    m_command7 = new QPushButton(QStringLiteral("Cancel"), this);
    m_command7->setObjectName(QStringLiteral("Command7"));
    m_command7->setToolTip(QStringLiteral("Pulisci Schedina"));
    m_command7->setGeometry(stretto ? 626 : 632, 14, stretto ? 96 : 110, 30);
    connect(m_command7, &QPushButton::clicked, this, &SchedinaSistema::Cancel);

    m_command8 = new QPushButton(QStringLiteral("Stampa "), this);
    m_command8->setObjectName(QStringLiteral("Command8"));
    m_command8->setToolTip(QStringLiteral("Stampa Schedine"));
    m_command8->setGeometry(stretto ? 626 : 632, 54, stretto ? 96 : 110, 30);
    connect(m_command8, &QPushButton::clicked, this, &SchedinaSistema::Stampa);

    m_frame38 = new QGroupBox(QStringLiteral("Seleziona schedina"), this);
    m_frame38->setObjectName(QStringLiteral("Frame38"));
    m_frame38->setGeometry(8, 252, 352, 112);
    m_combo6 = lista(m_frame38, "Combo6", QRect(10, 24, 160, 24));
    m_check1 = new QCheckBox(QStringLiteral("Intervallo"), m_frame38);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(190, 24, 150, 24);
    etichetta(m_frame38, "Label12_0", QStringLiteral("Stampa da"), QRect(10, 54, 160, 18));
    m_da = lista(m_frame38, "Combo7_0", QRect(10, 74, 160, 24));
    etichetta(m_frame38, "Label12_1", QStringLiteral("Fino a"), QRect(190, 54, 150, 18));
    m_a = lista(m_frame38, "Combo7_1", QRect(190, 74, 150, 24));
    // Two models, because the lists count differently. In Combo6 position 0 stands for the whole
    // set and position i for slip i; the range lists have no such first entry, so their position p
    // is slip p + 1. "Da" and "a" can share one model, as each combo box keeps its own current
    // index.
    m_elenco6 = new ElencoSchede(this);
    m_elenco7 = new ElencoSchede(this);
    m_combo6->setModel(m_elenco6);
    m_da->setModel(m_elenco7);
    m_a->setModel(m_elenco7);
    m_da->setEnabled(false);
    m_a->setEnabled(false);
    m_frame38->setVisible(false);
    connect(m_check1, &QCheckBox::toggled, this, [this](bool si) {
        m_da->setEnabled(si);
        m_a->setEnabled(si);
    });
    connect(m_combo6, &QComboBox::currentIndexChanged, this, [this](int i) { selezione(i); });

    m_label16 = etichetta(this, "Label16", QString(), QRect(8, 372, stretto ? 560 : 600, 22));
    QFont fg = m_label16->font();
    fg.setBold(true);
    m_label16->setFont(fg);
    m_label24 = etichetta(this, "Label24",
                          QStringLiteral("Per impostare i margini accedere alla voce di menu < Utilità / opzioni >"
                                         "              Posizionare le schedine verticalmente e rovesciate cioè a "
                                         "testa in giu."),
                          QRect(372, 252, stretto ? 350 : 370, 70));
    m_label24->setWordWrap(true);
}

// The dot is painted only when the model accepts the mark, so the picture doesn't show a mark that
// would not be printed.
void SchedinaSistema::marcaCorrente()
{
    if (m_modello.AggiungiMarca())
        m_vista->disegnaPunto(m_modello.PosizioneX, m_modello.PosizioneY,
                              schedina::DiametroSchermo(schedina::ParametriSistema().M));
}

void SchedinaSistema::clickUrna(int i)
{
    // A state of -1 is a lit number. It is read before ClickUrna works on the same model, so that
    // the lamp ends up opposite to what it was before the click: -1 gives `eraAccesa` true and the
    // lamp goes off, whether or not a dot was drawn.
    const bool eraAccesa = m_modello.StatoUrna[i] == -1;
    if (m_modello.ClickUrna(i))
        m_vista->disegnaPunto(m_modello.PosizioneX, m_modello.PosizioneY,
                              schedina::DiametroSchermo(schedina::ParametriSistema().M));
    m_urna->accendi(i, !eraAccesa);
}

// Rebuilds the picture from nothing, so it can be called after any change of the model. The points
// are counted from 1 to `Quantita`; with no marks the slip is just left blank.
void SchedinaSistema::disegnaModello()
{
    m_vista->pulisci();
    const int d = schedina::DiametroSchermo(schedina::ParametriSistema().M);
    for (int k = 1; k <= m_modello.Quantita; ++k)
        m_vista->disegnaPunto(m_modello.PuntoX[k], m_modello.PuntoY[k], d);
}

// Clears urn, picture and marks together, since each holds its own copy of what was chosen. Unlike
// Cancel it leaves the choice in the slip list as it is.
void SchedinaSistema::Reset()
{
    m_urna->spegniTutte();
    m_modello.AzzeraUrna();
    m_vista->pulisci();
    m_modello.CancellaMarche();
}

void SchedinaSistema::Cancel()
{
    m_vista->pulisci();
    m_modello.CancellaMarche();
    m_urna->spegniTutte();
    m_modello.AzzeraUrna();
    // Back to the entry for the whole set. If this changes the index, selezione is called with 0
    // and returns at once, so the marks just cleared don't come back. An empty list has no
    // position 0 to choose.
    if (m_combo6->count() > 0)
        m_combo6->setCurrentIndex(0);
}

void SchedinaSistema::InizioSviluppo()
{
    m_label16->clear();
    m_frame38->setVisible(false);
    // Emptying the models can move the current index of the combo box; with its signals blocked,
    // selezione isn't called while the lists are half cleared and `m_caricate` may still be true.
    const QSignalBlocker b(m_combo6);
    m_elenco6->svuota(false);
    m_elenco7->svuota(false);
    m_da->setEnabled(false);
    m_a->setEnabled(false);
    m_vista->pulisci();
    m_modello.CancellaMarche();
    m_caricate = false;
}

void SchedinaSistema::GiocaSistema()
{
    // A callback that was not set counts as a development without columns, so both cases end in
    // the same warning.
    const SviluppoSchedine s = m_fonte ? m_fonte() : SviluppoSchedine{};
    if (s.conta() == 0) {
        Avviso(QStringLiteral("Elaborare Sistema"), IconaMessaggio::Avviso);
        return;
    }
    const QString domanda = QStringLiteral("Assicurarsi che le schedine siano inserite nel caricatore\n"
                                           "Premere il tasto   <Stampa>   per avviare   \n"
                                           "Tutto lo sviluppo del sistema sarà stampato automaticamente\n"
                                           "Per interrompere la stampa premere il pulsante di arresto\n"
                                           "della finestra di avanzamento, oppure il tasto Esc");
    if (Dialoghi().messaggio(domanda, TitoloProgramma(), IconaMessaggio::Nessuna, PulsantiMessaggio::OkAnnulla, Risposta::Ok) !=
        Risposta::Ok) {
        // Refusing also drops lists loaded earlier: their entries stay visible, but choosing one
        // no longer loads a slip until the question is accepted.
        m_caricate = false;
        return;
    }
    // Stays false until VisualizzaSelezioneSchede has finished, so index changes made while the
    // lists are refilled, or by events let through meanwhile, don't load a slip.
    m_pronta = false;
    occupa(true);
    VisualizzaSelezioneSchede(s);
    occupa(false);
}

void SchedinaSistema::VisualizzaSelezioneSchede(const SviluppoSchedine &s)
{
    // The lists are emptied before Cancel and filled only after the events have run, so the
    // waiting text and the switch of tab can appear before a long list is built.
    m_elenco6->svuota(true);
    m_elenco7->svuota(false);
    m_check1->setChecked(false);
    Cancel();
    m_label16->setText(QStringLiteral("Attendere: caricamento delle schedine"));
    emit mostraTab();
    ElaborazioneInCorso::eventi();
    m_elenco6->aggiungi(s.conta());
    m_elenco7->aggiungi(s.conta());
    m_label16->setText(QStringLiteral("Sistema pronto per la stampa"));
    m_combo6->setCurrentIndex(0);
    m_da->setCurrentIndex(0);
    m_a->setCurrentIndex(0);
    m_frame38->setVisible(true);
    ElaborazioneInCorso::eventi();
    // Both flags are set last, after the indexes are in place and the pending events are done;
    // from here a choice in the list loads its slip.
    m_caricate = true;
    m_pronta = true;
}

void SchedinaSistema::selezione(int indice)
{
    // Position 0 is the whole set and -1 is no choice, so neither has a column to show.
    if (indice <= 0 || !m_caricate || !m_pronta)
        return;
    occupa(true);
    ElaborazioneInCorso::eventi();
    occupa(false);
    // The development is read after the events, which may have changed it. That is why the index
    // is checked against the new count before `leggi`: position 5 with 3 columns left fails here
    // instead of reading past the end.
    const SviluppoSchedine s = m_fonte ? m_fonte() : SviluppoSchedine{};
    const bool ok = indice <= s.conta() && schedina::CaricaColonna(m_modello, s.leggi(indice));
    disegnaModello();
    if (!ok) {
        Avviso(ProblemiStampa, IconaMessaggio::Errore);
        m_caricate = false;
        m_label16->clear();
        m_pronta = true;
    }
}

// Calls nest and must be paired. Only the step from 0 to 1 installs the filters and starts the
// run, and only the step back to 0 removes them: after two calls with true and one with false the
// count is 1 and the window is still held. The filter goes on all the ancestors, because closing
// an outer one would take this tab with it.
void SchedinaSistema::occupa(bool si)
{
    // While a command lets events through, its system window (and whatever holds it) refuses to
    // close: a closed window would be deleted under the running command.
    if (si ? m_occupata++ > 0 : --m_occupata > 0)
        return;
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        si ? p->installEventFilter(this) : p->removeEventFilter(this);
    if (si)
        m_corsa.emplace();
    else
        m_corsa.reset();
}

bool SchedinaSistema::eventFilter(QObject *o, QEvent *e)
{
    // Ignoring the event and returning true are both needed: the first tells Qt that the close was
    // refused, the second keeps the event from the window's own handler.
    if (e->type() == QEvent::Close && m_occupata > 0) {
        e->ignore();
        // During a print the user is asked whether to stop it; the window closes once it has stopped.
        if (o->isWidgetType() && ElaborazioneInCorso::attiva())
            ElaborazioneInCorso::chiediChiusura(o, [w = static_cast<QWidget *>(o)] { w->close(); });
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// False opens a run and true ends it; the calls must come in pairs, as each also moves the count
// of `occupa`. The loop climbs to the widget directly inside the MDI subwindow, or to a top-level
// window, and disabling that one disables its children too, this tab included.
void SchedinaSistema::dispostaAllaStampa(bool si)
{
    // No second run and no other command of the system window (a new development, another print)
    // while a run lets events through.
    QWidget *finestra = this;
    while (finestra->parentWidget() && !finestra->isWindow() &&
           !qobject_cast<QMdiSubWindow *>(finestra->parentWidget()))
        finestra = finestra->parentWidget();
    // The run begins before the window is disabled, while the focus is still in it, and ends after the
    // window is enabled again: it then gives the focus back, so Esc works without a click.
    if (!si)
        occupa(true);
    finestra->setEnabled(si);
    if (si)
        occupa(false);
}

// An interrupted run would also give true here, so Stampa deals with that outcome first and calls
// this only for the others.
bool SchedinaSistema::esitoStampa(schedina::EsitoStampa e, const SuperficieStampa &lavoro)
{
    if (e == schedina::EsitoStampa::ColonnaNonValida) {
        Avviso(ProblemiStampa, IconaMessaggio::Errore);
        m_caricate = false;
        m_label16->clear();
        return false;
    }
    if (e == schedina::EsitoStampa::ErroreStampante) {
        falliscePagina(lavoro);
        return false;
    }
    return true;
}

void SchedinaSistema::falliscePagina(const SuperficieStampa &lavoro)
{
    // The window, its development and the slip stay; the list has to be built again.
    AvvisaStampaFallita(lavoro, ProblemiStampante);
    m_caricate = false;
    m_label16->clear();
}

// Three cases, tried in order: the range if its box is ticked, the whole set if the list is at
// position 0, otherwise one slip. The first two need `m_caricate`; without it the slip is printed
// with the marks it has, even if the list still shows entries.
void SchedinaSistema::Stampa()
{
    using namespace schedina;
    const auto parametri = [] { return ParametriSistema(); };

    if (m_check1->isChecked() && m_caricate) {
        const int a = m_da->currentIndex(), b = m_a->currentIndex();
        if (b < a) {
            Avviso(QStringLiteral("Cambiare l'intervallo di stampa"), IconaMessaggio::Avviso);
            return;
        }
        const SviluppoSchedine s = m_fonte ? m_fonte() : SviluppoSchedine{};
        // The job is opened before the window is disabled, so that returning without one leaves
        // nothing to undo.
        auto lavoro = Stampante().apri(QStringLiteral("Sistema 10eLotto"));
        if (!lavoro)
            return;
        {
            const QSignalBlocker blocco(m_combo6);
            m_combo6->setCurrentIndex(0);
        }
        dispostaAllaStampa(false);
        EsitoStampa e;
        // Filled while `corsa` still exists, since the text needs its counts, but shown after the
        // window has been enabled again.
        QString interrotta;
        {
            // The slip list and the picture show the slip just printed.
            StampaInCorso *c = nullptr;
            // `corsa` needs this function to be built and the function needs `corsa`, so it goes
            // through the pointer `c`, set right after construction. With positions 2 to 4 chosen,
            // `da` is 3, and after the second slip the list moves to 3 + 2 - 1 = 4.
            const auto mostra = [this, &c, da = a + 1] {
                // Without the blocker the new index would call selezione, which would reload the
                // model in the middle of the print.
                const QSignalBlocker blocco(m_combo6);
                m_combo6->setCurrentIndex(da + c->raggiunta() - 1);
                disegnaModello();
            };
            StampaInCorso corsa(mostra);
            c = &corsa;
            e = StampaIntervalloSchede(*lavoro, m_modello, s.conta(), [&s](int k) { return s.leggi(k); }, a + 1, b + 1,
                                       parametri, {}, &corsa);
            if (corsa.raggiunta() > 0)
                mostra();
            if (e == EsitoStampa::Interrotta)
                interrotta = StampaInterrotta(QStringLiteral("schedina"), corsa.raggiunta(), corsa.totale());
        }
        dispostaAllaStampa(true);
        if (e == EsitoStampa::Interrotta)
            Avviso(interrotta, IconaMessaggio::Informazione);
        else
            esitoStampa(e, *lavoro);
        return;
    }

    if (m_combo6->currentIndex() == 0 && m_caricate) {
        const SviluppoSchedine s = m_fonte ? m_fonte() : SviluppoSchedine{};
        if (s.conta() == 0) {
            // The development went away under the list: nothing to play.
            Avviso(QStringLiteral("Elaborare Sistema"), IconaMessaggio::Avviso);
            m_caricate = false;
            return;
        }
        auto lavoro = Stampante().apri(QStringLiteral("Sistema 10eLotto"));
        if (!lavoro)
            return;
        const QStringList riepilogo =
            RigheRiepilogo(QDate::currentDate(), QCoreApplication::organizationName(), s.numeriInGioco, s.costo);
        // Keeps selezione from loading a column into the model that the run is using.
        m_pronta = false;
        dispostaAllaStampa(false);
        EsitoStampa e;
        QString interrotta;
        {
            StampaInCorso corsa([this] { disegnaModello(); }); // the slip just printed
            e = StampaTutteLeSchede(*lavoro, m_modello, s.conta(), [&s](int k) { return s.leggi(k); }, parametri,
                                    riepilogo, {}, &corsa);
            if (e == EsitoStampa::Interrotta)
                interrotta = StampaInterrotta(QStringLiteral("schedina"), corsa.raggiunta(), corsa.totale());
        }
        dispostaAllaStampa(true);
        // The run leaves the model without marks, so the picture of the last slip is cleared to
        // match.
        m_vista->pulisci();
        m_pronta = true;
        // After a stop `m_caricate` stays true, so the set can be printed again without going
        // through GiocaSistema; the failures handled by esitoStampa set it to false.
        if (e == EsitoStampa::Interrotta) {
            m_label16->clear();
            Avviso(interrotta, IconaMessaggio::Informazione);
        } else if (esitoStampa(e, *lavoro)) {
            m_label16->clear();
        }
        return;
    }

    auto lavoro = Stampante().apri(QStringLiteral("Schedina 10eLotto"));
    if (!lavoro)
        return;
    if (m_combo6->currentIndex() > 0 && m_caricate) {
        // A page that fails and a job that cannot be ended are treated alike: the job is cancelled
        // before the message, and the list is dropped.
        if (!m_modello.StampaTuttoS(*lavoro, parametri(), m_combo6->currentIndex()) || !lavoro->fine()) {
            lavoro->annulla();
            falliscePagina(*lavoro);
        }
        return;
    }
    if (!m_modello.StampaTutto(*lavoro, parametri())) {
        lavoro->annulla();
        AvvisaStampaFallita(*lavoro, ProblemiStampa);
    }
}
