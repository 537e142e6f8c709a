#pragma once

#include "core/pagebatch.h"
#include "core/pageworkers.h"
#include "import/pdftoolcalls.h"

#include <QString>

#include <memory>
#include <vector>

namespace import {

class ConverterDocument;

using core::PageWorker;
using core::PageWorkers;
using core::UsableCoreCount;

// A worker that keeps one converter (Orlswf.dll --batch) running on `document` and asks it for
// requests[index], storing the answer in replies[index]. A converter that ends or breaks the talk costs
// only the page in hand (its reply says so); the next page starts a new one. Both vectors are the
// owner's, sized before the workers start.
// With `started`, the worker that comes first takes over the converter already running on the document.
// A converter that gives no answer within `pageTimeLimitMs` is killed (its reply is overTime), and the next
// page starts a new one.
std::unique_ptr<PageWorker> MakeConverterWorker(const QString& program, const QString& workingFolder,
    const core::PageBatchDocument& document, const std::vector<core::PageBatchRequest>& requests,
    std::vector<core::PageBatchReply>& replies, ConverterDocument* started = nullptr,
    int pageTimeLimitMs = PageTimeLimitMs);

} // namespace import
