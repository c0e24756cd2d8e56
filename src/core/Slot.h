#pragma once
// The numbered slots of the system windows and their four filter dialogs, kept in the shared state.
struct Stato;

// The slot a new system window takes (from 1), marked taken: the lowest free slot, or a new one at the
// end when none is free (all six lists grow together, the new window elements empty).
int SlotSistemaLibero(Stato &s);
int SlotSistemaLibero();
// Gives a closed system window's slot back.
void LiberaSlotSistema(Stato &s, int slot);
