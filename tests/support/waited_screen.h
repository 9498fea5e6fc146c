#pragma once
// A whole-program run that ends where it waits once its keys are used: the screen, the windows, the
// pauses and the files are kept as they stood at that wait, then the terminal hangs up there.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/signals.h"
#include "toolkit/context.h"
#include "core/text_services.h"
#include "platform/clock.h"

namespace testing_rig {

struct Waited {
  platform::Screen screen;  // the whole 80 x 25 screen as presented at the wait
  int level = 0;            // windows open
  std::vector<double> pauses;
  std::map<std::string, std::string> files;  // the current directory's files, by upper-case name

  // Looked up without regard to case, as the programs look files up.
  bool has(const std::string& name) const { return files.count(core::UCASE(name)) != 0; }
  std::string bytes(const std::string& name) const {
    const auto it = files.find(core::UCASE(name));
    return it == files.end() ? std::string() : it->second;
  }
  // The file's lines without their CR LF; none when it did not exist.
  std::vector<std::string> lines(const std::string& name) const {
    std::vector<std::string> out;
    const std::string b = bytes(name);
    std::size_t from = 0;
    while (from < b.size()) {
      std::size_t end = b.find('\n', from);
      if (end == std::string::npos) end = b.size();
      std::string line = b.substr(from, end - from);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
      from = end + 1;
    }
    return out;
  }
};

inline const Waited& kept_wait(const std::optional<Waited>& waited) {
  static const Waited none;
  if (waited) return *waited;
  ADD_FAILURE() << "the run did not wait past its keys";
  return none;
}

inline std::map<std::string, std::string> files_by_name() {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[core::UCASE(e.path().filename().string())] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// Runs program with a marker and a hang-up queued after the keys already scripted. The result is
// "waiting" when the run waited past its keys and ended by that hang-up, else what program gives.
// Markers the run never reached are taken off again, so the script is as the run left it.
template <typename Program, typename Status>
std::string run_to_wait(toolkit::Context& tk, platform::HeadlessBackend& backend, platform::FakeClock& clock,
                        std::optional<Waited>& waited, Program program, Status status) {
  waited.reset();
  platform::forget_ending_signal();
  backend.snapshot([&] {
    waited = Waited{backend.last_presented, tk.win.level, clock.pauses, files_by_name()};
  });
  backend.signal(SIGHUP);
  const auto drop_unreached = [&] {
    if (waited) return;
    if (!backend.script.empty() && backend.script.back().kind == platform::ScriptEvent::kSignal)
      backend.script.pop_back();
    if (!backend.script.empty() && backend.script.back().kind == platform::ScriptEvent::kSnapshot)
      backend.script.pop_back();
  };
  try {
    const int code = program();
    drop_unreached();
    if (waited && platform::ending_signal() == SIGHUP && backend.script.empty()) return "waiting";
    return status(code);
  } catch (...) {
    drop_unreached();
    throw;
  }
}

}  // namespace testing_rig
