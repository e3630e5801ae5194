#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace zq::test {

// Receives what the desktop was asked to open: handed to
// QDesktopServices::setUrlHandler for a scheme, with "open" as its method.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

} // namespace zq::test
