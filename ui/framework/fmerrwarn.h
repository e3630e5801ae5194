#pragma once

#include <QWidget>

class QListWidget;

namespace zq::ui {

// "Vead ja hoiatused": a window that stays on top and lists the errors and
// warnings of a run (an import), one line each; the caller fills lbTeated
// and shows it.
class TfmErrWarn : public QWidget {
    Q_OBJECT
public:
    explicit TfmErrWarn(QWidget* owner = nullptr);

private:
    QListWidget* lbTeated = nullptr;
};

} // namespace zq::ui
