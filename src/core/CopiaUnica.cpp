#include "core/CopiaUnica.h"
#include <QDir>

CopiaUnica::CopiaUnica(const QString &percorsoLock)
    : m_lock(std::make_unique<QLockFile>(percorsoLock))
{
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    m_acquisita = m_lock->tryLock(0);
}

QString CopiaUnica::percorsoPredefinito()
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("zentrova.lock"));
}

QString CopiaUnica::messaggio(const QString &nomeEseguibile)
{
    return QStringLiteral("Una copia di ") + nomeEseguibile + QStringLiteral(" è già in funzione");
}
