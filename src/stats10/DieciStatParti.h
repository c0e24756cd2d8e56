#pragma once
// What the files of the statistics window share: the places of its tab pages and the run of a table.
#include "core/ElaborazioneInCorso.h"
#include "core/Twip.h"
#include <QRect>
#include <QSize>
#include <optional>

namespace dieciStat {

// The window's designed size, its frame included.
inline QSize telaioProgettato() { return {twip(15500), twip(7300)}; }

// Places inside a tab page are given from the top of the tab control, tab strip included.
constexpr int StrisciaSchede = 360;

inline QRect inPagina(int left, int top, int width, int height)
{
    return rettangoloTwip(left, qMax(60, top - StrisciaSchede), width, height);
}

// A table computed while it lets events through, during which only the progress window's stop button
// takes input. Not while the window opens: then no event runs at all.
inline std::optional<ElaborazioneInCorso> corsaDelCalcolo(bool inCaricamento)
{
    if (inCaricamento)
        return std::nullopt;
    return std::optional<ElaborazioneInCorso>(std::in_place);
}

} // namespace dieciStat
