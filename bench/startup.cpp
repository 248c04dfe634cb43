// Start-up and exit of the converter: the mean wall time of a run that prints the usage
// (the global objects are built and destroyed, nothing is converted). The converter starts
// once per file, so this cost is paid for every file of a batch; the target is under 3 ms.
//
//   bench_startup [path/to/remaker] [runs]
// Without a path the remaker built beside this benchmark's folder is timed.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string DefaultBinary() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "remaker";
    return (self.parent_path().parent_path() / "remaker").string();
}

// Runs the program once without arguments, its output discarded; the exit status or -1.
int RunOnce(const std::string& binary) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = argc > 1 ? argv[1] : DefaultBinary();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;

    // The usage run exits with -1 (255); anything else means the wrong program or a crash.
    const int status = RunOnce(binary);
    if (status != 255) {
        std::fprintf(stderr, "%s: expected the usage exit status 255, got %d\n", binary.c_str(), status);
        return 1;
    }
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        RunOnce(binary);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    double sum = 0.0;
    for (double t : times) sum += t;
    std::sort(times.begin(), times.end());
    const double mean = sum / runs;
    std::printf("startup+exit (usage run) of %s: mean %.3f ms, median %.3f ms, min %.3f ms over %d runs (target < 3 ms)\n",
                binary.c_str(), mean, times[times.size() / 2], times.front(), runs);
    return 0;
}
