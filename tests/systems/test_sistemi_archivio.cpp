// Saving a developed system from its window and opening it again from the saved-systems browser,
// all through the real main window: the file's bytes, the slot and caption of the reopened window,
// the same conditions and development, the refusals, and the browser's own buttons.
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include "systems/ArchivioSistemi10eLotto.h"
#include "systems/FileSistema.h"
#include "systems/Ortogonali10elotto.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {
Ortogonali10elotto *attiva() { return qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva()); }

void scegliDa1A(Ortogonali10elotto *w, int quanti)
{
    auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    for (int n = 1; n <= quanti; ++n)
        emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
}

void premi(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QPushButton *>(QLatin1String(nome));
    QVERIFY2(b, nome);
    QVERIFY(b->isEnabled());
    b->click();
}

QString testo(QWidget *w, const char *nome) { return w->findChild<QLabel *>(QLatin1String(nome))->text(); }
bool verde(QWidget *w, const char *nome) { return w->findChild<QPushButton *>(QLatin1String(nome))->property("attiva").toBool(); }

QStringList voci(const QListWidget *l)
{
    QStringList v;
    for (int i = 0; i < l->count(); ++i)
        v << l->item(i)->text();
    return v;
}

QStringList righe(const Ortogonali10elotto *w)
{
    QStringList r;
    const ColonneSviluppate &c = w->colonneSviluppate();
    for (int i = 0; i < c.righe(); ++i)
        r << c.riga(i);
    return r;
}

int quanti(const DialoghiRegistrati &d, const QString &tipo)
{
    int n = 0;
    for (const DialogoRegistrato &r : d.registro)
        n += r.tipo == tipo;
    return n;
}
} // namespace

class TestArchivioSistemi : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void init()
    {
        c = std::make_unique<CartellaProva>(CartellaProva::ArchivioVuoto);
        m = new MDIForm1(c->cartella());
        m->impostaAnimazione(false);
        m->show();
    }
protected:
    void dopoProva() override
    {
        m->ChiudiFinestre();
        Loading::chiudiSeAperto();
        delete m;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        c.reset();
    }
private slots:
    void salvaERiapreConQuattroCondizioni();
    void rifiutiDelSalvataggio();
    void fileRottoRifiutato();
    void fileNonElaborabile_data();
    void fileNonElaborabile();
    void gruppoImpossibileTiene();
    void pulsantiDellArchivio();
    void invioApreIlSistema_data();
    void invioApreIlSistema();

private:
    ArchivioSistemi10eLotto *apriArchivio()
    {
        QAction *a = m->findChild<QAction *>(QStringLiteral("mnuDieciArchivioSistemi"));
        if (!a || !a->isEnabled())
            return nullptr;
        a->trigger();
        auto *b = qobject_cast<ArchivioSistemi10eLotto *>(Finestre().trova(QStringLiteral("ArchivioSistemi10eLotto")));
        QCoreApplication::processEvents();
        return b;
    }
    void attiva(QWidget *w) { m->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget())); }

    std::unique_ptr<CartellaProva> c;
    MDIForm1 *m = nullptr;
};

void TestArchivioSistemi::salvaERiapreConQuattroCondizioni()
{
    m->findChild<QAction *>(QStringLiteral("mnuDieciSistemi"))->trigger();
    Ortogonali10elotto *w = ::attiva();
    QVERIFY(w);
    scegliDa1A(w, 13);
    StatoCondizioni &s = w->statoCondizioni();
    s.CondizioneFisse = true;
    s.Fisse[1] = 1;
    s.Fisse[2] = 2;
    s.CondizionePariDispari = true;
    s.PariDispariAmmessi[4] = s.PariDispariAmmessi[5] = true;
    s.CondizioneConsecutivi = true;
    s.ConsecutiviAmmessi[6] = s.ConsecutiviAmmessi[7] = s.ConsecutiviAmmessi[8] = true;
    s.CondizioneGruppi = true;
    s.QuantitaGruppi = 2;
    s.DefinizioneGruppo[1] = QStringLiteral("-1-3-5");
    s.MinGruppo[1] = 1;
    s.MaxGruppo[1] = 3;
    s.DefinizioneGruppo[2] = QStringLiteral("-11-12-13");
    s.MinGruppo[2] = 1;
    s.MaxGruppo[2] = 3;
    w->aggiornaColoriCondizioni();
    const StatoCondizioni prima = s;
    premi(w, "Command4");
    QVERIFY(!w->testoVuoto());
    const QStringList sviluppo = righe(w);

    c->dialoghi.testi << c->percorso(QStringLiteral("prova.ten"));
    premi(w, "Command14");
    QCOMPARE(quanti(c->dialoghi, QStringLiteral("salvaFile")), 1);
    QCOMPARE(c->leggi(QStringLiteral("prova.ten")),
             QByteArray("Sistema=13 numeri sistema Integrale\r\n"
                        "Lista=1 2 3 4 5 6 7 8 9 10 11 12 13 \r\n"
                        "Presenze=1-2-\r\n"
                        "PariDispari=4 -5 -\r\n"
                        "Consecutivi=6-7-8-\r\n"
                        "Gruppi\r\n"
                        "-1-3-5Punti1-3\r\n"
                        "-11-12-13Punti1-3\r\n"));
    QCOMPARE(w->windowTitle(), QStringLiteral("prova"));
    QCOMPARE(righe(w), sviluppo); // saving leaves the development as it was

    c->scrivi(QStringLiteral("altro.ten"), "Sistema=11 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 \r\n");
    c->scrivi(QStringLiteral("nota.txt"), "x");
    QAction *voce = m->findChild<QAction *>(QStringLiteral("mnuDieciArchivioSistemi"));
    ArchivioSistemi10eLotto *b = apriArchivio();
    QVERIFY(b);
    QVERIFY(!voce->isEnabled());
    QCOMPARE(b->windowTitle(), QStringLiteral("Archivio Sistemi 10eLotto"));
    QCOMPARE(QDir(b->Dir1->percorso()), QDir(c->cartella()));
    QCOMPARE(voci(b->ListView1), (QStringList{QStringLiteral("altro.ten"), QStringLiteral("prova.ten")}));
    QCOMPARE(b->ListView1->currentRow(), 0);

    // "Visualizza Sistema": asked, then opened in the next free slot with the file name as caption.
    b->ListView1->setCurrentRow(1);
    c->dialoghi.registro.clear();
    QTest::mouseClick(b->Command1[2], Qt::LeftButton);
    QCOMPARE(c->dialoghi.registro.first().testo, QStringLiteral("Visualizzare Sistema Nominato : prova.ten"));
    QCOMPARE(c->dialoghi.registro.first().icona, IconaMessaggio::Nessuna);
    Ortogonali10elotto *n = ::attiva();
    QVERIFY(n && n != w);
    QCOMPARE(n->windowTitle(), QStringLiteral("prova.ten"));
    QCOMPARE(n->slot(), 2);
    QCOMPARE(App().FinestreSistema[2].data(), static_cast<QObject *>(n));
    QCOMPARE(n->statoCondizioni(), prima);
    QCOMPARE(righe(n), sviluppo);
    QCOMPARE(testo(n, "Label1"), testo(w, "Label1"));
    QCOMPARE(testo(n, "Label7"), QStringLiteral("13 numeri sistema Integrale"));
    for (const char *p : {"Command15", "Command16", "Command17", "Command24"})
        QVERIFY2(verde(n, p), p);
    QCOMPARE(c->dialoghi.testiMostrati().size(), 1); // no message beyond the question

    // After the first window closes, a double click anywhere in the list opens the selected entry
    // into its slot, without a question.
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command13(0)")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(App().SistemiLiberi[1] != 0);
    attiva(b);
    QCOMPARE(b->ListView1->currentRow(), 0);
    b->ListView1->setCurrentRow(1);
    c->dialoghi.registro.clear();
    const QPoint vuoto = b->ListView1->viewport()->rect().bottomRight() - QPoint(4, 4);
    QVERIFY(!b->ListView1->itemAt(vuoto));
    QTest::mouseDClick(b->ListView1->viewport(), Qt::LeftButton, {}, vuoto);
    QVERIFY(c->dialoghi.registro.isEmpty());
    Ortogonali10elotto *n1 = ::attiva();
    QVERIFY(n1 && n1 != n);
    QCOMPARE(n1->slot(), 1);
    QCOMPARE(n1->windowTitle(), QStringLiteral("prova.ten"));
    QCOMPARE(righe(n1), sviluppo);

    // Closing the browser gives the menu item back and leaves the system windows open.
    attiva(b);
    QTest::mouseClick(b->Command1[3], Qt::LeftButton);
    QTRY_VERIFY(voce->isEnabled());
    QCOMPARE(m->area()->subWindowList().size(), 2);
}

void TestArchivioSistemi::rifiutiDelSalvataggio()
{
    m->findChild<QAction *>(QStringLiteral("mnuDieciSistemi"))->trigger();
    Ortogonali10elotto *w = ::attiva();
    premi(w, "Command14");
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Elaborare Sistema")});
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QCOMPARE(quanti(c->dialoghi, QStringLiteral("salvaFile")), 0);

    // A development in which no column passed: nothing to save.
    scegliDa1A(w, 11);
    w->statoCondizioni().CondizioneFisse = true;
    w->statoCondizioni().Fisse[1] = 90;
    premi(w, "Command4");
    QVERIFY(w->testoVuoto());
    c->dialoghi.registro.clear();
    premi(w, "Command14");
    QCOMPARE(c->dialoghi.testiMostrati(), QStringList{QStringLiteral("Elaborare Sistema")});
    QCOMPARE(quanti(c->dialoghi, QStringLiteral("salvaFile")), 0);

    w->statoCondizioni().AzzeraGrupeFis();
    premi(w, "Command4");
    QVERIFY(!w->testoVuoto());
    const QByteArray atteso("Sistema=11 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 \r\n");

    // Cancelled picker: nothing written, nothing asked.
    c->dialoghi.registro.clear();
    premi(w, "Command14");
    QCOMPARE(quanti(c->dialoghi, QStringLiteral("salvaFile")), 1);
    QVERIFY(c->dialoghi.testiMostrati().isEmpty());

    // An existing file: No keeps it untouched, Yes replaces it whole.
    const QByteArray vecchio(500, 'v');
    c->scrivi(QStringLiteral("x.ten"), vecchio);
    c->dialoghi.testi << c->percorso(QStringLiteral("x.ten"));
    c->dialoghi.risposte << Risposta::No;
    premi(w, "Command14");
    QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Attenzione: Vuoi sovrascivere il file x.ten ?"));
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QCOMPARE(c->dialoghi.registro.last().pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(c->leggi(QStringLiteral("x.ten")), vecchio);
    QCOMPARE(w->windowTitle(), QStringLiteral("Sistema 10eLotto 1"));
    c->dialoghi.testi << c->percorso(QStringLiteral("x.ten"));
    c->dialoghi.risposte << Risposta::Si;
    premi(w, "Command14");
    QCOMPARE(c->leggi(QStringLiteral("x.ten")), atteso);
    QCOMPARE(w->windowTitle(), QStringLiteral("x"));

    // A name typed without extension gets the one of the picker's filter, so the browser lists it.
    c->dialoghi.testi << c->percorso(QStringLiteral("senza"));
    premi(w, "Command14");
    QCOMPARE(c->leggi(QStringLiteral("senza.ten")), atteso);
    QVERIFY(!QFileInfo::exists(c->percorso(QStringLiteral("senza"))));
    QCOMPARE(w->windowTitle(), QStringLiteral("senza"));
    QVERIFY(FileSistema::SistemiSalvati(c->cartella()).contains(QStringLiteral("senza.ten")));

    // A place that cannot be written: a stop message, the caption stays.
    QVERIFY(QDir(c->cartella()).mkdir(QStringLiteral("occupato.ten")));
    c->dialoghi.testi << c->percorso(QStringLiteral("occupato.ten"));
    c->dialoghi.risposte << Risposta::Si;
    premi(w, "Command14");
    QVERIFY(c->dialoghi.ultimo().startsWith(QStringLiteral("Impossibile salvare il sistema nel file occupato.ten")));
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    QCOMPARE(w->windowTitle(), QStringLiteral("senza"));
}

void TestArchivioSistemi::fileRottoRifiutato()
{
    c->scrivi(QStringLiteral("rotto.ten"), "Sistema=12 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 12 \r\n"
                                           "PariDispari=4 -11-\r\n");
    c->scrivi(QStringLiteral("sconosciuto.ten"), "Sistema=12 numeri titolo inventato\r\nLista=1 2 3 4 5 6 7 8 9 10 11 12 \r\n");
    ArchivioSistemi10eLotto *b = apriArchivio();
    QVERIFY(b);
    QCOMPARE(voci(b->ListView1), (QStringList{QStringLiteral("rotto.ten"), QStringLiteral("sconosciuto.ten")}));
    QTest::mouseClick(b->Command1[2], Qt::LeftButton);
    QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Errore nel caricamento sistema\nRiga 3: numeri pari 11 oltre il massimo di 10"));
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Errore);
    // The window stays as far as it got, in its slot, with no development.
    Ortogonali10elotto *w = qobject_cast<Ortogonali10elotto *>(App().FinestreSistema.value(1).data());
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("rotto.ten"));
    QCOMPARE(testo(w, "Label1"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 "));
    QCOMPARE(testo(w, "Label4"), QStringLiteral("12"));
    QVERIFY(w->testoVuoto());
    QVERIFY(!w->statoCondizioni().CondizionePariDispari);

    // A title that its count's catalogue does not hold: the count's first entry is developed.
    attiva(b);
    b->ListView1->setCurrentRow(1);
    c->dialoghi.registro.clear();
    QTest::mouseClick(b->Command1[2], Qt::LeftButton);
    QCOMPARE(c->dialoghi.testiMostrati().size(), 1);
    Ortogonali10elotto *n = ::attiva();
    QVERIFY(n && n != w);
    QCOMPARE(n->slot(), 2);
    QCOMPARE(n->findChild<QComboBox *>(QStringLiteral("Combo1"))->currentIndex(), 0);
    QCOMPARE(testo(n, "Label7"), QStringLiteral("12 numeri sistema Integrale"));
    QCOMPARE(n->colonneSviluppate().righe(), 66);
}

// Files that cannot be developed as they stand: each says what is wrong, and the window keeps what a
// user could have chosen (at most 30 numbers, the first ones of the list) without an empty development.
void TestArchivioSistemi::fileNonElaborabile_data()
{
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<int>("scelti");
    QByteArray lista = "Lista=";
    for (int n = 1; n <= 31; ++n)
        lista += QByteArray::number(n) + ' ';
    QTest::newRow("31 numeri") << "Sistema=30 numeri in 40 decine a garanzia 5 con 9 estratti\r\n" + lista + "\r\n"
                               << "Errore nel caricamento sistema\nRiga 2: la lista contiene 31 numeri ma un sistema ne ha "
                                  "al massimo 30: restano scelti i primi 30 della lista"
                               << 30;
    QTest::newRow("gruppo con minimo oltre il massimo")
        << QByteArray("Sistema=13 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 12 13 \r\nGruppi\r\n"
                      "-4-5Punti0-2\r\n-1-2-3Punti3-1\r\n")
        << "Il gruppo 2 (-1-2-3) ha il punteggio minimo 3 superiore al massimo 1: nessuna colonna può rispettarlo.\n"
           "Correggere la condizione Gruppi."
        << 13;
}

void TestArchivioSistemi::fileNonElaborabile()
{
    QFETCH(QByteArray, dati);
    QFETCH(QString, messaggio);
    QFETCH(int, scelti);
    c->scrivi(QStringLiteral("sistema.ten"), dati);
    ArchivioSistemi10eLotto *b = apriArchivio();
    QVERIFY(b);
    QTest::mouseClick(b->Command1[2], Qt::LeftButton);
    // After the question that opens the file, its one message.
    QCOMPARE(c->dialoghi.testiMostrati(), (QStringList{QStringLiteral("Visualizzare Sistema Nominato : sistema.ten"), messaggio}));
    Ortogonali10elotto *w = qobject_cast<Ortogonali10elotto *>(App().FinestreSistema.value(1).data());
    QVERIFY(w);
    QCOMPARE(testo(w, "Label4"), QString::number(scelti));
    QStringList primi;
    for (int n = 1; n <= scelti; ++n)
        primi << QString::number(n);
    QCOMPARE(testo(w, "Label1"), primi.join(QLatin1Char(' ')) + QLatin1Char(' '));
    auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    const auto cella = [g](int n) { return g->item((n - 1) / 10 + 1, (n - 1) % 10 + 1)->background().color(); };
    QCOMPARE(cella(scelti), QColor(0, 255, 0));
    QCOMPARE(cella(scelti + 1), QColor(255, 255, 255));
    QVERIFY(w->testoVuoto());
}

// A group condition set by hand with its minimum above its maximum: "Elabora" says so and keeps the
// development already on the window.
void TestArchivioSistemi::gruppoImpossibileTiene()
{
    m->findChild<QAction *>(QStringLiteral("mnuDieciSistemi"))->trigger();
    Ortogonali10elotto *w = ::attiva();
    QVERIFY(w);
    scegliDa1A(w, 12);
    premi(w, "Command4");
    QCOMPARE(w->colonneSviluppate().righe(), 66);
    StatoCondizioni &s = w->statoCondizioni();
    s.CondizioneGruppi = true;
    s.QuantitaGruppi = 1;
    s.DefinizioneGruppo[1] = QStringLiteral("-1-12");
    s.MinGruppo[1] = 2;
    s.MaxGruppo[1] = 1;
    c->dialoghi.registro.clear();
    premi(w, "Command4");
    QCOMPARE(c->dialoghi.testiMostrati(),
             QStringList{QStringLiteral("Il gruppo 1 (-1-12) ha il punteggio minimo 2 superiore al massimo 1: nessuna colonna "
                                        "può rispettarlo.\nCorreggere la condizione Gruppi.")});
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Avviso);
    QCOMPARE(w->colonneSviluppate().righe(), 66);
}

void TestArchivioSistemi::pulsantiDellArchivio()
{
    ArchivioSistemi10eLotto *b = apriArchivio();
    QVERIFY(b);
    // Nothing to act on: no question.
    QCOMPARE(b->ListView1->count(), 0);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(b->Command1[i], Qt::LeftButton);
    QVERIFY(c->dialoghi.registro.isEmpty());

    for (const char *n : {"a.ten", "b.ten", "c.txt"})
        c->scrivi(QLatin1String(n), "Lista=\r\n");
    b->AggiornaArchivio();
    QCOMPARE(voci(b->ListView1), (QStringList{QStringLiteral("a.ten"), QStringLiteral("b.ten")}));

    c->dialoghi.risposte << Risposta::No;
    QTest::mouseClick(b->Command1[1], Qt::LeftButton);
    QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Eliminare Sistema Nominato : a.ten"));
    QCOMPARE(c->dialoghi.registro.last().icona, IconaMessaggio::Nessuna);
    QVERIFY(QFile::exists(c->percorso(QStringLiteral("a.ten"))));
    QCOMPARE(b->ListView1->count(), 2);
    QTest::mouseClick(b->Command1[1], Qt::LeftButton);
    QVERIFY(!QFile::exists(c->percorso(QStringLiteral("a.ten"))));
    QCOMPARE(voci(b->ListView1), QStringList{QStringLiteral("b.ten")});

    c->scrivi(QStringLiteral("d.ten"), "x");
    QTest::mouseClick(b->Command1[0], Qt::LeftButton);
    QCOMPARE(c->dialoghi.ultimo(), QStringLiteral("Eliminare Tutti i Sistemi Presenti in Archivio ?"));
    QCOMPARE(b->ListView1->count(), 0);
    QVERIFY(!QFile::exists(c->percorso(QStringLiteral("b.ten"))));
    QVERIFY(!QFile::exists(c->percorso(QStringLiteral("d.ten"))));
    QVERIFY(QFile::exists(c->percorso(QStringLiteral("c.txt"))));

    // Another folder, opened from the folder list.
    QVERIFY(QDir(c->cartella()).mkpath(QStringLiteral("Sistemi")));
    c->scrivi(QStringLiteral("Sistemi/s.ten"), "x");
    b->Dir1->aggiorna();
    QListWidgetItem *sotto = nullptr;
    for (int i = 0; i < b->Dir1->count(); ++i)
        if (b->Dir1->item(i)->text().trimmed() == QLatin1String("Sistemi"))
            sotto = b->Dir1->item(i);
    QVERIFY(sotto);
    emit b->Dir1->itemActivated(sotto);
    QCOMPARE(QDir(b->Dir1->percorso()), QDir(c->percorso(QStringLiteral("Sistemi"))));
    QCOMPARE(voci(b->ListView1), QStringList{QStringLiteral("s.ten")});

    // Shrunk below the buttons: the list keeps its height, the frame stays 200 twips below it.
    b->resize(600, 400);
    const int alta = b->ListView1->height();
    QVERIFY(alta > 0);
    b->resize(300, 100);
    QCOMPARE(b->ListView1->height(), alta);
    QCOMPARE(b->ListView1->width(), 300 - 20);
    QCOMPARE(b->Frame1->y(), alta + 13);
}

// Return on a system of the list opens it as a double click does, without a question.
void TestArchivioSistemi::invioApreIlSistema_data()
{
    QTest::addColumn<int>("chiave");
    QTest::addColumn<Qt::KeyboardModifiers>("modificatori");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestArchivioSistemi::invioApreIlSistema()
{
    QFETCH(int, chiave);
    QFETCH(Qt::KeyboardModifiers, modificatori);
    c->scrivi(QStringLiteral("altro.ten"), "Sistema=11 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 \r\n");
    c->scrivi(QStringLiteral("prova.ten"), "Sistema=12 numeri sistema Integrale\r\nLista=1 2 3 4 5 6 7 8 9 10 11 12 \r\n");
    ArchivioSistemi10eLotto *b = apriArchivio();
    QVERIFY(b);
    QVERIFY2(tabFinoA(b->ListView1), "Tab never reaches the systems");
    tasto(b->ListView1, Qt::Key_Right);
    QCOMPARE(b->ListView1->currentRow(), 1);
    tasto(b->ListView1, chiave, modificatori);
    Ortogonali10elotto *n = ::attiva();
    QVERIFY2(n, "no system window opened");
    QCOMPARE(n->windowTitle(), QStringLiteral("prova.ten"));
    QCOMPARE(testo(n, "Label1"), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 "));
    QVERIFY(c->dialoghi.registro.isEmpty());
}

ZENTROVA_TEST_MAIN(TestArchivioSistemi)
#include "test_sistemi_archivio.moc"
