/*
 * Small independent helpers for the page editor: zoom positions, fitting pictures and forms into a
 * space, file and style names, colours and text. The zoom functions belong together, since both
 * stepping functions rest on the scale that ZoomPercent defines. DrawImageFitted places its
 * picture with FitRectInBox, and unique names and style captions both start from
 * FileNameWithoutExt.
 */
#include "pageeditor/pageeditorutils.h"

#include "core/colorutils.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace pageeditor {

// Positions 0 to 200 map to 50 to 600 percent, with half a percent per position below 100 and 5
// percent above it: 40 gives 70 and 120 gives 200.
int ZoomPercent(int p)
{
    if (p < 100)
        return p / 2 + 50;
    if (p == 100)
        return 100;
    return 5 * p - 400;
}

// Moves to the next multiple of 10 percent. Below 100 that is up to 20 positions: 30 (65 percent)
// goes to 40 (70), then to 60 (80). Above, 103 (115 percent) goes to 104 (120).
int ZoomInPosition(int p)
{
    if (p < 100) {
        p = (p / 2) % 10 != 0 ? (p / 20) * 20 + 20 : 2 * (p / 2) + 20;
    } else {
        const int a = 5 * p - 500;
        p = a % 10 != 0 ? (a / 10) * 2 + 102 : p + 2;
    }
    return std::clamp(p, 0, 200);
}

// The reverse step: 50 (75 percent) goes to 40 (70), and 103 (115) to 102 (110). Position 100
// belongs to the lower scale here and goes to 80.
int ZoomOutPosition(int p)
{
    if (p <= 100) {
        const int a = (p / 2) % 10;
        p = a != 0 ? p - 2 * a : p - 20;
    } else {
        const int a = 5 * p - 500;
        p = a % 10 != 0 ? (a / 10) * 2 + 100 : p - 2;
    }
    return std::clamp(p, 0, 200);
}

// The larger ratio decides the scale and the rest is centred: 200 by 100 in a box of 100 by 100
// gives ratio 2 and an inset of 25 above and below. Empty sizes return the box, as they would
// divide by zero.
QRect FitRectInBox(const QRect& content, const QRect& box)
{
    if (content.width() <= 0 || content.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return box;
    const double a = double(content.width()) / box.width();
    const double b = double(content.height()) / box.height();
    if (a >= b) {
        const int inset = int(std::lround((box.height() - content.height() / a) / 2));
        return QRect(QPoint(box.left(), box.top() + inset), QPoint(box.right(), box.bottom() - inset));
    }
    const int inset = int(std::lround((box.width() - content.width() / b) / 2));
    return QRect(QPoint(box.left() + inset, box.top()), QPoint(box.right() - inset, box.bottom()));
}

QSize EnsureMinFormSize(const QSize& form, const QSize& screen, double heightFraction, double widthFraction)
{
    const int minWidth = int(std::lround(screen.width() * widthFraction));
    const int minHeight = int(std::lround(screen.height() * heightFraction));
    return QSize(std::max(form.width(), minWidth), std::max(form.height(), minHeight));
}

bool DrawImageFitted(const QString& pictureFile, QImage& target)
{
    QImageReader reader(pictureFile);
    const QImage picture = reader.read();
    // Tested before the fill, so a failure leaves `target` untouched.
    if (picture.isNull() || target.isNull())
        return false;
    target.fill(Qt::white);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FitRectInBox(picture.rect(), target.rect()), picture);
    return true;
}

// Counts up from 1 until a name is free: a taken pic.png becomes pic(1).png, then pic(2).png.
QString MakeUniqueFileName(const QString& path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString folder = path.left(path.size() - info.fileName().size());
    const QString name = FileNameWithoutExt(info.fileName());
    const int dot = info.fileName().lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : info.fileName().mid(dot);
    for (int n = 1;; ++n) {
        const QString candidate = folder + name + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + ext;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString FileNameFromUrl(const QString& url) { return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1); }

QString FileNameWithoutExt(const QString& path)
{
    QString name = path.mid(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// Blue_12.swf gives Blue; a name with nothing left, such as _3.swf, gives None.
QString StyleCaption(const QString& stylePath)
{
    static const QRegularExpression numberedCopy(QStringLiteral("_\\d+$"));
    QString name = FileNameWithoutExt(stylePath).trimmed();
    name.remove(numberedCopy);
    if (name.isEmpty())
        return QStringLiteral("None");
    // The stock action button's movie has a maker's code for a name; its picker group names it.
    if (name.compare(QLatin1String("DZAN12"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Action Button");
    return name;
}

QString GetLastDotPart(const QString& text) { return text.mid(text.lastIndexOf(QLatin1Char('.')) + 1); }

bool ForceFolder(const QString& folder) { return QDir().mkpath(folder); }

void SplitByChar(const QString& text, QChar delimiter, QStringList& target)
{
    target.append(text.split(delimiter, Qt::SkipEmptyParts));
}

// Only ASCII letters and digits pass. Empty text gives true, as all_of does for an empty range.
bool IsAlphaNumeric(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
}

quint32 ColorToOpaqueArgb(quint32 colour) { return 0xFF000000u | core::BgrToRgb(colour); }

quint32 ColorToArgbPercent(quint32 colour, int opacityPercent)
{
    // Integer division rounds down: 50 percent gives 127, 100 gives 255.
    const quint32 alpha = quint32(std::clamp(opacityPercent, 0, 100) * 255 / 100);
    return (alpha << 24) | core::BgrToRgb(colour);
}

quint32 AlphaOfArgb(quint32 argb) { return argb >> 24; }

// Meant for text already known to be too wide, because the dots are appended even to text that
// would fit.
QString EllipsizeText(const QFontMetrics& metrics, const QString& text, int maxWidth)
{
    const QString dots = QStringLiteral("...");
    const int dotsWidth = metrics.horizontalAdvance(dots);
    if (text.isEmpty() || maxWidth <= 0 || dotsWidth >= maxWidth)
        return QString();
    // Binary search over prefix lengths shorter than the whole text.
    int low = 0;
    int high = int(text.size()) - 1;
    while (low < high) {
        // The middle is rounded up so that the loop ends: with low 3 and high 4, rounding down
        // would give 3 again and `low = mid` would not advance.
        const int mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) + dotsWidth <= maxWidth)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low) + dots;
}

QString ActionTypeName(int type)
{
    static const char* const names[] = { "No Action", "Goto Page", "Open Link", "Email", "Pop-up Window", "FSCommand",
        "Call Javascript Function", "Play Video", "Play Music", "Play SWF", "Play Gallery" };
    // The bound has to follow the table, whose eleven names are indexed by type.
    return type >= 0 && type <= 10 ? QString::fromLatin1(names[type]) : QString();
}

} // namespace pageeditor
