/*
 * Runs a development and keeps its result on the second page, from which it is printed and saved.
 * Elabora checks the choice, copies it into a snapshot, clears the window, lets EseguiSviluppo
 * work through a set of hooks and then shows the outcome. The labels, the boxes and the column
 * model then serve as the record of that run, and stampaLista and SalvaSistema read them back.
 * CaricaSistema goes the other way: it restores numbers and conditions from a file and presses the
 * run button. m_inCorso, set during a run and a print, keeps these actions from overlapping.
 */
#include "systems/Ortogonali10elotto.h"
#include "systems/Ortogonali10elottoParti.h"
#include "core/Twip.h"
#include "slips/ModelloSchedina.h"
#include "slips/SchedinaSistema.h"
#include "core/Combinatoria.h"
#include "core/Dialoghi.h"
#include "core/ElaborazioneInCorso.h"
#include "slips/VistaSchedina.h"
#include "core/Loading.h"
#include "core/MenuExtended.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/Costi.h"
#include "systems/FileSistema.h"
#include "systems/FiltroDialoghi.h"
#include "systems/ListaSviluppo.h"
#include "systems/SpoglioFinestre.h"
#include "systems/Sviluppo.h"
#include "systems/SviluppoModel.h"
#include "ui/Collegamenti.h"
#include "ui/StampaQt.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>


// The tab "Sviluppo": the development run, its listing, the stake and the system files.

using namespace ortogonali;

void Ortogonali10elotto::costruisciSviluppo(QWidget *pagina)
{
    // On a narrow screen, where the tab is lower, the margins and the gaps are a little tighter.
    const bool stretto = schermoStretto();
    auto *griglia = new QGridLayout(pagina);
    griglia->setContentsMargins(6, stretto ? 4 : 6, 6, stretto ? 38 : 40);
    griglia->setSpacing(stretto ? 2 : 4);

    auto *Frame16 = cornice(QStringLiteral("Sistema Tipo"), QStringLiteral("Frame16"), pagina);
    // More than a caption: after a stopped run it holds the message of the interruption, and
    // salvaSistemaClic compares it with that message to refuse saving.
    Label7 = etichetta(QStringLiteral("Label7"), QString(), Frame16);
    auto *v16 = new QVBoxLayout(Frame16);
    v16->setContentsMargins(6, 2, 6, 4);
    v16->addWidget(Label7);
    // On a narrow screen, where the tab is lower, the type stands above the columns only and the
    // conditions rise beside it.
    griglia->addWidget(Frame16, 0, 0, 1, stretto ? 1 : 2);

    auto *Frame41 = cornice(QStringLiteral("Colonne"), QStringLiteral("Frame41"), pagina);
    Testo = new VistaSviluppo(Frame41);
    auto *v41 = new QVBoxLayout(Frame41);
    v41->setContentsMargins(4, 2, 4, 4);
    v41->addWidget(Testo);
    griglia->addWidget(Frame41, 1, 0, 2, 1);

    // Conditions of the last finished run.
    auto *Frame24 = cornice(QStringLiteral("Condizioni:"), QStringLiteral("Frame24"), pagina);
    auto *g24 = new QGridLayout(Frame24);
    g24->setContentsMargins(4, 2, 4, 4);
    const std::array<const char *, 4> titoli{"Fisse", "Pari / Dispari", "Somma", "Consecutivi"};
    int colonna = 0;
    // The indices are fixed meanings, 0 fixed, 1 even/odd, 2 sum, 3 consecutive, and other methods
    // use them directly. Just the order on screen differs: 3 is taken before 2, so the visible
    // boxes fill grid columns 0, 1 and 2 without a gap.
    for (int i : {0, 1, 3, 2}) {
        auto *f = cornice(QString::fromUtf8(titoli[i]), QStringLiteral("Frame24_%1").arg(i), Frame24);
        Combo3[i] = new QComboBox(f);
        Combo3[i]->setObjectName(QStringLiteral("Combo3(%1)").arg(i));
        // Being hidden carries meaning here: a hidden box says that the last run had no such
        // condition. Printing and saving both decide by it.
        Combo3[i]->hide();
        auto *v = new QVBoxLayout(f);
        v->setContentsMargins(4, 0, 4, 2);
        v->addWidget(Combo3[i]);
        if (i == 2)
            f->hide(); // the sum condition is never shown
        else
            g24->addWidget(f, 0, colonna++);
    }
    auto *FrameGruppi = cornice(QStringLiteral("Gruppi"), QStringLiteral("Frame24_gruppi"), Frame24);
    // Like the boxes above, this list is shown just when the last run had groups, and SalvaSistema
    // reads that state.
    List4 = new QListWidget(FrameGruppi);
    List4->setObjectName(QStringLiteral("List4"));
    List4->hide();
    // Room for two groups: with a condition box shown above, more would squeeze the counts below
    // their text on the window's fixed height.
    FrameGruppi->setMinimumHeight(52);
    auto *vg = new QVBoxLayout(FrameGruppi);
    vg->setContentsMargins(4, 0, 4, 2);
    vg->addWidget(List4);
    g24->addWidget(FrameGruppi, 1, 0, 1, 3);
    // The row number tells which group was picked, and m_memoGruppi, kept from the finished run,
    // supplies the detail for the message.
    const auto mostraGruppo = [this](QListWidgetItem *it) {
        const int r = List4->row(it);
        Avviso(TestoRigaGruppo(it->text(), r, m_memoGruppi), IconaMessaggio::Nessuna);
    };
    connect(List4, &QListWidget::itemClicked, this, mostraGruppo);
    // From the keyboard: Return on the group.
    connect(List4, &QListWidget::itemActivated, this, mostraGruppo);
    if (stretto)
        griglia->addWidget(Frame24, 0, 1, 2, 1);
    else
        griglia->addWidget(Frame24, 1, 1);

    // Counts and costs.
    auto *costi = new QGridLayout;
    auto *c1 = new QVBoxLayout;
    auto *c2 = new QVBoxLayout;
    {
        // The played count, centred, and the note on a section longer than its title beside it.
        auto *f = cornice(QStringLiteral("Combinazioni Giocate"), QStringLiteral("Frame_Label2"), pagina);
        Label2 = etichetta(QStringLiteral("Label2"), QStringLiteral("0"), f);
        Label2->setAlignment(Qt::AlignCenter);
        NotaGiocate = etichetta(QStringLiteral("NotaGiocate"), QString(), f);
        NotaGiocate->hide();
        auto *h = new QHBoxLayout(f);
        h->setContentsMargins(4, 2, 4, 2);
        h->addWidget(Label2, 1);
        h->addWidget(NotaGiocate);
        c1->addWidget(f);
    }
    Label13_0 = cornicetta(c1, QStringLiteral("Combinazioni Integrali"), QStringLiteral("Frame23(0)"),
                           QStringLiteral("Label13(0)"), QString(), pagina);
    Label17 = cornicetta(c1, QStringLiteral("Schedine Totali"), QStringLiteral("Frame39"), QStringLiteral("Label17"),
                         QString(), pagina);
    Label14 = cornicetta(c2, QStringLiteral("Costo Sistema Integrale"), QStringLiteral("Frame_Label14"),
                         QStringLiteral("Label14"), QString(), pagina);
    Label10 = cornicetta(c2, QStringLiteral("Costo Sistema Elaborato"), QStringLiteral("Frame_Label10"),
                         QStringLiteral("Label10"), QString(), pagina);
    Label15 = cornicetta(c2, QStringLiteral("Risparmio"), QStringLiteral("Frame_Label15"), QStringLiteral("Label15"),
                         QString(), pagina);
    // The percentage goes into the first column although it is made last, so it ends up below the
    // slip total.
    Label8 = cornicetta(c1, QStringLiteral("Percentuale Riduzione"), QStringLiteral("Frame_Label8"),
                        QStringLiteral("Label8"), QStringLiteral("0 %"), pagina);
    costi->addLayout(c1, 0, 0);
    costi->addLayout(c2, 0, 1);
    griglia->addLayout(costi, 2, 1);

    auto *pulsanti = new QHBoxLayout;
    auto *Command14 = pulsante(QStringLiteral("Command14"), QStringLiteral("Salva"), pagina,
                               QStringLiteral("Salva Sistema su File"));
    connect(Command14, &QPushButton::clicked, this, &Ortogonali10elotto::salvaSistemaClic);
    pulsanti->addWidget(Command14);
    auto *Command6 = pulsante(QStringLiteral("Command6"), QStringLiteral("Stampa"), pagina,
                              QStringLiteral("Stampa Sviluppo"));
    connect(Command6, &QPushButton::clicked, this, &Ortogonali10elotto::stampaLista);
    pulsanti->addWidget(Command6);
    pulsanti->addWidget(m_gioca = pulsante(QStringLiteral("Command5"), QStringLiteral("Gioca Sistema"), pagina,
                                 QStringLiteral("Stampa Sviluppo su Schedina")));
    griglia->addLayout(pulsanti, 4, 1);
    // The scrutiny's black list, which stays empty.
    List1 = new QListWidget(pagina);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setStyleSheet(QStringLiteral("QListWidget { background-color: black; color: white; }"));
    List1->setFont(QFont(QStringLiteral("Courier"), 12));
    List1->setFixedHeight(24);
    griglia->addWidget(List1, 4, 0);
    griglia->setColumnStretch(0, 1);
    griglia->setColumnStretch(1, 1);
    griglia->setRowStretch(1, 1);
}

// ---- Development ----

void Ortogonali10elotto::AzzeraVariabili(int n)
{
    // Takes the window back to an empty result before a run. Whatever is left here would stay on
    // view if the run is stopped or fails, since just a finished run fills these fields again.
    EliminaFileLavoro();
    List1->clear();
    Label7->clear();
    for (QLabel *l : {Label10, Label13_0, Label13_1, Label14, Label15})
        l->setText(QStringLiteral("0"));
    Label11->clear();
    Label2->setText(QStringLiteral("0"));
    NotaGiocate->clear();
    NotaGiocate->hide();
    Label17->clear();
    Label8->setText(QStringLiteral("0"));
    // Label3 holds the list of the last finished run, the one that gets saved, so it must not
    // outlive that run's columns.
    Label3->clear();
    // The slip tab clears its own controls as the run starts (SchedinaSistema::InizioSviluppo).
    for (QComboBox *c : Combo3) {
        // Emptied and hidden together: mostraCondizioni shows a box again when its condition has
        // entries.
        c->clear();
        c->hide();
    }
    List4->hide();
    List4->clear();
    Label11->setText(MessaggiSviluppo::Attendere);
    // Elabora enables the tabs again after the run, whatever its outcome.
    SSTab1->setEnabled(false);
    m_spoglio->azzera();
    // Label13_1 was set to 0 with the others above; it belongs to the choice and not to the
    // result, so it gets its value for n back at once.
    Label13_1->setText(SceltaNumeri::combinazioniIntegrali(n));
    Testo->modello()->svuota();
    Label19->show();
    Label20->show();
    Label20->setText(QStringLiteral("0"));
    // Pending events run here so that the cleared window can be painted before the long work
    // begins.
    ElaborazioneInCorso::eventi();
}

// Everything from check to display happens within this one call. The refusals come first and leave
// the previous result as it was; after AzzeraVariabili that result is gone.
void Ortogonali10elotto::Elabora()
{
    if (m_inCorso)
        return;
    App().FileSviluppo = FileLavoroRelativo;
    const ControlloElabora controllo = ControllaElabora(Label1->text(), Label4->text(), Combo2->currentText(), &m_cond);
    // With too few or invalid numbers there is no usable sorted list, so the window's own list
    // isn't overwritten.
    if (controllo.esito == ControlloElabora::PochiElementi || controllo.esito == ControlloElabora::NonConformi) {
        Avviso(controllo.messaggio);
        return;
    }
    // The list is shown sorted even when its count then refuses the run.
    Label1->setText(controllo.listaOrdinata);
    impostaLabel4(QString::number(controllo.elementi.size()));
    if (controllo.esito != ControlloElabora::Ok) {
        Avviso(controllo.messaggio);
        return;
    }

    // What this run develops, and what the window shows after it.
    IstantaneaSviluppo ist;
    // The engine works on copies, so clearing the window and running events during the development
    // can't alter its input. They are taken before AzzeraVariabili for the same reason.
    ist.elementi = controllo.elementi;
    ist.condizioni = m_cond;
    ist.indiceVoce = Combo1->currentIndex();
    ist.voce = Combo1->currentText();
    ist.lista = Label1->text();
    ist.CostoColonna = m_costoColonna;

    // Set before the first events run, so a second start, a click on the grid, a print or a save
    // finds the window busy and returns.
    m_inCorso = true;
    // From here to the end only the stop button takes input: a click given during the run must not
    // land on "Salva" or "Stampa" of the tab the run ends on.
    const ElaborazioneInCorso corsa;
    const int n = ist.n();
    AzzeraVariabili(n);
    if (m_schedina)
        m_schedina->InizioSviluppo();
    abilitaPrincipale(false);
    // The total is 64 bits wide and the bar takes an int, so it is cut to 2147483647 before the
    // conversion; a larger value would not survive it. The engine can still set another maximum
    // through its hook.
    Loading::apri(int(qMin<quint64>(CalcolaFattoriale(n, 10), quint64(std::numeric_limits<int>::max()))));
    // A stop request left over from earlier would end this run as soon as the engine looked at the
    // flag.
    App().InterrompiElaborazione = false;

    // The live count and the bar take their last values whenever the window is painted, that is when
    // pending events run: nothing shows the values in between, and a label set a hundred thousand
    // times costs more than the whole development.
    qint32 conta = -1, valore = -1;
    const auto mostra = [&] {
        if (conta >= 0)
            Label20->setText(QString::number(conta));
        // A progress window closed by its stop button stays closed.
        if (Loading *l = Loading::corrente(); l && valore >= 0)
            l->impostaValore(valore);
        // Once shown, a value is forgotten, so that the next turn doesn't set the same text again.
        conta = valore = -1;
    };
    // The hooks hold references to local variables of this method, so they are good for this call
    // of the engine alone and must not be kept beyond it.
    GanciMotore ganci;
    ganci.interrompi = &App().InterrompiElaborazione;
    // The values are written first and the events run after, so the painting they cause already
    // shows them.
    ganci.eventi = [&] {
        mostra();
        ElaborazioneInCorso::eventi();
    };
    ganci.progresso = [&](qint32 v) { valore = v; };
    // The maximum goes straight to the bar and isn't held back like the progress, so later values
    // are measured against the right scale.
    ganci.massimo = [](qint32 massimo) {
        if (Loading *l = Loading::corrente())
            l->impostaMassimo(massimo);
    };
    ganci.contatore = [&](qint32 c) { conta = c; };
    const RisultatoSviluppo r = EseguiSviluppo(ist, ganci);
    // Values reported after the last round of events would otherwise never reach the window.
    mostra();

    switch (r.esito) {
    // The columns and Label3 stay as AzzeraVariabili left them, and the count reached remains on
    // view. The flag is lowered here because the request has been met.
    case RisultatoSviluppo::Interrotto:
        Label7->setText(MessaggiSviluppo::Interrotta);
        App().InterrompiElaborazione = false;
        break;
    case RisultatoSviluppo::Errore:
        Avviso(MessaggioErrore(r), IconaMessaggio::Errore);
        break;
    case RisultatoSviluppo::Finito:
        // Until here the condition boxes are hidden, so those without entries stay so and tell
        // later readers that the condition was off.
        mostraCondizioni(r.fisse, r.pariDispari, r.consecutivi, r.gruppi);
        m_memoGruppi = r.MemoGruppi;
        Label17->setText(r.label17);
        Label2->setText(r.costi.Label2);
        NotaGiocate->setText(r.notaGiocate);
        NotaGiocate->setVisible(!r.notaGiocate.isEmpty());
        Label7->setText(r.label7);
        Label13_0->setText(r.costi.Label13);
        Label10->setText(r.costi.Label10);
        Label14->setText(r.costi.Label14);
        Label15->setText(r.costi.Label15);
        Label8->setText(r.costi.Label8);
        Label19->hide();
        Label20->hide();
        // Taken from the snapshot and not from Label1, which the user can change after the run.
        // Saving then still writes the numbers that produced these columns.
        Label3->setText(r.istantanea.lista);
        Testo->modello()->impostaColonne(r.colonne);
        ElaborazioneInCorso::eventi();
        break;
    }
    // All three outcomes come through here, so tabs, progress window, work file and main window
    // are restored in the same way after a stop or an error.
    SSTab1->setEnabled(true);
    SSTab1->setCurrentIndex(1);
    // The progress window may have gone already, closed by its stop button.
    Loading::chiudiSeAperto();
    EliminaFileLavoro();
    abilitaPrincipale(true);
    Label11->clear();
    // Released last, after everything else is restored, so no new run can begin on a half restored
    // window.
    m_inCorso = false;
}

// Shows the conditions that took part in the run. The array follows the indices of Combo3; place
// 2, the sum, is null, so the loop must go on leaving it out.
void Ortogonali10elotto::mostraCondizioni(const QStringList &fisse, const QStringList &pari, const QStringList &cons,
                                          const QStringList &gruppi)
{
    const std::array<const QStringList *, 4> voci{&fisse, &pari, nullptr, &cons};
    for (int i : {0, 1, 3}) {
        // An empty list leaves its box hidden, which is how stampaLista and SalvaSistema know that
        // the condition didn't apply.
        if (voci[i]->isEmpty())
            continue;
        Combo3[i]->clear();
        Combo3[i]->addItems(*voci[i]);
        Combo3[i]->show();
        Combo3[i]->setCurrentIndex(0);
    }
    if (!gruppi.isEmpty()) {
        List4->clear();
        List4->show();
        List4->addItems(gruppi);
    }
}

// ---- Listing ----

void Ortogonali10elotto::stampaLista()
{
    // Printing reads the result from the window, so it waits for no engine but needs the columns
    // of a run to be there.
    if (m_inCorso)
        return;
    if (testoVuoto()) {
        Avviso(QStringLiteral("Elaborare Sistema"), IconaMessaggio::Avviso);
        return;
    }
    IntestazioneLista h;
    h.nomeSistema = windowTitle();
    h.tipo = Label7->text();
    h.elementi = Label1->text();
    h.costo = Label10->text();
    const auto voci = [](const QComboBox *c) {
        QStringList v;
        for (int i = 0; i < c->count(); ++i)
            v << c->itemText(i);
        return v;
    };
    // isHidden and not isVisible: a widget on a page that isn't in front is not visible, yet it
    // isn't hidden either. The question is whether the run showed the box.
    h.pariVisibile = !Combo3[1]->isHidden();
    h.fisseVisibile = !Combo3[0]->isHidden();
    h.consecutiviVisibile = !Combo3[3]->isHidden();
    h.pariDispari = voci(Combo3[1]);
    h.fisse = voci(Combo3[0]);
    h.consecutivi = voci(Combo3[3]);
    // Rows count from 0 and groups from 1, so row 0 takes the definition of group 1. A row beyond
    // the largest group number gets an empty text, which keeps the two lists equally long.
    for (int i = 0; i < List4->count(); ++i) {
        h.gruppi << List4->item(i)->text();
        h.definizioni << (i + 1 <= MassimoGruppi ? m_cond.DefinizioneGruppo[i + 1] : QString());
    }
    h.data = QDate::currentDate();
    h.titolo = TitoloProgramma();
    h.azienda = QCoreApplication::organizationName();
    h.sito = Collegamenti::paginaProduttore();
    // Without a run in this session the work file may have no name yet; it gets the same relative
    // one that Elabora sets.
    if (App().FileSviluppo.isEmpty())
        App().FileSviluppo = FileLavoroRelativo;
    auto lavoro = Stampante().apri(QStringLiteral("Sviluppo Sistema 10eLotto"));
    if (!lavoro)
        return; // the user declined (no printer: no PDF file either)
    EsitoLista esito;
    QString interrotta;
    // As during a development, closing the window asks the print to stop.
    m_inCorso = true;
    {
        // The object that follows the print lives in this block alone. The text of an interruption
        // needs its page counts, so it is put together before the block ends and shown after it.
        StampaInCorso corsa;
        esito = StampaListaSviluppo(*lavoro, h, colonneSviluppate(), PercorsoFileLavoro(), &corsa);
        if (esito == EsitoLista::Interrotta)
            interrotta = StampaInterrotta(QStringLiteral("pagina"), corsa.raggiunta(), corsa.totale());
    }
    m_inCorso = false;
    // A stop asked for by the user is reported as information with the page reached; other
    // unsuccessful outcomes are reported as a print failure.
    if (esito == EsitoLista::Interrotta)
        Avviso(interrotta, IconaMessaggio::Informazione);
    else if (esito != EsitoLista::Riuscita)
        AvvisaStampaFallita(*lavoro, QStringLiteral("Errore di Stampa"));
    lavoro.reset(); // what a stopped job leaves on the disk has gone by now
}

// ---- Stake ----

void Ortogonali10elotto::controllaPuntata(int indice)
{
    // The rule looks at the six boxes together, so all are read again at each click, not just the
    // one that changed.
    std::array<bool, 6> spuntate{};
    for (int i = 0; i < 6; ++i)
        spuntate[i] = Check2[i]->isChecked();
    const Costi::Puntata p = Costi::ControllaPuntata(spuntate);
    // Total and column cost change together, and just when the check says so; Elabora copies the
    // cost into its snapshot.
    if (p.aggiorna) {
        Label18->setText(p.label18);
        m_costoColonna = p.CostoColonna;
    }
    if (p.rifiuto != Costi::Puntata::Nessuno) {
        Avviso(p.messaggio, IconaMessaggio::Errore);
        // The clicked box goes back, and the check runs again on the restored boxes.
        Check2[indice]->setChecked(!Check2[indice]->isChecked());
        // setChecked doesn't emit clicked, so the check is called by hand. The second pass sees
        // the boxes as before the click and sets the total that goes with them; the recursion ends
        // once they are accepted.
        controllaPuntata(indice);
    }
}

// ---- System files ----

void Ortogonali10elotto::salvaSistemaClic()
{
    if (m_inCorso)
        return;
    // Two cases are refused: no columns at all, and a run that was stopped, recognised by the text
    // left in Label7.
    if (testoVuoto() || Label7->text() == MessaggiSviluppo::Interrotta) {
        Avviso(FileSistema::ElaborareSistema);
        return;
    }
    const QString scelto = Dialoghi().salvaFile(QStringLiteral("Salva con nome"), App().cartellaProgramma,
                                                FileSistema::FiltroFile);
    // An empty name means that the choice of a file was cancelled.
    if (scelto.isEmpty())
        return;
    SalvaSistema(scelto);
}

// Writes the finished run to the given path. It collects the data from the window and leaves the
// format of the file to FileSistema.
void Ortogonali10elotto::SalvaSistema(const QString &percorso)
{
    const QString titoloFile = QFileInfo(percorso).fileName();
    // The question comes up just for an existing file. No is the preset answer, and anything but
    // Yes leaves the file as it is.
    if (QFileInfo::exists(percorso) &&
        Dialoghi().messaggio(QStringLiteral("Attenzione: Vuoi sovrascivere il file ") + titoloFile + QStringLiteral(" ?"),
                             TitoloProgramma(), IconaMessaggio::Avviso, PulsantiMessaggio::SiNo, Risposta::No) != Risposta::Si)
        return;
    FileSistema::DaSalvare d;
    d.titolo = Label7->text();
    // The numbers of the finished run, as its copy of the list holds them.
    d.elementi = SceltaNumeri::leggiLista(Label3->text(), FileSistema::MassimoNumeriLista);
    // Nothing is returned for a hidden box and a list for a shown one, so a condition that was off
    // stays distinct from one with no entries.
    auto voci = [](const QComboBox *c) -> std::optional<QStringList> {
        if (c->isHidden())
            return std::nullopt;
        QStringList v;
        for (int i = 0; i < c->count(); ++i)
            v << c->itemText(i);
        return v;
    };
    d.fisse = voci(Combo3[0]);
    d.pariDispari = voci(Combo3[1]);
    d.consecutivi = voci(Combo3[3]);
    // For the groups just the fact that they applied is taken from the window; numbers and limits
    // come with the copy of m_cond below.
    d.gruppi = !List4->isHidden();
    d.stato = m_cond;
    QString errore;
    if (!FileSistema::ScriviSistema(percorso, FileSistema::TestoSistema(d), &errore)) {
        Avviso(QStringLiteral("Impossibile salvare il sistema nel file ") + titoloFile + QStringLiteral("\n") + errore,
               IconaMessaggio::Errore);
        return;
    }
    // The title changes after a successful write alone. stampaLista prints it as the name of the
    // system, so a failed save must not rename it.
    setWindowTitle(FileSistema::DidascaliaSalvato(titoloFile));
}

// Replaces the choice and the conditions with those of a file and starts a development. An empty
// result means that the file was read in full; otherwise the text says why not. It doesn't report
// how the development itself went.
QString Ortogonali10elotto::CaricaSistema(const QString &percorso)
{
    if (m_inCorso)
        return QStringLiteral("elaborazione in corso");
    m_scelta.deseleziona();
    AzzeraConePari();
    AzzeraGrupeFis();
    const FileSistema::Lettura l = FileSistema::LeggiSistema(percorso);
    // The entries are applied in the order in which they were read, and that order counts: the
    // system first sets the catalogue, the list then resets the conditions, and the conditions
    // come last.
    for (const FileSistema::Voce &v : l.voci) {
        switch (v.tipo) {
        case FileSistema::Voce::Sistema: {
            // A new count refills the catalogue; then the entry of the same title, when there is one.
            Combo2->setCurrentIndex(v.conteggio - Catalogo::MinimoElementi);
            // Searches the catalogue as refilled by the line above, whose signal has run by now.
            // Without an exact match the first entry stays selected.
            const int i = Combo1->findText(v.testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (i >= 0)
                Combo1->setCurrentIndex(i);
            break;
        }
        case FileSistema::Voce::Lista:
            // Loading the list clears the conditions read before it.
            Label1->setText(v.testo);
            // Sets the count from the list. When it agrees with the count already set in Combo2,
            // the index doesn't move, the catalogue isn't refilled and the entry chosen above
            // survives.
            Disegnagrid();
            ElaborazioneInCorso::eventi();
            break;
        default:
            FileSistema::ApplicaCondizione(v, m_cond);
            aggiornaColoriCondizioni();
            break;
        }
    }
    // What was read before the break stays in the window for the user to see, but nothing is
    // developed from a partial file.
    if (!l.completa)
        return l.errore;
    // Pressing the button runs Elabora within this call, with the same checks as a click by the
    // user.
    Command4->click();
    return {};
}

// Rebuilds grid, choice and counts from the text of Label1, the reverse of a click, where the text
// follows from the choice.
void Ortogonali10elotto::Disegnagrid()
{
    MSFlexGrid1->setUpdatesEnabled(false);
    const QVector<int> numeri = SceltaNumeri::leggiLista(Label1->text(), FileSistema::MassimoNumeriLista);
    // The whole grid is whitened first, as the old choice may hold numbers that the new list
    // lacks.
    for (int n = 1; n <= 90; ++n)
        coloraCella(n, false);
    m_scelta.impostaNumeri(numeri);
    // Colours exist for 1 to 90 alone; other values have no cell and are passed over here.
    for (int n : numeri)
        if (n >= 1 && n <= 90)
            coloraCella(n, true);
    MSFlexGrid1->setUpdatesEnabled(true);
    // The count must be in Label4 before OrdinaElementi, which reads it from there to work out the
    // integral combinations.
    impostaLabel4(QString::number(numeri.size()));
    OrdinaElementi();
}
