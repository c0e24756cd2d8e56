/*
 * Serves the registered clipboard, or one shared in-memory clipboard when none is set.
 */
#include "core/Appunti.h"

namespace {
ServizioAppunti *s_appunti = nullptr;
AppuntiMemoria s_memoria;
}

ServizioAppunti &Appunti() { return s_appunti ? *s_appunti : s_memoria; }
void impostaAppunti(ServizioAppunti *servizio) { s_appunti = servizio; }
