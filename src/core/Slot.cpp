#include "core/Slot.h"
#include "core/Stato.h"

int SlotSistemaLibero(Stato &s)
{
    // Element 0 of every list is unused.
    if (s.SistemiLiberi.isEmpty())
        s.SistemiLiberi.append(0);
    const int n = int(s.SistemiLiberi.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        if (s.SistemiLiberi[i] != 0) {
            s.SistemiLiberi[i] = 0;
            return i;
        }
    }
    for (auto *lista : {&s.FinestreSistema, &s.FiltriGruppi, &s.FiltriConsecutivi, &s.FiltriPariDispari, &s.FiltriPresenze}) {
        if (lista->isEmpty())
            lista->append(nullptr);
        lista->resize(n + 2);
    }
    s.SistemiLiberi.append(0);
    return n + 1;
}

int SlotSistemaLibero() { return SlotSistemaLibero(App()); }

void LiberaSlotSistema(Stato &s, int slot)
{
    if (slot >= 1 && slot < s.SistemiLiberi.size())
        s.SistemiLiberi[slot] = -1;
}
