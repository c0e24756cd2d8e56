/*
 * Converts text between Windows-1252 bytes and QString, one byte for one UTF-16 unit, so both
 * directions keep the length. Bytes outside 0x80..0x9F equal their Unicode value; inside that
 * range the decoder indexes the table and the encoder searches the same table backwards.
 */
#include "core/Cp1252.h"

namespace {
// 0x80..0x9F; the five unassigned bytes map to the C1 controls of the same value, as the system does.
const char16_t alti[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}

namespace Cp1252 {

QString decodifica(const char *bytes, qsizetype n)
{
    QString out(n, Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(alti[b - 0x80]) : QChar(b);
    }
    return out;
}

QString decodifica(const QByteArray &bytes) { return decodifica(bytes.constData(), bytes.size()); }

char codificaCarattere(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (alti[i] == u)
            return char(0x80 + i);
    return '?';
}

QByteArray codifica(const QString &testo)
{
    QByteArray out(testo.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < testo.size(); ++i)
        out[i] = codificaCarattere(testo.at(i));
    return out;
}

} // namespace Cp1252
