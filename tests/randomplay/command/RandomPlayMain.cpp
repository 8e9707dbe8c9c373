// random_play: the long form of random play, and the replayer of a failure it printed.
//   random_play [--actions N] [--per-seed N] [--first-seed N] [--jobs N] [--shrink-seconds N]
//               [--skip INVARIANT]...
//   random_play --replay FILE [--skip INVARIANT]...
// The long form plays seeds from the first one on, N actions each, in worker processes, until
// the actions are played; it prints every failure with its shortest replay (the first of each
// invariant in a worker in full, later ones in a line; shrinking gives up after the seconds, 0
// for none), then the events reported, the count and the actions per second. It exits 1 when an
// invariant broke.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RandomPlay.h"
#include "ScriptLine.h"

namespace {

struct Options {
  std::uint64_t actions = 10'000'000;
  std::uint64_t perSeed = 5'000;
  std::uint64_t firstSeed = 1;
  std::uint64_t jobs = 1;
  std::uint64_t shrinkSeconds = 300;
  std::set<std::string, std::less<>> skipped;
  std::string replay;
};

// What a worker tells the parent: its actions and failures on the first line, then its reports.
struct WorkerResult {
  std::uint64_t actions = 0;
  std::uint64_t failures = 0;
  std::map<std::string, std::uint64_t> events;
  std::string reports;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  const std::pair<std::string_view, std::uint64_t*> NUMBERS[] = {
      {"--actions", &options.actions},
      {"--per-seed", &options.perSeed},
      {"--first-seed", &options.firstSeed},
      {"--jobs", &options.jobs},
      {"--shrink-seconds", &options.shrinkSeconds}};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string value = argv[i + 1];
    bool known = false;
    for (const auto& [option, field] : NUMBERS) {
      if (name != option) continue;
      const auto number = ScriptLine::ParseUnsigned(value);
      if (!number) return std::nullopt;
      *field = *number;
      known = true;
    }
    if (name == "--skip" &&
        std::find(InvariantChecker::INVARIANTS.begin(), InvariantChecker::INVARIANTS.end(),
                  value) == InvariantChecker::INVARIANTS.end()) {
      return std::nullopt;
    }
    if (name == "--skip") options.skipped.insert(value);
    if (name == "--replay") options.replay = value;
    if (!known && name != "--skip" && name != "--replay") return std::nullopt;
  }
  if (argc % 2 == 0 || options.perSeed == 0 || options.jobs == 0) return std::nullopt;
  return options;
}

int Replay(const Options& options) {
  std::ifstream file(options.replay);
  std::stringstream text;
  text << file.rdbuf();
  const RandomPlay::ParsedScript script = RandomPlay::ParseScript(text.str());
  if (!file || !script.error.empty()) {
    std::cerr << options.replay << ": " << (file ? script.error : "cannot be read") << "\n";
    return 2;
  }
  const RandomPlay play(options.skipped);
  const auto failure = play.Replay(script.setup, script.actions);
  if (!failure) {
    std::cout << "replayed " << script.actions.size() << " actions: every invariant held\n";
    return 0;
  }
  std::cout << "action " << failure->action + 1 << " (" << script.actions[failure->action]
            << ") broke \"" << failure->violation.invariant << "\": " << failure->violation.message
            << "\n";
  return 1;
}

// Seeds worker, worker + jobs, ... from the first seed on, until the worker's share is played.
WorkerResult Work(const Options& options, std::uint64_t worker) {
  const RandomPlay play(options.skipped,
                        std::chrono::seconds(static_cast<std::int64_t>(options.shrinkSeconds)));
  const std::uint64_t share =
      options.actions / options.jobs + (worker < options.actions % options.jobs);
  WorkerResult result;
  std::set<std::string, std::less<>> reported;
  for (std::uint64_t seed = options.firstSeed + worker; result.actions < share;
       seed += options.jobs) {
    const RandomPlay::Setup setup = RandomPlay::SetupForSeed(seed);
    const RandomPlay::Outcome outcome =
        play.Play(setup, std::min(options.perSeed, share - result.actions));
    result.actions += outcome.actions.size();
    for (const auto& [event, count] : outcome.events) result.events[event] += count;
    if (!outcome.failure) continue;
    ++result.failures;
    const std::string& invariant = outcome.failure->violation.invariant;
    if (reported.insert(invariant).second) {
      result.reports += play.Report(setup, outcome);
    } else {
      result.reports += "random play seed " + std::to_string(seed) + " broke \"" + invariant +
                        "\" at action " + std::to_string(outcome.failure->action + 1) + ": " +
                        outcome.failure->violation.message + "\n";
    }
  }
  return result;
}

// Runs the worker in a child process; the parent reads its result from the pipe.
struct Child {
  pid_t pid;
  int pipe;
};

Child StartWorker(const Options& options, std::uint64_t worker) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe for a worker");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("no worker process");
  if (pid == 0) {
    close(ends[0]);
    const WorkerResult result = Work(options, worker);
    std::string message =
        std::to_string(result.actions) + " " + std::to_string(result.failures) + "\n";
    for (const auto& [event, count] : result.events) {
      message += std::to_string(count) + " " + event + "\n";
    }
    message += "\n" + result.reports;
    std::size_t written = 0;
    while (written < message.size()) {
      const ssize_t n = write(ends[1], message.data() + written, message.size() - written);
      if (n <= 0) _exit(3);
      written += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(ends[1]);
  return {pid, ends[0]};
}

WorkerResult Collect(const Child& child) {
  std::string message;
  char buffer[4096];
  for (ssize_t n; (n = read(child.pipe, buffer, sizeof buffer)) > 0;) {
    message.append(buffer, static_cast<std::size_t>(n));
  }
  close(child.pipe);
  int status = 0;
  waitpid(child.pid, &status, 0);
  WorkerResult result;
  std::istringstream lines(message);
  std::string line;
  std::getline(lines, line);
  std::istringstream head(line);
  if (!(head >> result.actions >> result.failures) || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    result.failures = 1;
    result.reports = "a worker ended without its result (status " + std::to_string(status) + ")\n";
    return result;
  }
  while (std::getline(lines, line) && !line.empty()) {
    const std::size_t space = line.find(' ');
    result.events[line.substr(space + 1)] += std::stoull(line.substr(0, space));
  }
  result.reports.assign(std::istreambuf_iterator<char>(lines), {});
  return result;
}

int LongForm(const Options& options) {
  const auto begin = std::chrono::steady_clock::now();
  std::vector<Child> children;
  for (std::uint64_t worker = 0; worker < options.jobs; ++worker) {
    children.push_back(StartWorker(options, worker));
  }
  WorkerResult total;
  for (const Child& child : children) {
    const WorkerResult result = Collect(child);
    total.actions += result.actions;
    total.failures += result.failures;
    for (const auto& [event, count] : result.events) total.events[event] += count;
    std::cout << result.reports;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::cout << "events reported:\n";
  for (const auto& [event, count] : total.events)
    std::cout << "  " << count << " " << event << "\n";
  std::cout << "random play: " << total.actions << " actions in " << options.jobs << " processes, "
            << seconds << " s, "
            << static_cast<std::uint64_t>(static_cast<double>(total.actions) / seconds)
            << " actions per second, " << total.failures << " failed seeds\n";
  return total.failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: random_play [--actions N] [--per-seed N] [--first-seed N] [--jobs N] "
                 "[--shrink-seconds N] [--skip INVARIANT]...\n       random_play --replay FILE "
                 "[--skip INVARIANT]...\n";
    return 2;
  }
  std::cout.flush();
  return options->replay.empty() ? LongForm(*options) : Replay(*options);
}
