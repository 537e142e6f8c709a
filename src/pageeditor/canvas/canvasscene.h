#pragma once

#include <QHash>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <vector>

namespace core {
class XmlElement;
}

namespace pageeditor::canvas {

enum class ElementKind { Picture, Text, DynamicText, Bubble, Gallery, Music, Video, Vimeo, Shape, Unknown };

// One child of the page as the canvas draws it. Numbers are already made safe to draw: non-finite ones take
// their defaults, boxes are clipped to +-20,000 px, so nothing later has to check them again.
struct CanvasElement {
    ElementKind kind = ElementKind::Unknown;
    QString name; // the element's XML name
    QHash<QString, QString> attributes;
    QStringList sources; // img: the texts of its `src` children, source 0 first
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double rotation = 0; // degrees
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    bool keepRatio = false;

    QString attribute(const QString& key, const QString& fallback = {}) const
    {
        return attributes.value(key, fallback);
    }
    bool isText() const
    {
        return kind == ElementKind::Text || kind == ElementKind::DynamicText || kind == ElementKind::Bubble;
    }
};

struct CanvasPage {
    QString name; // page or spreadpage
    QRgb background = 0xFFFFFFFF; // with its alpha
    std::vector<CanvasElement> elements; // index 0 is the page picture when there is one
};

// The kind an element name stands for; Unknown for names the canvas does not draw.
ElementKind KindOfName(const QString& name);
// The element name each add request creates ("as_addtxt" -> "txt"); empty for other names.
QString ElementNameOfAddRequest(const QString& request);

// Reads one element; unknown names give an Unknown element, still holding its place in the list.
CanvasElement ReadElement(const core::XmlElement& element);
// Reads a page; false with the reason for text that is not a well-formed page or spreadpage.
bool ReadPage(const QString& xml, CanvasPage& page, QString* error);
// Reads one element from its XML text; false with the reason when it is not well-formed.
bool ReadElementXml(const QString& xml, CanvasElement& element, QString* error);

// A number from the XML in the C locale; the fallback for empty, malformed or non-finite text.
double ReadNumber(const QString& text, double fallback);
bool ReadBool(const QString& text);
// Colours as the book stores them: a decimal integer whose low 24 bits are RGB.
QRgb ReadRgb(const QString& text, QRgb fallback);
// A page's stored bgcolor: without an alpha byte the colour is opaque, as the viewer reads it.
QRgb PageBackground(qint64 argb);

} // namespace pageeditor::canvas
