/*
 * Drives a program inside a detached tmux session and reads its screen, exit status and process
 * state back. Each tmux call goes through run_tmux, which forks a client, collects its output and
 * waits for it; the socket name made in the constructor ties the calls to one private server.
 * Screen reads flow from capture through split_lines, and for coloured cells on into
 * parse_styled_lines and apply_sgr. The waits ask tmux or /proc repeatedly until a condition holds
 * or time runs out. Closing lists the process tree first and kills second, because the tree can't
 * be found from the pane afterwards.
 */
#include "tests/support/tmux_session.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_rig {

namespace {

// The status stays -1 unless the child exits normally, so an end by a signal also reads as -1.
struct RunResult {
  int status = -1;
  std::string out;
};

// Runs tmux with args, the extra environment applied in the child; no shell in between.
RunResult run_tmux(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    // Errors share the pipe with normal output, which is how the constructor can quote tmux's own
    // message when it throws.
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    // A test run from inside tmux inherits this variable, which points at the outer server. It
    // goes before env is applied, so a value given there still counts.
    unsetenv("TMUX");
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("tmux"));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp("tmux", argv.data());
    // Reached only when execvp fails; 127 is the shell's status for a command not found. _exit
    // skips the exit handlers and stdio buffers copied from the parent by fork.
    _exit(127);
  }
  // While the parent holds a write end, read never reports the end of the output and the loop
  // below would hang.
  close(fds[1]);
  RunResult r;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waited for only after the pipe is drained: a child blocked on a full pipe would never exit.
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string unique_socket_name() {
  // The process id separates test programs running side by side, the counter separates sessions
  // within one, as in zeltest-4242-0 and zeltest-4242-1.
  static std::atomic<int> counter{0};
  return "zeltest-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// The added ";" flushes the last number, and an empty parameter counts as 0, so a bare "ESC[m"
// resets the style. "1;38;5;12" becomes {1, 38, 5, 12}: bold goes on, then 38 takes 12 as the
// foreground and skips to the end.
void apply_sgr(const std::string& params, PaneCell& style) {
  std::vector<int> v;
  std::string cur;
  for (char c : params + ";") {
    if (c == ';' || c == ':') {
      v.push_back(cur.empty() ? 0 : std::atoi(cur.c_str()));
      cur.clear();
    } else {
      cur += c;
    }
  }
  for (size_t i = 0; i < v.size(); ++i) {
    int p = v[i];
    if (p == 0) style = PaneCell{};
    else if (p == 1) style.bold = true;
    else if (p == 5) style.blink = true;
    else if (p == 7) style.reverse = true;
    else if (p == 22) style.bold = false;
    else if (p == 25) style.blink = false;
    else if (p == 27) style.reverse = false;
    else if (p >= 30 && p <= 37) style.fg = p - 30;
    else if (p >= 90 && p <= 97) style.fg = p - 90 + 8;
    else if (p == 39) style.fg = -1;
    else if (p >= 40 && p <= 47) style.bg = p - 40;
    else if (p >= 100 && p <= 107) style.bg = p - 100 + 8;
    else if (p == 49) style.bg = -1;
    else if ((p == 38 || p == 48) && i + 1 < v.size()) {
      // The index must jump over the colour's own numbers; otherwise the 5 in "38;5;12" would be
      // read next as blink.
      int& target = p == 38 ? style.fg : style.bg;
      if (v[i + 1] == 5 && i + 2 < v.size()) {
        target = v[i + 2];
        i += 2;
      } else if (v[i + 1] == 2 && i + 4 < v.size()) {
        target = -2;  // direct colour: not one of ours
        i += 4;
      }
    }
  }
}

}  // namespace

std::vector<PaneRow> parse_styled_lines(const std::vector<std::string>& lines) {
  std::vector<PaneRow> rows;
  PaneCell style;
  for (const std::string& line : lines) {
    PaneRow row;
    size_t i = 0;
    while (i < line.size()) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      if (c == 0x1B && i + 1 < line.size() && line[i + 1] == '[') {
        size_t end = line.find_first_of("ABCDEFGHJKSTfhlmnsu", i + 2);
        // A sequence cut off at the line's end closes the row with the cells read so far.
        if (end == std::string::npos) break;
        if (line[end] == 'm') apply_sgr(line.substr(i + 2, end - i - 2), style);
        i = end + 1;
        continue;
      }
      // The lead byte gives the length of the UTF-8 character: 0xE2 starts three bytes, which
      // become one cell. A stray continuation byte counts as one, so the loop moves on.
      size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      PaneCell cell = style;
      cell.glyph = line.substr(i, len);
      row.push_back(cell);
      i += len;
    }
    rows.push_back(row);
  }
  return rows;
}

std::string glyphs(const PaneRow& row, size_t first, size_t n) {
  std::string out;
  // npos is tested by itself because first + n would wrap round: with first = 2 the sum is 1 and
  // nothing would be copied.
  for (size_t i = first; i < row.size() && (n == std::string::npos || i < first + n); ++i) out += row[i].glyph;
  return out;
}

bool TmuxSession::available() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::istringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty PATH entry means the current directory.
    std::string candidate = (dir.empty() ? "." : dir) + "/tmux";
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::string TmuxSession::built_program(const std::string& name) {
  const char* dir = std::getenv("ZEL_BUILD_DIR");
  if (dir == nullptr || *dir == 0) throw std::runtime_error("ZEL_BUILD_DIR is not set");
  return std::string(dir) + "/" + name;
}

TmuxSession::TmuxSession(const TmuxOptions& options) : socket_(unique_socket_name()), env_(options.env) {
  if (options.command.empty()) throw std::runtime_error("no command for tmux");
  // One invocation carries the whole list, so the options are set before the pane exists and the
  // server isn't left without a session in between. /dev/null keeps the user's own configuration
  // out, and remain-on-exit holds the dead pane from which wait_exit reads the status.
  std::vector<std::string> args = {"-L", socket_, "-f", "/dev/null", "-u", "start-server", ";",
                                   "set", "-g", "default-terminal", options.term, ";",
                                   "set", "-g", "status", "off", ";",
                                   "set", "-g", "remain-on-exit", "on", ";",
                                   "new-session", "-d", "-s", target_,
                                   "-x", std::to_string(options.width), "-y", std::to_string(options.height),
                                   "-c", options.directory};
  for (const auto& [k, v] : options.env) {
    args.push_back("-e");
    args.push_back(k + "=" + v);
  }
  args.push_back("--");
  args.insert(args.end(), options.command.begin(), options.command.end());
  RunResult r = run_tmux(args, env_);
  if (r.status != 0) throw std::runtime_error("tmux would not start: " + r.out);
}


// The exit status is dropped and error text comes back like any output, so callers must check the
// form of the answer.
std::string TmuxSession::tmux(const std::vector<std::string>& args) {
  std::vector<std::string> full = {"-L", socket_};
  full.insert(full.end(), args.begin(), args.end());
  return run_tmux(full, env_).out;
}

void TmuxSession::send_keys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", target_};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

// With -l, "Enter" is typed as five letters instead of pressing the key.
void TmuxSession::send_text(const std::string& text) { tmux({"send-keys", "-t", target_, "-l", text}); }

std::vector<std::string> TmuxSession::capture(bool with_escapes) {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", target_};
  if (with_escapes) args.insert(args.end(), {"-e", "-N"});  // -N: blanks keep their colours
  return split_lines(tmux(args));
}

std::string TmuxSession::capture_text() {
  std::string all;
  for (const std::string& line : capture()) all += line + "\n";
  return all;
}

std::vector<PaneRow> TmuxSession::capture_cells() { return parse_styled_lines(capture(true)); }

void TmuxSession::pause_between_polls() { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }

// Rows are joined by '\n', so text that runs over a row's end matches only with the break in it.
bool TmuxSession::wait_for(const std::string& text, std::chrono::milliseconds timeout) {
  return poll_until(timeout, [&] { return capture_text().find(text) != std::string::npos; });
}

// Take before from capture_text ahead of sending the key; taken later, it may already hold the
// change, and the wait would time out.
bool TmuxSession::wait_for_change(const std::string& before, std::chrono::milliseconds timeout) {
  return poll_until(timeout, [&] { return capture_text() != before; });
}

// True at once if the text has not appeared yet, so wait for it to appear first.
bool TmuxSession::wait_for_gone(const std::string& text, std::chrono::milliseconds timeout) {
  return poll_until(timeout, [&] { return capture_text().find(text) == std::string::npos; });
}

std::optional<int> TmuxSession::wait_exit(std::chrono::milliseconds timeout) {
  std::optional<int> status;
  poll_until(timeout, [&] {
    std::string state = tmux({"display-message", "-p", "-t", target_, "#{pane_dead} #{pane_dead_status}"});
    // A pane that ended with status 3 answers "1 3"; the leading "1 " marks it dead and the number
    // after it is the status.
    if (state.rfind("1 ", 0) == 0) status = std::atoi(state.c_str() + 2);
    return status.has_value();
  });
  return status;
}

int TmuxSession::pane_pid() {
  // An error message instead of a number gives 0, which close_window treats as no pane.
  return std::atoi(tmux({"display-message", "-p", "-t", target_, "#{pane_pid}"}).c_str());
}

TmuxSession::Io TmuxSession::program_io() {
  Io io;
  std::ifstream in("/proc/" + std::to_string(pane_pid()) + "/io");
  std::string field;
  long long n = 0;
  while (in >> field >> n) {
    if (field == "rchar:") io.read = n;
    if (field == "wchar:") io.written = n;
  }
  return io;
}

namespace {

// Gone, or ended and waiting for its parent: /proc shows no such process or shows it as a zombie.
bool process_ended(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  // The state follows the program name in parentheses, and the name may itself hold spaces or
  // parentheses, so the last ')' is the one to search from.
  const size_t paren = line.rfind(')');
  return paren == std::string::npos || line.compare(paren + 1, 3, " Z ") == 0;
}

// The process and every process it started that is still running, as /proc lists their children.
void add_with_descendants(int pid, std::vector<int>& all) {
  all.push_back(pid);
  std::error_code ec;
  // Children are listed per thread, so each task is read. With ec, a process that has already gone
  // yields an empty listing instead of an exception.
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream children(task.path() / "children");
    int child = 0;
    while (children >> child) add_with_descendants(child, all);
  }
}

}  // namespace

// The programs still running are waited for, so none is still tidying its folder when the test removes it.
TmuxSession::~TmuxSession() {
  std::vector<int> all;
  // Collected before kill-server, since afterwards there are no panes to start from. Error text
  // from a server already gone converts to 0 and is skipped.
  for (const std::string& line : split_lines(tmux({"list-panes", "-a", "-F", "#{pane_pid}"})))
    if (const int pid = std::atoi(line.c_str()); pid > 0) add_with_descendants(pid, all);
  run_tmux({"-L", socket_, "kill-server"}, env_);
  // The result is ignored: after five seconds the destructor returns even if a program is still
  // running.
  poll_until(std::chrono::seconds(5), [&] {
    for (int p : all)
      if (!process_ended(p)) return false;
    return true;
  });
}

bool TmuxSession::close_window(std::chrono::milliseconds timeout) {
  const int pid = pane_pid();
  if (pid <= 0) return false;
  // A program started from a shell in the pane outlives the shell for as long as it takes to tidy up.
  std::vector<int> all;
  add_with_descendants(pid, all);
  tmux({"kill-window", "-t", target_});
  return poll_until(timeout, [&] {
    for (int p : all)
      if (!process_ended(p)) return false;
    return true;
  });
}

void TmuxSession::resize(int width, int height) {
  tmux({"resize-window", "-t", target_, "-x", std::to_string(width), "-y", std::to_string(height)});
}

}  // namespace testing_rig
