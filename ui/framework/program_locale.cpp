#include "ui/framework/program_locale.h"

#include "core/util/date_text.h"
#include "core/util/format_settings.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace zq::ui {

namespace {

// Qt's file list writes a file's time by the operating system's locale
// ("2 Jan 2027 05:31:08" on a C or English desktop), not by the default
// one: the dialog's list reads it through this proxy in the programs' one
// date format instead.
class FileDatesProxy : public QIdentityProxyModel {
public:
    explicit FileDatesProxy(QObject* parent)
        : QIdentityProxyModel(parent) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == kModifiedColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return zq::util::DateTimeText(files->lastModified(mapToSource(index)));
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kModifiedColumn = 3; // QFileSystemModel's "Date Modified"
};

} // namespace

TProgramLocaleScope::TProgramLocaleScope() {
    m_previous = QLocale();
    QLocale::setDefault(QLocale(QLocale::Estonian, QLocale::Estonia));
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TProgramLocaleScope::~TProgramLocaleScope() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    QLocale::setDefault(m_previous);
}

bool TProgramLocaleScope::eventFilter(QObject* watched, QEvent* event) {
    // A date edit takes its locale's short format ("dd.MM.yy" in Estonian)
    // when it is made; one whose window set no format of its own gets the
    // programs' date format before it is first shown.
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        if (auto* files = qobject_cast<QFileDialog*>(watched); files && !files->proxyModel())
            files->setProxyModel(new FileDatesProxy(files));
        if (auto* edit = qobject_cast<QDateEdit*>(watched)) {
            QString localeFormat = edit->locale().dateFormat(QLocale::ShortFormat);
            const QString shown = edit->displayFormat();
            // Qt may have widened a two-digit year of the locale's format.
            if (shown == localeFormat ||
                (!localeFormat.contains(QLatin1String("yyyy")) &&
                 shown == localeFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"))))
                edit->setDisplayFormat(zq::util::getFormatSettings().shortDateFormat);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zq::ui
