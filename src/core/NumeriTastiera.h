#pragma once
// The keyboard on a board of the numbers 1 to 90 in nine rows of ten (the number grids of the system
// window, the urn of the slip): which number a key moves the cursor to.
#include <Qt>
#include <optional>

namespace NumeriTastiera {
constexpr int PerRiga = 10;
constexpr int Ultimo = 90;

// The number the key leads to from `numero` (1..90): the arrows by one number across and by one row
// up or down, Home and End to the ends of the row, PageUp and PageDown to the ends of the column,
// Ctrl+Home and Ctrl+End to 1 and 90. Left from the start of a row goes to the end of the row above
// and Right the other way, so the arrows run through the numbers in order. At an edge the cursor
// stays. None for a key that does not move the cursor.
std::optional<int> dopoTasto(int numero, int tasto, Qt::KeyboardModifiers modificatori);
} // namespace NumeriTastiera
