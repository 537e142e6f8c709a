#pragma once

namespace publish {

struct PublishContext;

// The ten staging steps of every Flash-based output, each announced by its text and log line and followed by
// its step (6 to 82): folders, viewer files, data, template, background, bookcase, other files, elements,
// pages, book files.
void StageResources(PublishContext& context);

} // namespace publish
