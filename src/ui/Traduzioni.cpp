#include "ui/Traduzioni.h"
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace Traduzioni {

QString fileQtItaliano()
{
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_it.qm"));
}

bool caricaQtItaliano()
{
    static QTranslator *installato = nullptr;
    if (installato)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(fileQtItaliano()) || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    installato = t;
    return true;
}

} // namespace Traduzioni
