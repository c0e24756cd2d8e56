#include "ui/Shell.h"
#include "ui/Collegamenti.h"
#include <QDesktopServices>
#include <QProcess>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
class ShellDesktop : public ServizioShell
{
public:
    bool apri(const QUrl &url) override
    {
        if (!Collegamenti::apribile(url))
            return false;
        return QDesktopServices::openUrl(url);
    }
    QString trova(const QString &programma) override
    {
        return trovaEseguibile(programma, QString::fromLocal8Bit(qgetenv("PATH")));
    }
    // Each start forks the whole program, which costs tens of milliseconds: only what exists is started.
    bool avvia(const QString &percorso) override { return !percorso.isEmpty() && QProcess::startDetached(percorso, {}); }
};

ShellDesktop s_desktop;
ServizioShell *s_shell = nullptr;
}

QString trovaEseguibile(const QString &programma, const QString &percorsi)
{
    const auto eseguibile = [](const QString &percorso) {
        const QFileInfo f(percorso);
        return f.isFile() && f.isExecutable();
    };
    if (programma.isEmpty())
        return {};
    if (programma.contains(QLatin1Char('/')) || programma.contains(QLatin1Char('\\')))
        return QDir::isAbsolutePath(programma) && eseguibile(programma) ? QDir::cleanPath(programma) : QString();
    // A relative folder (".", or an empty entry) would find what lies in the working folder.
    QStringList cartelle = percorsi.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    cartelle.removeIf([](const QString &c) { return !QDir::isAbsolutePath(c); });
    // No folder left: the search would fall back on the program's own PATH.
    return cartelle.isEmpty() ? QString() : QStandardPaths::findExecutable(programma, cartelle);
}

QStringList calcolatrici()
{
    return {QStringLiteral("C:\\WINDOWS\\CALC.EXE"), QStringLiteral("C:\\WINDOWS\\System32\\CALC.EXE"),
            QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("kalk"),
            QStringLiteral("mate-calc"), QStringLiteral("galculator"), QStringLiteral("qalculate-gtk"),
            QStringLiteral("qalculate-qt"), QStringLiteral("xfce4-calculator"), QStringLiteral("speedcrunch"),
            QStringLiteral("xcalc")};
}

ServizioShell &Shell() { return s_shell ? *s_shell : s_desktop; }
void impostaShell(ServizioShell *servizio) { s_shell = servizio; }
