#include "ui/Traduzioni.h"
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace Traduzioni {

namespace {
// The few texts of Qt's dialogs that its Italian file leaves in English (the file picker's "Tipo"
// column says "Folder" for every folder).
class TestiMancanti : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contesto, const char *testo, const char *, int) const override
    {
        if (qstrcmp(contesto, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(testo, "Folder") == 0)
            return QStringLiteral("Cartella");
        if (qstrcmp(testo, "Drive") == 0)
            return QStringLiteral("Unità");
        if (qstrcmp(testo, "%1 File") == 0)
            return QStringLiteral("File %1");
        return {};
    }
};
} // namespace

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
    QCoreApplication::installTranslator(new TestiMancanti(QCoreApplication::instance()));
    return true;
}

} // namespace Traduzioni
