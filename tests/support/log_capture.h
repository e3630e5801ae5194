#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zq::test {

// Collects what the code under test writes to the Qt log while it lives
// (one at a time; the previous handler comes back afterwards). Each line is
// "category: text".
class LogCapture {
public:
    LogCapture()
        : m_previous(qInstallMessageHandler(&LogCapture::handle)) {
        current() = this;
    }
    ~LogCapture() {
        current() = nullptr;
        qInstallMessageHandler(m_previous);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return m_lines; }
    QString text() const { return m_lines.join(u'\n'); }

private:
    static LogCapture*& current() {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (LogCapture* c = current())
            c->m_lines << QString::fromLatin1(context.category ? context.category : "default") +
                              QStringLiteral(": ") + message;
    }

    QtMessageHandler m_previous;
    QStringList m_lines;
};

} // namespace zq::test
