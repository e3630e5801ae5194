/*
 * Keeps one title for the whole process, empty until setApplicationTitle is first called.
 */
#include "shell/common/app_title.h"

namespace zq::shell {

namespace {
QString& title() {
    static QString value;
    return value;
}
} // namespace

QString getApplicationTitle() {
    return title();
}

void setApplicationTitle(const QString& value) {
    title() = value;
}

} // namespace zq::shell
