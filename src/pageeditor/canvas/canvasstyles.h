#pragma once

#include <QColor>
#include <QHash>
#include <QPainterPath>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pageeditor::canvas {

// The styled looks, read from the book viewer's own style table so that the editor and the published book
// draw a style name the same way: shapes and masks as outlines in a 100 x 100 box, bubble tails, dynamic
// text modes, skin colours. A name missing from the table looks plain, as in the viewer.
class CanvasStyles {
public:
    struct Skin {
        QColor bar;
        QColor accent;
    };

    // The table the program carries (the viewer's module, built in).
    static const CanvasStyles& Builtin();
    // Reads the viewer's module text; tables it cannot find stay empty.
    static CanvasStyles FromViewerModule(const QString& source);

    // "elements/shape/Star.swf" -> "star".
    static QString StyleName(const QString& path);

    // The outline of a shape style in the 100 x 100 box; empty for an unknown name.
    QPainterPath shape(const QString& stylePath) const;
    QPainterPath mask(const QString& stylePath) const;
    // "left", "right", "top", "bottom", or empty for no tail.
    QString bubbleTail(const QString& stylePath) const;
    // "both", "swap", or empty.
    QString dynamicTextMode(const QString& stylePath) const;
    // The default player colours for an unknown name or "none".
    Skin skin(const QString& stylePath) const;

    int shapeCount() const { return int(m_shapes.size()); }
    // The names of each table ("SHAPES", "MASKS", "BUBBLES", "DYNAMIC_TEXTS", "SKINS").
    QStringList names(const QString& table) const;

private:
    // The table entry a style path stands for, by the viewer's rules: the exact name, else without the number
    // of a copy ("star_2"), and for skins without their publication prefix and "_mini" suffix too.
    template <typename Table>
    QString entryOf(const Table& table, const QString& stylePath, bool skinAffixes = false) const;

    QRegularExpression m_numberedCopy;
    QRegularExpression m_skinAffixes;
    QHash<QString, QPainterPath> m_shapes;
    QHash<QString, QString> m_masks;
    QHash<QString, QString> m_bubbles;
    QHash<QString, QString> m_dynamicTexts;
    QHash<QString, Skin> m_skins;
};

// An SVG path's data (the absolute commands M L H V Q C A Z); stops at the first token it cannot read.
QPainterPath ParseSvgPath(const QString& data);

} // namespace pageeditor::canvas
