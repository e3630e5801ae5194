#pragma once

#include <QLocale>
#include <QObject>

namespace zq::ui {

// The programs speak Estonian in what Qt formats by itself too: while it
// lives, the default locale is Estonian (numbers and dates a widget writes
// out), every date edit whose window chose no display format shows the one
// date format of the format settings ("02.01.2027") rather than the
// locale's short one, and a file dialog's "Muudetud" column reads in that
// format too. The locale the scope found is put back at its end (a
// program's run in a test).
class TProgramLocaleScope : public QObject {
    Q_OBJECT
public:
    TProgramLocaleScope();
    ~TProgramLocaleScope() override;
    TProgramLocaleScope(const TProgramLocaleScope&) = delete;
    TProgramLocaleScope& operator=(const TProgramLocaleScope&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLocale m_previous;
};

} // namespace zq::ui
