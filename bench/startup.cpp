// Start-up and exit of the converter beside a bare process. Three whole processes are timed in
// turns, round after round, on one core: a bare process (/bin/true), a converter run that prints
// the usage (the program's own start and exit: it answers from the arguments, building no global
// object) and the conversion of one sample entity definition to binary (the globals a conversion
// reads built and destroyed around it). The converter starts once per file, so this cost is
// paid for every file of a batch. A loaded machine slows all three alike, so the
// figures that count are the ratios to the bare process of the same round: the median of the
// ratios should be within 3x for the usage run and within 4x for the entity conversion.
//
//   bench_startup [path/to/remaker] [rounds] [path/to/file.entity]
// Without a path the remaker built beside this benchmark's folder is timed; without an entity
// file, samples/entity/AbilityArcStorm.entity of the source tree. The converted file goes to a
// temporary folder that is removed afterwards.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kUsageTarget = 3.0;
constexpr double kEntityTarget = 4.0;
constexpr const char* kBareProgram = "/bin/true";

std::string DefaultBinary() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "remaker";
    return (self.parent_path().parent_path() / "remaker").string();
}

// Runs the program with the arguments, its output discarded; the exit status or -1.
int RunOnce(const std::vector<std::string>& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The wall time of one run in milliseconds; the exit status in status.
double TimeOnce(const std::vector<std::string>& command, int& status) {
    const auto start = std::chrono::steady_clock::now();
    status = RunOnce(command);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double Smallest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// This process and the children it starts (which inherit it) on the core it runs on now; the
// core, or -1 when the system does not allow it.
int PinToCurrentCore() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return -1;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof(set), &set) == 0 ? cpu : -1;
}

struct Process {
    const char* name;
    std::vector<std::string> command;
    int expectedStatus;
    std::vector<double> times;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = argc > 1 ? argv[1] : DefaultBinary();
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const std::string entity =
        argc > 3 ? argv[3] : std::string(REMAKER_SOURCE_DIR) + "/samples/entity/AbilityArcStorm.entity";

    char folderTemplate[] = "/tmp/bench_startup.XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::perror("bench_startup: cannot make a temporary folder");
        return 1;
    }
    const std::filesystem::path folder = folderTemplate;
    const std::string converted = (folder / std::filesystem::path(entity).filename()).string();

    // The usage run exits with -1 (255), a conversion with 0; anything else means the wrong
    // program, a missing file or a crash.
    std::vector<Process> processes = {
        {"bare process (/bin/true)", {kBareProgram}, 0, {}},
        {"usage run", {binary}, 255, {}},
        {"entity conversion", {binary, "entity", entity, converted, "bin"}, 0, {}},
    };
    int result = 0;
    for (const Process& process : processes) {
        const int status = RunOnce(process.command);
        if (status != process.expectedStatus) {
            std::fprintf(stderr, "%s: %s: expected the exit status %d, got %d\n", process.command[0].c_str(),
                         process.name, process.expectedStatus, status);
            result = 1;
        }
    }
    if (result == 0 && !std::filesystem::exists(converted)) {
        std::fprintf(stderr, "%s: the entity conversion wrote no %s\n", binary.c_str(), converted.c_str());
        result = 1;
    }

    const int cpu = result == 0 ? PinToCurrentCore() : -1;
    std::vector<double> usageRatios;
    std::vector<double> entityRatios;
    for (int round = 0; round < rounds && result == 0; ++round) {
        // The order turns each round, so that none of the three always follows the same one.
        double times[3] = {};
        for (int step = 0; step < 3; ++step) {
            const int which = (round + step) % 3;
            Process& process = processes[static_cast<size_t>(which)];
            int status = 0;
            times[which] = TimeOnce(process.command, status);
            if (status != process.expectedStatus) {
                std::fprintf(stderr, "%s: %s in round %d: expected the exit status %d, got %d\n",
                             process.command[0].c_str(), process.name, round + 1, process.expectedStatus, status);
                result = 1;
            }
            process.times.push_back(times[which]);
        }
        usageRatios.push_back(times[1] / times[0]);
        entityRatios.push_back(times[2] / times[0]);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (result != 0) return result;

    std::printf("start-up of %s: %d rounds, the three processes in turns, %s\n", binary.c_str(), rounds,
                cpu >= 0 ? ("all on core " + std::to_string(cpu)).c_str() : "not pinned to a core");
    for (const Process& process : processes) {
        std::printf("  %-26s median %.3f ms, min %.3f ms\n", process.name, Median(process.times),
                    Smallest(process.times));
    }
    const double usageRatio = Median(usageRatios);
    const double entityRatio = Median(entityRatios);
    std::printf("  usage run / bare process:         median of the rounds' ratios %.2fx (target within %.0fx: %s)\n",
                usageRatio, kUsageTarget, usageRatio <= kUsageTarget ? "met" : "missed");
    std::printf("  entity conversion / bare process: median of the rounds' ratios %.2fx (target within %.0fx: %s)\n",
                entityRatio, kEntityTarget, entityRatio <= kEntityTarget ? "met" : "missed");
    std::printf("  (entity conversion: %s to binary)\n", std::filesystem::path(entity).filename().c_str());
    return 0;
}
