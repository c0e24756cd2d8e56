// The real message boxes of the dialog seam: the default button that Enter presses, the answer of Esc,
// the window that asked getting the keyboard back after any dialog, a question asked while the progress
// window shows, the access keys of a question asked during a run, and a dialog opened as another closes
// keeping the keyboard.
#include "Azioni.h"
#include "GuidaDialoghi.h"
#include "PrincipaleVuota.h"
#include "ProvaFinestre.h"
#include "core/DialoghiQt.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Loading.h"
#include "core/Principale.h"
#include "core/Stato.h"
#include <QDialog>
#include <QDir>
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(PulsantiMessaggio)
Q_DECLARE_METATYPE(Risposta)
Q_DECLARE_METATYPE(Qt::Key)

class TestDialoghi : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void pulsantePredefinito_data();
    void pulsantePredefinito();
    void laFinestraCheChiedeRiprendeLaTastiera_data();
    void laFinestraCheChiedeRiprendeLaTastiera();
    void domandaDuranteUnAttesa_data();
    void domandaDuranteUnAttesa();
    void righeDelMessaggio_data();
    void righeDelMessaggio();
    void tastiDiAccessoDuranteLaCorsa_data();
    void tastiDiAccessoDuranteLaCorsa();
    void dialogoApertoDopoUnAltro();
};

void TestDialoghi::pulsantePredefinito_data()
{
    QTest::addColumn<PulsantiMessaggio>("pulsanti");
    QTest::addColumn<Risposta>("predefinito");
    QTest::addColumn<QString>("testoPredefinito");
    QTest::addColumn<Risposta>("conEsc");
    QTest::newRow("notice") << PulsantiMessaggio::Ok << Risposta::Ok << "OK" << Risposta::Ok;
    QTest::newRow("ok or cancel") << PulsantiMessaggio::OkAnnulla << Risposta::Ok << "OK" << Risposta::Annulla;
    QTest::newRow("question, No by default") << PulsantiMessaggio::SiNo << Risposta::No << "&No" << Risposta::No;
    QTest::newRow("question, Yes by default") << PulsantiMessaggio::SiNo << Risposta::Si << "&Sì" << Risposta::No;
    QTest::newRow("three answers") << PulsantiMessaggio::SiNoAnnulla << Risposta::No << "&No" << Risposta::Annulla;
}

void TestDialoghi::pulsantePredefinito()
{
    QFETCH(PulsantiMessaggio, pulsanti);
    QFETCH(Risposta, predefinito);
    QFETCH(QString, testoPredefinito);
    QFETCH(Risposta, conEsc);
    DialoghiQt d;
    for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        QString mostrato;
        GuidaDialoghi guida;
        guida.poi<QMessageBox>([&](QMessageBox *box) {
            mostrato = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, tasto);
        });
        const Risposta r = d.messaggio(QStringLiteral("Eliminare?"), QStringLiteral("Zentrova"), IconaMessaggio::Domanda,
                                       pulsanti, predefinito);
        QCOMPARE(guida.difetti(), QString());
        QCOMPARE(mostrato, testoPredefinito);
        QCOMPARE(r, tasto == Qt::Key_Return ? predefinito : conEsc);
    }
}

// Whichever dialog it opened, and however the dialog ended (cancelled, accepted), the window that
// asked has the keyboard again at once: its Esc works without a click.
void TestDialoghi::laFinestraCheChiedeRiprendeLaTastiera_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<bool>("accettato");
    QTest::newRow("messaggio") << "messaggio" << true;
    QTest::newRow("apriFile, annullato") << "apriFile" << false;
    QTest::newRow("salvaFile, scelto") << "salvaFile" << true;
    QTest::newRow("scegliCartella, annullato") << "scegliCartella" << false;
    QTest::newRow("input, confermato") << "input" << true;
    QTest::newRow("colore, annullato") << "colore" << false;
}

void TestDialoghi::laFinestraCheChiedeRiprendeLaTastiera()
{
    QFETCH(QString, dialogo);
    QFETCH(bool, accettato);
    QTemporaryDir cartella;
    QWidget finestra;
    finestra.resize(200, 100);
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    // Answered with the keys a user presses: the name typed and "Save" in a file picker, Enter (the
    // default button) or Esc elsewhere.
    GuidaDialoghi guida;
    guida.poi<QDialog>([&](QDialog *d) {
        if (auto *f = qobject_cast<QFileDialog *>(d); f && accettato)
            scriviNomeEConferma(f, QStringLiteral("nuovo.ten"));
        else
            tasto(d, accettato ? Qt::Key_Return : Qt::Key_Escape);
    });
    DialoghiQt d;
    if (dialogo == QLatin1String("messaggio"))
        QCOMPARE(d.messaggio(QStringLiteral("Salvare?"), QString(), IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, Risposta::Si),
                 Risposta::Si);
    else if (dialogo == QLatin1String("apriFile"))
        QCOMPARE(d.apriFile(QStringLiteral("Apri"), cartella.path(), QString()), QString());
    else if (dialogo == QLatin1String("salvaFile"))
        QCOMPARE(d.salvaFile(QStringLiteral("Salva con nome"), cartella.path(), QStringLiteral("Sistemi Files (*.ten)")),
                 cartella.filePath(QStringLiteral("nuovo.ten")));
    else if (dialogo == QLatin1String("scegliCartella"))
        QCOMPARE(d.scegliCartella(QStringLiteral("Cartella"), cartella.path()), QString());
    else if (dialogo == QLatin1String("input"))
        QVERIFY(d.input(QStringLiteral("Nome"), QStringLiteral("Zentrova"), QStringLiteral("x")).has_value());
    else
        QVERIFY(!d.colore(0).has_value());
    QCOMPARE(guida.difetti(), QString());
    QTRY_COMPARE(QApplication::activeWindow(), &finestra);
}

void TestDialoghi::domandaDuranteUnAttesa_data()
{
    QTest::addColumn<QString>("dialogo");
    for (const char *d : {"messaggio", "input", "apriFile", "colore"})
        QTest::newRow(d) << QString::fromLatin1(d);
}

// A question asked while the progress window (always on top) shows: the progress window steps aside
// while the question is open, so the question is seen and answered above everything, and it comes back
// afterwards for the rest of the wait. The question does not belong to the progress window.
void TestDialoghi::domandaDuranteUnAttesa()
{
    QFETCH(QString, dialogo);
    QWidget finestra;
    finestra.resize(300, 200);
    finestra.show();
    Loading *l = Loading::apri(0);
    l->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(l));
    bool vista = false, progressoNascosto = false, figliaDelProgresso = true;
    GuidaDialoghi guida;
    guida.poi<QDialog>([&](QDialog *m) {
        vista = m->isVisible();
        progressoNascosto = !l->isVisible();
        figliaDelProgresso = m->parentWidget() && m->parentWidget()->window() == l;
        tasto(m, Qt::Key_Escape);
    });
    DialoghiQt d;
    if (dialogo == QLatin1String("messaggio"))
        d.messaggio(QStringLiteral("L'archivio del server è più corto di quello attuale.\nSostituire comunque l'archivio?"),
                    QStringLiteral("Aggiornamento Disponibile!"), IconaMessaggio::Domanda, PulsantiMessaggio::SiNo, Risposta::No);
    else if (dialogo == QLatin1String("input"))
        d.input(QStringLiteral("Nome"), QStringLiteral("Zentrova"), QString());
    else if (dialogo == QLatin1String("apriFile"))
        d.apriFile(QStringLiteral("Apri"), QDir::tempPath(), QString());
    else
        d.colore(0);
    QCOMPARE(guida.difetti(), QString());
    QVERIFY(vista);
    QVERIFY(progressoNascosto);
    QVERIFY(!figliaDelProgresso);
    QVERIFY(Loading::corrente() == l && l->isVisible());
    QVERIFY(!App().InterrompiElaborazione); // stepping aside is no stop request
    Loading::chiudiSeAperto();
}

// How a message breaks into lines, one unit of width per character: words wrap at the wrapping width,
// an address stays whole up to all the room there is and beyond it breaks only after "/", "-" or "_",
// and "N°" stays with its number.
void TestDialoghi::righeDelMessaggio_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("larghezza");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<QStringList>("righe");
    // 158 characters.
    const QString link = QStringLiteral("https://www.estrazioni-lotto-archivio.example.it/download/archivio_storico/"
                                        "estrazioni-lotto-dal-1871/backup_completo_zentrova/Zentrova_archivio_21_8_26_BK.zip");
    const QString collegamento =
        QStringLiteral("Impossibile aprire il collegamento:\n%1\nNessun programma del sistema ha aperto l'indirizzo.").arg(link);
    QTest::newRow("158-character link, room for it")
        << collegamento << 40 << 200
        << QStringList{"Impossibile aprire il collegamento:", link, "Nessun programma del sistema ha aperto l'indirizzo."};
    QTest::newRow("158-character link, wider than the room")
        << collegamento << 40 << 60
        << QStringList{"Impossibile aprire il collegamento:", "https://www.estrazioni-lotto-archivio.example.it/download/",
                       "archivio_storico/estrazioni-lotto-dal-1871/backup_completo_",
                       "zentrova/Zentrova_archivio_21_8_26_BK.zip", "Nessun programma del sistema ha aperto l'indirizzo."};
    QTest::newRow("N° with its number")
        << QStringLiteral("Lotto.dat: l'estrazione N° 10912 del 18/08/2026 non segue la precedente") << 26 << 60
        << QStringList{"Lotto.dat: l'estrazione", "N° 10912 del 18/08/2026", "non segue la precedente"};
    QTest::newRow("no place to break") << QString(70, QLatin1Char('x')) << 20 << 30
                                       << QStringList{QString(30, QLatin1Char('x')), QString(30, QLatin1Char('x')),
                                                      QString(10, QLatin1Char('x'))};
}

void TestDialoghi::righeDelMessaggio()
{
    QFETCH(QString, testo);
    QFETCH(int, larghezza);
    QFETCH(int, massimo);
    QFETCH(QStringList, righe);
    QCOMPARE(RigheMessaggio(testo, [](const QString &t) { return qreal(t.size()); }, larghezza, massimo), righe);
}

// A question asked during a run (the progress window showing, as when the server's archive is shorter)
// takes its access keys as any question does: Alt+S answers Yes, Alt+N No.
void TestDialoghi::tastiDiAccessoDuranteLaCorsa_data()
{
    QTest::addColumn<Qt::Key>("tasto");
    QTest::addColumn<Risposta>("risposta");
    QTest::newRow("Alt+S") << Qt::Key_S << Risposta::Si;
    QTest::newRow("Alt+N") << Qt::Key_N << Risposta::No;
}

void TestDialoghi::tastiDiAccessoDuranteLaCorsa()
{
    QFETCH(Qt::Key, tasto);
    QFETCH(Risposta, risposta);
    QWidget finestra;
    finestra.resize(300, 200);
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    const ElaborazioneInCorso corsa;
    Loading::apri(0);
    ElaborazioneInCorso::eventi();
    bool rimasta = false;
    GuidaDialoghi guida;
    guida.poi<QMessageBox>([&](QMessageBox *box) {
        QTest::keyClick(box->windowHandle(), tasto, Qt::AltModifier);
        // The button answers after its brief press; a question that took no key is closed once the
        // wait is over, so that the test fails instead of waiting.
        rimasta = !QTest::qWaitFor([box] { return !box->isVisible(); }, 30000);
    });
    DialoghiQt d;
    const Risposta r = d.messaggio(QStringLiteral("L'archivio del server è più corto di quello attuale.\nSostituire comunque l'archivio?"),
                                   QStringLiteral("Aggiornamento Disponibile!"), IconaMessaggio::Domanda, PulsantiMessaggio::SiNo,
                                   Risposta::No);
    QCOMPARE(guida.difetti(), QString());
    QVERIFY2(!rimasta, "the question took no access key");
    QCOMPARE(r, risposta);
    QVERIFY(!App().InterrompiElaborazione);
    Loading::chiudiSeAperto();
}

// A dialog that opens as soon as another has closed takes the keyboard and keeps it: the main window,
// taking the keyboard back from the dialog that went, does not take it from the one now open, under
// which it takes no key.
void TestDialoghi::dialogoApertoDopoUnAltro()
{
    PrincipaleVuota principale;
    principale.resize(300, 200);
    principale.show();
    principale.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&principale));
    QDialog primo(&principale), secondo(&principale);
    GuidaDialoghi guida;
    const auto esc = [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); };
    guida.poi<QDialog>(esc).poi<QDialog>(esc);
    primo.exec();
    secondo.exec();
    QCOMPARE(guida.difetti(), QString());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&principale));
}

ZENTROVA_TEST_MAIN(TestDialoghi)
#include "test_dialoghi.moc"
