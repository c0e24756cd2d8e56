#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/FileSicuro.h"
#include "core/RegistroFinestre.h"
#include "principale/HELP.h"
#include "principale/MDIForm1.h"
#include "tables/FormazioniFile.h"
#include "tables/PersonaliF.h"
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QGroupBox>
#include <QTest>
#include <memory>

using namespace FormazioniFile;

namespace {
QByteArray record(const QString &nome, const QStringList &serie)
{
    RecordFormazione r;
    r.Nome = nome;
    for (int i = 0; i < serie.size(); ++i)
        r.ElencoSerie[i] = serie[i];
    QByteArray b;
    if (!codifica(r, b))
        qFatal("table does not fit");
    return b;
}
QStringList voci(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out.append(l->item(i)->text());
    return out;
}
PersonaliF *finestraDi(QWidget *controllo)
{
    for (QWidget *p = controllo; p; p = p->parentWidget())
        if (auto *w = qobject_cast<PersonaliF *>(p))
            return w;
    return nullptr;
}
void davanti(QWidget *controllo)
{
    PersonaliF *w = finestraDi(controllo);
    for (int i = 0; w && i < w->SSTab1->count(); ++i)
        if (w->SSTab1->widget(i)->isAncestorOf(controllo))
            w->SSTab1->setCurrentIndex(i);
}
void clicca(PersonaliF *w, int r, int c)
{
    QTableWidget *g = w->MSFlexGrid1;
    davanti(g);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, c)).center());
}
void clicca(QPushButton *b)
{
    davanti(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

// "Nuova Tabella" named Neri, with the series 1 2 added and not yet saved.
void nuovaTabellaNeri(PersonaliF *w)
{
    clicca(w->Command4[0]);
    QTest::keyClicks(w->Text1, QStringLiteral("Neri"));
    clicca(w, 1, 1);
    clicca(w, 1, 2);
    clicca(w->Command4[3]);
}

void scegliTabella(PersonaliF *w, int riga)
{
    QListWidget *l = w->List2;
    davanti(l);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(riga)).center());
}
// Twenty two-digit numbers, 11..30: 60 characters.
const QString Serie60 = [] {
    QString s;
    for (int n = 11; n <= 30; ++n)
        s += QLatin1Char(' ') + QString::number(n);
    return s;
}();
// The line under "Errore nel salvataggio dei dati" when a table would not fit.
QString oltre602(int caratteri)
{
    return QStringLiteral("Una tabella contiene al massimo 602 caratteri tra nome e serie (una serie di 20 numeri "
                          "di due cifre ne occupa 60): questa ne conterebbe %1, %2 oltre il limite.")
        .arg(caratteri)
        .arg(caratteri - 602);
}
}

class TestPersonaliF : public ProvaFinestre
{
    Q_OBJECT
protected:
    void dopoProva() override;

private slots:
    void init();
    void percorsoCompleto();
    void tabellone();
    void ventunesimo();
    void tabelloneDaTastiera();
    void rifiutiPrimaScheda();
    void salvaNoLasciaTutto();
    void limite602_data();
    void limite602();
    void discoPienoTieneLaTabella();
    void senzaTabelle();
    void rinominaRifiuti();
    void aggiungiSerieElementi();
    void riscritturaFallitaTieneIlFile_data();
    void riscritturaFallitaTieneIlFile();
    void fileDanneggiato();
    void spuntaUnaSola();
    void guidaEChiudiConEsc();
    void didascaliaSerieLeggibile();

private:
    PersonaliF *apri();
    std::unique_ptr<CartellaProva> c;
    MDIForm1 *m = nullptr;
};

void TestPersonaliF::init()
{
    c = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
}

void TestPersonaliF::dopoProva()
{
    delete m;
    m = nullptr;
    if (HELP *g = GuidaAperta())
        delete g;
    c.reset();
}

PersonaliF *TestPersonaliF::apri()
{
    m = new MDIForm1(c->cartella());
    m->impostaAnimazione(false);
    m->show();
    QAction *voce = m->voce(QStringLiteral("mnuFormazioniPersonali"));
    if (!voce || !voce->isEnabled())
        return nullptr;
    voce->trigger();
    auto *w = qobject_cast<PersonaliF *>(Finestre().trova(QStringLiteral("PersonaliF")));
    if (w)
        QTest::qWait(1); // the queued placing of the frame
    return w;
}

void TestPersonaliF::percorsoCompleto()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    QVERIFY(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    QCOMPARE(w->windowTitle(), QStringLiteral("Gestione Tabelle"));
    QVERIFY(!m->voce(QStringLiteral("mnuFormazioniPersonali"))->isEnabled());
    QTRY_COMPARE(w->parentWidget()->pos(), QPoint(0, 0));
    QVERIFY(!(w->parentWidget()->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The listing created the empty file.
    QVERIFY(QFile::exists(c->percorso("Impostazioni/Formazioni")));
    QCOMPARE(c->leggi("Impostazioni/Formazioni").size(), 0);
    QCOMPARE(w->SSTab1->currentIndex(), 0);
    QVERIFY(!w->Text1->isEnabled());
    QVERIFY(w->Label6->text().isEmpty());

    clicca(w->Command4[0]);
    QVERIFY(w->Text1->isEnabled());
    QVERIFY(w->modalitaNuovaTabella());
    QTest::keyClicks(w->Text1, QStringLiteral("Rossi"));
    clicca(w, 5, 5); // 45
    clicca(w, 1, 7);
    clicca(w, 9, 10); // 90
    QCOMPARE(w->Label1->text(), QStringLiteral(" 7 45 90"));
    QCOMPARE(w->Label6->text(), QStringLiteral("3"));
    clicca(w->Command4[3]);
    QVERIFY(w->Label1->text().isEmpty());
    QCOMPARE(w->NumeroElementi(), 0);
    clicca(w->Command2);
    clicca(w, 1, 2);
    clicca(w, 1, 1);
    clicca(w->Command4[3]);
    QCOMPARE(voci(w->List1), (QStringList{" 7 45 90", " 1 2"}));

    c->dialoghi.registro.clear();
    clicca(w->Command4[1]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Salvare la Tabella :  Rossi ?")});
    QCOMPARE(c->dialoghi.registro.first().icona, IconaMessaggio::Domanda);
    QCOMPARE(c->dialoghi.registro.first().titolo, QStringLiteral("Zentrova"));
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Rossi", {" 7 45 90", " 1 2"}));
    QVERIFY(!w->modalitaNuovaTabella());
    QVERIFY(!w->Text1->isEnabled() && w->Text1->text().isEmpty() && w->List1->count() == 0);
    QCOMPARE(w->SSTab1->currentIndex(), 1);
    QCOMPARE(voci(w->List2), QStringList{"Rossi"});
    QCOMPARE(voci(w->List3), (QStringList{" 7 45 90   S.1", " 1 2   S.2"}));

    // A second table, then back to the first through a click on its name.
    clicca(w->Command4[0]);
    QTest::keyClicks(w->Text1, QStringLiteral("Verdi"));
    clicca(w, 1, 3);
    clicca(w, 1, 4);
    clicca(w->Command4[3]);
    clicca(w->Command4[1]);
    const QByteArray rossi = record("Rossi", {" 7 45 90", " 1 2"});
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 1);
    QCOMPARE(voci(w->List3), QStringList{" 3 4   S.1"});
    scegliTabella(w, 0);
    QCOMPARE(voci(w->List3).size(), 2);

    // Rename: the last table is selected afterwards.
    c->dialoghi.registro.clear();
    c->dialoghi.testi = {QStringLiteral("Bianchi")};
    clicca(w->Command6[6]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Rinominare la Tabella :  Rossi ?")});
    QCOMPARE(c->dialoghi.registro.last().testo, QStringLiteral(" Inserisci nome tabella"));
    const QByteArray bianchi = record("Bianchi", {" 7 45 90", " 1 2"});
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), bianchi + record("Verdi", {" 3 4"}));
    QCOMPARE(voci(w->List2), (QStringList{"Bianchi", "Verdi"}));
    QCOMPARE(w->List2->currentRow(), 1);

    // A typed series on the first table, elements as typed.
    scegliTabella(w, 0);
    c->dialoghi.registro.clear();
    c->dialoghi.testi = {QStringLiteral("3"), QStringLiteral("07"), QStringLiteral("45"), QStringLiteral("90")};
    clicca(w->Command6[7]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Aggiungere una Serie alla Tabella Bianchi ?")});
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Bianchi", {" 7 45 90", " 1 2", " 07 45 90"}) + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 0);
    QCOMPARE(voci(w->List3), (QStringList{" 7 45 90   S.1", " 1 2   S.2", " 07 45 90   S.3"}));

    // Delete series 2: the table stays selected, its series numbered again.
    w->List3->item(1)->setCheckState(Qt::Checked);
    c->dialoghi.registro.clear();
    clicca(w->Command6[4]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral(" Eliminare Serie selezionata ?")});
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Bianchi", {" 7 45 90", " 07 45 90"}) + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 0);
    QCOMPARE(voci(w->List3), (QStringList{" 7 45 90   S.1", " 07 45 90   S.2"}));

    // Delete the first table, then the last: the file empties.
    c->dialoghi.registro.clear();
    clicca(w->Command6[5]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral(" Eliminare Tabella selezionata Bianchi ?")});
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Verdi", {" 3 4"}));
    QCOMPARE(voci(w->List2), QStringList{"Verdi"});
    clicca(w->Command6[5]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni").size(), 0);
    QCOMPARE(w->List2->count(), 0);
    QCOMPARE(w->List3->count(), 0);
    QVERIFY(!QFile::exists(c->percorso("Impostazioni/Formazioni2")));

    // "Chiudi" closes the window and gives the menu item back.
    clicca(w->Command1);
    QTRY_VERIFY(!Finestre().trova(QStringLiteral("PersonaliF")));
    QVERIFY(m->voce(QStringLiteral("mnuFormazioniPersonali"))->isEnabled());
}

void TestPersonaliF::tabellone()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    QTableWidget *g = w->MSFlexGrid1;
    QCOMPARE(g->rowCount(), 10);
    QCOMPARE(g->columnCount(), 11);
    QCOMPARE(g->item(1, 1)->text(), QStringLiteral("1"));
    QCOMPARE(g->item(9, 10)->text(), QStringLiteral("90"));
    QVERIFY(g->item(0, 3)->text().isEmpty());

    clicca(w, 0, 3); // column header
    QCOMPARE(w->Label1->text(), QStringLiteral(" 3 13 23 33 43 53 63 73 83"));
    QCOMPARE(w->Label6->text(), QStringLiteral("9"));
    QCOMPARE(g->item(5, 3)->background().color(), QColor(0, 255, 0));
    clicca(w, 0, 3);
    QVERIFY(w->Label1->text().isEmpty());
    QCOMPARE(w->Label6->text(), QStringLiteral("0"));
    QCOMPARE(g->item(5, 3)->background().color(), QColor(255, 255, 255));

    clicca(w, 0, 0); // corner: the diagonal
    QCOMPARE(w->Label1->text(), QStringLiteral(" 1 12 23 34 45 56 67 78 89"));
    clicca(w, 2, 0); // row 2 holds 12 picked: it goes, the others come
    QCOMPARE(w->Label1->text(), QStringLiteral(" 1 11 13 14 15 16 17 18 19 20 23 34 45 56 67 78 89"));
    QCOMPARE(w->Label6->text(), QStringLiteral("17"));
    QVERIFY(!w->numeroScelto(12) && w->numeroScelto(11));

    clicca(w->Command2);
    QVERIFY(w->Label1->text().isEmpty() && w->Label6->text().isEmpty());
    for (int n = 1; n <= 90; ++n)
        QVERIFY(!w->numeroScelto(n));
    QCOMPARE(g->item(1, 1)->background().color(), QColor(255, 255, 255));

    // After an accepted series its cells stay picked: a click unpicks, the count stays at 0.
    clicca(w->Command4[0]);
    clicca(w, 1, 1);
    clicca(w, 1, 2);
    clicca(w->Command4[3]);
    QVERIFY(w->numeroScelto(1));
    clicca(w, 1, 1);
    QVERIFY(!w->numeroScelto(1));
    QCOMPARE(w->NumeroElementi(), 0);
    QVERIFY(w->Label1->text().isEmpty());
}

void TestPersonaliF::ventunesimo()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    clicca(w, 1, 0);
    clicca(w, 0, 1); // 1 is unpicked again, 11..81 picked: 9 + 8 = 17
    clicca(w, 9, 9);
    clicca(w, 9, 10);
    QCOMPARE(w->NumeroElementi(), 19);
    c->dialoghi.registro.clear();
    clicca(w, 3, 0); // 21 is picked already: unpicked; 22 and 23 picked, then the refusal at 24
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Inserire massimo 20 elementi")});
    QCOMPARE(c->dialoghi.registro.first().icona, IconaMessaggio::Avviso);
    QCOMPARE(w->Label6->text(), QStringLiteral("20"));
    QVERIFY(!w->numeroScelto(21) && w->numeroScelto(22) && w->numeroScelto(23) && !w->numeroScelto(24));
    QCOMPARE(w->Label1->text(), QStringLiteral(" 2 3 4 5 6 7 8 9 10 11 22 23 31 41 51 61 71 81 89 90"));
    const QVector<int> numeri = FormazioniFile::numeriSerie(w->Label1->text());
    QVERIFY(std::is_sorted(numeri.begin(), numeri.end()));
}

// The board from the keyboard: Tab reaches it, the focused number is framed, the arrows move, Space
// picks and drops as a click does.
void TestPersonaliF::tabelloneDaTastiera()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    QTableWidget *g = w->MSFlexGrid1;
    davanti(g);
    QVERIFY2(tabFinoA(g), "Tab never reaches the board");
    QVERIFY2(pixelDelFuoco(g) > 20, "the focused number is not framed");
    tasto(g, Qt::Key_Space);
    tasto(g, Qt::Key_End);
    tasto(g, Qt::Key_Space);
    tasto(g, Qt::Key_PageDown);
    tasto(g, Qt::Key_Space);
    QCOMPARE(w->NumeroElementi(), 3);
    QVERIFY(w->numeroScelto(1) && w->numeroScelto(10) && w->numeroScelto(90));
    tasto(g, Qt::Key_Space);
    QCOMPARE(w->NumeroElementi(), 2);
    QVERIFY(!w->numeroScelto(90));
}

void TestPersonaliF::rifiutiPrimaScheda()
{
    c->scrivi("Impostazioni/Formazioni", record("Rossi", {" 1 2"}));
    PersonaliF *w = apri();
    QVERIFY(w);
    auto tenta = [&](QPushButton *b) {
        c->dialoghi.registro.clear();
        clicca(b);
        return c->dialoghi.testiMostrati();
    };
    QCOMPARE(tenta(w->Command4[1]), QStringList{QStringLiteral("Selezionare <Nuova Tabella>")});
    QCOMPARE(tenta(w->Command4[3]), QStringList{QStringLiteral("Selezionare <Nuova Tabella>")});
    clicca(w->Command4[0]);
    QCOMPARE(tenta(w->Command4[1]), QStringList{QStringLiteral("Identificare la Nuova Tabella con un nominativo")});
    QTest::keyClicks(w->Text1, QStringLiteral("ROSSI"));
    QCOMPARE(tenta(w->Command4[1]), QStringList{QStringLiteral("Inserire almeno una Serie")});
    clicca(w, 1, 1);
    QCOMPARE(tenta(w->Command4[3]), QStringList{QStringLiteral("Inserire almeno Due elementi")});
    QCOMPARE(w->List1->count(), 0);
    clicca(w, 1, 2);
    clicca(w->Command4[3]);
    QCOMPARE(tenta(w->Command4[1]), QStringList{QStringLiteral("Attenzione: Il nominativo inserito\nè gia presente in Archivio")});
    QCOMPARE(c->dialoghi.registro.first().icona, IconaMessaggio::Avviso);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Rossi", {" 1 2"}));
    QVERIFY(w->modalitaNuovaTabella());
    // "Cancella Listato" and "Annulla".
    clicca(w->Command4[4]);
    QCOMPARE(w->List1->count(), 0);
    QVERIFY(w->modalitaNuovaTabella());
    clicca(w, 1, 3);
    clicca(w, 1, 4);
    clicca(w->Command4[3]);
    clicca(w->Command4[2]);
    QVERIFY(!w->modalitaNuovaTabella() && !w->Text1->isEnabled() && w->Text1->text().isEmpty());
    QCOMPARE(w->List1->count(), 0);
}

void TestPersonaliF::salvaNoLasciaTutto()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    nuovaTabellaNeri(w);
    c->dialoghi.risposte = {Risposta::No};
    clicca(w->Command4[1]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni").size(), 0);
    QVERIFY(w->modalitaNuovaTabella());
    QCOMPARE(w->Text1->text(), QStringLiteral("Neri"));
    QCOMPARE(voci(w->List1), QStringList{" 1 2"});
    QCOMPARE(w->SSTab1->currentIndex(), 0);
}

void TestPersonaliF::limite602_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("quante"); // series of 20 two-digit numbers
    QTest::addColumn<int>("caratteri");
    QTest::newRow("602 characters") << "AB" << 10 << 602;
    QTest::newRow("603 characters") << "ABC" << 10 << 603;
    QTest::newRow("eleven series of 20") << "AB" << 11 << 662;
}

void TestPersonaliF::limite602()
{
    QFETCH(QString, nome);
    QFETCH(int, quante);
    QFETCH(int, caratteri);
    const bool entra = caratteri <= 602;
    c->scrivi("Impostazioni/Formazioni", record("Rossi", {" 1 2"}));
    PersonaliF *w = apri();
    QVERIFY(w);
    clicca(w->Command4[0]);
    QTest::keyClicks(w->Text1, nome);
    for (int i = 0; i < quante; ++i) {
        clicca(w->Command2);
        clicca(w, 2, 0);
        clicca(w, 3, 0);
        QCOMPARE(w->Label1->text(), Serie60);
        clicca(w->Command4[3]);
    }
    c->dialoghi.registro.clear();
    clicca(w->Command4[1]);
    const QByteArray rossi = record("Rossi", {" 1 2"});
    const QStringList dieci(10, Serie60);
    if (entra) {
        QCOMPARE(c->dialoghi.testiMostrati().size(), 1);
        QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi + record(nome, dieci));
        QCOMPARE(voci(w->List2), (QStringList{"Rossi", nome}));
        // The entry of the new table is dropped.
        QVERIFY(!w->modalitaNuovaTabella());
        QCOMPARE(w->List1->count(), 0);
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        return;
    }
    // The message names the limit; nothing is written, and the entry stays on screen as typed.
    QCOMPARE(c->dialoghi.testiMostrati(), (QStringList{QStringLiteral("Salvare la Tabella :  ") + nome + QStringLiteral(" ?"),
                                                        QStringLiteral("Errore nel salvataggio dei dati\n") + oltre602(caratteri)}));
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi);
    QCOMPARE(voci(w->List2), QStringList{"Rossi"});
    QVERIFY(w->modalitaNuovaTabella());
    QCOMPARE(w->Text1->text(), nome);
    QCOMPARE(voci(w->List1), QStringList(quante, Serie60));
    QCOMPARE(w->SSTab1->currentIndex(), 0);
    // A name one character shorter makes the ten series fit.
    if (quante == 10) {
        w->Text1->setText(QStringLiteral("AB"));
        clicca(w->Command4[1]);
        QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi + record(QStringLiteral("AB"), dieci));
        QVERIFY(!w->modalitaNuovaTabella());
    }
}

// A new table on a full disk: the cause is told, the entry stays, and once there is room it is saved.
void TestPersonaliF::discoPienoTieneLaTabella()
{
    const QByteArray rossi = record("Rossi", {" 1 2"});
    c->scrivi("Impostazioni/Formazioni", rossi);
    PersonaliF *w = apri();
    QVERIFY(w);
    nuovaTabellaNeri(w);
    c->dialoghi.registro.clear();
    FileSicuro::impostaGuasto([](const QString &) { return false; });
    clicca(w->Command4[1]);
    FileSicuro::impostaGuasto(nullptr);
    QCOMPARE(c->dialoghi.ultimo(),
             QStringLiteral("Errore nel salvataggio dei dati\nImpossibile salvare Formazioni: spazio su disco esaurito. Il "
                            "file Formazioni è rimasto com'era. Liberare spazio sul disco, poi ripetere l'operazione."));
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi);
    QVERIFY(w->modalitaNuovaTabella());
    QCOMPARE(voci(w->List1), QStringList{" 1 2"});
    clicca(w->Command4[1]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), rossi + record(QStringLiteral("Neri"), {" 1 2"}));
    QCOMPARE(voci(w->List2), (QStringList{"Rossi", "Neri"}));
}

void TestPersonaliF::senzaTabelle()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    QCOMPARE(w->NumeroTabelle(), 0);
    for (int i : {4, 5, 6, 7}) {
        c->dialoghi.registro.clear();
        clicca(w->Command6[i]);
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{i == 7 ? QStringLiteral("Non ci sono Tabella in Archivio")
                                                                 : QStringLiteral("Non ci sono Tabelle in Archivio")});
    }
    // A table without series, and one with series but none ticked.
    c->scrivi("Impostazioni/Formazioni", record("Vuota", {}) + record("Piena", {" 1 2"}));
    w->CaricaFormazioni();
    scegliTabella(w, 0);
    c->dialoghi.registro.clear();
    clicca(w->Command6[4]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("La Tabella selezionata\nnon contiene alcuna Serie")});
    scegliTabella(w, 1);
    c->dialoghi.registro.clear();
    clicca(w->Command6[4]);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Selezionare una Serie dal Listato")});
    // No table selected.
    w->List2->clearSelection();
    for (int i : {5, 6, 7}) {
        c->dialoghi.registro.clear();
        clicca(w->Command6[i]);
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Selezionare una Tabella dal Listato")});
    }
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Vuota", {}) + record("Piena", {" 1 2"}));
}

void TestPersonaliF::rinominaRifiuti()
{
    const QByteArray file = record("Rossi", {" 1 2"}) + record("Verdi", {" 3 4"});
    c->scrivi("Impostazioni/Formazioni", file);
    PersonaliF *w = apri();
    QVERIFY(w);
    scegliTabella(w, 0);
    // Empty answer, cancel, No to the question: nothing happens.
    c->dialoghi.testi = {QString()};
    clicca(w->Command6[6]);
    c->dialoghi.testi = {};
    clicca(w->Command6[6]);
    c->dialoghi.risposte = {Risposta::No};
    c->dialoghi.testi = {QStringLiteral("Gialli")};
    clicca(w->Command6[6]);
    c->dialoghi.testi.clear();
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    // Another table's name in other capitals is refused; the table's own name in other capitals is not.
    c->dialoghi.registro.clear();
    c->dialoghi.testi = {QStringLiteral("VERDI")};
    clicca(w->Command6[6]);
    QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Attenzione: Il nominativo inserito\nè gia presente in Archivio"));
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    scegliTabella(w, 0);
    c->dialoghi.testi = {QStringLiteral("ROSSI")};
    clicca(w->Command6[6]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("ROSSI", {" 1 2"}) + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 1);
}

void TestPersonaliF::aggiungiSerieElementi()
{
    const QByteArray file = record("Rossi", {" 1 2"}) + record("Verdi", {" 3 4"});
    c->scrivi("Impostazioni/Formazioni", file);
    PersonaliF *w = apri();
    QVERIFY(w);
    scegliTabella(w, 0);
    // Refused answers are asked again; cancel at the second element stores nothing.
    c->dialoghi.registro.clear();
    c->dialoghi.testi = {QStringLiteral("tre"), QStringLiteral("21"), QStringLiteral("3"), QStringLiteral("91"),
                         QStringLiteral("0"), QStringLiteral("sette"), QStringLiteral("7.5"), QStringLiteral("7"), std::nullopt};
    clicca(w->Command6[7]);
    QCOMPARE(c->dialoghi.testiMostrati(),
             (QStringList{QStringLiteral("Aggiungere una Serie alla Tabella Rossi ?"), QStringLiteral("Inserire un valore numerico"),
                          QStringLiteral("Inserire massimo 20 numeri"), QStringLiteral("Inserire un valore numerico valido"),
                          QStringLiteral("Inserire un valore numerico valido"), QStringLiteral("Inserire un valore numerico valido"),
                          QStringLiteral("Inserire un valore numerico valido")}));
    QCOMPARE(c->dialoghi.registro[2].icona, IconaMessaggio::Errore);
    QCOMPARE(c->dialoghi.registro.last().testo, QStringLiteral("Inserisci elemento N° 2"));
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    // A count below 1 asks nothing and stores nothing.
    c->dialoghi.registro.clear();
    c->dialoghi.testi = {QStringLiteral("0")};
    clicca(w->Command6[7]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    QCOMPARE(c->dialoghi.testiMostrati().size(), 1);
    // One typed number is a series too; the table at the remembered position stays selected.
    scegliTabella(w, 0);
    c->dialoghi.testi = {QStringLiteral("1"), QStringLiteral("90")};
    clicca(w->Command6[7]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Rossi", {" 1 2", " 90"}) + record("Verdi", {" 3 4"}));
    QCOMPARE(w->List2->currentRow(), 0);
    QCOMPARE(voci(w->List3), (QStringList{" 1 2   S.1", " 90   S.2"}));
}

void TestPersonaliF::riscritturaFallitaTieneIlFile_data()
{
    QTest::addColumn<int>("pulsante");
    QTest::addColumn<bool>("bloccaTemporaneo");
    QTest::addColumn<QString>("perche"); // the line under "Errore nel salvataggio dei dati"
    // Told of the file the user knows, with the way out.
    const QString bloccato = QStringLiteral("Impossibile salvare Formazioni: al posto del file di appoggio Formazioni2 c'è una "
                                            "cartella. Il file Formazioni è rimasto com'era. Eliminare o spostare Formazioni2 "
                                            "dalla cartella Impostazioni, poi ripetere l'operazione.");
    QTest::newRow("rename past 602") << 6 << false << oltre602(603);
    QTest::newRow("added series past 602") << 7 << false << oltre602(604);
    QTest::newRow("rename, temporary blocked") << 6 << true << bloccato;
    QTest::newRow("delete series, temporary blocked") << 4 << true << bloccato;
    QTest::newRow("delete table, temporary blocked") << 5 << true << bloccato;
}

void TestPersonaliF::riscritturaFallitaTieneIlFile()
{
    QFETCH(int, pulsante);
    QFETCH(bool, bloccaTemporaneo);
    QFETCH(QString, perche);
    QStringList dieci;
    for (int i = 0; i < 10; ++i)
        dieci.append(Serie60);
    // "AB" and ten 60-character series: 602 characters, full.
    const QByteArray file = record("AB", dieci) + record("Verdi", {" 3 4"});
    c->scrivi("Impostazioni/Formazioni", file);
    if (bloccaTemporaneo)
        QVERIFY(QDir().mkpath(c->percorso("Impostazioni/Formazioni2/x")));
    PersonaliF *w = apri();
    QVERIFY(w);
    scegliTabella(w, 0);
    w->List3->item(9)->setCheckState(Qt::Checked);
    c->dialoghi.registro.clear();
    // Blocked, the rename is to a name that fits: only the temporary file stands in the way.
    c->dialoghi.testi = pulsante == 6 ? QList<std::optional<QString>>{bloccaTemporaneo ? QStringLiteral("X") : QStringLiteral("ABC")}
                                      : QList<std::optional<QString>>{QStringLiteral("1"), QStringLiteral("5")};
    clicca(w->Command6[pulsante]);
    QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Errore nel salvataggio dei dati\n") + perche);
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), file);
    if (!bloccaTemporaneo)
        QVERIFY(!QFile::exists(c->percorso("Impostazioni/Formazioni2")));
    // The lists are those of the unchanged file.
    QCOMPARE(voci(w->List2), (QStringList{"AB", "Verdi"}));
}

void TestPersonaliF::fileDanneggiato()
{
    QByteArray danno = record("Rossi", {" 1 2"});
    danno[0] = char(0xff);
    danno[1] = char(0xff);
    c->scrivi("Impostazioni/Formazioni", danno);
    PersonaliF *w = apri();
    QVERIFY(w);
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Il file delle formazioni è mancante oppure è stato danneggiato")});
    QCOMPARE(c->dialoghi.registro.first().icona, IconaMessaggio::Errore);
    QCOMPARE(w->List2->count(), 0);
    // A new table after the failed listing does not overwrite the damaged record.
    nuovaTabellaNeri(w);
    clicca(w->Command4[1]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni").left(RecordFormazione::Dimensione), danno);
}

void TestPersonaliF::spuntaUnaSola()
{
    c->scrivi("Impostazioni/Formazioni", record("Rossi", {" 1 2", " 3 4", " 5 6"}));
    PersonaliF *w = apri();
    QVERIFY(w);
    QListWidget *l = w->List3;
    l->item(0)->setCheckState(Qt::Checked);
    l->item(2)->setCheckState(Qt::Checked);
    QCOMPARE(l->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(l->item(2)->checkState(), Qt::Checked);
    l->item(2)->setCheckState(Qt::Unchecked); // the box of the ticked series does not untick it
    QCOMPARE(l->item(2)->checkState(), Qt::Checked);
    clicca(w->Command6[4]);
    QCOMPARE(c->leggi("Impostazioni/Formazioni"), record("Rossi", {" 1 2", " 3 4"}));
}

void TestPersonaliF::guidaEChiudiConEsc()
{
    PersonaliF *w = apri();
    QVERIFY(w);
    clicca(w->Command3);
    QVERIFY(GuidaAperta());
    QVERIFY(GuidaAperta()->Label1->text().endsWith(QStringLiteral(" - Gestione tabelle")));
    GuidaAperta()->close();
    w->SSTab1->setCurrentIndex(1);
    clicca(w->Command6[1]);
    QVERIFY(GuidaAperta());
    QVERIFY(GuidaAperta()->Label1->text().endsWith(QStringLiteral(" - Gestione tabelle")));
    GuidaAperta()->close();
    // A second show brings the same window to the front.
    m->voce(QStringLiteral("mnuFormazioniPersonali"))->setEnabled(true);
    m->voce(QStringLiteral("mnuFormazioniPersonali"))->trigger();
    QCOMPARE(Finestre().trova(QStringLiteral("PersonaliF")), static_cast<QWidget *>(w));
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    w->List2->setFocus();
    QTest::keyClick(w->List2, Qt::Key_Escape);
    QTRY_VERIFY(!Finestre().trova(QStringLiteral("PersonaliF")));
}

void TestPersonaliF::didascaliaSerieLeggibile()
{
    // The yellow caption "Serie:" of the dark frame is painted on the frame's dark grey, not on the
    // light page around it.
    PersonaliF *w = apri();
    auto *cornice = w->findChild<QGroupBox *>(QStringLiteral("Frame2"));
    QVERIFY(cornice);
    QCOMPARE(cornice->title(), QStringLiteral("Serie:"));
    // Painted in its place on the page, as the user sees it (a grab of the frame alone fills its margin).
    const QImage img = cornice->parentWidget()->grab(cornice->geometry()).toImage();
    QRect giallo;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 80)
                giallo |= QRect(x, y, 1, 1);
        }
    QVERIFY(!giallo.isEmpty());
    const QRect intorno = giallo.adjusted(-2, -2, 2, 2).intersected(img.rect());
    for (int y = intorno.top(); y <= intorno.bottom(); ++y)
        for (int x = intorno.left(); x <= intorno.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const bool gialloAnch = c.red() > c.blue() + 60 && c.green() > c.blue() + 60; // the caption, smoothed
            QVERIFY2(gialloAnch || c.lightness() < 120, qPrintable(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(c.name())));
        }
}

ZENTROVA_TEST_MAIN(TestPersonaliF)
#include "test_personalif.moc"
