#include "tools/orlswf/converteroptions.h"

namespace tools::orlswf {

namespace {

bool readNumber(const QString& text, int low, int high, int& value)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < low || number > high)
        return false;
    value = number;
    return true;
}

} // namespace

bool ParseConverterOptions(const QStringList& arguments, ConverterOptions& options, QString& error)
{
    static const QStringList flags { QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("-f"),
        QStringLiteral("-G") };
    static const QStringList valued { QStringLiteral("-T"), QStringLiteral("-j"), QStringLiteral("-P"),
        QStringLiteral("-s"), QStringLiteral("-p") };
    QStringList positionals;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (flags.contains(argument))
            continue;
        if (!valued.contains(argument)) {
            if (argument.startsWith(u'-') && argument.size() > 1) {
                error = QStringLiteral("unknown option %1").arg(argument);
                return false;
            }
            positionals << argument;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value").arg(argument);
            return false;
        }
        const QString value = arguments.at(++i);
        bool ok = true;
        if (argument == u"-T")
            ok = readNumber(value, 1, 255, options.version);
        else if (argument == u"-j")
            ok = readNumber(value, 0, 100, options.quality);
        else if (argument == u"-p")
            ok = readNumber(value, 1, 1000000, options.page);
        else if (argument == u"-P")
            options.password = value;
        if (!ok) {
            error = QStringLiteral("bad value %1 for %2").arg(value, argument);
            return false;
        }
    }
    if (positionals.size() != 2) {
        error = QStringLiteral("expected the PDF and the SWF file");
        return false;
    }
    options.pdf = positionals.at(0);
    options.swf = positionals.at(1);
    return true;
}

} // namespace tools::orlswf
