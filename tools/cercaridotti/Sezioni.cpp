#include "Sezioni.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cercaridotti {

namespace {

// Pads a design to `k` distinct columns with further distinct columns (lexicographic order).
void padTo(std::vector<std::uint32_t> &cols, int n, int k)
{
    std::vector<int> pos(static_cast<std::size_t>(ColumnSize));
    for (int i = 0; i < ColumnSize; ++i)
        pos[std::size_t(i)] = i;
    while (int(cols.size()) < k) {
        std::uint32_t m = 0;
        for (int p : pos)
            m |= 1u << p;
        if (std::find(cols.begin(), cols.end(), m) == cols.end())
            cols.push_back(m);
        int i = ColumnSize - 1;
        while (i >= 0 && pos[std::size_t(i)] == n - ColumnSize + i)
            --i;
        if (i < 0)
            break;
        ++pos[std::size_t(i)];
        for (int j = i + 1; j < ColumnSize; ++j)
            pos[std::size_t(j)] = pos[std::size_t(j - 1)] + 1;
    }
}

} // namespace

// Reads the column lines of a file (a section or bare lines): every line of ten numbers in 1..n.
std::vector<std::uint32_t> readColumns(const std::string &path, int n)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::vector<std::uint32_t> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::vector<int> v;
        int p;
        while (ls >> p)
            v.push_back(p);
        if (!ls.eof() || v.size() != std::size_t(ColumnSize))
            continue;
        std::uint32_t m = 0;
        bool ok = true;
        for (int q : v) {
            if (q < 1 || q > n || (m >> (q - 1) & 1))
                ok = false;
            else
                m |= 1u << (q - 1);
        }
        if (ok)
            out.push_back(m);
    }
    return out;
}

std::string sectionText(const Entry &en, const std::vector<std::uint32_t> &cols)
{
    std::string s = title(en) + "\r\n";
    for (std::uint32_t m : cols) {
        bool first = true;
        for (int p = 0; p < en.n; ++p)
            if (m >> p & 1) {
                if (!first)
                    s += ' ';
                s += std::to_string(p + 1);
                first = false;
            }
        s += "\r\n";
    }
    return s + "***\r\n";
}

// Pads the design to the entry's column count and writes it to stdout or to `path`.
int emitSection(const Entry &en, std::vector<std::uint32_t> cols, const std::string &path)
{
    padTo(cols, en.n, en.k);
    const std::string text = sectionText(en, cols);
    if (path.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

// Joins section files into the table, in the order given.
int table(const std::string &out, int argc, char **argv, int first)
{
    std::string all;
    for (int i = first; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        std::ostringstream s;
        s << in.rdbuf();
        all += s.str();
    }
    std::ofstream o(out, std::ios::binary);
    o << all;
    return o ? 0 : 1;
}

} // namespace cercaridotti
