/*
 * Times book.xml through the model, once writing and once reading, and sets a bare parser pass
 * beside them. All three take their text from one function that builds it on first use, so their
 * figures describe the same bytes.
 */
#include "samplebook.h"

#include "core/modelclasses.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

using namespace core;

namespace {

// A book.xml of 1,000 pages with 10 elements each (pictures, texts, a gallery and a video, with their
// actions and effects), in 10 chapters.
const QByteArray& LargeBookXml()
{
    // Built on the first call and kept until the program ends; later calls return the same bytes.
    static const QByteArray text = [] {
        RegisterModelClasses();
        TBook book;
        for (int c = 0; c < 10; ++c) {
            Tchapter* chapter = book.AddChapter();
            for (int p = 0; p < 100; ++p) {
                Tpage* page = chapter->AddPage();
                // The second argument differs for every element of the book: chapter 2, page 3,
                // element 4 gives 2034, and the last one gives 9999.
                for (int e = 0; e < 10; ++e)
                    page->AddElement(testsupport::MakeSampleElement(e, c * 1000 + p * 10 + e));
            }
        }
        return book.SaveXmlText();
    }();
    return text;
}

void BM_WriteBookXml1000Pages(benchmark::State& state)
{
    // Loaded once outside the loop, so only SaveXmlText is timed.
    TBook book;
    book.LoadXmlText(LargeBookXml());
    for (auto _ : state)
        benchmark::DoNotOptimize(book.SaveXmlText());
    state.SetBytesProcessed(state.iterations() * LargeBookXml().size());
}
// The reporter in model_bench_main.cpp finds the medians by these function names; after a rename
// its ratio line is no longer printed.
BENCHMARK(BM_WriteBookXml1000Pages)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_ReadBookXml1000Pages(benchmark::State& state)
{
    const QByteArray& text = LargeBookXml();
    for (auto _ : state) {
        // A new book for each round, so its construction and destruction count as part of reading.
        TBook book;
        book.LoadXmlText(text);
        benchmark::DoNotOptimize(book.Count());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReadBookXml1000Pages)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The floor for reading: one QXmlStreamReader pass over the same file, touching every attribute value.
void BM_PlainStreamReaderBookXml1000Pages(benchmark::State& state)
{
    const QByteArray& text = LargeBookXml();
    for (auto _ : state) {
        QXmlStreamReader reader(text);
        qsizetype seen = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement) {
                for (const QXmlStreamAttribute& attribute : reader.attributes())
                    seen += attribute.value().size();
            }
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_PlainStreamReaderBookXml1000Pages)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace
