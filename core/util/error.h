#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace zq::util {

// The base of every failure the suite raises. It carries the message the user
// sees (Estonian, already translated) and, separately, a detail for the log
// that is never shown in a message box.
class EZQError : public std::exception {
public:
    explicit EZQError(QString message, QString detail = {})
        : m_message(std::move(message))
        , m_detail(std::move(detail))
        , m_utf8(m_message.toUtf8()) {}

    const QString& message() const noexcept { return m_message; }
    const QString& detail() const noexcept { return m_detail; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_detail;
    QByteArray m_utf8;
};

} // namespace zq::util
