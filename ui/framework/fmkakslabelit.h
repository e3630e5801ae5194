#pragma once

#include <QWidget>

class QLabel;

namespace zq::ui {

// A progress window with two titled lines ("Konto:" / "Partner:" ...) that a
// long run shows and updates; it stays on top and has no translation
// component: the caller sets every text.
class TfmKaksLabelit : public QWidget {
    Q_OBJECT
public:
    explicit TfmKaksLabelit(QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lbTitle1 = nullptr;
    QLabel* lbTitle2 = nullptr;
    QLabel* lbContent1 = nullptr;
    QLabel* lbContent2 = nullptr;
};

} // namespace zq::ui
