#include "shell/common/app_title.h"

namespace zq::shell {

namespace {
QString& title() {
    static QString value;
    return value;
}
} // namespace

QString GetApplicationTitle() {
    return title();
}

void SetApplicationTitle(const QString& value) {
    title() = value;
}

} // namespace zq::shell
