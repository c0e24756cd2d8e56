/*
 * Small helpers for the generator: an entry's Italian title, elapsed seconds, and fixed-size
 * subsets listed as bit masks.
 */
#include "Disegno.h"

namespace cercaridotti {

std::string title(const Entry &en)
{
    return std::to_string(en.n) + " numeri in " + std::to_string(en.k) + " decine a garanzia " +
           std::to_string(en.g) + " con " + std::to_string(en.e) + " estratti";
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::vector<std::uint32_t> patterns(int m, int k)
{
    std::vector<std::uint32_t> out;
    if (k == 0) {
        out.push_back(0);
        return out;
    }
    if (k > m)
        return out;
    // Each round moves to the next larger value with k bits set: m = 3, k = 2 gives 3, 5, 6.
    std::uint32_t v = (1u << k) - 1;
    while (v < (1u << m)) {
        out.push_back(v);
        const std::uint32_t t = v | (v - 1);
        v = (t + 1) | (((~t & -~t) - 1) >> (__builtin_ctz(v) + 1));
    }
    return out;
}

} // namespace cercaridotti
