// Start-up to the first painted window: the program's calculator window beside a bare Qt
// window with one label, each started as a process of its own, the two alternately in an
// order drawn at random, so that both meet the same load. Prints the medians and the least
// of both, wall and processor time, and their ratio.
//
//     calverdon_startup [runs]      (21 of each unless told)
//
// The windows open on the platform QT_QPA_PLATFORM names, else on the X server of DISPLAY,
// else offscreen. Both kinds of run are this one program, so that both load the same
// libraries; the time runs from just before the process is made to the end of the handling
// of the first paint of a shown window, the picture handed to the platform.

#include "ui/app/application.h"
#include "ui/calculator/frmCalverdo.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kStartVariable = "CALVERDON_START_NS";

double NowMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ProcessorMilliseconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The application of a measured run: once the first paint of a shown window has been
// handled, it writes the wall time since the start and its processor time, and ends.
class FirstPaint : public QApplication {
public:
    FirstPaint(int& argc, char** argv, double start)
        : QApplication(argc, argv)
        , start_(start)
    {
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool paints = (event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest)
            && receiver->isWindowType() && static_cast<QWindow*>(receiver)->isExposed();
        const bool handled = QApplication::notify(receiver, event);
        if (paints) {
            std::printf("%.3f %.3f\n", NowMilliseconds() - start_, ProcessorMilliseconds());
            std::fflush(stdout);
            std::_Exit(0);
        }
        return handled;
    }

private:
    double start_;
};

int MeasuredRun(int argc, char** argv, bool bare)
{
    const char* start = std::getenv(kStartVariable);
    FirstPaint app(argc, argv, start != nullptr ? std::strtod(start, nullptr) : NowMilliseconds());
    if (bare) {
        QLabel label(QStringLiteral("Calverdon"));
        label.show();
        return QApplication::exec();
    }
    const auto calculator = calverdon::StartProgram(CALVERDON_PROGRAM_FOLDER);
    return QApplication::exec();
}

struct Times {
    double wall = 0.0;
    double processor = 0.0;
};

// One run of the kind given as a process of its own; false when it did not paint in time.
bool Run(const char* self, const char* kind, Times& times)
{
    int out[2];
    if (::pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v)
        if (std::strncmp(*v, kStartVariable, std::strlen(kStartVariable)) != 0)
            variables.emplace_back(*v);
    char startText[64];
    std::snprintf(startText, sizeof startText, "%s=%.6f", kStartVariable, NowMilliseconds());
    variables.emplace_back(startText);
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    char* const args[] = {const_cast<char*>(self), const_cast<char*>("--measured-run"), const_cast<char*>(kind),
                          nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, self, &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    if (spawned == 0) {
        pollfd ready{out[0], POLLIN, 0};
        char buffer[256];
        while (::poll(&ready, 1, 20000) > 0) {
            const ssize_t read = ::read(out[0], buffer, sizeof buffer);
            if (read <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(read));
        }
        ::kill(child, SIGKILL); // gone already, unless it hung
        ::waitpid(child, nullptr, 0);
    }
    ::close(out[0]);
    return std::sscanf(text.c_str(), "%lf %lf", &times.wall, &times.processor) == 2;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double Least(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--measured-run") == 0)
        return MeasuredRun(argc, argv, std::strcmp(argv[2], "bare") == 0);

    if (std::getenv("QT_QPA_PLATFORM") == nullptr || *std::getenv("QT_QPA_PLATFORM") == '\0')
        ::setenv("QT_QPA_PLATFORM", std::getenv("DISPLAY") != nullptr ? "xcb" : "offscreen", 1);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;
    self[length] = '\0';

    const char* const kinds[] = {"bare", "program"};
    std::vector<double> wall[2], processor[2];
    std::mt19937 random(std::random_device{}());
    for (int run = 0; run < runs; ++run) {
        const int first = static_cast<int>(random() % 2);
        for (const int k : {first, 1 - first}) {
            Times times;
            if (!Run(self, kinds[k], times)) {
                std::fprintf(stderr, "the %s window did not paint within 20 s\n", kinds[k]);
                return 1;
            }
            wall[k].push_back(times.wall);
            processor[k].push_back(times.processor);
        }
    }
    std::printf("start-up to the first painted window, %d runs of each on %s\n", runs, std::getenv("QT_QPA_PLATFORM"));
    std::printf("%-8s %12s %10s %14s %10s\n", "", "wall median", "least", "processor med", "least");
    for (int k = 0; k < 2; ++k)
        std::printf("%-8s %9.1f ms %7.1f ms %11.1f ms %7.1f ms\n", kinds[k], Median(wall[k]), Least(wall[k]),
                    Median(processor[k]), Least(processor[k]));
    std::printf("ratio    %12.2f %10.2f %14.2f %10.2f\n", Median(wall[1]) / Median(wall[0]),
                Least(wall[1]) / Least(wall[0]), Median(processor[1]) / Median(processor[0]),
                Least(processor[1]) / Least(processor[0]));
    return 0;
}
