#include "ProvaFinestre.h"
#include <QApplication>
#include <QWindow>

namespace {
QString descrivi(const QObject *o)
{
    const auto *w = qobject_cast<const QWidget *>(o);
    const QString titolo = w ? w->windowTitle() : static_cast<const QWindow *>(o)->title();
    return QStringLiteral("%1 \"%2\" (%3)").arg(QLatin1String(o->metaObject()->className()), o->objectName(), titolo);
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

void ProvaFinestre::verificaClasse(const QMetaObject &classe)
{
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
    dopoProva();
    if (!rimasta.isEmpty())
        QFAIL(qPrintable(QStringLiteral("a modal window is left after the test: ") + rimasta));
}
