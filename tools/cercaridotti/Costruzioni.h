#pragma once
// Named constructions that seed a search (--costruzione): fano-doppio, sei-piani8, quattro-parti,
// terne-disgiunte. An unknown name, or one for another count of numbers, ends the program.
#include "Disegno.h"

namespace cercaridotti {

std::vector<std::uint32_t> construction(const std::string &name, const Entry &en);

} // namespace cercaridotti
