#include "app/mainform/design/tabcaptionsfit.h"

#include <QEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace app {

namespace {

class TabCaptionsFit : public QObject {
public:
    TabCaptionsFit(QTabWidget& tabs, int minWidth)
        : QObject(&tabs)
        , m_tabs(tabs)
        , m_minWidth(minWidth)
    {
        tabs.tabBar()->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A caption or the font changed, or a tab came or went: the bar asks for a new layout.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange
            || event->type() == QEvent::Show)
            fit();
        return false;
    }

private:
    void fit()
    {
        QTabBar* bar = m_tabs.tabBar();
        // Without scroll arrows and eliding, the bar asks for every tab at its full width.
        const int captions = bar->sizeHint().width();
        const int frame = 2 * m_tabs.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &m_tabs);
        const int width = std::max(m_minWidth, captions + frame);
        if (m_tabs.width() != width || m_tabs.minimumWidth() != width)
            m_tabs.setFixedWidth(width);
    }

    QTabWidget& m_tabs;
    int m_minWidth;
};

} // namespace

void FitTabCaptions(QTabWidget& tabs, int minWidth)
{
    tabs.setUsesScrollButtons(false);
    tabs.setElideMode(Qt::ElideNone);
    new TabCaptionsFit(tabs, minWidth);
}

} // namespace app
