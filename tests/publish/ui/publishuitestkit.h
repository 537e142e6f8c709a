#pragma once

#include <QString>

class QWidget;

namespace publishuitest {

// The program's English texts for the life of the guard (dialogs are translated as they are made).
struct EnglishTexts {
    EnglishTexts();
    ~EnglishTexts();
};

// Shows the widget (its skin loads on the first show) and saves what it draws under build/tests/publish/.
void SaveScreenshot(QWidget& widget, const QString& name);

} // namespace publishuitest
