/*
 * Checks how a menu caption such as "Guida||#help" is split into its visible text and an icon key,
 * which keys have an icon, and how a MenuExtended layer applies both to the menus of a real
 * window. The layer changes the actions in place, so their handlers must survive it.
 */
#include "ProvaFinestre.h"
#include "CartellaProva.h"
#include "core/MenuExtended.h"
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

class TestMenuIcone : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void separa_data();
    void separa();
    void chiavi();
    void installaTogliSuffissoEIcone();
};

// The text ends at the first "||#" and the key at the next one, so a suffix added twice still
// gives one key. An empty key loses its suffix like the others.
void TestMenuIcone::separa_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("chiave");
    QTest::newRow("plain") << "&Esci" << "&Esci" << "";
    QTest::newRow("key") << "&Guida in Linea||#help" << "&Guida in Linea" << "help";
    QTest::newRow("twice") << "Opzioni...||#option||#option" << "Opzioni..." << "option";
    QTest::newRow("empty key") << "Web||#" << "Web" << "";
}

void TestMenuIcone::separa()
{
    QFETCH(QString, caption);
    QFETCH(QString, testo);
    QFETCH(QString, chiave);
    const auto r = MenuExtended::separa(caption);
    QCOMPARE(r.first, testo);
    QCOMPARE(r.second, chiave);
}

void TestMenuIcone::chiavi()
{
    const QStringList k = MenuExtended::chiavi();
    QCOMPARE(k.size(), 64);
    for (const char *c : {"help", "mail", "option", "ricerca", "web", "arrangia", "backup", "riduci", "chiudi", "ripristina"})
        QVERIFY2(!MenuExtended::icona(QLatin1String(c)).isNull(), c);
    // A key without a picture gives a null icon and no error; the message names the key that
    // failed.
    for (const char *c : {"contabilita", "icon", "prop", "caricasuper", "dieci", "webico"})
        QVERIFY2(MenuExtended::icona(QLatin1String(c)).isNull(), c);
}

void TestMenuIcone::installaTogliSuffissoEIcone()
{
    CartellaProva c;
    QMainWindow w;
    QMenu *m = w.menuBar()->addMenu(QStringLiteral("&Utilità"));
    QAction *guida = m->addAction(QStringLiteral("Guida||#help"));
    int cliccata = 0;
    connect(guida, &QAction::triggered, this, [&] { ++cliccata; });
    QAction *senza = m->addAction(QStringLiteral("Contabilità||#contabilita"));
    // Declared after the window, so it is destroyed before the menus it works on.
    MenuExtended layer;
    layer.installa(&w, c.percorso(QStringLiteral("Impostazioni/MenuDesigner.ini")));
    QVERIFY(layer.installato());
    QCOMPARE(guida->text(), QStringLiteral("Guida"));
    QVERIFY(!guida->icon().isNull());
    // The suffix goes even when its key has no icon, so it can't show up in the menu.
    QCOMPARE(senza->text(), QStringLiteral("Contabilità"));
    QVERIFY(senza->icon().isNull());
    guida->setText(guida->text() + QStringLiteral("||#help")); // the captions get the suffix again
    // Installing again on the same window must strip the new suffix without doubling the click
    // handler: one trigger below still counts one.
    layer.installa(&w, c.percorso(QStringLiteral("Impostazioni/MenuDesigner.ini")));
    QCOMPARE(guida->text(), QStringLiteral("Guida"));
    guida->trigger();
    QCOMPARE(cliccata, 1); // the item's own handler still runs
    layer.disinstalla();
    QVERIFY(!layer.installato());
}

ZENTROVA_TEST_MAIN(TestMenuIcone)
#include "test_menuicone.moc"
