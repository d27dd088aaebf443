// The time from a program's start to its first paint, for the start-up figure: runs two
// programs (the reader's start-up program and the bare window) one after the other, a
// number of times, and prints for each the median of the milliseconds from just before
// it was started to the moment it reports its first paint. Taking turns, the two meet
// the same state of the machine.
//
//   first_paint_timer RUNS PROGRAM [ARGUMENT...] -- PROGRAM [ARGUMENT...]
//
// Each program prints, at its first paint, a line whose second field is the time of that
// paint in nanoseconds of the monotonic clock, and ends. What it does after the paint
// (ending, writing its settings) is not counted.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Starts `arguments` with its output on a pipe, and returns the milliseconds from just
// before the start to the paint it reports, or a negative number when it reports none.
double SpawnToPaint(std::vector<char*>& arguments) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  const auto started = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t count; (count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipeEnds[0]);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(child, &status, 0);
  double entryMs = 0;
  long long paintNs = 0;
  if (std::sscanf(output.c_str(), "%lf %lld", &entryMs, &paintNs) != 2) return -1;
  const long long startedNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
  return static_cast<double>(paintNs - startedNs) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
  std::vector<std::vector<char*>> programs(1);
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      programs.emplace_back();
    } else {
      programs.back().push_back(argv[i]);
    }
  }
  if (runs < 1 || programs.size() != 2 || programs[0].empty() || programs[1].empty()) {
    std::fputs("usage: first_paint_timer RUNS PROGRAM [ARGUMENT...] -- PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  std::vector<std::vector<double>> times(programs.size());
  for (int run = -2; run < runs; ++run) {  // two runs of each to warm up, not counted
    for (std::size_t p = 0; p < programs.size(); ++p) {
      std::vector<char*> arguments = programs[p];
      arguments.push_back(nullptr);
      const double ms = SpawnToPaint(arguments);
      if (ms < 0) {
        std::fprintf(stderr, "first_paint_timer: %s reported no first paint\n", programs[p][0]);
        return 1;
      }
      if (run >= 0) times[p].push_back(ms);
    }
  }
  std::printf("%.3f %.3f\n", Median(times[0]), Median(times[1]));
  return 0;
}
