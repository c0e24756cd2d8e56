// The development listing of a system window: pages of 44 then 46 lines under the same header, the
// lines as `Testo` shows them, no work file left behind, a failing printer that keeps the development.
#include "CartellaProva.h"
#include "core/RegistroFinestre.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "systems/ListaSviluppo.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/Sviluppo.h"
#include "systems/SviluppoModel.h"
#include "ui/StampaQt.h"
#include "ui/Stampante.h"
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class TestSistemiLista : public QObject
{
    Q_OBJECT
    QMainWindow *m_principale = nullptr;

    Ortogonali10elotto *sistemaSviluppato(int quanti)
    {
        App().SistemiLiberi.append(0);
        App().FinestreSistema.append(nullptr);
        auto *w = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
        if (!w)
            return nullptr;
        w->setProperty("Tag", QString::number(App().FinestreSistema.size()));
        w->setWindowTitle(QStringLiteral("Sistema 10eLotto 1"));
        Finestre().aggiungiFiglia(w);
        auto *griglia = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
        for (int n = 1; n <= quanti; ++n)
            emit griglia->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton); // Elabora
        return w;
    }
    static void premiStampa(QWidget *w)
    {
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command6")), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        registraFinestreSistemi(Finestre());
        m_principale = new QMainWindow;
        auto *area = new QMdiArea;
        m_principale->setCentralWidget(area);
        m_principale->resize(1400, 900);
        m_principale->show();
        Finestre().impostaArea(area);
    }
    void cleanupTestCase() { delete m_principale; }

    void pagine_data()
    {
        QTest::addColumn<int>("righe");
        QTest::addColumn<int>("pagine");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("44") << 44 << 1;
        QTest::newRow("45") << 45 << 2;
        QTest::newRow("90") << 90 << 2;
        QTest::newRow("91") << 91 << 3;
        QTest::newRow("integrale 24") << 1961256 << 42637;
    }
    void pagine()
    {
        QFETCH(int, righe);
        QFETCH(int, pagine);
        QCOMPARE(PagineLista(righe), pagine);
    }

    // Conditions in the header: the type marked "    Condizionato", then fixed numbers and groups.
    void intestazioneCondizionata()
    {
        IntestazioneLista h;
        h.nomeSistema = QStringLiteral("prova.ten");
        h.tipo = QStringLiteral("Integrale");
        h.elementi = QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 ");
        h.costo = QStringLiteral("66,00");
        QCOMPARE(RigheSottoRiga(h).size(), 18);
        h.fisseVisibile = true;
        h.fisse = {QStringLiteral("5"), QStringLiteral("12")};
        h.gruppi = {QStringLiteral("Gr_1  Punti: 1 - 2")};
        h.definizioni = {QStringLiteral("-3-7-12")};
        const QStringList r = RigheSottoRiga(h);
        QCOMPARE(r.size(), 18 + 3);
        QCOMPARE(r[1], QStringLiteral(" Nome Sistema : prova.ten"));
        QCOMPARE(r[5], QStringLiteral("Integrale    Condizionato"));
        QCOMPARE(r.mid(10, 3), (QStringList{QStringLiteral("Fisse: 5 12 "), QStringLiteral("Gruppi:"),
                                            QStringLiteral("Gr_1  Punti: 1 - 2 -----> -3-7-12")}));
    }

    // C(12,10) = 66 columns: two pages, 44 and 22 lines, headers equal but for the page number.
    void lista66()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        impostaStampante(&stampa);
        Ortogonali10elotto *w = sistemaSviluppato(12);
        QVERIFY(w);
        const ColonneSviluppate &col = w->colonneSviluppate();
        QCOMPARE(col.righe(), 66);
        premiStampa(w);
        QCOMPARE(c.dialoghi.registro.size(), 0);
        QCOMPARE(stampa.lavori.size(), 1);
        const LavoroRegistrato &l = *stampa.lavori.first();
        QVERIFY(l.finito);
        QCOMPARE(l.pagine, 2);

        const QStringList p1 = l.testiDellaPagina(1), p2 = l.testiDellaPagina(2);
        const QString elementi = w->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        const QString costo = w->findChild<QLabel *>(QStringLiteral("Label10"))->text();
        const QString tipo = w->findChild<QLabel *>(QStringLiteral("Label7"))->text();
        QCOMPARE(p1.value(0), QStringLiteral("Pagina:  1"));
        QCOMPARE(p2.value(0), QStringLiteral("Pagina:  2"));
        QVERIFY(p1.value(1).contains(QStringLiteral("   Zentrova  ")));
        const QStringList testata{QStringLiteral(" Nome Sistema : Sistema 10eLotto 1"), tipo,
                                  QStringLiteral("Elementi:"), elementi, QStringLiteral("Costo sistema:  ") + costo,
                                  QStringLiteral("SVILUPPO")};
        QCOMPARE(p1.mid(2, 6), testata);
        QCOMPARE(p2.mid(1, 7), p1.mid(1, 7));
        QCOMPARE(p1.size(), 8 + 44);
        QCOMPARE(p2.size(), 8 + 22);
        for (int i = 0; i < 44; ++i)
            QCOMPARE(p1[8 + i], col.riga(i));
        QCOMPARE(p2[8], col.riga(44));
        QCOMPARE(p2.last(), col.riga(65));

        // The rule: 40 twips under the two top lines, across the printable width; body in Courier New 9.
        const auto el = l.dellaPagina(1);
        QCOMPARE(el[2].tipo, ElementoStampa::Linea);
        QCOMPARE(el[2].y, 2 * 9 * 24 + 40.0);
        QCOMPARE(el[2].x2, 11000.0);
        QCOMPARE(el.last().font.nome, QStringLiteral("Courier New"));
        QCOMPARE(el.last().font.punti, 9.0);
        QVERIFY(!el.last().font.grassetto);
        QVERIFY(!QFile::exists(PercorsoFileLavoro()));
        impostaStampante(nullptr);
        w->close();
    }

    // A hand edit reaches the paper; with no development nothing is printed.
    void modificaEVuoto()
    {
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        impostaStampante(&stampa);
        App().SistemiLiberi.append(0);
        App().FinestreSistema.append(nullptr);
        auto *vuota = qobject_cast<Ortogonali10elotto *>(Finestre().crea(QStringLiteral("Ortogonali10elotto")));
        Finestre().aggiungiFiglia(vuota);
        premiStampa(vuota);
        QCOMPARE(stampa.lavori.size(), 0);
        QCOMPARE(c.dialoghi.registro.size(), 1);
        QCOMPARE(c.dialoghi.registro.first().testo, QStringLiteral("Elaborare Sistema"));
        vuota->close();

        Ortogonali10elotto *w = sistemaSviluppato(11);
        SviluppoModel *testo = w->findChild<VistaSviluppo *>(QStringLiteral("Testo"))->modello();
        QVERIFY(testo->setData(testo->index(2), QStringLiteral("3\t>   mano"), Qt::EditRole));
        premiStampa(w);
        QCOMPARE(stampa.lavori.size(), 1);
        QVERIFY(stampa.lavori.first()->testiDellaPagina(1).contains(QStringLiteral("3\t>   mano")));
        impostaStampante(nullptr);
        w->close();
    }

    // The printer fails in the header, then in the body: "Errore di Stampa", the job cancelled, the
    // window and its development kept, no work file left.
    void stampanteGuasta_data()
    {
        QTest::addColumn<int>("fallisco");
        QTest::newRow("intestazione") << 0;
        QTest::newRow("corpo") << 20;
    }
    void stampanteGuasta()
    {
        QFETCH(int, fallisco);
        CartellaProva c(CartellaProva::ArchivioVuoto);
        StampaRegistrata stampa;
        stampa.falliscoAlDisegno = fallisco;
        impostaStampante(&stampa);
        Ortogonali10elotto *w = sistemaSviluppato(12);
        QVERIFY(w);
        premiStampa(w);
        QCOMPARE(c.dialoghi.registro.size(), 1);
        QCOMPARE(c.dialoghi.registro.first().testo, QStringLiteral("Errore di Stampa"));
        QCOMPARE(c.dialoghi.registro.first().icona, IconaMessaggio::Errore);
        QCOMPARE(stampa.lavori.size(), 1);
        QVERIFY(!stampa.lavori.first()->finito);
        QVERIFY(stampa.lavori.first()->annullato);
        QCOMPARE(w->colonneSviluppate().righe(), 66);
            QVERIFY(!w->isHidden());
        QVERIFY(!QFile::exists(PercorsoFileLavoro()));
        impostaStampante(nullptr);
        w->close();
    }
};

QTEST_MAIN(TestSistemiLista)
#include "test_sistemi_lista.moc"
