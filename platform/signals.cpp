/*
 * Turns the ending signals into one flag that ordinary code polls, throws on, or finally ends the
 * process by. A later signal replaces the noted one, but a hang-up only fills an empty flag.
 */
#include "platform/signals.h"

#include <signal.h>
#include <unistd.h>

namespace platform {

namespace {

volatile sig_atomic_t g_noted = 0;

void on_signal(int sig) { g_noted = sig; }

constexpr int kEnding[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void catch_ending_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a read waiting for a key must end
  for (int sig : kEnding) sigaction(sig, &sa, nullptr);
}

void note_ending_signal(int sig) { g_noted = sig; }

int ending_signal() { return g_noted; }

void forget_ending_signal() { g_noted = 0; }

void check_ending_signal() {
  if (g_noted != 0) throw EndingSignal(g_noted);
}

void note_hang_up() {
  if (g_noted == 0) g_noted = SIGHUP;
}

void end_by_noted_signal() {
  const int sig = g_noted;
  if (sig == 0) return;
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  sigemptyset(&sa.sa_mask);
  // With on_signal still installed, raise would only note the signal again.
  sigaction(sig, &sa, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  // Reached if raise did not end the process: SIGTERM, 15, gives 143.
  _exit(128 + sig);
}

}  // namespace platform
