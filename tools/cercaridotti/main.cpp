// cercaridotti: searches the columns of a reduced 10eLotto system and writes its table section.
//
// An entry (n, K, G, E) asks for K columns of ten distinct positions in 1..n such that every set of
// E positions shares at least G positions with some column (a covering design when E = G, a lottery
// design when E > G). The search is simulated annealing over single swaps (one position of one
// column replaced by a position outside it); the cost is the number of E-sets that no column holds
// G times, and a swap's change of cost is counted exactly by walking only the E-sets that the swap
// can affect. Constructions and earlier designs can seed it. Whatever it finds is checked again by
// walking every E-set before it is written. Two other searches: designs built from parts of the
// positions (exhaustive, Parti.h) and the repair of a near design by replacing one or two of its
// columns (Riparazione.h), also after every annealing round.
//
//   cercaridotti N K G E [--colonne C] [--seme S] [--secondi T] [--periodo P] [--t0 X] [--tfin Y]
//                        [--inizio FILE] [--costruzione NOME] [--generatore CICLI] [--orbite B] [--mirate F]
//                        [--nuovi 0|1] [--migliore FILE] [--completa 0|1] [--ripara-giri 1|2]
//                        [--ripara-sotto U] [--uscita FILE]
//   cercaridotti N K G E --parti M [--minparti M0] [--dimensioni S1,S2,...] [--famiglie 0|1] [--nodi L]
//                        [--colonne C] [--secondi T] [--migliore FILE] [--uscita FILE]
//   cercaridotti N K G E --inizio FILE --ripara 1|2 [--secondi T] [--uscita FILE]
//   cercaridotti --verifica N K G E FILE
//   cercaridotti --tabella OUT SEZIONE...
//
// --colonne searches for C columns instead of K (the section still carries the title's K when
// C < K: it is padded with further distinct columns). --uscita receives the section (title, the
// columns, "***", CR LF line ends) once a design with no uncovered set is found. --completa 1: when the
// time runs out first, the best design is completed greedily with further columns (each covering the
// most uncovered sets it can) and written with them: more columns than the title, the guarantee kept.
//
// The parts: Disegno (what they share), Verifica (the exhaustive check, --verifica), Sezioni (files and
// sections, --tabella), Costruzioni, Ricottura (the annealing), Parti (designs from parts), Riparazione.
#include "Parti.h"
#include "Riparazione.h"
#include "Ricottura.h"
#include "Sezioni.h"
#include "Verifica.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

using namespace cercaridotti;

namespace {

// "8,7,3" as numbers.
std::vector<int> numberList(const std::string &text)
{
    std::vector<int> out;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        out.push_back(std::atoi(item.c_str()));
    return out;
}

int usage()
{
    std::fprintf(stderr, "usage: cercaridotti N K G E [--colonne C] [--seme S] [--secondi T] [--periodo P]\n"
                         "                    [--t0 X] [--tfin Y] [--inizio FILE] [--costruzione NOME] [--generatore CICLI]\n"
                         "                    [--orbite B] [--mirate F] [--nuovi 0|1] [--migliore FILE] [--completa 0|1]\n"
                         "                    [--ripara-giri 1|2] [--ripara-sotto U] [--uscita FILE]\n"
                         "       cercaridotti N K G E --parti M [--minparti M0] [--dimensioni S1,S2,...] [--famiglie 0|1]\n"
                         "                    [--nodi L] [--colonne C] [--secondi T] [--migliore FILE] [--uscita FILE]\n"
                         "       cercaridotti N K G E --inizio FILE --ripara 1|2 [--secondi T] [--uscita FILE]\n"
                         "       cercaridotti --verifica N K G E FILE\n"
                         "       cercaridotti --tabella OUT SEZIONE...\n");
    return 2;
}

bool validEntry(const Entry &en)
{
    return en.n >= 11 && en.n <= 31 && en.k >= 1 && en.k <= 1000 && en.g >= 1 && en.g <= ColumnSize &&
           en.e >= en.g && en.e <= en.n && en.e - en.g <= en.n - 11;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--tabella") == 0)
        return table(argv[2], argc, argv, 3);
    if (argc == 7 && std::strcmp(argv[1], "--verifica") == 0) {
        const Entry en{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
        if (!validEntry(en))
            return usage();
        return verify(en, argv[6]);
    }
    if (argc < 5)
        return usage();
    const Entry en{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    if (!validEntry(en))
        return usage();
    Options o;
    PartOptions po;
    bool parts = false;
    int repairDepth = 0;
    for (int i = 5; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            return usage();
        const char *v = argv[++i];
        if (a == "--colonne")
            o.columns = std::atoi(v);
        else if (a == "--seme")
            o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--secondi")
            o.totalSeconds = std::atof(v);
        else if (a == "--periodo")
            o.periodSeconds = std::atof(v);
        else if (a == "--t0")
            o.t0 = std::atof(v);
        else if (a == "--tfin")
            o.tEnd = std::atof(v);
        else if (a == "--inizio")
            o.start = v;
        else if (a == "--costruzione")
            o.constructionName = v;
        else if (a == "--completa")
            o.complete = std::atoi(v) != 0;
        else if (a == "--migliore")
            o.keepBest = v;
        else if (a == "--generatore")
            o.generators.push_back(v);
        else if (a == "--ripara")
            repairDepth = std::atoi(v);
        else if (a == "--ripara-giri")
            o.roundRepair = std::atoi(v);
        else if (a == "--ripara-sotto")
            o.repairBelow = std::atoi(v);
        else if (a == "--orbite")
            o.orbits = std::atoi(v);
        else if (a == "--mirate")
            o.aimed = std::atof(v);
        else if (a == "--nuovi")
            o.freshRounds = std::atoi(v) != 0;
        else if (a == "--uscita")
            o.output = v;
        else if (a == "--parti")
            po.maxParts = std::atoi(v), parts = true;
        else if (a == "--minparti")
            po.minParts = std::atoi(v), parts = true;
        else if (a == "--dimensioni")
            po.sizes = numberList(v), parts = true;
        else if (a == "--famiglie")
            po.families = std::atoi(v) != 0, parts = true;
        else if (a == "--nodi")
            po.nodeLimit = std::strtoull(v, nullptr, 10), parts = true;
        else
            return usage();
    }
    if (repairDepth > 0)
        return o.start.empty() ? usage() : repair(en, o, repairDepth);
    if (parts) {
        po.totalSeconds = o.totalSeconds;
        po.output = o.output;
        po.nearFile = o.keepBest;
        int sum = 0;
        for (int x : po.sizes)
            sum += x < 1 ? en.n + 1 : x;
        if ((!po.sizes.empty() && sum != en.n) || po.minParts < 1 || po.maxParts > 16 || po.minParts > po.maxParts)
            return usage();
        return searchParts(en, o.columns > 0 ? o.columns : en.k, po);
    }
    return search(en, o);
}
