#pragma once

#include <QString>

#include <functional>

namespace core {
class TProject;
}

// The book both project benchmarks open: a default layout.xml and one chapter of `pages` bitmap pages in the
// work folder, each with the text the PDF tools would have written beside it.
void BuildBenchBook(core::TProject& project, const QString& work, int pages);

// How long `run` took, in milliseconds.
double TimedMs(const std::function<void()>& run);
