// Long runs on the user-interface thread: during a run only the stop button of the progress window
// takes input; what the user gives meanwhile is thrown away, never delivered after the run; however
// the progress window ends, no window is left modal and the windows take the mouse again.
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "GuidaDialoghi.h"
#include "core/ElaborazioneInCorso.h"
#include "core/FileSicuro.h"
#include "core/LavoroAParte.h"
#include "core/Loading.h"
#include "core/Stato.h"
#include "principale/MDIForm1.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

// A window with a button that counts its clicks, a key shortcut that counts its uses, and a menu.
struct Banco
{
    QMainWindow finestra;
    QPushButton *pulsante = nullptr;
    int clic = 0, scorciatoie = 0;

    Banco()
    {
        finestra.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Esci"));
        pulsante = new QPushButton(QStringLiteral("Conta"), &finestra);
        finestra.setCentralWidget(pulsante);
        QObject::connect(pulsante, &QPushButton::clicked, [this] { ++clic; });
        auto *scorciatoia = new QAction(&finestra);
        scorciatoia->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
        finestra.addAction(scorciatoia);
        QObject::connect(scorciatoia, &QAction::triggered, [this] { ++scorciatoie; });
        finestra.resize(320, 200);
        finestra.show();
        finestra.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    }
    ~Banco() { Loading::chiudiSeAperto(); }
    QPoint centroPulsante() const { return pulsante->mapTo(&finestra, pulsante->rect().center()); }
};

// Ways the user gives input; each acts on the bench when nothing runs.
using Input = std::function<void(Banco &)>;

// Lets every pending event run, the deletions left for the event loop included.
void lascia()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

Q_DECLARE_METATYPE(Input)

class TestElaborazione : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void inputScartato_data();
    void inputScartato();
    void corseAnnidate();
    void pulsanteDiStop_data();
    void pulsanteDiStop();
    void fineDellaFinestraDiAvanzamento_data();
    void fineDellaFinestraDiAvanzamento();
    void domandaDuranteLaCorsa();
    void finestraChiusaDuranteLaCorsa();
    void principaleNonSiChiudeDuranteLaCorsa();
    void scritturaDuranteLaCorsa();
    void lavoroAParte();
};

// Input given during a run, whether the run looks at events after it or not, reaches nothing, during
// the run or after it; the same input after the run acts.
void TestElaborazione::inputScartato_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("guardaEventi"); // the run lets events through after the input
    const Input clicSistema = [](Banco &b) { QTest::mouseClick(b.finestra.windowHandle(), Qt::LeftButton, {}, b.centroPulsante()); };
    const Input clicInCodaAlPulsante = [](Banco &b) { clicInCoda(&b.finestra, b.centroPulsante()); };
    QTest::newRow("clic del sistema di finestre") << clicSistema << true;
    QTest::newRow("clic sul pulsante") << Input([](Banco &b) { QTest::mouseClick(b.pulsante, Qt::LeftButton); }) << true;
    QTest::newRow("doppio clic") << Input([](Banco &b) {
        QTest::mouseDClick(b.finestra.windowHandle(), Qt::LeftButton, {}, b.centroPulsante());
    }) << true;
    QTest::newRow("barra spaziatrice") << Input([](Banco &b) {
        b.pulsante->setFocus();
        QTest::keyClick(b.pulsante, Qt::Key_Space);
    }) << true;
    QTest::newRow("scorciatoia") << Input([](Banco &b) { QTest::keyClick(&b.finestra, Qt::Key_K, Qt::ControlModifier); }) << true;
    QTest::newRow("clic in coda, eventi durante la corsa") << clicInCodaAlPulsante << true;
    QTest::newRow("clic in coda, nessun evento fino alla fine") << clicInCodaAlPulsante << false;
}

void TestElaborazione::inputScartato()
{
    QFETCH(Input, input);
    QFETCH(bool, guardaEventi);
    Banco b;
    {
        const ElaborazioneInCorso corsa;
        input(b);
        if (guardaEventi)
            ElaborazioneInCorso::eventi();
        QCOMPARE(b.clic + b.scorciatoie, 0);
    }
    lascia();
    QCOMPARE(b.clic + b.scorciatoie, 0);
    QVERIFY(!ElaborazioneInCorso::attiva());
    input(b);
    lascia();
    QVERIFY(b.clic + b.scorciatoie > 0);
}

// The end of a run inside another lets no input through; the end of the outer one does.
void TestElaborazione::corseAnnidate()
{
    Banco b;
    {
        const ElaborazioneInCorso esterna;
        {
            const ElaborazioneInCorso interna;
        }
        QVERIFY(ElaborazioneInCorso::attiva());
        QTest::mouseClick(b.pulsante, Qt::LeftButton);
        QCOMPARE(b.clic, 0);
    }
    QVERIFY(!ElaborazioneInCorso::attiva());
    QTest::mouseClick(b.pulsante, Qt::LeftButton);
    QCOMPARE(b.clic, 1);
}

// The stop button takes its click during a run, from the window system or on the button itself.
void TestElaborazione::pulsanteDiStop_data()
{
    QTest::addColumn<bool>("dalSistema");
    QTest::newRow("dal sistema di finestre") << true;
    QTest::newRow("sul pulsante") << false;
}

void TestElaborazione::pulsanteDiStop()
{
    QFETCH(bool, dalSistema);
    Banco b;
    const ElaborazioneInCorso corsa;
    QPointer<Loading> l = Loading::apri(10);
    QVERIFY(QTest::qWaitForWindowExposed(l));
    QVERIFY(!App().InterrompiElaborazione);
    if (dalSistema)
        QTest::mouseClick(l->windowHandle(), Qt::LeftButton, {}, l->Command27->mapTo(l, l->Command27->rect().center()));
    else
        QTest::mouseClick(l->Command27, Qt::LeftButton);
    ElaborazioneInCorso::eventi();
    QVERIFY(App().InterrompiElaborazione);
    QVERIFY(!l || !l->isVisible());
}

// However the progress window ends, nothing is left modal and the other windows take the mouse;
// closing it any other way than by its own run is a stop request.
void TestElaborazione::fineDellaFinestraDiAvanzamento_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("fermata");
    QTest::newRow("chiusa dal suo lavoro") << 0 << false;
    QTest::newRow("pulsante di stop") << 1 << true;
    QTest::newRow("chiusa dall'utente") << 2 << true;
}

void TestElaborazione::fineDellaFinestraDiAvanzamento()
{
    QFETCH(int, modo);
    QFETCH(bool, fermata);
    Banco b;
    {
        const ElaborazioneInCorso corsa;
        QPointer<Loading> l = Loading::apri(0);
        QVERIFY(QTest::qWaitForWindowExposed(l));
        QVERIFY(!l->isModal());
        QVERIFY(!QGuiApplication::modalWindow());
        ElaborazioneInCorso::eventi();
        if (modo == 0)
            Loading::chiudiSeAperto();
        else if (modo == 1)
            QTest::mouseClick(l->Command27, Qt::LeftButton);
        else
            l->close();
        ElaborazioneInCorso::eventi();
        QVERIFY(!l || !l->isVisible());
    }
    QCOMPARE(App().InterrompiElaborazione, fermata);
    QVERIFY(!QGuiApplication::modalWindow());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(menuSiApre(&b.finestra));
}

// A question that the run itself asks takes its answer.
void TestElaborazione::domandaDuranteLaCorsa()
{
    Banco b;
    const ElaborazioneInCorso corsa;
    QDialog domanda(&b.finestra);
    auto *si = new QPushButton(QStringLiteral("Sì"), &domanda);
    si->setGeometry(10, 10, 80, 30);
    QObject::connect(si, &QPushButton::clicked, &domanda, &QDialog::accept);
    // Left open when not answered, it is closed, so that the test fails instead of waiting.
    GuidaDialoghi guida;
    guida.poi<QDialog>([&](QDialog *) { QTest::mouseClick(domanda.windowHandle(), Qt::LeftButton, {}, si->geometry().center()); });
    QCOMPARE(domanda.exec(), int(QDialog::Accepted));
    QCOMPARE(guida.difetti(), QString());
}

// A window that goes away during the run, holding the button whose click started it, is deleted
// once the command has returned, not under it.
void TestElaborazione::finestraChiusaDuranteLaCorsa()
{
    QPointer<QWidget> finestra = new QWidget;
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    auto *avvia = new QPushButton(QStringLiteral("Elabora"), finestra);
    bool vivaAllaFine = false;
    QObject::connect(avvia, &QPushButton::clicked, finestra, [&] {
        {
            const ElaborazioneInCorso corsa;
            QTimer::singleShot(0, finestra, [&] { finestra->close(); });
            ElaborazioneInCorso::eventi(); // the last look at events of the run: the window closes
        }
        vivaAllaFine = !finestra.isNull();
    });
    finestra->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra));
    QTest::mouseClick(avvia, Qt::LeftButton);
    QVERIFY(vivaAllaFine);
    QTRY_VERIFY(!finestra);
}

// The main window refuses a close request while a run works; afterwards it closes.
void TestElaborazione::principaleNonSiChiudeDuranteLaCorsa()
{
    CartellaProva c(CartellaProva::ArchivioVuoto);
    auto principale = std::make_unique<MDIForm1>(c.cartella());
    principale->impostaAnimazione(false);
    principale->show();
    QVERIFY(QTest::qWaitForWindowExposed(principale.get()));
    {
        const ElaborazioneInCorso corsa;
        QVERIFY(!principale->close());
        QVERIFY(principale->isVisible());
    }
    QVERIFY(menuSiApre(principale.get()));
    QVERIFY(principale->close());
    principale.reset();
    lascia();
}

// A file rewritten during a run lets events run around its syncs (the windows keep painting while the
// disk works); outside a run, and once the run is over, a rewrite lets nothing run. The file is
// complete either way.
void TestElaborazione::scritturaDuranteLaCorsa()
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("prova.bin"));
    const QByteArray dati(100000, 'x');
    for (const bool inCorsa : {false, true, false}) {
        bool girato = false;
        QTimer::singleShot(0, [&] { girato = true; });
        {
            std::optional<ElaborazioneInCorso> corsa;
            if (inCorsa)
                corsa.emplace();
            QCOMPARE(FileSicuro::scrivi(f, dati), QString());
            QCOMPARE(girato, inCorsa);
        }
        QCOMPARE(leggiFile(f), dati);
        lascia();
    }
}

// Work on a helper thread: the calling thread goes on with its waiting step meanwhile (the work here
// ends only once that step has run twice), gets the result, and gets a failure of the work.
void TestElaborazione::lavoroAParte()
{
    std::atomic<int> attese{0};
    std::thread::id filo;
    const QString r = eseguiAParte(
        [&] {
            filo = std::this_thread::get_id();
            while (attese.load() < 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return QStringLiteral("fatto");
        },
        [&] { ++attese; });
    QCOMPARE(r, QStringLiteral("fatto"));
    QVERIFY(attese.load() >= 2);
    QVERIFY(filo != std::this_thread::get_id());
    bool presa = false;
    try {
        eseguiAParte([]() -> int { throw std::runtime_error("guasto"); }, {});
    } catch (const std::runtime_error &e) {
        presa = QByteArray(e.what()) == "guasto";
    }
    QVERIFY(presa);
}

ZENTROVA_TEST_MAIN(TestElaborazione)
#include "test_elaborazione.moc"
