/*
 * Times repeated bulk reads of the built program's own archive file, in microseconds per read.
 */
#include "core/ArchivioFile.h"
#include <benchmark/benchmark.h>

static const QString lotto = QStringLiteral(ZENTROVA_BUILT_PROGRAM_DIR "/Archivio/Lotto.dat");

// The whole archive in one bulk read.
static void BM_LeggiTutte(benchmark::State &state)
{
    for (auto _ : state) {
        auto v = ArchivioFile::leggiTutte(lotto);
        // Without this use of the result, the compiler could drop work nothing reads.
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(BM_LeggiTutte)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
