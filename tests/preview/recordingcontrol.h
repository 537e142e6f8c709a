#pragma once

#include "preview/flashadapter.h"

#include <QStringList>

namespace previewtest {

// A book movie that keeps every request it is sent, for tests that check what reached the book.
class RecordingControl : public preview::FlashControl {
public:
    QStringList requests;
    QString Movie() const override { return QStringLiteral("/book/book.swf"); }
    bool CallFunction(const QString& request, QString*) override
    {
        requests << request;
        return true;
    }
};

} // namespace previewtest
