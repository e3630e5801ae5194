#include "shell/common/program_maindata_host.h"

#include <QDesktopServices>
#include <QUrl>

namespace zq::shell {

bool isWebAddress(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

void TProgramMainDataHost::OpenUrl(const QString& url) {
    if (isWebAddress(url))
        QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

} // namespace zq::shell
