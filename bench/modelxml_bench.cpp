/*
 * Times writing, reading and deep copying one generated book of test elements. The loops that
 * build it use fixed counts, so every run works on the same content, and the text that is read
 * back comes from the same function the write benchmark times. Building the source stays outside
 * the timed loops.
 */
#include "testmodel.h"

#include "core/model/xmlelement.h"

#include <benchmark/benchmark.h>

using namespace core;
using namespace testmodel;

namespace {

// A book of the size of a large project: 50 chapters of 40 pages with 6 elements each (12,000 elements).
std::unique_ptr<TTestBook> MakeLargeBook()
{
    RegisterTestModel();
    auto book = std::make_unique<TTestBook>();
    for (int c = 0; c < 50; ++c) {
        auto chapter = std::make_unique<Tchap>();
        for (int p = 0; p < 40; ++p) {
            auto page = std::make_unique<Tpg>();
            page->m_width = 600 + p;
            // Each turn adds one text and one sound, so three turns give the page its 6 elements.
            for (int e = 0; e < 3; ++e) {
                auto text = std::make_unique<Ttext>();
                text->m_x = e;
                text->m_nodevalue = QStringLiteral("Some text on page %1").arg(p);
                page->Add(std::move(text));
                auto sound = std::make_unique<Tsound>();
                sound->m_typevalue = QStringLiteral("mp3");
                page->Add(std::move(sound));
            }
            chapter->Add(std::move(page));
        }
        book->Add(std::move(chapter));
    }
    return book;
}

// Builds a new element tree from the book and then turns it into text, so the write benchmark pays
// for both steps.
QByteArray WriteBook(const TTestBook& book)
{
    XmlElement root(book.RootName());
    book.WriteToNode(root);
    return root.toXml(true, true);
}

void BM_WriteLargeBook(benchmark::State& state)
{
    const auto book = MakeLargeBook();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBook(*book));
}
BENCHMARK(BM_WriteLargeBook)->Unit(benchmark::kMillisecond);

void BM_ReadLargeBook(benchmark::State& state)
{
    // The book made here is gone once this statement ends; only its text lives through the loop.
    const QByteArray text = WriteBook(*MakeLargeBook());
    for (auto _ : state) {
        TTestBook book;
        book.LoadXmlText(text);
        benchmark::DoNotOptimize(book.Count());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ReadLargeBook)->Unit(benchmark::kMillisecond);

void BM_DeepCopyLargeBook(benchmark::State& state)
{
    const auto source = MakeLargeBook();
    for (auto _ : state) {
        // A new target each round, so a copy never lands in a filled book; destroying it is timed
        // as well.
        TTestBook copy;
        copy.AssignFrom(*source);
        benchmark::DoNotOptimize(copy.Count());
    }
}
BENCHMARK(BM_DeepCopyLargeBook)->Unit(benchmark::kMillisecond);

} // namespace
