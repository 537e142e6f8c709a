/*
 * Reads and updates single values by treating an ini file as a list of lines. Both directions
 * split the file with readLines and recognise lines with sectionOf and keyLine, so what is written
 * can be found again. A write changes or inserts one line, then puts the whole list back through a
 * QSaveFile.
 */
#include "core/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

namespace {

QStringList readLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // Dropping carriage returns lets both line-ending styles read alike. The last newline goes
    // too, or each rewrite would add a blank line at the end.
    text.remove(u'\r');
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// The section name of a "[name]" line, or a null string for any other line.
QString sectionOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool keyLine(const QString& line, const QString& key, QString* value)
{
    // The first "=" divides the line, so a value may contain more of them: "a=b=c" is key "a" with
    // value "b=c".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::LongLong:
    case QMetaType::Long:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen digits keep 0.1 as "0.1" instead of showing its binary rounding error.
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

} // namespace

QString IniReadString(const QString& file, const QString& section, const QString& key, const QString& def)
{
    bool inSection = false;
    for (const QString& line : readLines(file)) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            inSection = name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && keyLine(line, key, &value)) {
            // The length check keeps a lone quote from counting as both ends. A value of two
            // quotes gives an empty string, not the default.
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return def;
}

bool IniWriteValue(const QString& file, const QString& section, const QString& key, const QVariant& value)
{
    QStringList lines = readLines(file);
    const QString entry = key.trimmed() + u'=' + valueText(value);
    qsizetype sectionLine = -1;
    qsizetype insertAt = -1;
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull()) {
            // The next section header ends the search, so only the first section of that name is
            // changed.
            if (sectionLine >= 0)
                break;
            if (name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
                sectionLine = insertAt = i;
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (keyLine(lines[i], key, nullptr)) {
            lines[i] = entry;
            written = true;
        } else if (!lines[i].trimmed().isEmpty()) {
            // Remembers the last line with content, so a new key lands before the blank lines that
            // separate sections. With "[A]", "x=1", "", "[B]", this is 1 and the new key of A goes
            // in at index 2.
            insertAt = i;
        }
    }
    if (!written) {
        if (sectionLine < 0) {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << u'[' + section.trimmed() + u']' << entry;
        } else {
            lines.insert(insertAt + 1, entry);
        }
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A failed write is remembered by QSaveFile and makes the commit fail, so its result is not
    // checked here.
    out.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return out.commit();
}

} // namespace core
