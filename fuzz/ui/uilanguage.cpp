#include "fuzz/fuzzentries.h"

#include "core/ui/formtranslator.h"
#include "core/ui/widgettexts.h"
#include "core/uilanguage.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

#include <memory>
#include <utility>
#include <stdexcept>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define FUZZ_LEAK_CHECKED 1
#endif
#endif

namespace fuzz {

namespace {

// A form with what the language files treat apart: captions of several kinds, a hint, nesting, and the
// splitter whose panes go by fixed names. Design captions say where each widget sits.
std::unique_ptr<QWidget> designForm()
{
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("form"));
    form->setWindowTitle(QStringLiteral("design form"));
    auto* label = new QLabel(QStringLiteral("design label"), form.get());
    label->setObjectName(QStringLiteral("lb_title"));
    label->setToolTip(QStringLiteral("design hint"));
    auto* group = new QGroupBox(QStringLiteral("design group"), form.get());
    group->setObjectName(QStringLiteral("gb_options"));
    (new QCheckBox(QStringLiteral("design check"), group))->setObjectName(QStringLiteral("cb_all"));
    auto* splitter = new QSplitter(form.get());
    splitter->setObjectName(QStringLiteral("SplitterCenter"));
    for (const char* name : { "pnl_left", "pnl_right" }) {
        auto* pane = new QWidget(splitter);
        pane->setObjectName(QLatin1String(name));
        auto* button = new QPushButton(QStringLiteral("design ") + QLatin1String(name), pane);
        button->setObjectName(QStringLiteral("btn_") + QLatin1String(name));
        splitter->addWidget(pane);
    }
    return form;
}

QStringList captionsOf(const QWidget* widget)
{
    QStringList texts { core::ui::CaptionOf(widget) + u'|' + core::ui::HintOf(widget) };
    for (const QWidget* child : widget->findChildren<QWidget*>())
        texts << child->objectName() + u'=' + core::ui::CaptionOf(child) + u'|' + core::ui::HintOf(child);
    return texts;
}

// The keys of the constants and the menus of a language document, for comparing lookups before and after
// a rewrite.
struct Keys {
    QStringList constants, menus;
};

Keys keysOf(const QByteArray& file)
{
    QDomDocument document;
    Keys keys;
    if (!document.setContent(file))
        return keys;
    const QDomElement language = document.documentElement();
    if (language.tagName() != QLatin1String("Language"))
        return keys;
    for (auto [section, list] : { std::pair { "Constants", &keys.constants }, { "Menus", &keys.menus } }) {
        for (QDomElement e = language.firstChildElement(QLatin1String(section)).firstChildElement(); !e.isNull();
             e = e.nextSiblingElement())
            *list << e.tagName();
    }
    return keys;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

const QByteArray kIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<UILanguages default="en"><Language id="en">lang.xml</Language></UILanguages>)";

// Made once and kept: the design form is only read, the work form is set back to the design's texts (or
// blank ones) before each use.
struct Forms {
    std::unique_ptr<QWidget> design = designForm();
    std::unique_ptr<QWidget> work = designForm();

    QWidget* reset(bool blank)
    {
        const QList<QWidget*> from = design->findChildren<QWidget*>() << design.get();
        const QList<QWidget*> to = work->findChildren<QWidget*>() << work.get();
        for (qsizetype i = 0; i < to.size(); ++i) {
            core::ui::SetCaption(to[i], blank ? QString() : core::ui::CaptionOf(from[i]));
            core::ui::SetHint(to[i], blank ? QString() : core::ui::HintOf(from[i]));
        }
        return work.get();
    }
};

QString check(QByteArrayView input, Forms& forms)
{
    // Emptied once: only the two files are ever written there, each over the last input's.
    static const QString folder = Scratch(QStringLiteral("uilanguage"));
    const qsizetype nul = input.indexOf('\0');
    const QByteArrayView index = nul < 0 ? QByteArrayView(kIndex) : input.first(nul);
    const QByteArrayView language = nul < 0 ? input : input.sliced(nul + 1);
    const QString indexPath = folder + QStringLiteral("UILangCFG.xml");
    const QString languagePath = folder + QStringLiteral("lang.xml");
    if (QString problem = WriteInput(indexPath, index); !problem.isEmpty())
        return problem;
    if (QString problem = WriteInput(languagePath, language); !problem.isEmpty())
        return problem;

    core::TUILanguage before;
    // The fixed index names the language file beside it; only an index from the input is looked at first.
    QString named = languagePath;
    try {
        if (nul >= 0)
            named = before.GetLanguageFile(indexPath);
        if (!named.isEmpty() && !QDir::cleanPath(named).startsWith(folder))
            return QStringLiteral("the index names a language file outside its folder: ") + named;
        before.LoadFromIndex(indexPath);
    } catch (const std::runtime_error&) {
        return {};
    }
    // Only the file the fixed index names is written below.
    if (nul >= 0 && QDir::cleanPath(named) != QDir::cleanPath(languagePath))
        return {};

    const QByteArray original = language.toByteArray();
    const bool formWasThere = !before.FormElement(QStringLiteral("QWidget")).isNull();
    core::ui::TranslateForm(before, forms.reset(false));

    if (!core::ui::SaveFormCaptionsToLanguageFile(languagePath, forms.design.get()))
        return contentOf(languagePath) == original ? QString() : QStringLiteral("a failed write changed the file");

    core::TUILanguage after;
    try {
        after.LoadFromIndex(indexPath);
    } catch (const std::runtime_error& error) {
        return QStringLiteral("the rewritten file does not load: ") + QString::fromLocal8Bit(error.what());
    }
    const Keys keys = keysOf(original);
    for (const QString& key : keys.constants) {
        if (after.GetConstant(key) != before.GetConstant(key))
            return QStringLiteral("constant %1 reads \"%2\" instead of \"%3\"")
                .arg(key, after.GetConstant(key), before.GetConstant(key));
    }
    for (const QString& key : keys.menus) {
        if (after.GetMenuText(key) != before.GetMenuText(key))
            return QStringLiteral("menu %1 reads \"%2\" instead of \"%3\"")
                .arg(key, after.GetMenuText(key), before.GetMenuText(key));
    }
    if (!formWasThere) {
        QWidget* blank = forms.reset(true);
        core::ui::TranslateForm(after, blank);
        // The form's own caption is not written; it keeps what the blanking left.
        blank->setWindowTitle(forms.design->windowTitle());
        if (captionsOf(blank) != captionsOf(forms.design.get()))
            return QStringLiteral("the written captions translate to: ") + captionsOf(blank).join(u',');
    }
    return {};
}

} // namespace

// The program's language files: an index and the language file it names (the input holds the index
// before a NUL byte; without one, the input is the language file under a fixed index). The language is
// loaded, looked up and applied to a form, then the form's captions are written into the file: the
// rewritten file still loads, keeps every text it held, and translates the form back to its captions.
QString UILanguage(QByteArrayView input)
{
    Prepare();
    static Forms& forms = *[] {
        // The first texts shown fill Qt's font caches. Qt keeps its font files in per-thread data that it
        // frees only when the thread ends, which the main thread never does before the leak check at exit:
        // what this one-time set-up allocates is not counted as a leak (what hangs off it later neither).
        // The per-input check is untouched.
#ifdef FUZZ_LEAK_CHECKED
        __lsan::ScopedDisabler setUp;
#endif
        static Forms made;
        check(kIndex + '\0' + R"(<Language><Constants><A>a</A></Constants></Language>)", made);
        return &made;
    }();
    return check(input, forms);
}

} // namespace fuzz
