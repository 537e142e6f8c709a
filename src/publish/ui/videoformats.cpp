#include "publish/ui/videoformats.h"

namespace publish::ui {

namespace {

class NoVideoFormats : public VideoFormats {
public:
    std::optional<VideoProfile> Current() const override { return std::nullopt; }
    bool Pick(QWidget*) override { return false; }
};

} // namespace

std::unique_ptr<VideoFormats> CreateVideoFormats() { return std::make_unique<NoVideoFormats>(); }

} // namespace publish::ui
