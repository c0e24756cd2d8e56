#pragma once
// The files of the generator: columns read from a section or bare lines, a section written (title,
// columns, "***", CR LF line ends), and the table joined from sections.
#include "Disegno.h"

namespace cercaridotti {

// Reads the column lines of a file (a section or bare lines): every line of ten numbers in 1..n.
std::vector<std::uint32_t> readColumns(const std::string &path, int n);
// The section of a design: its title, one line per column, "***".
std::string sectionText(const Entry &en, const std::vector<std::uint32_t> &cols);
// Pads the design to the entry's column count and writes it to stdout or to `path`.
int emitSection(const Entry &en, std::vector<std::uint32_t> cols, const std::string &path);
// Joins section files into the table, in the order given.
int table(const std::string &out, int argc, char **argv, int first);

} // namespace cercaridotti
