// The focus frame in the windows where it used to cover what it framed: the frame of the keyboard's entry
// or cell lies wholly inside the viewport with its four sides seen in the window, and paints only over
// the cell's background, never over its text, icon or box; the same for a check box with its label and
// the step's arrows with their value. Then every other control of every window, Qt's pickers included
// (buttons, up-down controls, check boxes, options, drop-downs, text boxes, tabs): its frame covers no
// pixel of a caption, a number, a picture or an arrow. CMake runs it at 100%, 150% and 200%.
#include "CorniceProva.h"
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/BarraRicerca.h"
#include "core/Conferma.h"
#include "core/DisegnoFuoco.h"
#include "core/Loading.h"
#include "core/PostoCornice.h"
#include "core/RegistroFinestre.h"
#include "core/Tastiera.h"
#include "principale/About.h"
#include "principale/HELP.h"
#include "principale/MDIForm1.h"
#include "slips/ContabilitaFile.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SpoglioFinestre.h"
#include "ui/StileProgramma.h"
#include "ui/VistaRighe.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Opens a window and gives the keyboard to the control to check; the dialog it may make is kept here.
using Prepara = std::function<QWidget *(Banco &, std::unique_ptr<QWidget> &)>;

QWidget *conTab(QWidget *w) { return tabFinoA(w) ? w : nullptr; }

QRect nellaFinestra(const QWidget *w, const QRect &r) { return r.translated(w->mapTo(w->window(), QPoint(0, 0))); }

// Light or dark as the eye takes it, 0 to 255.
double luce(QRgb c) { return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c); }

// The colour most of `r` shows in `img` (device pixels): the cell's background.
QRgb sfondo(const QImage &img, const QRect &r)
{
    QHash<QRgb, int> conta;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++conta[img.pixel(x, y)];
    QRgb meglio = 0;
    int quante = -1;
    for (auto i = conta.cbegin(); i != conta.cend(); ++i)
        if (i.value() > quante)
            std::tie(meglio, quante) = std::pair(i.key(), i.value());
    return meglio;
}

QWidget *registrata(Banco &b, const QString &nome)
{
    if (nome == QLatin1String("Ortogonali10elotto")) {
        b.m->NuovoSistema();
        return Finestre().finestraAttiva();
    }
    return Finestre().mostra(nome);
}

// The controls that the frame goes round as a whole: what takes the keyboard from Tab, shown and
// enabled, in the window's own reach. Lists and grids frame their entry (the rows of `cornice`).
bool incorniciato(const QWidget *w, const QWidget *finestra)
{
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isVisible() || !w->isEnabled() || w->isWindow()
        || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QMdiSubWindow *>(w))
        return false;
    for (const QWidget *p = w->parentWidget(); p && p != finestra; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<const QMdiSubWindow *>(p) || qobject_cast<const QAbstractItemView *>(p))
            return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Prepara)

class TestCornice : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase() { installaStileProgramma(); } // as the program starts
    void cornice_data();
    void cornice();
    void ogniControllo_data();
    void ogniControllo();
};

void TestCornice::cornice_data()
{
    QTest::addColumn<Prepara>("prepara");
    QTest::newRow("Archivio Sistemi, the saved system") << Prepara([](Banco &b, auto &) -> QWidget * {
        Ortogonali10elotto *s = sistemaSviluppato(*b.m, 12);
        s->SalvaSistema(b.c.percorso(QStringLiteral("Sistema di prova.ten")));
        b.m->ChiudiFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *elenco = mostra("ArchivioSistemi10eLotto")->findChild<QListWidget *>(QStringLiteral("ListView1"));
        // Laid out once its frame is in place.
        if (!QTest::qWaitFor([elenco] { return elenco->viewport()->height() > 100; }))
            return nullptr;
        return conTab(elenco);
    });
    QTest::newRow("Prontuario Formazioni, Decine") << Prepara([](Banco &, auto &) -> QWidget * {
        return conTab(mostra("FormazioniNumeriche")->findChild<QListWidget *>(QStringLiteral("List2")));
    });
    QTest::newRow("winning slips, first row") << Prepara([](Banco &b, auto &) -> QWidget * {
        Ortogonali10elotto *w = sistemaSviluppato(*b.m, 12);
        auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2"));
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 41, 42})
            emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        premi(w, QStringLiteral("Command22"));
        return SchedineV::corrente() ? conTab(SchedineV::corrente()->List1) : nullptr;
    });
    QTest::newRow("Serie, number 1") << Prepara([](Banco &, auto &) -> QWidget * {
        return conTab(mostra("Serie")->findChild<QListWidget *>(QStringLiteral("List1")));
    });
    for (int riga : {0, 2})
        QTest::addRow("Contabilita, 17-pixel row %d", riga) << Prepara([riga](Banco &b, auto &) -> QWidget * {
            RecordGiocata r;
            ContabilitaFile::preparaVoce(QStringLiteral("18"), QStringLiteral("12"), QStringLiteral("2026"),
                                         QStringLiteral("1250,50"), QStringLiteral("12500,00"), QStringLiteral("Sistema"), r);
            const QString file = b.c.percorso(QStringLiteral("Impostazioni/Contabilita"));
            for (int i = 1; i <= 3; ++i)
                ContabilitaFile::scrivi(file, i, r);
            auto *g = conTab(mostra("Contabilita")->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1")));
            if (g)
                static_cast<QTableWidget *>(g)->setCurrentCell(riga, 1);
            return g;
        });
    QTest::newRow("Archivio entry, NAZIONALE row") << Prepara([](Banco &, auto &) -> QWidget * {
        QWidget *w = mostra("Archivio");
        premi(w, QStringLiteral("Inserisci"));
        auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid3"));
        g->setFocus(Qt::TabFocusReason);
        g->setCurrentCell(0, 2);
        return g;
    });
    QTest::newRow("Spoglio grid, Ctrl+End") << Prepara([](Banco &, std::unique_ptr<QWidget> &tieni) -> QWidget * {
        RisultatoSpoglioArchivio r;
        r.righe.resize(40);
        for (int i = 0; i < 40; ++i) {
            r.righe[i].estrazione = 10913 - i;
            r.righe[i].dati.Giorno = 1 + i % 28;
            r.righe[i].dati.Mese = 12;
            r.righe[i].dati.Anno = 2026;
            for (int k = 0; k < 20; ++k)
                r.righe[i].colonna[std::size_t(k)] = quint8(k + 1);
        }
        auto *d = new SpoglioArchivio10elotto(40, r);
        tieni.reset(d);
        d->show();
        if (!tabFinoA(d->MSFlexGrid1))
            return nullptr;
        tasto(d->MSFlexGrid1, Qt::Key_End, Qt::ControlModifier);
        return d->MSFlexGrid1;
    });
    QTest::newRow("check box with its label") << Prepara([](Banco &b, auto &) -> QWidget * {
        Ortogonali10elotto *w = sistemaSviluppato(*b.m, 12);
        auto *c = w->findChild<QCheckBox *>(QStringLiteral("Check2(0)"));
        for (QTabWidget *t : w->findChildren<QTabWidget *>())
            t->setCurrentIndex(0);
        QCoreApplication::processEvents();
        return c && c->isVisible() ? conTab(c) : nullptr;
    });
    QTest::newRow("Step with its value") << Prepara([](Banco &b, auto &) -> QWidget * {
        return conTab(static_cast<QWidget *>(b.m->barraRicerca()->VScroll1));
    });
}

void TestCornice::cornice()
{
    QFETCH(Prepara, prepara);
    Banco b;
    std::unique_ptr<QWidget> dialogo;
    QWidget *controllo = prepara(b, dialogo);
    QVERIFY2(controllo, "the control never took the keyboard");
    QCOMPARE(QApplication::focusWidget(), controllo);
    auto *vista = qobject_cast<QAbstractItemView *>(controllo);
    // The frame follows the view once it has painted.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Where the frame may lie, where it must not paint over anything but the background, and the frame.
    QWidget *area = vista ? vista->viewport() : controllo->parentWidget();
    QRect rispettare;
    QWidget *telaio = nullptr;
    if (vista) {
        QTRY_VERIFY(mostrata<CorniceVoce>(area));
        telaio = mostrata<CorniceVoce>(area);
        // Its text, icon and box, inside the selection's outline at the cell's edge.
        rispettare = vista->visualRect(vista->currentIndex()).adjusted(1, 1, -1, -1);
        // The whole list is framed no more: its entry is.
        QVERIFY(!mostrata<CorniceFuoco>(controllo));
    } else {
        QTRY_VERIFY(mostrata<CorniceFuoco>(area));
        telaio = mostrata<CorniceFuoco>(area);
        // A check box's box and label; the value beside the step's arrows.
        rispettare = controllo->geometry();
        if (auto *barra = qobject_cast<BarraRicerca *>(area))
            rispettare = barra->Text1->geometry();
    }
    const QRect r = telaio->geometry();
    QVERIFY2(area->rect().contains(r), qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5x%6").arg(r.x()).arg(r.y())
                                                      .arg(r.width()).arg(r.height()).arg(area->width()).arg(area->height())));
    QWidget *finestra = controllo->window();
    const qreal s = finestra->devicePixelRatioF();
    const QImage con = immagine(finestra);
    telaio->hide();
    const QImage senza = immagine(finestra);
    telaio->show();
    // The four sides seen in the window: the middle of each side's outer line is the frame's colour
    // (dark blue, or the entry grid's red).
    const QRect f = nellaFinestra(area, r);
    const QRgb colore = con.pixel(inPixel(QRect(f.center().x(), f.top(), 1, 1), s).topLeft());
    QVERIFY(colore == coloreFuoco().rgb() || colore == QColor(Qt::red).rgb());
    for (const QPoint p : {QPoint(f.center().x(), f.bottom()), QPoint(f.left(), f.center().y()), QPoint(f.right(), f.center().y())})
        QCOMPARE(con.pixel(inPixel(QRect(p, QSize(1, 1)), s).topLeft()), colore);
    // Inside the item's cell (the check box, the value beside the arrows) the frame paints over nothing
    // that stands out of the background as text does (a selection's shading may lie under it).
    const QRect cella = inPixel(nellaFinestra(area, rispettare), s).intersected(con.rect());
    const QRgb fondo = sfondo(senza, cella);
    // The selection's colour is a background too, where it does not fill the whole cell (an icon's label).
    const QRgb selezione = vista ? vista->palette().color(QPalette::Active, QPalette::Highlight).rgb() : fondo;
    int coperti = 0;
    for (int y = cella.top(); y <= cella.bottom(); ++y)
        for (int x = cella.left(); x <= cella.right(); ++x)
            coperti += con.pixel(x, y) != senza.pixel(x, y) && qAbs(luce(senza.pixel(x, y)) - luce(fondo)) >= 60
                       && qAbs(luce(senza.pixel(x, y)) - luce(selezione)) >= 60;
    QVERIFY2(coperti == 0, qPrintable(QStringLiteral("the frame covers %1 pixels of what it frames").arg(coperti)));
}

void TestCornice::ogniControllo_data()
{
    QTest::addColumn<Prepara>("apri");
    QStringList nomi;
    {
        Banco b; // every window the main window registers
        nomi = Finestre().nomi();
    }
    nomi.sort();
    for (const QString &n : std::as_const(nomi))
        QTest::newRow(qPrintable(n)) << Prepara([n](Banco &b, auto &) { return registrata(b, n); });
    QTest::newRow("Archivio, entering a draw") << Prepara([](Banco &, auto &) {
        QWidget *w = mostra("Archivio");
        premi(w, QStringLiteral("Inserisci"));
        return w;
    });
    QTest::newRow("Archivio, modifying a draw") << Prepara([](Banco &, auto &) {
        QWidget *w = mostra("Archivio");
        w->findChild<QScrollBar *>(QStringLiteral("VScroll1"))->setValue(7440);
        premi(w, QStringLiteral("Command3"));
        return w;
    });
    QTest::newRow("Ortogonali10elotto developed") << Prepara([](Banco &b, auto &) -> QWidget * { return sistemaSviluppato(*b.m, 12); });
    QTest::newRow("search bar") << Prepara([](Banco &b, auto &) -> QWidget * { return b.m->barraRicerca(); });
    QTest::newRow("Ricerca2") << Prepara([](Banco &b, auto &) -> QWidget * { return serieERicerca(b.c.cartella()); });
    QTest::newRow("SchedineV") << Prepara([](Banco &b, auto &) -> QWidget * {
        Ortogonali10elotto *w = sistemaSviluppato(*b.m, 12);
        auto *g = w->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid2"));
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 41, 42})
            emit g->cellClicked((n - 1) / 10 + 1, (n - 1) % 10 + 1);
        premi(w, QStringLiteral("Command22"));
        return SchedineV::corrente();
    });
    QTest::newRow("SpoglioArchivio10elotto") << Prepara([](Banco &, std::unique_ptr<QWidget> &tieni) -> QWidget * {
        RisultatoSpoglioArchivio r;
        r.righe.resize(3);
        tieni.reset(new SpoglioArchivio10elotto(14, r));
        tieni->show();
        return tieni.get();
    });
    QTest::newRow("HELP at a topic") << Prepara([](Banco &, auto &) -> QWidget * { return MostraGuida(QStringLiteral("Opzioni")); });
    QTest::newRow("About") << Prepara([](Banco &, std::unique_ptr<QWidget> &tieni) -> QWidget * {
        tieni.reset(new About);
        tieni->show();
        return tieni.get();
    });
    QTest::newRow("Conferma") << Prepara([](Banco &, auto &) -> QWidget * { return Conferma::mostra(); });
    QTest::newRow("Loading") << Prepara([](Banco &, auto &) -> QWidget * { return Loading::apri(10); });
    // Qt's own dialogs, as the program opens them: the only spin boxes it shows are the colour picker's.
    QTest::newRow("colour picker") << Prepara([](Banco &, std::unique_ptr<QWidget> &tieni) -> QWidget * {
        tieni.reset(new QColorDialog);
        tieni->show();
        return tieni.get();
    });
    QTest::newRow("file picker") << Prepara([](Banco &b, std::unique_ptr<QWidget> &tieni) -> QWidget * {
        auto *d = new QFileDialog(nullptr, QStringLiteral("Salva"), b.c.cartella());
        d->setOption(QFileDialog::DontUseNativeDialog);
        d->setAcceptMode(QFileDialog::AcceptSave);
        tieni.reset(d);
        d->show();
        return d;
    });
}

// Every control of every window but its lists and grids, given the keyboard in turn, on every page of
// its tabs: framed on its four sides, and the frame covers no pixel of a label, a number, an icon or an
// arrow, its own or a control's beside it.
void TestCornice::ogniControllo()
{
    QFETCH(Prepara, apri);
    Banco b;
    std::unique_ptr<QWidget> tieni;
    QWidget *finestra = apri(b, tieni);
    QVERIFY(finestra);
    QCoreApplication::processEvents();
    QWidget *cima = finestra->window();
    QApplication::setActiveWindow(cima);
    QVERIFY(QTest::qWaitForWindowActive(cima));
    QStringList difetti;
    int visti = 0;
    const auto controlla = [&](QWidget *pagina) {
        for (QWidget *c : pagina->findChildren<QWidget *>())
            if (incorniciato(c, finestra)) {
                ++visti;
                if (const QString d = difettoDellaCornice(c); !d.isEmpty())
                    difetti << nome(c) + QStringLiteral(": ") + d;
            }
    };
    controlla(finestra);
    for (QTabWidget *t : finestra->findChildren<QTabWidget *>()) {
        if (!t->isVisible())
            continue;
        for (int i = 0; i < t->count(); ++i)
            if (i != t->currentIndex() && t->isTabEnabled(i)) {
                const int prima = t->currentIndex();
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                controlla(t->widget(i));
                t->setCurrentIndex(prima);
            }
    }
    Loading::chiudiSeAperto();
    qInfo("%d controls framed", visti);
    for (const QString &d : std::as_const(difetti))
        qWarning("%s", qPrintable(d));
    QVERIFY2(difetti.isEmpty(), qPrintable(QStringLiteral("%1 of %2 frames wrong").arg(difetti.size()).arg(visti)));
}

ZENTROVA_TEST_MAIN(TestCornice)
#include "test_cornice.moc"
