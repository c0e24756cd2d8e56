// Qt's own dialogs speak Italian once start-up has loaded Qt's Italian translations: the standard
// buttons, the input box, the file and colour pickers.
#include "GuidaDialoghi.h"
#include "ProvaFinestre.h"
#include "TestiDipinti.h"
#include "core/DialoghiQt.h"
#include "ui/Caratteri.h"
#include "ui/Traduzioni.h"
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

class TestTraduzioni : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pulsantiStandard_data();
    void pulsantiStandard();
    void dialoghiDiQt();
    void colonneDelSelettoreIntere();
    void dateDelSelettoreInItaliano();
};

void TestTraduzioni::initTestCase()
{
    // The translations are a dependency of the program: their absence is a failure that names the package.
    if (!QFile::exists(Traduzioni::fileQtItaliano()))
        QFAIL(qPrintable(QStringLiteral("%1 missing: install the Debian package qt6-translations-l10n (scripts/deps.sh)")
                             .arg(Traduzioni::fileQtItaliano())));
    QVERIFY(Traduzioni::caricaQtItaliano());
    QVERIFY(Traduzioni::caricaQtItaliano()); // a second call installs nothing more
    // As the program runs: Italian forms and its fonts.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Caratteri::sostituisciMancanti();
}

void TestTraduzioni::pulsantiStandard_data()
{
    QTest::addColumn<int>("pulsante");
    QTest::addColumn<QString>("testo");
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "&Annulla";
    QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << "&Sì";
    QTest::newRow("Close") << int(QDialogButtonBox::Close) << "&Chiudi";
    QTest::newRow("Save") << int(QDialogButtonBox::Save) << "&Salva";
}

void TestTraduzioni::pulsantiStandard()
{
    QFETCH(int, pulsante);
    QFETCH(QString, testo);
    const auto tipo = QDialogButtonBox::StandardButton(pulsante);
    QDialogButtonBox box{QDialogButtonBox::StandardButtons(tipo)};
    QCOMPARE(box.button(tipo)->text().remove(QLatin1Char('&')),
             QString(testo).remove(QLatin1Char('&')));
}

void TestTraduzioni::dialoghiDiQt()
{
    QInputDialog input;
    input.show();
    QStringList pulsanti;
    for (QPushButton *b : input.findChildren<QPushButton *>())
        pulsanti << b->text().remove(QLatin1Char('&'));
    QVERIFY2(pulsanti.contains(QStringLiteral("Annulla")), qPrintable(pulsanti.join(QLatin1Char(','))));

    QFileDialog file;
    file.setOption(QFileDialog::DontUseNativeDialog);
    QStringList etichette;
    for (QLabel *l : file.findChildren<QLabel *>())
        etichette << l->text();
    QVERIFY2(etichette.contains(QStringLiteral("Cerca in:")), qPrintable(etichette.join(QLatin1Char(','))));
    // The picker's "Tipo" column, which Qt's Italian file leaves in English for folders.
    QTemporaryDir cartella;
    QCOMPARE(QFileIconProvider().type(QFileInfo(cartella.path())), QStringLiteral("Cartella"));

    QColorDialog colore;
    colore.setOption(QColorDialog::DontUseNativeDialog);
    etichette.clear();
    for (QLabel *l : colore.findChildren<QLabel *>())
        etichette << l->text().remove(QLatin1Char('&'));
    QVERIFY2(etichette.contains(QStringLiteral("Colori di base")), qPrintable(etichette.join(QLatin1Char(','))));
}

// The program's file picker shows its columns whole: every header and every cell fits its column.
void TestTraduzioni::colonneDelSelettoreIntere()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("prova del sistema.ten")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'x'));
    f.close();
    bool visto = false;
    // Looked at while it is open, then closed (by the guide, however the checks end).
    GuidaDialoghi guida;
    guida.poi<QFileDialog>([&](QFileDialog *d) {
        auto *vista = d->findChild<QTreeView *>();
        QVERIFY(vista);
        QTRY_VERIFY_WITH_TIMEOUT(vista->model()->rowCount(vista->rootIndex()) == 1, 60000);
        QHeaderView *h = vista->header();
        for (int c = 0; c < h->count(); ++c) {
            const QString titolo = vista->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(h->sectionSize(c) >= h->fontMetrics().horizontalAdvance(titolo), qPrintable(titolo));
            const QString cella = vista->model()->index(0, c, vista->rootIndex()).data().toString();
            QVERIFY2(h->sectionSize(c) >= vista->fontMetrics().horizontalAdvance(cella), qPrintable(cella));
        }
        QVERIFY(h->sectionPosition(h->count() - 1) + h->sectionSize(h->count() - 1) <= vista->viewport()->width());
        visto = true;
    });
    DialoghiQt dialoghi;
    QCOMPARE(dialoghi.salvaFile(QStringLiteral("Salva"), dir.path(), QStringLiteral("Sistemi (*.ten)")), QString());
    QCOMPARE(guida.difetti(), QString());
    QVERIFY(visto);
}

// The picker writes a file's date and size in the program's language, whatever the system's: the cells
// as the list draws them.
void TestTraduzioni::dateDelSelettoreInItaliano()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("sistema.ten")));
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(5000, 'x'));
    QVERIFY(f.flush());
    const QDateTime quando(QDate(2026, 12, 17), QTime(10, 30));
    QVERIFY(f.setFileTime(quando, QFileDevice::FileModificationTime));
    f.close();
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QStringList dipinte;
    GuidaDialoghi guida;
    guida.poi<QFileDialog>([&](QFileDialog *d) {
        auto *vista = d->findChild<QTreeView *>();
        QVERIFY(vista && vista->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(vista->model()->rowCount(vista->rootIndex()) == 1, 60000);
        for (int c : {1, 3}) {
            const QRect cella = vista->visualRect(vista->model()->index(0, c, vista->rootIndex()));
            dipinte << testiDipinti(vista->viewport(), cella).join(QLatin1Char(' ')).trimmed();
        }
    });
    DialoghiQt dialoghi;
    dialoghi.apriFile(QStringLiteral("Apri"), dir.path(), QStringLiteral("Sistemi (*.ten)"));
    QCOMPARE(guida.difetti(), QString());
    QCOMPARE(dipinte, QStringList({italiano.formattedDataSize(5000), italiano.toString(quando, QLocale::ShortFormat)}));
    QVERIFY2(!dipinte.last().contains(QStringLiteral("Dec")), qPrintable(dipinte.last()));
}

ZENTROVA_TEST_MAIN(TestTraduzioni)
#include "test_traduzioni.moc"
