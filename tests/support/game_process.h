#pragma once
// The built game as a child process, its stdout and stderr together in a file, for tests of what a
// person running it sees in the console and of how it ends.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

class GameProcess {
 public:
  // `environment` entries ("NAME=value") replace the inherited ones of the same name; a bare
  // "NAME" removes it.
  GameProcess(const std::vector<std::string>& arguments, std::filesystem::path console,
              const std::vector<std::string>& environment = {})
      : console_(std::move(console)) {
    std::vector<std::string> words{BOLTBOX_GAME_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    const auto named = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry; ++entry) {
      bool replaced = false;
      for (const std::string& change : environment) replaced = replaced || named(change) == named(*entry);
      if (!replaced) variables.emplace_back(*entry);
    }
    for (const std::string& change : environment)
      if (change.find('=') != std::string::npos) variables.push_back(change);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, console_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~GameProcess() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  std::string Console() const {
    std::ifstream file(console_);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Polls the console until it holds `text`, or the process ends, or `patience` runs out.
  bool WaitFor(std::string_view text, std::chrono::seconds patience = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
      if (Console().find(text) != std::string::npos) return true;
      if (pid_ <= 0 || waitpid(pid_, &status_, WNOHANG) == pid_) {
        ended_ = pid_ > 0;
        return Console().find(text) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Signal(int signal) const {
    if (pid_ > 0 && !ended_) kill(pid_, signal);
  }
  // The exit code (128 + the signal when a signal ended it).
  int Wait() {
    if (pid_ <= 0) return -1;
    if (!ended_) waitpid(pid_, &status_, 0);
    ended_ = true;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  }

 private:
  std::filesystem::path console_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

}  // namespace testsupport
