#include "ProvaFinestre.h"
#include "core/ElaborazioneInCorso.h"
#include "core/Loading.h"
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWindow>

namespace {
QString descrivi(const QObject *o)
{
    if (!o)
        return QStringLiteral("nessuna finestra");
    const auto *w = qobject_cast<const QWidget *>(o);
    const QString titolo = w ? w->windowTitle() : static_cast<const QWindow *>(o)->title();
    return QStringLiteral("%1 \"%2\" (%3)").arg(QLatin1String(o->metaObject()->className()), o->objectName(), titolo);
}

// The windows open at a moment: the top-level windows and the child windows of the main window.
QList<QPointer<QWidget>> finestreAperte()
{
    QList<QPointer<QWidget>> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        out << w;
        for (QMdiSubWindow *sub : w->findChildren<QMdiSubWindow *>())
            if (sub->isVisible() && sub->widget())
                out << sub->widget();
    }
    return out;
}

QPointer<QWidget> s_cheLavora;             // the window that had the focus as the run began
QList<QPointer<QWidget>> s_aperteAllInizio; // and the windows then open
QStringList s_fuochiPersi;

void osservaCorsa(QWidget *finestra, bool finita)
{
    if (!finita) {
        s_cheLavora = finestra;
        s_aperteAllInizio = finestra ? finestreAperte() : QList<QPointer<QWidget>>();
        return;
    }
    QWidget *attesa = s_cheLavora;
    if (!attesa || !attesa->isVisible())
        return; // no window had the focus, or the command closed it
    QWidget *dove = ElaborazioneInCorso::finestraDi(QApplication::focusWidget());
    if (dove == attesa)
        return;
    const bool aperta = dove && dove->isVisible() && !s_aperteAllInizio.contains(dove);
    const bool progresso = dove && (dove == Loading::corrente() || dove == Form41::corrente());
    if (aperta && !progresso)
        return; // a window the run opened for the user
    s_fuochiPersi << QStringLiteral("after a run of %1 the focus is in %2").arg(descrivi(attesa), descrivi(dove));
}
}

QString ProvaFinestre::modaleRimasta()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return descrivi(w);
    if (QWindow *w = QGuiApplication::modalWindow())
        return descrivi(w);
    return {};
}

QStringList ProvaFinestre::fuochiPersi() { return s_fuochiPersi; }

void ProvaFinestre::verificaClasse(const QMetaObject &classe)
{
    ElaborazioneInCorso::impostaOsservatore(osservaCorsa);
    if (classe.indexOfMethod("cleanup()") >= staticMetaObject.methodCount())
        qFatal("%s: the test's own cleanup() hides the check for modal windows; name it dopoProva()",
               classe.className());
}

void ProvaFinestre::cleanup()
{
    const QString rimasta = modaleRimasta();
    // A modal dialog left open is closed, so that it fails this test function and no other.
    if (QWidget *w = QApplication::activeModalWidget())
        w->close();
    const QStringList persi = std::exchange(s_fuochiPersi, {});
    dopoProva();
    if (!rimasta.isEmpty())
        QFAIL(qPrintable(QStringLiteral("a modal window is left after the test: ") + rimasta));
    if (!persi.isEmpty())
        QFAIL(qPrintable(persi.join(QLatin1Char('\n'))));
}
