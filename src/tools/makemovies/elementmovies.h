#pragma once

#include <QString>

// Writes a style movie beside each stock thumbnail: for every data/elements/**.jpg (but image/none.jpg) a
// one-frame bitmap movie of the picture at <program folder>/elements/<same path>.swf, a "_mini" movie for each
// music skin, and None.swf, the plain rectangle of new shapes, beside the first shape. False on the first
// failure, with the path in failed.
bool WriteElementMovies(const QString& dataElements, const QString& programFolder, QString& failed);
