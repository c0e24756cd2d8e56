#pragma once

// Stores a newly entered draw (code 2, after the question) or reports nonconforming data (code 1).
// Returns true when the draw was stored.
bool ConfermaArchiviazione(int codice);
