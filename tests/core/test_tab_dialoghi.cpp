// Tab and Shift+Tab in every dialog the program opens over its main window, Qt's own pickers and
// boxes as well as its own dialogs: thirty presses go round every control and back to the first, in
// one round that Shift+Tab walks the other way; no press leaves the dialog or sticks between two
// controls. Each key goes the way a real key press goes, with the main window's keyboard handling on.
#include "Azioni.h"
#include "BancoPrincipale.h"
#include "GuidaDialoghi.h"
#include "ProvaFinestre.h"
#include "core/DialoghiQt.h"
#include "core/RegistroFinestre.h"
#include "principale/About.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {
// Opens the dialog; `cartella` is where a picker starts. A modal dialog is driven as it runs; a window
// that is not modal is returned.
using Apri = std::function<QWidget *(DialoghiQt &, const QString &cartella)>;

constexpr int Pressioni = 30;

QString nome(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString s = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        s += QLatin1Char(' ') + w->objectName();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        s += QStringLiteral(" \"%1\"").arg(b->text());
    return s;
}

QStringList nomi(const QList<QWidget *> &ws)
{
    QStringList out;
    for (const QWidget *w : ws)
        out << nome(w);
    return out;
}

// What Tab should stop on in `dialogo`: the controls that take the keyboard from Tab, shown and enabled.
QList<QWidget *> fermate(QWidget *dialogo)
{
    QList<QWidget *> out;
    for (QWidget *w : dialogo->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->isEnabled() && w->window() == dialogo)
            out << w;
    return out;
}

// `tasto` pressed thirty times from where the keyboard is, each where the window system sends it: the
// controls it stops on, in order.
QList<QWidget *> premute(Qt::Key tasto)
{
    QList<QWidget *> out;
    for (int i = 0; i < Pressioni; ++i) {
        QWidget *f = QApplication::focusWidget();
        if (!f)
            break;
        QTest::keyClick(f->window()->windowHandle(), tasto, tasto == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        out << QApplication::focusWidget();
    }
    return out;
}

// Empty when Tab and Shift+Tab go round every control of `dialogo` both ways, otherwise what went wrong.
QString giro(QWidget *dialogo)
{
    QWidget *primo = QApplication::focusWidget();
    if (!primo || primo->window() != dialogo)
        return QStringLiteral("the dialog opens without the keyboard (%1)").arg(nome(primo));
    const QList<QWidget *> attese = fermate(dialogo);
    if (!attese.contains(primo))
        return QStringLiteral("the dialog starts on %1, no stop of Tab").arg(nome(primo));
    const qsizetype n = attese.size();
    const QList<QWidget *> avanti = premute(Qt::Key_Tab);
    const QString visto = QStringLiteral("\n  Tab: ") + nomi(avanti).join(QStringLiteral(", "));
    for (QWidget *f : avanti)
        if (!f || f->window() != dialogo)
            return QStringLiteral("Tab left the dialog for %1").arg(nome(f)) + visto;
    // One round of every control, then the same again: the press after the n-th is back on the first.
    QList<QWidget *> tondo{primo};
    tondo += avanti.mid(0, n - 1);
    QStringList mancanti;
    for (QWidget *w : attese)
        if (!tondo.contains(w))
            mancanti << nome(w);
    if (!mancanti.isEmpty())
        return QStringLiteral("Tab never reaches %1").arg(mancanti.join(QStringLiteral(", "))) + visto;
    for (qsizetype i = 0; i < avanti.size(); ++i)
        if (avanti[i] != tondo[(i + 1) % n])
            return QStringLiteral("Tab %1 goes to %2, not round to %3").arg(i + 1).arg(nome(avanti[i]), nome(tondo[(i + 1) % n])) + visto;
    // On round to the first again, then Shift+Tab: the same round the other way.
    for (qsizetype i = 0; i < n && QApplication::focusWidget() != primo; ++i)
        QTest::keyClick(dialogo->windowHandle(), Qt::Key_Tab);
    if (QApplication::focusWidget() != primo)
        return QStringLiteral("Tab does not come back to %1").arg(nome(primo));
    const QList<QWidget *> indietro = premute(Qt::Key_Backtab);
    const QString vistoIndietro = QStringLiteral("\n  Shift+Tab: ") + nomi(indietro).join(QStringLiteral(", "));
    for (qsizetype i = 0; i < indietro.size(); ++i) {
        QWidget *atteso = tondo[((-(i + 1)) % n + n) % n];
        if (indietro[i] != atteso)
            return QStringLiteral("Shift+Tab %1 goes to %2, not back to %3").arg(i + 1).arg(nome(indietro[i]), nome(atteso))
                   + visto + vistoIndietro;
    }
    return {};
}

// One of Qt's own dialogs, opened through the program's dialogs.
Apri qt(std::function<void(DialoghiQt &, const QString &)> apri)
{
    return [apri = std::move(apri)](DialoghiQt &d, const QString &c) -> QWidget * {
        apri(d, c);
        return nullptr;
    };
}

// A dialog of the program itself, shown modal over the main window as its command shows it.
Apri proprio(const char *registrato)
{
    return [registrato](DialoghiQt &, const QString &) -> QWidget * {
        if (auto *d = qobject_cast<QDialog *>(Finestre().crea(QLatin1String(registrato)))) {
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->exec();
        }
        return nullptr;
    };
}
} // namespace

Q_DECLARE_METATYPE(Apri)

class TestTabDialoghi : public ProvaFinestre
{
    Q_OBJECT
private slots:
    void tabGiraNelDialogo_data();
    void tabGiraNelDialogo();
};

void TestTabDialoghi::tabGiraNelDialogo_data()
{
    QTest::addColumn<Apri>("apri");
    // Qt's own, as the program's commands open them.
    QTest::newRow("save a PDF") << qt([](DialoghiQt &d, const QString &c) {
        d.salvaFile(QStringLiteral("Salva le pagine in un file PDF"), c + QStringLiteral("/pagine.pdf"),
                    QStringLiteral("Documenti PDF (*.pdf)"));
    });
    QTest::newRow("save a system") << qt([](DialoghiQt &d, const QString &c) {
        d.salvaFile(QStringLiteral("Salva con nome"), c, QStringLiteral("Sistemi Files (*.ten)"));
    });
    QTest::newRow("Cambia Immagine") << qt([](DialoghiQt &d, const QString &c) {
        d.apriFile(QStringLiteral("Cambia Immagine"), c,
                   QStringLiteral("All image files (*.bmp *.jpg *.pcx *.BMP *.JPG *.PCX);;BMP files (*.bmp *.BMP);;"
                                  "JPEG files (*.jpg *.JPG);;PCX files (*.pcx *.PCX)"));
    });
    QTest::newRow("backup folder") << qt([](DialoghiQt &d, const QString &c) { d.scegliCartella(QStringLiteral("Gestione Backup"), c); });
    QTest::newRow("Colore Sfondo") << qt([](DialoghiQt &d, const QString &) { d.colore(0xC0C0C0); });
    QTest::newRow("notice") << qt([](DialoghiQt &d, const QString &) {
        d.messaggio(QStringLiteral("Archivio aggiornato"), QStringLiteral("Zentrova"), IconaMessaggio::Informazione,
                    PulsantiMessaggio::Ok, Risposta::Ok);
    });
    QTest::newRow("question") << qt([](DialoghiQt &d, const QString &) {
        d.messaggio(QStringLiteral("Salvare?"), QStringLiteral("Zentrova"), IconaMessaggio::Domanda, PulsantiMessaggio::SiNo,
                    Risposta::Si);
    });
    QTest::newRow("question, three answers") << qt([](DialoghiQt &d, const QString &) {
        d.messaggio(QStringLiteral("Salvare le modifiche?"), QStringLiteral("Zentrova"), IconaMessaggio::Domanda,
                    PulsantiMessaggio::SiNoAnnulla, Risposta::Si);
    });
    QTest::newRow("ok or cancel") << qt([](DialoghiQt &d, const QString &) {
        d.messaggio(QStringLiteral("Procedere?"), QStringLiteral("Zentrova"), IconaMessaggio::Avviso,
                    PulsantiMessaggio::OkAnnulla, Risposta::Ok);
    });
    QTest::newRow("a name asked") << qt([](DialoghiQt &d, const QString &) {
        d.input(QStringLiteral(" Inserisci nome tabella"), QStringLiteral("Zentrova"), QString());
    });
    // The program's own, in the order of the screen.
    for (const char *n : {"FiltroPresenzeSuper10", "FiltroPariDispari210", "FiltroConsecutivi210", "FiltroGruppi10"})
        QTest::newRow(n) << proprio(n);
    QTest::newRow("About") << Apri([](DialoghiQt &, const QString &) -> QWidget * {
        mostraAbout();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<About *>(w) && w->isVisible())
                return w;
        return nullptr;
    });
}

void TestTabDialoghi::tabGiraNelDialogo()
{
    QFETCH(Apri, apri);
    BancoPrincipale b;
    QVERIFY(QTest::qWaitForWindowActive(b.m.get()));
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QString esito = QStringLiteral("no dialog");
    GuidaDialoghi guida;
    guida.poi<QDialog>([&](QDialog *d) { esito = giro(d); });
    DialoghiQt dialoghi;
    if (QWidget *finestra = apri(dialoghi, cartella.path())) {
        QVERIFY(QTest::qWaitForWindowActive(finestra));
        QTRY_VERIFY(QApplication::focusWidget());
        esito = giro(finestra);
        finestra->close();
    } else {
        QCOMPARE(guida.difetti(), QString());
    }
    QVERIFY2(esito.isEmpty(), qPrintable(esito));
}

ZENTROVA_TEST_MAIN(TestTabDialoghi)
#include "test_tab_dialoghi.moc"
