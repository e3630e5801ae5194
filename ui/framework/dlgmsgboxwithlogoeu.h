#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace zq::ui {

// A message box with the European Union's logo above the text, for the
// messages of services paid from its funds. The dialog is as wide as the
// logo panel; a text taller than the content panel makes it taller, at most
// as tall as the screen's work area.
class TdlgMsgBoxWithLogoEU : public QDialog {
    Q_OBJECT
public:
    // An empty caption gives the application's title.
    TdlgMsgBoxWithLogoEU(QWidget* owner, const QString& text, const QString& caption);

    // The logo: the blue flag with its circle of twelve golden stars.
    static QPixmap logo();

private:
    QLabel* Image1 = nullptr;
    QFrame* panContent = nullptr;
    QLabel* lblText = nullptr;
    QPushButton* Button1 = nullptr;
};

// Shows the message modally.
void ShowMessageWithLogo(const QString& text, const QString& caption, QWidget* owner = nullptr);

} // namespace zq::ui
