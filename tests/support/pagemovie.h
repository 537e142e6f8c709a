#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// A bitmap page movie as the PDF converter writes it: a picture whose left half is green and right half
// yellow, as a JPEG filling the stage. Returns the movie's path.
QString WritePageMovie(const QString& path, const QSize& stage);

// Whether two colours differ by less than JPEG's error in every channel.
bool NearColour(const QColor& a, const QColor& b);
