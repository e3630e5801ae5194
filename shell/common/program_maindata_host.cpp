/*
 * Answers the main data module's requests for a date and for a web page, and opens an address only
 * when it passes the scheme and host check.
 */
#include "shell/common/program_maindata_host.h"

#include "ui/framework/dlgcalendar.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QUrl>

namespace zq::shell {

// A bare host name without a scheme parses as a path, so it is refused, as is a file address.
bool isWebAddress(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

bool TProgramMainDataHost::ShowCalendar(QDate& date) {
    const std::optional<QDate> picked =
        zq::ui::TdlgCalendar::pickDate(QApplication::activeWindow(), QDateTime(date, QTime()));
    if (picked)
        date = *picked;
    return picked.has_value();
}

void TProgramMainDataHost::OpenUrl(const QString& url) {
    if (isWebAddress(url))
        QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

} // namespace zq::shell
