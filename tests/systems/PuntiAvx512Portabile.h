#pragma once
// The AVX-512 counting loop of systems/PuntiColonne, built over portable implementations of its
// intrinsics: the same text that runs on processors with AVX-512, run here on any processor.
#include "systems/PuntiColonne.h"

void ContaCategorieAvx512Portabile(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti,
                                   ConteggiCategorie &conteggi);
