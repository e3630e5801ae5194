#pragma once

// Drivers of modal dialogs for the window tests: a step run once on the next
// modal dialog, and a driver that answers every modal dialog as it opens.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "tests/support/modal_steps.h"

namespace zq::test {

// Puts path into a shown file dialog as a user typing it would. The dialog's
// own selectFile leaves the name field alone while that field has the focus,
// which it sometimes has already when a test reaches the dialog, and the
// dialog would then answer the name it proposed.
inline void chooseFile(QFileDialog* dialog, const QString& path) {
    dialog->selectFile(path);
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        edit->setText(path);
}

// Runs fn on the next modal dialog other than notThis once it is shown
// (polls for up to five seconds: on a machine busy with other builds and
// tests a dialog, a file dialog above all, can take seconds to appear). The polling timer belongs to the
// application and deletes itself when it is done; the looks share their state without owning one another, so
// nothing stays behind, also when no dialog came. The answer tracks the timer: deleting it drops a step that
// has not run.
inline QPointer<QTimer> whenModal(std::function<void(QWidget*)> fn, QWidget* notThis = nullptr) {
    struct State {
        std::function<void(QWidget*)> fn;
        QElapsedTimer waited;
    };
    auto state = std::make_shared<State>(State{std::move(fn), {}});
    state->waited.start();
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QLatin1String(kWhenModalTimer));
    timer->setInterval(5);
    auto look = [timer, state, notThis] {
        QWidget* w = QApplication::activeModalWidget();
        const bool found = w && w != notThis && w->isVisible();
        if (!found && state->waited.elapsed() < 5000) {
            if (!timer->isActive())
                timer->start();
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (found) {
            // fn may open further dialogs: it runs from its own copy.
            const std::function<void(QWidget*)> step = std::move(state->fn);
            step(w);
        }
    };
    QObject::connect(timer, &QTimer::timeout, timer, look);
    QTimer::singleShot(0, timer, look); // the first look as soon as the loop runs
    return timer;
}

// Clicks the button and hands the modal dialog it opens to step, which
// closes it (a dialog step leaves open is rejected). Answers the class name
// of the dialog, empty when the click opened none.
inline QString clickForDialog(QAbstractButton* button, const std::function<void(QDialog&)>& step) {
    QString opened;
    whenModal([&opened, &step](QWidget* modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        step(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    return opened;
}

// Answers modal dialogs as they open: each time a modal widget is active,
// the handler gets it (once per opening) and may fill and close it. A dialog
// the handler leaves open is handed to it again on the next round; one that
// stays open for kMaxRounds rounds in a row is rejected, so that a handler
// which cannot close its dialog makes the test fail instead of hang.
class ModalDriver {
public:
    static constexpr int kMaxRounds = 300;

    explicit ModalDriver(std::function<void(QWidget*)> handler)
        : m_handler(std::move(handler)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_paused)
                return;
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) {
                m_open = nullptr;
                return;
            }
            if (w == m_last)
                return;
            m_rounds = w == m_open ? m_rounds + 1 : 1;
            m_open = w;
            if (m_rounds > kMaxRounds) {
                // A window that stays modal through every answer (its close
                // refused, a question nobody answers) is named and hidden, so
                // that the run goes on rather than waiting on it for ever.
                m_stuck << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") +
                               w->windowTitle() + u'"';
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
                else
                    w->close();
                if (w->isVisible())
                    w->hide();
                m_open = nullptr;
                return;
            }
            m_last = w;
            ++m_count;
            m_handler(w);
            m_last = nullptr;
        });
        m_timer.start();
    }
    int Count() const { return m_count; }
    // A paused driver leaves every modal window to another driver (one made
    // for the windows a step inside its handler opens) until it goes on.
    void setPaused(bool paused) { m_paused = paused; }
    // The windows that stayed modal through every answer and were hidden.
    const QStringList& Stuck() const { return m_stuck; }

private:
    std::function<void(QWidget*)> m_handler;
    QTimer m_timer;
    QWidget* m_last = nullptr;
    QPointer<QWidget> m_open;
    int m_rounds = 0;
    int m_count = 0;
    bool m_paused = false;
    QStringList m_stuck;
};

} // namespace zq::test
