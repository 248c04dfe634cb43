// Program entry: arguments arrive as UTF-8 and become 16-bit text before the driver sees them.
#include <csignal>
#include <string>
#include <vector>

#include "remaker/driver.h"
#include "remaker/startup.h"

int main(int argc, char** argv) {
    std::vector<std::u16string> wide;
    wide.reserve(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) wide.push_back(Zorv::StringConvert::FromUtf8(argv[i]));
    std::vector<const Zorv::Char*> args;
    for (const auto& w : wide) args.push_back(w.c_str());

    // A destination that is a pipe whose reader has gone fails its write with the system's
    // reason ("Broken pipe"), reported once, instead of ending the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    // Under a file-size limit a write beyond it fails with "File too large", reported once,
    // and the temporary file is removed, instead of the program being killed by the signal.
    std::signal(SIGXFSZ, SIG_IGN);
    return Zorv::RunRemakerProcess(argc, args.data(), &Zorv::StartUpConversionGlobals, &Zorv::ShutDownGlobals);
}
