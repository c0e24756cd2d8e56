/*
 * Both functions scan the help text afresh for "$" marks at each call and keep nothing between
 * calls.
 */
#include "principale/GuidaDocumento.h"

namespace Guida {

std::optional<QString> testoArgomento(const QString &documento, const QString &titolo)
{
    const QString cerca = QLatin1Char('$') + titolo;
    const int p = documento.indexOf(cerca, 0, Qt::CaseInsensitive);
    if (p < 0)
        return std::nullopt;
    // An empty title matches the first "$", so the result then begins with that topic's own title.
    const int inizio = p + int(cerca.size());
    int fine = documento.indexOf(QLatin1Char('$'), inizio);
    if (fine < 0)
        fine = int(documento.size());
    return documento.mid(inizio, fine - inizio);
}

QStringList titoli(const QString &documento)
{
    QStringList out;
    int p = documento.indexOf(QLatin1Char('$'));
    while (p >= 0) {
        int fineRiga = documento.indexOf(QLatin1Char('\n'), p);
        if (fineRiga < 0)
            fineRiga = int(documento.size());
        // In "$Serie\n" with p = 0, fineRiga is 6 and mid(1, 5) gives "Serie"; the lone closing
        // "$" gives an empty title, skipped below.
        const QString t = documento.mid(p + 1, fineRiga - p - 1).trimmed();
        if (!t.isEmpty())
            out << t;
        p = documento.indexOf(QLatin1Char('$'), p + 1);
    }
    return out;
}

} // namespace Guida
