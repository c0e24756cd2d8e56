/*
 * Recognises backup folder names by reading a calendar date out of them; the hidden-name test
 * strips the dot and the ending and asks the same parser.
 */
#include "core/NomeBackup.h"
#include <QRegularExpression>

namespace NomeBackup {

QDate data(const QString &nome)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})_(\\d{1,2})_(\\d{1,5})_BK$"));
    const QRegularExpressionMatch m = forma.match(nome);
    // "31_2_2026_BK" fits the pattern but yields an invalid date.
    return m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
}

bool nascosto(const QString &nome, const QString &coda)
{
    return nome.size() > coda.size() + 1 && nome.startsWith(QLatin1Char('.')) && nome.endsWith(coda)
           && data(nome.mid(1, nome.size() - 1 - coda.size())).isValid();
}

} // namespace NomeBackup
