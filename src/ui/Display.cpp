#include "ui/Display.h"

namespace {
DisplayNonSupportato s_predefinito;
ServizioDisplay *s_display = nullptr;
}

ServizioDisplay &DisplayVideo() { return s_display ? *s_display : s_predefinito; }
void impostaDisplay(ServizioDisplay *servizio) { s_display = servizio; }
