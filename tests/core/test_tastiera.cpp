// The keyboard in every window. Tab follows the screen: each step of a round of Tab goes right within a
// row, down to a later row, or up to a column further right; only the step from the last control back to
// the first goes back, and a window's row of buttons comes as one block after its other controls. The
// round reaches every control that takes the keyboard, and no window starts on a button other than the
// one drawn as its default. Where the keyboard starts; the frame that shows it, seen on every colour.
#include "BancoPrincipale.h"
#include "FermateTab.h"
#include "ProvaFinestre.h"
#include "Azioni.h"
#include "CartellaProva.h"
#include "core/Conferma.h"
#include "core/DisegnoFuoco.h"
#include "core/Loading.h"
#include "core/RegistroFinestre.h"
#include "core/Stato.h"
#include "core/Tastiera.h"
#include "principale/About.h"
#include "principale/HELP.h"
#include "principale/MDIForm1.h"
#include "systems/Ortogonali10elotto.h"
#include "systems/SpoglioFinestre.h"
#include "stats10/GrigliaFlex.h"
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMdiArea>
#include <QScreen>
#include <QPainter>
#include <QTableView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using Banco = BancoPrincipale;

using Apri = std::function<QWidget *(Banco &)>;

QWidget *registrata(Banco &b, const QString &nome)
{
    if (nome == QLatin1String("Ortogonali10elotto")) {
        b.m->NuovoSistema();
        return Finestre().finestraAttiva();
    }
    return Finestre().mostra(nome);
}

QWidget *conPagina(QWidget *w, int pagina)
{
    if (auto *t = w ? w->findChild<QTabWidget *>() : nullptr)
        t->setCurrentIndex(pagina);
    QCoreApplication::processEvents();
    return w;
}

QString nome(const QWidget *w)
{
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
        .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect rettangolo(const QWidget *w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// A step forward on the screen: right within a row, down to a row below, or up to a column on the right.
bool avanti(const QWidget *da, const QWidget *a)
{
    const QRect x = rettangolo(da), y = rettangolo(a);
    // A control on another: before it in its upper half, after it in its lower half.
    if (x.contains(y))
        return y.center().y() >= x.center().y();
    if (y.contains(x))
        return x.center().y() < y.center().y();
    const int comune = qMin(x.bottom(), y.bottom()) - qMax(x.top(), y.top()) + 1;
    if (comune * 2 >= qMin(x.height(), y.height()))
        return y.center().x() > x.center().x();
    if (y.center().y() > x.center().y())
        return true;
    return y.left() >= x.right() - 2;
}

} // namespace

Q_DECLARE_METATYPE(Apri)

class TestTastiera : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void tabSegueLoSchermo_data();
    void tabSegueLoSchermo();
    void tabInOrdineDiLettura_data();
    void tabInOrdineDiLettura();
    void corniceSuOgniColore_data();
    void corniceSuOgniColore();
    void corniceSullaColonnaBlu();
    void grigliaPartesulPrimoValore();
    void archivioSistemiPartedaiSistemi();
    void guidaNelloSchermo_data();
    void guidaNelloSchermo();
};

void TestTastiera::tabSegueLoSchermo_data()
{
    QTest::addColumn<Apri>("apri");
    for (const char *n : {"Archivio", "Backup", "DieciStat", "Dieci", "ArchivioEsteso", "FormazioniNumeriche", "Serie",
                          "PersonaliF", "SchedinaE", "Contabilita", "Ortogonali10elotto", "Prontuario10elotto",
                          "ArchivioSistemi10eLotto", "frmOptions", "HELP"})
        QTest::newRow(n) << Apri([n](Banco &b) { return registrata(b, QLatin1String(n)); });
    QTest::newRow("Archivio, entering a draw") << Apri([](Banco &) {
        QWidget *w = mostra("Archivio");
        premi(w, QStringLiteral("Inserisci"));
        return w;
    });
    QTest::newRow("DieciStat, Personali") << Apri([](Banco &b) { return conPagina(registrata(b, QStringLiteral("DieciStat")), 1); });
    QTest::newRow("PersonaliF, second tab") << Apri([](Banco &b) { return conPagina(registrata(b, QStringLiteral("PersonaliF")), 1); });
    for (int p = 0; p < 4; ++p)
        QTest::newRow(qPrintable(QStringLiteral("Ortogonali10elotto, tab %1").arg(p)))
            << Apri([p](Banco &b) { return conPagina(sistemaSviluppato(*b.m, 12), p); });
    for (int p = 0; p < 3; ++p)
        QTest::newRow(qPrintable(QStringLiteral("frmOptions, tab %1").arg(p)))
            << Apri([p](Banco &b) { return conPagina(registrata(b, QStringLiteral("frmOptions")), p); });
    for (const char *n : {"FiltroPresenzeSuper10", "FiltroPariDispari210", "FiltroConsecutivi210", "FiltroGruppi10"})
        QTest::newRow(n) << Apri([n](Banco &) {
            QWidget *d = Finestre().crea(QLatin1String(n));
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->show();
            return d;
        });
    QTest::newRow("Ricerca2") << Apri([](Banco &b) -> QWidget * { return serieERicerca(b.c.cartella()); });
    QTest::newRow("SpoglioArchivio10elotto") << Apri([](Banco &) -> QWidget * {
        RisultatoSpoglioArchivio r;
        r.righe.resize(3);
        auto *d = new SpoglioArchivio10elotto(14, r);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->show();
        return d;
    });
    QTest::newRow("HELP at a topic") << Apri([](Banco &) -> QWidget * { return MostraGuida(QStringLiteral("Opzioni")); });
    QTest::newRow("About") << Apri([](Banco &) -> QWidget * {
        mostraAbout();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<About *>(w) && w->isVisible())
                return w;
        return nullptr;
    });
}

void TestTastiera::tabSegueLoSchermo()
{
    QFETCH(Apri, apri);
    Banco b;
    QWidget *w = apri(b);
    QVERIFY(w);
    QCoreApplication::processEvents();
    QWidget *ambito = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w->window();
    QWidget *cima = w->window();
    QApplication::setActiveWindow(cima);
    QVERIFY(QTest::qWaitForWindowActive(cima));
    QList<QWidget *> attese;
    for (QWidget *c : ambito->findChildren<QWidget *>())
        if (fermata(c, ambito))
            attese << c;
    QVERIFY(!attese.isEmpty());
    // Where a button is drawn as the default one (Return presses it), the keyboard does not start on
    // another button.
    if (auto *b = qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
        for (QPushButton *p : ambito->findChildren<QPushButton *>())
            QVERIFY2(!p->isVisible() || !p->isDefault() || p == b,
                     qPrintable(QStringLiteral("the keyboard starts on %1, %2 is drawn as the default").arg(nome(b), nome(p))));
    QWidget *inizio = QApplication::focusWidget();
    if (!inizio || !attese.contains(inizio)) {
        attese.first()->setFocus(Qt::TabFocusReason);
        inizio = attese.first();
    }
    QList<QWidget *> giro{inizio};
    for (int i = 0; i <= attese.size() + 2; ++i) {
        tasto(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *ora = QApplication::focusWidget();
        if (ora == inizio)
            break;
        giro << ora;
    }
    // The row of the window's buttons, where it has one, comes as a block after the other controls: the
    // steps into it and out of it are not compared.
    const auto inRiga = [](const QWidget *c) { return c->property("rigaDeiPulsanti").toBool(); };
    QStringList passi, indietro;
    int cambi = 0;
    for (int i = 0; i < giro.size(); ++i) {
        QWidget *da = giro.at(i), *a = giro.at((i + 1) % giro.size());
        passi << nome(da) + (inRiga(da) ? QStringLiteral(" [riga]") : QString());
        if (inRiga(da) != inRiga(a))
            ++cambi;
        else if (!avanti(da, a))
            indietro << nome(da) + QStringLiteral(" -> ") + nome(a);
    }
    qInfo("%s", qPrintable(passi.join(QStringLiteral("\n  "))));
    QStringList mancanti;
    for (QWidget *c : std::as_const(attese))
        if (!giro.contains(c))
            mancanti << nome(c);
    QVERIFY2(mancanti.isEmpty(), qPrintable(QStringLiteral("never reached: ") + mancanti.join(QStringLiteral(", "))));
    QVERIFY2(cambi <= 2, "the row of buttons is not one block after the other controls");
    QVERIFY2(indietro.size() <= (cambi ? 0 : 1),
             qPrintable(QStringLiteral("back against the screen: ") + indietro.join(QStringLiteral("; "))));
}

// Layouts whose every step looks forward while the round still reads them out of order: a button grid
// beside a list read by its columns, a tie kept while the control it follows is hidden, a window's own
// control reached only after its buttons. The controls named come round in the order given.
void TestTastiera::tabInOrdineDiLettura_data()
{
    QTest::addColumn<Apri>("apri");
    QTest::addColumn<QStringList>("ordine");
    QTest::newRow("Serie, buttons in two rows") << Apri([](Banco &) {
        QWidget *w = mostra("Serie");
        auto *numeri = w ? w->findChild<QListWidget *>(QStringLiteral("List1")) : nullptr;
        for (int i = 0; numeri && i < 3; ++i)
            numeri->item(i)->setCheckState(Qt::Checked);
        return w;
    }) << QStringList{"Command1(8)", "Command2(1)", "Command2(3)", "Command2(2)", "Command1(6)"};
    QTest::newRow("Contabilita, no entry open") << Apri([](Banco &) { return mostra("Contabilita"); })
                                                << QStringList{"Command1(3)", "Command1(4)", "Combo1", "Combo2", "Text5(5)", "Command1(2)"};
    QTest::newRow("Contabilita, entering") << Apri([](Banco &) {
        QWidget *w = mostra("Contabilita");
        premi(w, QStringLiteral("Command1(2)"));
        return w;
    }) << QStringList{"Text5(3)", "Text5(4)", "Text5(5)", "Command1(3)", "Command1(4)"};
    QTest::newRow("PersonaliF, archive tab") << Apri([](Banco &b) { return conPagina(registrata(b, QStringLiteral("PersonaliF")), 1); })
                                             << QStringList{"List2", "List3", "Command6(1)", "Command6(4)", "Command6(5)", "Command6(0)",
                                                            "Command6(7)", "Command6(6)"};
    QTest::newRow("ArchivioSistemi10eLotto") << Apri([](Banco &b) { return registrata(b, QStringLiteral("ArchivioSistemi10eLotto")); })
                                             << QStringList{"ListView1", "Dir1", "Command1(0)", "Command1(1)", "Command1(2)", "Command1(3)"};
}

void TestTastiera::tabInOrdineDiLettura()
{
    QFETCH(Apri, apri);
    QFETCH(QStringList, ordine);
    Banco b;
    QWidget *w = apri(b);
    QVERIFY(w);
    QCoreApplication::processEvents();
    QWidget *ambito = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w->window();
    QApplication::setActiveWindow(w->window());
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    auto *primo = ambito->findChild<QWidget *>(ordine.first());
    QVERIFY(primo);
    primo->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), primo);
    QStringList giro{ordine.first()};
    for (int i = 0; i < 60; ++i) {
        tasto(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *ora = QApplication::focusWidget();
        if (!ora || ora == primo)
            break;
        // A compound control counts as itself (the text of a list of choices, a tree's view).
        QWidget *nominato = ora;
        while (nominato != ambito && !ordine.contains(nominato->objectName()) && nominato->parentWidget())
            nominato = nominato->parentWidget();
        if (ordine.contains(nominato->objectName()) && giro.last() != nominato->objectName())
            giro << nominato->objectName();
    }
    QCOMPARE(giro, ordine);
}

namespace {
// Light or dark as the eye takes it, 0 to 255.
double luce(QRgb c) { return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c); }

// Whether a frame is seen at every side of `cella` (inside `immagine`) on `sfondo`: from the middle of each
// side inwards, two pixels next to each other plainly lighter or darker than the background.
QString cornicePersa(const QImage &immagine, const QRect &cella, QRgb sfondo)
{
    const QPoint centro = cella.center();
    const struct { const char *lato; QPoint da, passo; } lati[] = {
        {"top", {centro.x(), cella.top()}, {0, 1}}, {"bottom", {centro.x(), cella.bottom()}, {0, -1}},
        {"left", {cella.left(), centro.y()}, {1, 0}}, {"right", {cella.right(), centro.y()}, {-1, 0}},
    };
    for (const auto &l : lati) {
        int diFila = 0, meglio = 0;
        for (int i = 0; i < 6; ++i) {
            const QPoint p = l.da + l.passo * i;
            diFila = qAbs(luce(immagine.pixel(p)) - luce(sfondo)) >= 60 ? diFila + 1 : 0;
            meglio = qMax(meglio, diFila);
        }
        if (meglio < 2)
            return QString::fromLatin1(l.lato);
    }
    return {};
}
} // namespace

void TestTastiera::corniceSuOgniColore_data()
{
    QTest::addColumn<QColor>("sfondo");
    const struct { const char *nome; QColor colore; } colori[] = {
        {"white cell", Qt::white}, {"blue cell", QColor(0, 0, 255)}, {"dark blue selection", QColor(0, 0, 128)},
        {"the frame's own blue", coloreFuoco()}, {"black box", Qt::black}, {"red cell", QColor(255, 0, 0)},
        {"green cell", QColor(0, 255, 0)}, {"yellow cell", QColor(255, 255, 0)}, {"silver", QColor(0xC0, 0xC0, 0xC0)},
        {"light grey", QColor(0xE0, 0xE0, 0xE0)}, {"dark grey heading", QColor(0x40, 0x40, 0x40)},
        {"grey", QColor(0x80, 0x80, 0x80)}, {"cyan", QColor(0, 255, 255)}, {"purple", QColor(128, 0, 128)},
    };
    for (const auto &c : colori)
        QTest::newRow(c.nome) << c.colore;
}

// The frame of the control with the keyboard, painted on each colour the program paints.
void TestTastiera::corniceSuOgniColore()
{
    QFETCH(QColor, sfondo);
    QImage immagine(60, 24, QImage::Format_RGB32);
    immagine.fill(sfondo);
    QPainter p(&immagine);
    disegnaFuoco(p, immagine.rect());
    p.end();
    const QString lato = cornicePersa(immagine, immagine.rect(), sfondo.rgb());
    QVERIFY2(lato.isEmpty(), qPrintable(QStringLiteral("the frame is lost at the %1").arg(lato)));
}

// The first current cell of the archive scrutiny's grid, in its blue "N°" column, framed where it is seen.
void TestTastiera::corniceSullaColonnaBlu()
{
    Banco b;
    RisultatoSpoglioArchivio r;
    r.righe.resize(3);
    for (int i = 0; i < 3; ++i)
        r.righe[i].estrazione = 10913 - i;
    SpoglioArchivio10elotto d(3, r);
    d.show();
    QVERIFY(tabFinoA(d.MSFlexGrid1));
    const QModelIndex cella = d.MSFlexGrid1->currentIndex();
    QVERIFY(cella.isValid());
    QCOMPARE(cella.column(), 0);
    QCoreApplication::processEvents();
    QWidget *vista = d.MSFlexGrid1->viewport();
    const QImage immagine = vista->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString lato = cornicePersa(immagine, d.MSFlexGrid1->visualRect(cella), QColor(0, 0, 255).rgb());
    QVERIFY2(lato.isEmpty(), qPrintable(QStringLiteral("the frame is lost at the %1").arg(lato)));
}

// Tab into the statistics window's table: its current cell is the first value, not the blank heading.
void TestTastiera::grigliaPartesulPrimoValore()
{
    Banco b;
    b.m->voce(QStringLiteral("mnuFormazioni"))->trigger();
    QWidget *w = Finestre().trova(QStringLiteral("DieciStat"));
    QVERIFY(w);
    auto *g = w->findChild<GrigliaFlex *>(QStringLiteral("MSFlexGrid3"));
    QVERIFY(g);
    QTRY_VERIFY(g->isVisible() && g->rowCount() > g->dati().righeFisse);
    QVERIFY(tabFinoA(g));
    QCOMPARE(g->currentRow(), g->dati().righeFisse);
    QCOMPARE(g->currentColumn(), g->dati().colonneFisse);
    QVERIFY(!g->testo(g->currentRow(), g->currentColumn()).isEmpty());
}

// "Archivio Sistemi" opens with the keyboard on the saved systems: Return opens the selected one.
void TestTastiera::archivioSistemiPartedaiSistemi()
{
    Banco b;
    Ortogonali10elotto *s = sistemaSviluppato(*b.m, 12);
    s->SalvaSistema(b.c.percorso(QStringLiteral("Sistema di prova.ten")));
    b.m->ChiudiFinestre();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    b.m->voce(QStringLiteral("mnuDieciArchivioSistemi"))->trigger();
    QWidget *archivio = Finestre().trova(QStringLiteral("ArchivioSistemi10eLotto"));
    QVERIFY(archivio);
    auto *elenco = archivio->findChild<QListWidget *>(QStringLiteral("ListView1"));
    QVERIFY(elenco && elenco->count() == 1);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(elenco));
    tasto(elenco, Qt::Key_Return);
    QTRY_VERIFY(qobject_cast<Ortogonali10elotto *>(Finestre().finestraAttiva()));
}

void TestTastiera::guidaNelloSchermo_data()
{
    QTest::addColumn<Apri>("apri");
    for (const char *n : {"frmOptions", "Archivio", "Backup", "Dieci", "ArchivioEsteso", "FormazioniNumeriche", "Serie",
                          "PersonaliF", "SchedinaE", "Contabilita", "Ortogonali10elotto"})
        QTest::newRow(n) << Apri([n](Banco &b) { return registrata(b, QLatin1String(n)); });
    QTest::newRow("Ricerca2") << Apri([](Banco &b) -> QWidget * { return serieERicerca(b.c.cartella()); });
    QTest::newRow("menu") << Apri([](Banco &) -> QWidget * { return nullptr; });
}

// The help window opened by each window's help button, and from the menu, shows its whole frame on the
// screen, at its topic.
void TestTastiera::guidaNelloSchermo()
{
    QFETCH(Apri, apri);
    Banco b;
    QWidget *w = apri(b);
    QAbstractButton *aiuto = nullptr;
    if (w) {
        for (QAbstractButton *p : w->findChildren<QAbstractButton *>())
            if (p->isVisible() && p->toolTip().startsWith(QStringLiteral("Guida")))
                aiuto = p;
        QVERIFY2(aiuto, "no help button");
        QTest::mouseClick(aiuto, Qt::LeftButton);
    } else {
        b.m->voce(QStringLiteral("mnuGuida"))->trigger();
    }
    QCoreApplication::processEvents();
    HELP *h = GuidaAperta();
    QVERIFY(h);
    QCOMPARE(h->argomentoMostrato(), w != nullptr);
    const QRect area = h->screen()->availableGeometry(), cornice = h->frameGeometry();
    QVERIFY2(area.contains(cornice), qPrintable(QStringLiteral("frame at %1,%2 %3x%4").arg(cornice.x()).arg(cornice.y())
                                                    .arg(cornice.width()).arg(cornice.height())));
    h->close();
}

ZENTROVA_TEST_MAIN(TestTastiera)
#include "test_tastiera.moc"
