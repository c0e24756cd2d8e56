#pragma once
// A long run on the user-interface thread: a development, a scrutiny, a print, a statistics table, a
// rewrite of the archive, a wait for the server. While an ElaborazioneInCorso lives the windows go
// on painting and the stop button of the progress window works, but every other click, key or wheel
// turn is thrown away: not kept for later, since a click given during the run would act, once the
// run ends, on whatever the window then shows under the pointer. (Close requests are events the
// program makes too; the main window refuses one during a run, and closing the progress window is
// its stop button.)
//
// Runs nest; the input is let through again when the outermost run ends. A question that the run
// itself asks (a modal dialog shown during it) takes its answer as usual.

class ElaborazioneInCorso
{
public:
    ElaborazioneInCorso();
    // Throws away the input that came while the run did not look at events, then lets input through.
    ~ElaborazioneInCorso();
    ElaborazioneInCorso(const ElaborazioneInCorso &) = delete;
    ElaborazioneInCorso &operator=(const ElaborazioneInCorso &) = delete;

    // Lets pending events run (painting, timers, the network, the stop button) and drops the user's
    // input. Outside a run the call is a short run of its own.
    static void eventi();
    static bool attiva();
};
