// The system window driven like a user: slots and captions, the choice on the grid, "Elabora" with its
// refusals, stop and result, the development text and the stake.
#include "SistemaProva.h"
#include "Azioni.h"
#include "GuidaDialoghi.h"
#include "TestoIntero.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Tastiera.h"
#include "core/Sottosistemi.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/Costi.h"
#include "systems/FiltroDialoghi.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SceltaNumeri.h"
#include "systems/Sviluppo.h"
#include "systems/SviluppoModel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Presses the stop button of the progress window as soon as it shows: the click waits for the run
// to let events through.
class PremiStop : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("Loading")) {
            auto *l = static_cast<Loading *>(o);
            QMetaObject::invokeMethod(l, [l] {
                if (l->isVisible())
                    l->Command27->click();
            }, Qt::QueuedConnection);
        }
        return false;
    }
};
}

class TestFinestraSistema : public ProvaSistema
{
    Q_OBJECT
private slots:
    void slotEDidascalie()
    {
        auto *w1 = nuovoSistema();
        auto *w2 = nuovoSistema();
        auto *w3 = nuovoSistema();
        QCOMPARE(w1->windowTitle(), QStringLiteral("Sistema 10eLotto 1"));
        QCOMPARE(w2->windowTitle(), QStringLiteral("Sistema 10eLotto 2"));
        QCOMPARE(w3->windowTitle(), QStringLiteral("Sistema 10eLotto 3"));
        scegli(w1, {7, 8});
        premi(w2, "Command13(1)");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(App().SistemiLiberi[2] != 0);
        QCOMPARE(nuovoSistema()->windowTitle(), QStringLiteral("Sistema 10eLotto 2"));
        QCOMPARE(nuovoSistema()->windowTitle(), QStringLiteral("Sistema 10eLotto 4"));
        // The other windows keep their state.
        QCOMPARE(testo(w1, "Label1"), QStringLiteral("7 8 "));
        QCOMPARE(w3->slot(), 3);
    }

    void finestraNuova()
    {
        auto *w = nuovoSistema();
        QCOMPARE(w->SSTab1->count(), 4);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QCOMPARE(w->SSTab1->tabText(3), QStringLiteral("Schedina"));
        QCOMPARE(w->SSTab1->widget(3)->objectName(), QStringLiteral("Schedina"));
        QCOMPARE(testo(w, "Label1"), QString());
        QCOMPARE(testo(w, "Label4"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label21"), QStringLiteral("0 - 0"));
        QCOMPARE(testo(w, "Label13(1)"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label18"), QStringLiteral("1"));
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo1"))->currentText(), QStringLiteral("11 numeri sistema Integrale"));
        QCOMPARE(figlio<QGroupBox>(w, QStringLiteral("Frame2"))->title(), QStringLiteral("Sistemi disponibili con 11 numeri"));
        QVERIFY(figlio<QCheckBox>(w, QStringLiteral("Check2(1)"))->isChecked());
        QVERIFY(!verde(w, "Command15") && !verde(w, "Command24"));
        auto *g = figlio<QTableWidget>(w, QStringLiteral("MSFlexGrid1"));
        QCOMPARE(g->item(1, 1)->text(), QStringLiteral("1"));
        QCOMPARE(g->item(9, 10)->text(), QStringLiteral("90"));
        QCOMPARE(g->item(3, 0)->text(), QStringLiteral("»"));
        QCOMPARE(g->item(1, 1)->background().color(), QColor(255, 255, 255));
        QCOMPARE(figlio<QPushButton>(w, QStringLiteral("Command4"))->toolTip(), QStringLiteral("Elabora Sistema"));
        QVERIFY(figlio<QPushButton>(w, QStringLiteral("Command14"))->isEnabled());
        QVERIFY(figlio<QPushButton>(w, QStringLiteral("Command6"))->isEnabled());
        QCOMPARE(figlio<QPushButton>(w, QStringLiteral("Command6"))->toolTip(), QStringLiteral("Stampa Sviluppo"));
        QVERIFY(figlio<QPushButton>(w, QStringLiteral("Command5"))->isEnabled());
    }

    void clicSullAngolo()
    {
        auto *w = nuovoSistema();
        clicCella(w, 0, 0);
        QCOMPARE(testo(w, "Label1"), QStringLiteral("1 12 23 34 45 56 67 78 89 "));
        QCOMPARE(testo(w, "Label4"), QStringLiteral("9"));
        QCOMPARE(testo(w, "Label21"), QStringLiteral("4 - 5"));
        QCOMPARE(testo(w, "Label13(1)"), QStringLiteral("0"));
        auto *g = figlio<QTableWidget>(w, QStringLiteral("MSFlexGrid1"));
        QCOMPARE(g->item(2, 2)->background().color(), QColor(0, 255, 0));
        clicCella(w, 0, 0);
        QCOMPARE(testo(w, "Label1"), QString());
        QCOMPARE(testo(w, "Label4"), QStringLiteral("0"));
        QCOMPARE(g->item(2, 2)->background().color(), QColor(255, 255, 255));
    }

    void trentunesimoRifiutato()
    {
        auto *w = nuovoSistema();
        for (int r = 1; r <= 3; ++r)
            clicCella(w, r, 0);
        QCOMPARE(testo(w, "Label4"), QStringLiteral("30"));
        QCOMPARE(testo(w, "Label13(1)"), QStringLiteral("30.045.015"));
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo1"))->currentText(),
                 QStringLiteral("30 numeri in 40 decine a garanzia 5 con 9 estratti"));
        scegli(w, {31});
        QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Inserire massimo 30 elementi"));
        QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Avviso);
        QCOMPARE(testo(w, "Label4"), QStringLiteral("30"));
        QVERIFY(!testo(w, "Label1").contains(QLatin1String("31")));
        auto *g = figlio<QTableWidget>(w, QStringLiteral("MSFlexGrid1"));
        QCOMPARE(g->item(4, 1)->background().color(), QColor(255, 255, 255));
        scegli(w, {30});
        QCOMPARE(testo(w, "Label4"), QStringLiteral("29"));
    }

    void catalogoSegueIlConteggio()
    {
        auto *w = nuovoSistema();
        auto *combo1 = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        scegliDa1A(w, 13);
        combo1->setCurrentIndex(2);
        // "Fisse" rewrites the count with the same value: the user's entry stays selected.
        QCOMPARE(suDialogo([] { dialogoPresenze(1)->reject(); }, [&] { premi(w, "Command15"); }), QString());
        QCOMPARE(combo1->currentIndex(), 2);
        scegli(w, {14});
                QCOMPARE(combo1->count(), 5);
        QCOMPARE(combo1->currentText(), QStringLiteral("14 numeri sistema Integrale"));
        QCOMPARE(figlio<QGroupBox>(w, QStringLiteral("Frame2"))->title(), QStringLiteral("Sistemi disponibili con 14 numeri"));
        // Down to 10: the count passes 11 last, whose entries stay.
        scegli(w, {11, 12, 13, 14});
        QCOMPARE(testo(w, "Label4"), QStringLiteral("10"));
        QCOMPARE(combo1->count(), 1);
        QCOMPARE(combo1->currentText(), QStringLiteral("11 numeri sistema Integrale"));
        premi(w, "Command2");
        QCOMPARE(testo(w, "Label4"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label13(1)"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label21"), QStringLiteral("0 - 0"));
    }

    void rifiutiDiElabora_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("vuota") << 0 << QStringLiteral("Inserire almeno 11 elementi nel pronostico");
        QTest::newRow("dieci") << 1 << QStringLiteral("Inserire almeno 11 elementi nel pronostico");
        QTest::newRow("ripetuto") << 2 << QStringLiteral("I dati non sono conformi !\nverificare elementi inseriti");
        QTest::newRow("conteggio diverso") << 3 << QStringLiteral("La quantità d'elementi inseriti non è conforme");
    }

    void rifiutiDiElabora()
    {
        QFETCH(int, caso);
        QFETCH(QString, messaggio);
        auto *w = nuovoSistema();
        if (caso == 1)
            scegliDa1A(w, 10);
        if (caso == 2) {
            scegliDa1A(w, 11);
            figlio<QLabel>(w, QStringLiteral("Label1"))->setText(QStringLiteral("1 2 3 4 5 6 7 8 9 10 5 "));
        }
        if (caso == 3) {
            scegliDa1A(w, 11);
            figlio<QComboBox>(w, QStringLiteral("Combo2"))->setCurrentIndex(3);
        }
        premi(w, "Command4");
        QCOMPARE(c->dialoghi.testiMostrati(), QStringList{messaggio});
        QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Avviso);
        QCOMPARE(w->SSTab1->currentIndex(), 0);
        QVERIFY(w->testoVuoto());
    }

    void elaboraDodiciNumeri()
    {
        auto *w = nuovoSistema();
        c->scrivi(QStringLiteral("Impostazioni/Filen"), "vecchio\r\n");
        scegliDa1A(w, 12);
        premi(w, "Command4");
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(w->SSTab1->isEnabled());
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        QCOMPARE(t->model()->rowCount(), 66);
        QCOMPARE(t->model()->index(0, 0).data().toString(), QStringLiteral("1\t>   1-2-3-4-5-6-7-8-9-10"));
        QCOMPARE(t->model()->index(65, 0).data().toString(), QStringLiteral("66\t>   3-4-5-6-7-8-9-10-11-12"));
        QCOMPARE(testo(w, "Label17"), QStringLiteral("66"));
        QCOMPARE(testo(w, "Label2"), QStringLiteral("66"));
        QCOMPARE(testo(w, "Label7"), QStringLiteral("12 numeri sistema Integrale"));
        QCOMPARE(testo(w, "Label10"), QStringLiteral("66,00   €"));
        QCOMPARE(testo(w, "Label14"), QStringLiteral("66,00   €"));
        QCOMPARE(testo(w, "Label15"), QStringLiteral("0,00   €"));
        QCOMPARE(testo(w, "Label8"), QStringLiteral("0,00 %"));
        QCOMPARE(testo(w, "Label3"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 "));
        QCOMPARE(testo(w, "Label11"), QString());
        QVERIFY(!figlio<QLabel>(w, QStringLiteral("Label20"))->isVisibleTo(w));
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        QVERIFY(c->dialoghi.registro.isEmpty());
        QVERIFY(!Loading::corrente() || !Loading::corrente()->isVisible());
    }

    void stopImmediato()
    {
        auto *w = nuovoSistema();
        scegliDa1A(w, 20);
        PremiStop stop;
        qApp->installEventFilter(&stop);
        premi(w, "Command4");
        qApp->removeEventFilter(&stop);
        QCOMPARE(testo(w, "Label7"), QStringLiteral("Elaborazione Interrotta"));
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(w->SSTab1->isEnabled());
        QVERIFY(w->testoVuoto());
        QCOMPARE(testo(w, "Label17"), QString());
        QCOMPARE(testo(w, "Label2"), QStringLiteral("0"));
        QVERIFY(!App().InterrompiElaborazione);
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        QVERIFY(!figlio<QLabel>(w, QStringLiteral("Label20"))->isHidden());
        // A later click on the grid hides the live count.
        scegli(w, {21});
        QVERIFY(figlio<QLabel>(w, QStringLiteral("Label20"))->isHidden());
    }

    void costi24NumeriADueEuro()
    {
        auto *w = nuovoSistema();
        figlio<QCheckBox>(w, QStringLiteral("Check2(2)"))->click();
        figlio<QCheckBox>(w, QStringLiteral("Check2(1)"))->click();
        QCOMPARE(testo(w, "Label18"), QStringLiteral("2"));
        scegliDa1A(w, 24);
        premi(w, "Command4");
        QCOMPARE(testo(w, "Label2"), QStringLiteral("1.961.256"));
        QCOMPARE(testo(w, "Label10"), QStringLiteral("3.922.512,00   €"));
        QCOMPARE(testo(w, "Label14"), QStringLiteral("3.922.512,00   €"));
        QCOMPARE(testo(w, "Label13(0)"), QStringLiteral("1.961.256"));
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        QCOMPARE(t->model()->rowCount(), 1961256);
        QCOMPARE(t->model()->index(1961255, 0).data().toString(),
                 QStringLiteral("1961256\t>   15-16-17-18-19-20-21-22-23-24"));
        // The stake changed after the run leaves the costs shown.
        figlio<QCheckBox>(w, QStringLiteral("Check2(3)"))->click();
        QCOMPARE(testo(w, "Label10"), QStringLiteral("3.922.512,00   €"));
    }

    // The longest catalogue entry whole in the closed box, the open list yellow on black, and the
    // reduction percentage with its comma.
    void testiInteri()
    {
        auto *w = nuovoSistema();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        scegliDa1A(w, 13);
        w->statoCondizioni().SalvaPresenze({QStringLiteral("1")}, true);
        premi(w, "Command4");
        // C(12,9) = 220 of the 286 columns hold 1.
        QCOMPARE(testo(w, "Label8"), QStringLiteral("23,08 %"));
        QVERIFY(testoIntero(figlio<QLabel>(w, QStringLiteral("Label8"))));
        for (const char *nome : {"Label2", "Label13(0)", "Label17", "Label14", "Label10", "Label15"})
            QVERIFY2(testoIntero(figlio<QLabel>(w, QLatin1String(nome))), nome);

        w->SSTab1->setCurrentIndex(0);
        scegli(w, {14, 15, 16, 17, 18, 19, 20});
        auto *catalogo = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        for (int i = 0; i < catalogo->count(); ++i) {
            catalogo->setCurrentIndex(i);
            QVERIFY2(testoIntero(catalogo), qPrintable(catalogo->currentText()));
        }
        QCOMPARE(catalogo->currentText(), QStringLiteral("20 numeri in 105 decine a garanzia 5 con 5 estratti"));
        catalogo->showPopup();
        QAbstractItemView *lista = catalogo->view();
        QVERIFY(lista->isVisible());
        const QImage aperta = lista->viewport()->grab().toImage();
        const QRect prima = lista->visualRect(catalogo->model()->index(0, 0));
        // Beyond the end of the first entry's text: the list's own background.
        QCOMPARE(aperta.pixel(aperta.width() - 4, prima.center().y()), qRgb(0, 0, 0));
        catalogo->hidePopup();
    }

    // The open catalogue paints its current entry highlighted, yellow under black text, as it opens and
    // after each move with the arrows, the other entries black: the keyboard user sees where it is.
    void catalogoEvidenziato_data()
    {
        QTest::addColumn<int>("numeri");
        QTest::addColumn<QList<int>>("tasti");
        QTest::addColumn<int>("corrente");
        QTest::newRow("opened on the first of five") << 14 << QList<int>{} << 0;
        QTest::newRow("down twice") << 14 << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2;
        QTest::newRow("down to the last, up once") << 20 << QList<int>{Qt::Key_End, Qt::Key_Up} << 3;
        QTest::newRow("opened on the only entry") << 11 << QList<int>{} << 0;
    }

    void catalogoEvidenziato()
    {
        QFETCH(int, numeri);
        QFETCH(QList<int>, tasti);
        QFETCH(int, corrente);
        auto *w = nuovoSistema();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        scegliDa1A(w, numeri);
        auto *catalogo = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        catalogo->setFocus();
        catalogo->showPopup();
        QAbstractItemView *lista = catalogo->view();
        QVERIFY(QTest::qWaitForWindowExposed(lista->window()));
        for (int t : tasti)
            QTest::keyClick(lista, Qt::Key(t));
        QCOMPARE(lista->currentIndex().row(), corrente);
        const QImage aperta = lista->viewport()->grab().toImage();
        for (int r = 0; r < catalogo->count(); ++r) {
            const QRect voce = lista->visualRect(catalogo->model()->index(r, 0));
            // Beyond the end of the entry's text, at the right of its row.
            const QColor sfondo = aperta.pixelColor(qMin(voce.right(), aperta.width() - 1) - 4, voce.center().y());
            const QColor atteso = r == corrente ? QColor(255, 255, 0) : QColor(0, 0, 0);
            QVERIFY2(qAbs(sfondo.red() - atteso.red()) + qAbs(sfondo.green() - atteso.green()) + qAbs(sfondo.blue() - atteso.blue()) < 60,
                     qPrintable(QStringLiteral("entry %1 painted %2").arg(r).arg(sfondo.name())));
        }
        catalogo->hidePopup();
    }

    void senzaSistemaDisponibile()
    {
        // A table of reduced systems without that title.
        c->scrivi(QStringLiteral("Impostazioni/Immediati"), "***\r\n");
        auto *w = nuovoSistema();
        scegliDa1A(w, 26);
        QCOMPARE(figlio<QComboBox>(w, QStringLiteral("Combo1"))->currentText(), QStringLiteral("Nessun sistema disponibile"));
        premi(w, "Command4");
        QVERIFY(c->dialoghi.registro.isEmpty());
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        QVERIFY(w->testoVuoto());
        QCOMPARE(testo(w, "Label7"), QStringLiteral("Nessun sistema disponibile"));
        QCOMPARE(testo(w, "Label17"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label2"), QStringLiteral("0"));
        QCOMPARE(testo(w, "Label10"), QStringLiteral("0,00   €"));
        QCOMPARE(testo(w, "Label8"), QStringLiteral("100,00 %"));
    }

    // Every reduced entry of the catalogue develops, from the table the build lays out in the program
    // folder, exactly the columns of its section (the chosen numbers are 1..n, so each column shows
    // its positions).
    void ridottiDellaTabellaSpedita_data()
    {
        QTest::addColumn<int>("n");
        for (int n = Catalogo::MinimoElementi; n <= Catalogo::MassimoElementi; ++n)
            for (const QString &v : Catalogo::VociCatalogo(n))
                if (v != Catalogo::VoceIntegrale(n) && v != QLatin1String(Catalogo::NessunSistema))
                    QTest::newRow(qPrintable(v)) << n;
    }

    void ridottiDellaTabellaSpedita()
    {
        QFETCH(int, n);
        const QString voce = QString::fromLatin1(QTest::currentDataTag());
        QFile spedita(QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Impostazioni/Immediati"));
        QVERIFY(spedita.open(QIODevice::ReadOnly));
        const QByteArray tabella = spedita.readAll();
        c->scrivi(QStringLiteral("Impostazioni/Immediati"), tabella);
        QStringList attese;
        const QList<QByteArray> righe = tabella.split('\n');
        qsizetype i = righe.indexOf(voce.toLatin1() + '\r');
        QVERIFY(i >= 0);
        while (righe.value(++i) != "***\r")
            attese << QStringLiteral("%1\t>   %2").arg(attese.size() + 1).arg(QString::fromLatin1(righe.at(i).chopped(1)).replace(QLatin1Char(' '), QLatin1Char('-')));

        auto *w = nuovoSistema();
        scegliDa1A(w, n);
        auto *combo1 = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        combo1->setCurrentIndex(combo1->findText(voce));
        premi(w, "Command4");
        QVERIFY(c->dialoghi.registro.isEmpty());
        QCOMPARE(testo(w, "Label7"), voce);
        QCOMPARE(testo(w, "Label17"), QString::number(attese.size()));
        // A section longer than its title plays and costs the columns it holds, and says so beside the
        // count; a section of the title's count shows no note.
        QCOMPARE(testo(w, "Label2"), Costi::FormatoIntero(attese.size()));
        static const QRegularExpression decine(QStringLiteral("^\\d+ numeri in (\\d+) decine "));
        const int promesse = decine.match(voce).captured(1).toInt();
        QVERIFY(promesse > 0);
        auto *nota = figlio<QLabel>(w, QStringLiteral("NotaGiocate"));
        if (attese.size() > promesse) {
            QCOMPARE(nota->text(), QStringLiteral("la tabella ne gioca %1").arg(attese.size()));
            QVERIFY(nota->isVisibleTo(w));
        } else {
            QVERIFY(nota->text().isEmpty());
            QVERIFY(!nota->isVisibleTo(w));
        }
        QStringList sviluppate;
        for (int r = 0; r < w->colonneSviluppate().righe(); ++r)
            sviluppate << w->colonneSviluppate().riga(r);
        QCOMPARE(sviluppate, attese);
    }

    // The note follows the section just developed: a user's table with a section longer than its
    // title shows it; the next run of an entry of the title's count, or of the integral system, hides it.
    void notaSezionePiuLunga()
    {
        QByteArray tabella = "13 numeri in 4 decine a garanzia 5 con 6 estratti\r\n";
        for (const char *riga : {"1 2 3 4 5 6 7 8 9 10", "4 5 6 7 8 9 10 11 12 13", "1 2 3 7 8 9 10 11 12 13",
                                 "1 2 3 4 5 6 10 11 12 13", "1 2 3 4 5 6 7 8 9 11"})
            tabella += QByteArray(riga) + "\r\n";
        tabella += "***\r\n13 numeri in 13 decine a garanzia 5 con 5 estratti\r\n";
        for (int i = 0; i < 13; ++i) {
            QStringList p;
            for (int j = 0; j < 10; ++j)
                p << QString::number((i + j) % 13 + 1);
            tabella += p.join(QLatin1Char(' ')).toLatin1() + "\r\n";
        }
        tabella += "***\r\n";
        c->scrivi(QStringLiteral("Impostazioni/Immediati"), tabella);
        auto *w = nuovoSistema();
        scegliDa1A(w, 13);
        auto *combo1 = figlio<QComboBox>(w, QStringLiteral("Combo1"));
        auto *nota = figlio<QLabel>(w, QStringLiteral("NotaGiocate"));
        const auto elabora = [&](const QString &voce) {
            w->SSTab1->setCurrentIndex(0);
            combo1->setCurrentIndex(combo1->findText(voce));
            premi(w, "Command4");
            QVERIFY(c->dialoghi.registro.isEmpty());
        };
        elabora(QStringLiteral("13 numeri in 4 decine a garanzia 5 con 6 estratti"));
        QCOMPARE(testo(w, "Label2"), QStringLiteral("5"));
        QCOMPARE(nota->text(), QStringLiteral("la tabella ne gioca 5"));
        QVERIFY(nota->isVisibleTo(w));
        // Beside the count, inside the box "Combinazioni Giocate", and fully shown.
        auto *riquadro = figlio<QGroupBox>(w, QStringLiteral("Frame_Label2"));
        QCOMPARE(nota->parentWidget(), riquadro);
        QVERIFY(nota->width() >= nota->sizeHint().width());
        QVERIFY(riquadro->rect().contains(nota->geometry()));

        elabora(QStringLiteral("13 numeri in 13 decine a garanzia 5 con 5 estratti"));
        QCOMPARE(testo(w, "Label2"), QStringLiteral("13"));
        QVERIFY(nota->text().isEmpty());
        QVERIFY(!nota->isVisibleTo(w));

        elabora(QStringLiteral("13 numeri in 4 decine a garanzia 5 con 6 estratti"));
        QVERIFY(nota->isVisibleTo(w));
        elabora(QStringLiteral("13 numeri sistema Integrale"));
        QCOMPARE(testo(w, "Label2"), QStringLiteral("286"));
        QVERIFY(!nota->isVisibleTo(w));
    }

    void puntata_data()
    {
        QTest::addColumn<QList<int>>("clic");
        QTest::addColumn<QString>("totale");
        QTest::addColumn<double>("centesimi");
        QTest::addColumn<QString>("messaggio");
        QTest::newRow("0,50 e 1") << QList<int>{0} << QStringLiteral("1,5") << 150.0 << QString();
        QTest::newRow("oltre 10") << QList<int>{5, 4, 1, 2} << QStringLiteral("9") << 900.0
                                  << QStringLiteral("Attenzione,l'importo totale colonna non deve essere superiore a 10 euro");
        QTest::newRow("zero") << QList<int>{1} << QStringLiteral("1") << 100.0
                              << QStringLiteral("Attenzione,impostare importo colonna");
        QTest::newRow("dieci") << QList<int>{5, 3, 1, 2} << QStringLiteral("10") << 1000.0 << QString();
    }

    void puntata()
    {
        QFETCH(QList<int>, clic);
        QFETCH(QString, totale);
        QFETCH(double, centesimi);
        QFETCH(QString, messaggio);
        auto *w = nuovoSistema();
        for (int i : clic)
            figlio<QCheckBox>(w, QStringLiteral("Check2(%1)").arg(i))->click();
        QCOMPARE(testo(w, "Label18"), totale);
        QCOMPARE(w->costoColonna(), centesimi);
        if (messaggio.isEmpty()) {
            QVERIFY(c->dialoghi.registro.isEmpty());
        } else {
            QCOMPARE(c->dialoghi.testiMostrati(), QStringList{messaggio});
            QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
        }
    }

    void modificheATesto()
    {
        auto *w = nuovoSistema();
        scegliDa1A(w, 11);
        premi(w, "Command4");
        auto *t = figlio<VistaSviluppo>(w, QStringLiteral("Testo"));
        QAbstractItemModel *m = t->model();
        QVERIFY(m->setData(m->index(1, 0), QStringLiteral("2\t>   1-2-3-4-5-6-7-8-9-90")));
        QVERIFY(m->insertRows(3, 1));
        t->setCurrentIndex(m->index(0, 0));
        t->selectionModel()->select(m->index(0, 0), QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(t, Qt::Key_Delete);
        QCOMPARE(m->rowCount(), 11);
        // What the listing writes to the work file: the lines as shown.
        QVERIFY(ScriviFileLavoro(w->colonneSviluppate(), PercorsoFileLavoro()));
        const QByteArray file = c->leggi(QStringLiteral("Impostazioni/Filen"));
        const QList<QByteArray> righe = file.split('\n');
        QCOMPARE(righe.value(0), QByteArray("2\t>   1-2-3-4-5-6-7-8-9-90\r"));
        QCOMPARE(righe.value(2), QByteArray("\r"));
        QVERIFY(file.endsWith("\r\n"));
        QCOMPARE(w->colonneSviluppate().righe(), 11);
        // Closing a window deletes the work file and frees the slot.
        premi(w, "Command13(0)");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        QVERIFY(App().SistemiLiberi[1] != 0);
    }

    void dueFinestreTengonoIlProprioSviluppo()
    {
        auto *w1 = nuovoSistema();
        auto *w2 = nuovoSistema();
        scegliDa1A(w1, 11);
        scegli(w2, {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 79});
        premi(w1, "Command4");
        premi(w2, "Command4");
        QCOMPARE(w1->colonneSviluppate().righe(), 11);
        QCOMPARE(w2->colonneSviluppate().righe(), 66);
        QCOMPARE(w1->colonneSviluppate().riga(0), QStringLiteral("1\t>   1-2-3-4-5-6-7-8-9-10"));
        QCOMPARE(w2->colonneSviluppate().riga(0), QStringLiteral("1\t>   79-80-81-82-83-84-85-86-87-88"));
        QVERIFY(!QFile::exists(c->percorso(QStringLiteral("Impostazioni/Filen"))));
        // Closing one leaves the other's development.
        premi(w1, "Command13(0)");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w2->colonneSviluppate().righe(), 66);
        QCOMPARE(testo(w2, "Label1"), QStringLiteral("79 80 81 82 83 84 85 86 87 88 89 90 "));
    }

    void chiusuraSenzaSviluppoSenzaMessaggi()
    {
        auto *w = nuovoSistema();
        QVERIFY(App().FileSviluppo.isEmpty());
        w->close();
        QVERIFY(c->dialoghi.registro.isEmpty());
    }
};

ZENTROVA_TEST_MAIN(TestFinestraSistema)
#include "test_sistemi_finestra.moc"
