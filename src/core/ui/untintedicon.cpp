#include "core/ui/untintedicon.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOption>

namespace core::ui {

namespace {

// A picture file read when it is first drawn, at the size it is drawn: a list of two hundred pages lays out
// from the files' headers and decodes only the pictures that come into view. Every mode but Disabled draws
// the picture as it is.
class FilePictureEngine final : public QIconEngine {
public:
    explicit FilePictureEngine(const QString& file)
        : m_file(file)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap shown = pixmap(rect.size(), mode, state);
        if (shown.isNull())
            return;
        const QSize size = shown.size();
        painter->drawPixmap(QRect(rect.x() + (rect.width() - size.width()) / 2,
                                rect.y() + (rect.height() - size.height()) / 2, size.width(), size.height()),
            shown);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return fitted(fullSize(), size); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const QSize wanted = fitted(fullSize(), size);
        if (wanted.isEmpty())
            return {};
        if (m_shown.size() != wanted) {
            // the decoder scales a JPEG as it reads it, far faster than reading it whole and scaling that
            QImageReader reader(m_file);
            reader.setScaledSize(wanted);
            m_shown = QPixmap::fromImage(reader.read());
        }
        if (mode != QIcon::Disabled || m_shown.isNull())
            return m_shown;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, m_shown, &option);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        const QSize size = fullSize();
        return size.isEmpty() ? QList<QSize>() : QList<QSize> { size };
    }

    bool isNull() override { return fullSize().isEmpty(); }
    QString key() const override { return QStringLiteral("pagewing-file-picture"); }
    QIconEngine* clone() const override { return new FilePictureEngine(m_file); }

private:
    // At most `bounds`, the picture's shape kept; a smaller picture is not enlarged.
    static QSize fitted(const QSize& picture, const QSize& bounds)
    {
        if (picture.isEmpty() || (picture.width() <= bounds.width() && picture.height() <= bounds.height()))
            return picture;
        return picture.scaled(bounds, Qt::KeepAspectRatio);
    }

    // From the file's header, read once.
    QSize fullSize()
    {
        if (!m_headerRead) {
            m_headerRead = true;
            m_size = QImageReader(m_file).size();
        }
        return m_size.isValid() ? m_size : QSize();
    }

    QString m_file;
    bool m_headerRead = false;
    QSize m_size;
    QPixmap m_shown; // at the size last asked for
};

} // namespace

QIcon UntintedIcon(const QPixmap& picture)
{
    QIcon icon(picture);
    icon.addPixmap(picture, QIcon::Selected);
    return icon;
}

QIcon UntintedIcon(const QString& file) { return QIcon(new FilePictureEngine(file)); }

} // namespace core::ui
