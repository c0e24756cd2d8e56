#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "core/ArchivioFile.h"
#include "core/BarraRicerca.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/GuidaDocumento.h"
#include "principale/HELP.h"
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

class TestGuida : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void documento();
    void presentazioneNazionale();
    void presentazioneNominaIlTastoDellaBarra();
    void argomentoDaTesto();
    void ogniTitolo_data();
    void ogniTitolo();
    void argomentoMancante();
    void alberoESommario();
    void cartellaNonApreArgomenti();
    void argomentoDaTastiera_data();
    void argomentoDaTastiera();
    void riaperturaChiudeLaPrecedente();
    void apreNelloSchermo();
    void argomentoPrimaDiMostrare_data();
    void argomentoPrimaDiMostrare();
    void titoloDopoUnRidimensionamento_data();
    void titoloDopoUnRidimensionamento();
    void testiVeri_data();
    void testiVeri();
};

void TestGuida::documento()
{
    const QString doc = HELP::documento();
    // One topic per title, in the order the searches rely on, and a single "$" at the end.
    const QStringList attesi = {"PRESENTAZIONE", "Storia del lotto", "Regolamento del 10eLotto", "Gestione archivio",
                                "Gestione backup", "Formazioni", "Tabellone analitico", "Gestione serie",
                                "Gestione tabelle", "Opzioni", "Sistemi condizionati", "Contabilità",
                                "Archivio esteso", "Schedina", "Serie", "Prontuario formazioni", "Prontuario Vincite"};
    QCOMPARE(Guida::titoli(doc), attesi);
    QVERIFY(doc.trimmed().endsWith(QStringLiteral("\n$")));
    QCOMPARE(doc.count(QLatin1Char('$')), attesi.size() + 1);
}

// The introduction dates the Nazionale wheel from its first draw in the shipped archive.
void TestGuida::presentazioneNazionale()
{
    RecordEstrazione prima;
    QVERIFY(ArchivioFile::leggiEstrazione(archivioRealeLotto(), PrimaEstrazioneNazionale, prima));
    RecordNazionale nazionale;
    QVERIFY(ArchivioFile::leggiEstrazioneNazionale(archivioRealeNazionale(), PrimaEstrazioneNazionale, nazionale));
    QCOMPARE(nazionale.Anno, prima.Anno);
    const QString data = QStringLiteral("%1 %2 %3").arg(prima.Giorno).arg(QLocale(QLocale::Italian).monthName(prima.Mese)).arg(prima.Anno);
    const QString testo = Guida::testoArgomento(HELP::documento(), QStringLiteral("Presentazione")).value();
    QVERIFY2(testo.contains(QStringLiteral("dal %1 (estrazione n° %2), sulla ruota Nazionale").arg(data).arg(PrimaEstrazioneNazionale)),
             qPrintable(testo));
}

// The key that takes the keyboard to the search bar is the one the help names.
void TestGuida::presentazioneNominaIlTastoDellaBarra()
{
    const QString testo = Guida::testoArgomento(HELP::documento(), QStringLiteral("Presentazione")).value();
    const QString tasto = BarraRicerca::tastoTastiera().toString(QKeySequence::NativeText);
    QVERIFY2(testo.contains(QStringLiteral("Il tasto %1 porta la tastiera sulla barra").arg(tasto)), qPrintable(testo));
}

void TestGuida::argomentoDaTesto()
{
    const QString doc = QStringLiteral("$Uno\nprimo testo\n$Unità\nsecondo\n$Ultimo\nfine\n$\n");
    QCOMPARE(Guida::testoArgomento(doc, QStringLiteral("uno")).value(), QStringLiteral("\nprimo testo\n"));
    // A title may be the start of a longer one: the first in document order wins.
    QCOMPARE(Guida::testoArgomento(doc, QStringLiteral("Un")).value(), QStringLiteral("o\nprimo testo\n"));
    QCOMPARE(Guida::testoArgomento(doc, QStringLiteral("ULTIMO")).value(), QStringLiteral("\nfine\n"));
    QVERIFY(!Guida::testoArgomento(doc, QStringLiteral("Altro")));
    // Without the closing "$" the last topic runs to the end.
    QCOMPARE(Guida::testoArgomento(QStringLiteral("$A\nx"), QStringLiteral("a")).value(), QStringLiteral("\nx"));
}

void TestGuida::ogniTitolo_data()
{
    QTest::addColumn<QString>("titolo");
    // Every title the windows ask for, as each caller writes it.
    for (const char *t : {"Storia del Lotto", "Regolamento del 10eLotto", "Gestione archivio", "Gestione backup", "Opzioni",
                          "Archivio esteso", "Tabellone analitico", "Prontuario formazioni", "Sistemi condizionati", "Serie",
                          "Gestione serie", "Gestione tabelle", "Schedina", "Contabilità", "Presentazione", "Formazioni",
                          "Prontuario vincite", "PRONTUARIO VINCITE", "storia del lotto"})
        QTest::newRow(t) << QString::fromUtf8(t);
}

void TestGuida::ogniTitolo()
{
    QFETCH(QString, titolo);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    HELP *h = MostraGuida(titolo);
    QVERIFY(h && h->isVisible());
    QVERIFY(c.dialoghi.registro.isEmpty());
    QVERIFY(h->argomentoMostrato());
    QVERIFY(h->Argomento0->isVisible());
    QVERIFY(!h->tv->isVisible());
    QVERIFY(h->Command1->isVisible());
    QVERIFY(h->Argomento0->toPlainText().size() > 80);
    QVERIFY(!h->Argomento0->toPlainText().contains(QLatin1Char('$')));
    // The title line shows the title as the caller wrote it.
    QVERIFY(h->Label1->text().endsWith(QStringLiteral(" Ver. 1.10 - ") + titolo));
    h->close();
}

void TestGuida::argomentoMancante()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    HELP *h = MostraGuida(QStringLiteral("Argomento che non esiste"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(c.dialoghi.testiMostrati(), QStringList{QStringLiteral("Argomento non trovato")});
    QCOMPARE(c.dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
    QCOMPARE(c.dialoghi.registro.last().titolo, QStringLiteral("Zentrova"));
    QVERIFY(!h || !h->isVisible());
    QVERIFY(!GuidaAperta());
    // A window never shown is not left half set up: the next opening's window closes with every window.
    HELP *dopo = MostraGuida(QStringLiteral("Opzioni"));
    QVERIFY(dopo && dopo->isVisible());
    QVERIFY(Finestre().chiudiTutte());
    QVERIFY(!dopo->isVisible());
}

void TestGuida::alberoESommario()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    App().NodoGuida = 1;
    HELP *h = MostraGuida();
    QCOMPARE(h->nodi().size(), 21);
    QCOMPARE(h->nodi().at(2)->text(0), QStringLiteral("Storia del Lotto"));
    QVERIFY(!h->argomentoMostrato());
    QVERIFY(!h->Command1->isVisible());
    QVERIFY(h->Label1->text().endsWith(QStringLiteral(" Ver. 1.10")));
    const int larghezza = h->width();
    // A click on a topic node shows its topic and remembers the node.
    QTreeWidgetItem *storia = h->nodi().at(2);
    QTest::mouseClick(h->tv->viewport(), Qt::LeftButton, {}, h->tv->visualItemRect(storia).center());
    QCOMPARE(App().NodoGuida, qint16(3));
    QVERIFY(h->argomentoMostrato());
    // Twice as wide, as far as the screen allows: the test screen, 800 pixels wide, holds less.
    QVERIFY(h->width() > larghezza && h->width() <= 2 * larghezza);
    QVERIFY(h->screen()->availableGeometry().contains(h->geometry()));
    QVERIFY(h->Argomento0->toPlainText().startsWith(QStringLiteral("Il gioco del Lotto")));
    // "Sommario": back at the tree with that node selected.
    QTest::mouseClick(h->Command1, Qt::LeftButton);
    QVERIFY(!h->argomentoMostrato());
    QVERIFY(h->tv->isVisible());
    QCOMPARE(h->tv->currentItem(), storia);
    QVERIFY(h->Label1->text().endsWith(QStringLiteral(" Ver. 1.10")));
    // "Chiudi" closes and brings the first node back.
    QTest::mouseClick(h->Command2, Qt::LeftButton);
    QCOMPARE(App().NodoGuida, qint16(1));
    QVERIFY(!GuidaAperta());
}

void TestGuida::cartellaNonApreArgomenti()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    HELP *h = MostraGuida();
    QTreeWidgetItem *regolamento = h->nodi().at(1);
    QTest::mouseClick(h->tv->viewport(), Qt::LeftButton, {}, h->tv->visualItemRect(regolamento).center());
    QCOMPARE(App().NodoGuida, qint16(2));
    QVERIFY(!h->argomentoMostrato());
    h->close();
}

// Return on a node of the contents does what a click does: a topic shows, a folder does not.
void TestGuida::argomentoDaTastiera_data()
{
    QTest::addColumn<int>("nodo");
    QTest::addColumn<Qt::Key>("tasto");
    QTest::addColumn<bool>("argomento");
    QTest::newRow("topic, Return") << 2 << Qt::Key_Return << true;
    QTest::newRow("topic, Enter") << 2 << Qt::Key_Enter << true;
    QTest::newRow("folder") << 1 << Qt::Key_Return << false;
}

void TestGuida::argomentoDaTastiera()
{
    QFETCH(int, nodo);
    QFETCH(Qt::Key, tasto);
    QFETCH(bool, argomento);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    HELP *h = MostraGuida();
    h->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h));
    h->tv->setFocus();
    h->tv->setCurrentItem(h->nodi().at(nodo));
    QTest::keyClick(h->tv, tasto, tasto == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(App().NodoGuida, qint16(nodo + 1));
    QCOMPARE(h->argomentoMostrato(), argomento);
    h->close();
}

void TestGuida::riaperturaChiudeLaPrecedente()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    MostraGuida(QStringLiteral("Schedina"));
    // A help button of another window, by name only.
    QVERIFY(Finestre().registrato(QStringLiteral("HELP")));
    if (QWidget *h = Finestre().trova(QStringLiteral("HELP")))
        h->close();
    QWidget *w = Finestre().mostra(QStringLiteral("HELP"));
    QVERIFY(QMetaObject::invokeMethod(w, "ricerca", Q_ARG(QString, QStringLiteral("Serie"))));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HELP *g = GuidaAperta();
    QCOMPARE(g, w);
    QVERIFY(g->argomentoMostrato());
    QVERIFY(g->Argomento0->toPlainText().startsWith(QStringLiteral("La finestra di ricerca")));
    // Closed and shown again, it starts at its tree.
    g->close();
    QCOMPARE(Finestre().mostra(QStringLiteral("HELP")), w);
    QVERIFY(!g->argomentoMostrato());
    QVERIFY(g->tv->isVisible());
    g->close();
}

// The window opens whole on the screen, title bar included, at its top-left corner, at each showing;
// put past the top edge, it comes back inside.
void TestGuida::apreNelloSchermo()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    HELP *h = MostraGuida(QStringLiteral("Presentazione"));
    QVERIFY(h && h->isVisible());
    const QRect area = h->screen()->availableGeometry();
    QVERIFY2(area.contains(h->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(h->x()).arg(h->y())
                                                               .arg(h->frameGeometry().width()).arg(h->frameGeometry().height())));
    h->move(200, area.top() - 30);
    QCoreApplication::processEvents();
    QVERIFY(h->frameGeometry().top() >= area.top());
    QCOMPARE(h->x(), 200);
    // Shown again after it was moved: the corner again.
    h->move(150, 40);
    QCoreApplication::processEvents();
    h = MostraGuida(QStringLiteral("Schedina"));
    QCOMPARE(h->pos(), area.topLeft());
    QVERIFY(area.contains(h->frameGeometry()));
    h->close();
}

// Opened on a topic, the window shows at the topic's size and keeps it: a change of size just after
// the showing, while a desktop is still placing the window, can put its title bar above the screen.
namespace {
class MisureAllaComparsa : public QObject
{
public:
    QSize allaComparsa;
    int ridimensionamentiDopo = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (qobject_cast<HELP *>(o)) {
            if (e->type() == QEvent::Show)
                allaComparsa = static_cast<QWidget *>(o)->size();
            else if (e->type() == QEvent::Resize && allaComparsa.isValid())
                ++ridimensionamentiDopo;
        }
        return false;
    }
};
} // namespace

void TestGuida::argomentoPrimaDiMostrare_data()
{
    QTest::addColumn<bool>("primaApertura");
    QTest::addColumn<bool>("apertaPrima"); // the window open on the tree when the button is pressed
    QTest::newRow("first opening") << true << false;
    QTest::newRow("opened again") << false << false;
    QTest::newRow("open on the tree") << false << true;
}

void TestGuida::argomentoPrimaDiMostrare()
{
    QFETCH(bool, primaApertura);
    QFETCH(bool, apertaPrima);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    registraGuida();
    if (primaApertura) {
        delete Finestre().trova(QStringLiteral("HELP"));
        QVERIFY(!Finestre().trova(QStringLiteral("HELP")));
    } else {
        MostraGuida();
        if (!apertaPrima)
            GuidaAperta()->close();
    }
    MisureAllaComparsa misure;
    qApp->installEventFilter(&misure);
    HELP *h = MostraGuida(QStringLiteral("Schedina"));
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&misure);
    QVERIFY(h && h->isVisible() && h->argomentoMostrato());
    QVERIFY(misure.allaComparsa.isValid());
    QCOMPARE(misure.allaComparsa, h->size());
    QVERIFY(h->width() > h->tv->width() + 100); // the topic's width, not the tree's
    QCOMPARE(misure.ridimensionamentiDopo, 0);
    h->close();
}

void TestGuida::titoloDopoUnRidimensionamento_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::newRow("Contabilità") << QStringLiteral("Contabilità");
    QTest::newRow("Storia del Lotto, from the tree") << QStringLiteral("Storia del Lotto");
}

// A desktop may resize the window late, at the size it had before the topic came, and then at the
// topic's size: the heading keeps naming the topic and the topic stays shown.
void TestGuida::titoloDopoUnRidimensionamento()
{
    QFETCH(QString, titolo);
    CartellaProva c(CartellaProva::ArchivioVuoto);
    HELP *h = MostraGuida();
    const QSize albero = h->size();
    if (titolo.startsWith(QStringLiteral("Storia"))) {
        QTreeWidgetItem *nodo = h->nodi().at(2);
        QTest::mouseClick(h->tv->viewport(), Qt::LeftButton, {}, h->tv->visualItemRect(nodo).center());
    } else {
        h->ricerca(titolo);
    }
    const QSize argomento = h->size();
    QVERIFY(argomento != albero);
    // What the desktop does, past the window's own fixed size.
    h->setMinimumSize(0, 0);
    h->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (const QSize &d : {albero, argomento}) {
        h->resize(d);
        QTRY_COMPARE(h->size(), d);
        QVERIFY2(h->Label1->text().endsWith(QStringLiteral(" Ver. 1.10 - ") + titolo), qPrintable(h->Label1->text()));
        QVERIFY(h->argomentoMostrato());
        QVERIFY(h->Argomento0->isVisible());
        QVERIFY(!h->tv->isVisible());
    }
    // "Sommario" still goes back to the tree and its heading.
    QTest::mouseClick(h->Command1, Qt::LeftButton);
    QVERIFY(!h->argomentoMostrato());
    QVERIFY(h->Label1->text().endsWith(QStringLiteral(" Ver. 1.10")));
    h->close();
}

void TestGuida::testiVeri_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("detto");  // what the window does
    QTest::addColumn<QString>("taciuto"); // what it does not
    QTest::newRow("accounts: delete, no modify") << "Contabilità" << "tasto destro del mouse" << "si può modificare";
    QTest::newRow("accounts: Menu key") << "Contabilità" << "tasto Menu o Maiusc+F10" << "si può modificare";
    QTest::newRow("series: ticked or pasted") << "Gestione serie" << "spuntando i suoi numeri" << "si può digitare";
    QTest::newRow("series: Incolla") << "Gestione serie" << "\"Incolla\", che spunta i numeri presenti negli appunti"
                                     << "digitare";
}

// The help says what the windows do, and nothing they do not.
void TestGuida::testiVeri()
{
    QFETCH(QString, titolo);
    QFETCH(QString, detto);
    QFETCH(QString, taciuto);
    const QString testo = Guida::testoArgomento(HELP::documento(), titolo).value();
    QVERIFY2(testo.contains(detto), qPrintable(testo));
    QVERIFY2(!testo.contains(taciuto), qPrintable(testo));
}

ZENTROVA_TEST_MAIN(TestGuida)
#include "test_guida.moc"
