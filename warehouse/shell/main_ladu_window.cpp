#include "warehouse/shell/main_ladu_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace zq::warehouse::shell {

void raiseSubWindow(QMdiSubWindow& sub) {
    if (sub.isMinimized())
        sub.showNormal();
    sub.show();
    if (QMdiArea* area = sub.mdiArea())
        area->setActiveSubWindow(&sub);
}

} // namespace zq::warehouse::shell
