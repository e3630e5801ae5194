#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace zq::test {

// Answers modal dialogs as they open: each time a modal widget is active,
// the handler gets it (once per opening) and may fill and close it.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> handler)
        : m_handler(std::move(handler)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == m_last)
                return;
            m_last = w;
            ++m_count;
            m_handler(w);
            m_last = nullptr;
        });
        m_timer.start();
    }
    int Count() const { return m_count; }

private:
    std::function<void(QWidget*)> m_handler;
    QTimer m_timer;
    QWidget* m_last = nullptr;
    int m_count = 0;
};

} // namespace zq::test
