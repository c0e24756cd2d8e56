#pragma once
// The help document: plain text divided into topics, each beginning with "$" and its title on a line
// of its own; the text of a topic runs to the next "$"; a single "$" ends the document.
#include <QString>
#include <QStringList>
#include <optional>

namespace Guida {

// The topic text of a title (from just after the title to the next "$", so it begins with the line
// break that ends the title line), or nothing when the document holds no "$" followed by the title.
// Letter case does not matter, and the title may be the start of a longer one: the first match wins.
std::optional<QString> testoArgomento(const QString &documento, const QString &titolo);

// The titles of the document, in order.
QStringList titoli(const QString &documento);

} // namespace Guida
