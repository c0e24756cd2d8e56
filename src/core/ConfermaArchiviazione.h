#pragma once

// Stores a newly entered draw (code 2, after the question) or reports nonconforming data (code 1).
// Code 2 first holds the draw against the last one (ControlloArchivio::collocata): a draw the archive's
// rule refuses is told, naming it and why, and neither asked about nor stored.
// Returns true when the draw was stored.
bool ConfermaArchiviazione(int codice);
