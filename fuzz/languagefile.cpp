#include "fuzz/fuzzentries.h"

#include "core/languages/interfacefiles.h"

namespace fuzz {

// An interface language file: its texts, edited and written back, read as written.
QString LanguageFile(QByteArrayView input)
{
    Prepare();
    // Emptied once: the input is written over the last one in place.
    static const QString file = Scratch(QStringLiteral("languagefile")) + QStringLiteral("megazine.xml");
    if (const QString problem = WriteInput(file, input); !problem.isEmpty())
        return problem;
    QList<core::InterfaceText> texts = core::ReadInterfaceTexts(file);
    if (texts.isEmpty())
        return {};
    for (core::InterfaceText& text : texts)
        text.text = QStringLiteral("edited <&> ") + text.label;
    if (!core::WriteInterfaceTexts(file, texts))
        return {};
    const QList<core::InterfaceText> again = core::ReadInterfaceTexts(file);
    if (again.size() != texts.size())
        return QStringLiteral("%1 texts written, %2 read").arg(texts.size()).arg(again.size());
    for (qsizetype i = 0; i < again.size(); ++i) {
        // Each element takes the text of the first edited one with its label.
        if (again[i].text.left(11) != QLatin1String("edited <&> "))
            return QStringLiteral("text %1 reads \"%2\"").arg(i).arg(again[i].text);
    }
    return {};
}

} // namespace fuzz
