#pragma once
// Ctrl+C, SIGTERM and SIGHUP (the terminal window closed) end a run the way leaving does. The handler
// only notes the signal; the next wait for input throws EndingSignal, so the open screen can save
// what it saves on Esc, the program can remove its hand-off and scratch files, and the terminal is
// given back before the program ends by the same signal.
#include <stdexcept>

namespace platform {

struct EndingSignal : std::runtime_error {
  explicit EndingSignal(int sig_) : std::runtime_error("ended by a signal"), sig(sig_) {}
  int sig;
};

// Installs the handlers, without restarting interrupted reads, so a blocking wait returns at once.
void catch_ending_signals();
// What the handler does; tests call it to stand for a signal.
void note_ending_signal(int sig);
// The signal noted, 0 when none.
int ending_signal();
void forget_ending_signal();
// Throws EndingSignal when a signal was noted. Every wait for input calls it first.
void check_ending_signal();
// The terminal has gone (end of input, a read error): the run ends as SIGHUP ends it, whichever of the
// two was noticed first. Notes SIGHUP unless a signal is already noted.
void note_hang_up();
// Ends the process by the noted signal with its default action, so the parent sees how it ended.
// Returns only when no signal was noted.
void end_by_noted_signal();

}  // namespace platform
