#pragma once
// Read-only access to the system registry, where the platform has one.
#include <QString>
#include <optional>

namespace Registro {
// The text of a value under HKEY_LOCAL_MACHINE; nothing where it cannot be read (or there is no registry).
std::optional<QString> leggiValoreMacchina(const QString &chiave, const QString &valore);
}
