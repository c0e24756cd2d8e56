#include "ui/Registro.h"
#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace Registro {
std::optional<QString> leggiValoreMacchina(const QString &chiave, const QString &valore)
{
#ifdef Q_OS_WIN
    QSettings s(QStringLiteral("HKEY_LOCAL_MACHINE\\") + chiave, QSettings::NativeFormat);
    const QVariant v = s.value(valore);
    if (!v.isValid())
        return std::nullopt;
    QString t = v.toString();
    if (t.endsWith(QChar(0)))
        t.chop(1);
    return t;
#else
    Q_UNUSED(chiave);
    Q_UNUSED(valore);
    return std::nullopt;
#endif
}
}
