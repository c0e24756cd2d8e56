#pragma once
// Windows-1252, the single-byte encoding of every text the data files hold ("€" is 0x80).
#include <QByteArray>
#include <QString>

namespace Cp1252 {
QString decodifica(const QByteArray &bytes);
QString decodifica(const char *bytes, qsizetype n);
// Characters that the code page cannot hold become '?'.
QByteArray codifica(const QString &testo);
char codificaCarattere(QChar c);
}
