#pragma once
// The bench of the checks on every screen size: the size given on the command line, a main window of
// that size over the real archive, the windows in the states that fill them.
#include "Azioni.h"
#include "CartellaProva.h"
#include "ProvaFinestre.h"
#include "core/RegistroFinestre.h"
#include "principale/MDIForm1.h"
#include "systems/Ortogonali10elotto.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QTest>
#include <functional>
#include <memory>

// The size of the headless screen as windows have it, and of the main window on it: "-schermo LxA" on the
// command line, or "-schermo LxA@S" for a screen of LxA pixels scaled by S (1366x768@1.5: 911x512);
// 800x600 when not given.
inline QSize Schermo(800, 600);

// Runs `controlla` on `radice`, then on every other page of each tab control shown in it, each page shown
// in its turn; every tab control is left on the page it had.
inline void perOgniPagina(QWidget *radice, const std::function<void(QWidget *)> &controlla)
{
    controlla(radice);
    for (QTabWidget *t : radice->findChildren<QTabWidget *>()) {
        if (!t->isVisible())
            continue;
        const int prima = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (i == prima || !t->isTabEnabled(i))
                continue;
            t->setCurrentIndex(i);
            QCoreApplication::processEvents();
            controlla(t->widget(i));
        }
        t->setCurrentIndex(prima);
        QCoreApplication::processEvents();
    }
}

// A program folder with the real archive and a main window of the given size over it.
struct Banco
{
    CartellaProva c;
    std::unique_ptr<MDIForm1> m;
    QSize fatta; // the main window's size as it was made, before the bench sets it
    explicit Banco(QSize schermo)
    {
        m = std::make_unique<MDIForm1>(c.cartella());
        fatta = m->size();
        m->impostaAnimazione(false);
        m->impostaSchermo(schermo);
        m->setGeometry(QRect(QPoint(0, 0), schermo));
        m->show();
        m->setGeometry(QRect(QPoint(0, 0), schermo));
        QCoreApplication::processEvents();
    }
    // A registered window opened as its menu item opens it.
    QWidget *apri(const QString &nome)
    {
        if (nome != QLatin1String("Ortogonali10elotto"))
            return Finestre().mostra(nome);
        m->NuovoSistema();
        return Finestre().finestraAttiva();
    }
    ~Banco()
    {
        m->ChiudiFinestre();
        m.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

inline Ortogonali10elotto *sistemaSviluppato(Banco &b) { return ::sistemaSviluppato(*b.m, 12); }

// Twenty numbers saved as a series, then "Elabora" of the series window: the search window it opens.
inline QWidget *serieERicerca(Banco &b) { return ::serieERicerca(b.c.cartella()); }

// The test of class T on a headless screen of the size "-schermo LxA" gives.
template<class T>
int provaSulloSchermo(int argc, char **argv)
{
    QList<char *> argomenti;
    for (int i = 0; i < argc; ++i) {
        if (qstrcmp(argv[i], "-schermo") == 0 && i + 1 < argc) {
            const QList<QByteArray> scala = QByteArray(argv[++i]).split('@');
            const QList<QByteArray> p = scala.value(0).split('x');
            Schermo = QSize(p.value(0).toInt(), p.value(1).toInt());
            if (scala.size() > 1)
                qputenv("QT_SCALE_FACTOR", scala.value(1));
            continue;
        }
        argomenti << argv[i];
    }
    QTemporaryFile configurazione(QDir::tempPath() + QStringLiteral("/schermo-XXXXXX.json"));
    if (!configurazione.open())
        return 1;
    configurazione.write(QStringLiteral(R"({"screens": [{"name": "prova", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                             .arg(Schermo.width())
                             .arg(Schermo.height())
                             .toUtf8());
    configurazione.flush();
    if (qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configurazione.fileName()));
    int n = int(argomenti.size());
    QApplication app(n, argomenti.data());
    Schermo = QGuiApplication::primaryScreen()->geometry().size();
    if constexpr (std::is_base_of_v<ProvaFinestre, T>)
        ProvaFinestre::verificaClasse(T::staticMetaObject);
    T t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, n, argomenti.data());
}
