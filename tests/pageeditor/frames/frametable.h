#pragma once

#include "recordinghost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace framestest {

// A row: what the user does to a freshly loaded frame, the calls the window gets, and what the frame's
// values then hold.
template <class Frame, class Values> struct Row {
    const char* what;
    std::function<void(Frame&)> act;
    std::vector<HostCall> calls;
    std::function<bool(const Values&)> holds;
};

// Runs each row on a new frame made by `make` and loaded with `loaded`.
template <class Frame, class Values>
void RunRows(const std::vector<Row<Frame, Values>>& rows, const Values& loaded,
    const std::function<std::unique_ptr<Frame>(RecordingHost&)>& make)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingHost host;
        std::unique_ptr<Frame> frame = make(host);
        frame->resize(1280, 70);
        frame->show();
        frame->Load(loaded);
        EXPECT_TRUE(host.calls.empty()) << "loading sends nothing";
        row.act(*frame);
        EXPECT_EQ(host.calls, row.calls);
        if (row.holds) {
            EXPECT_TRUE(row.holds(frame->values()));
        }
    }
}

template <class Frame> std::function<std::unique_ptr<Frame>(RecordingHost&)> Maker()
{
    return [](RecordingHost& host) { return std::make_unique<Frame>(host); };
}

} // namespace framestest
