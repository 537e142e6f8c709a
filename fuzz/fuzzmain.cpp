// The libFuzzer side of one target; FUZZ_TARGET names its entry.
#include "fuzz/fuzzentries.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

fuzz::Entry g_entry = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers' warnings about bad input would only slow the run down.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    static QApplication app(argc, argv); // the language files are applied to widgets
    fuzz::Prepare();
    for (const fuzz::Target& target : fuzz::Targets()) {
        if (qstrcmp(target.name, FUZZ_TARGET) == 0)
            g_entry = target.entry;
    }
    if (!g_entry) {
        std::fprintf(stderr, "no fuzz entry named %s\n", FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString problem = g_entry(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "finding in %s: %s\n", FUZZ_TARGET, qPrintable(problem));
        std::abort();
    }
    return 0;
}
