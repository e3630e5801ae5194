#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/file_writer.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/aruanne.h"

#include <QFile>

using zq::util::_;

namespace zq::statements {

namespace {

// A file failure is the user's to see; the caller only learns that it
// failed.
template <typename Work> bool reportingFailure(Work&& work) {
    try {
        work();
        return true;
    } catch (const zq::util::EZQError&) {
        zq::util::reportCurrentException();
    } catch (...) {
        zq::util::getUserDialogs().Error(_("Tundmatu süsteemi viga"), _("Viga"));
    }
    return false;
}

} // namespace

bool TAruanne::LoadFromFile(const QString& fileName) {
    return reportingFailure([&] {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw zq::util::EZQError(_("Faili \"%1\" ei saa avada: %2").arg(fileName, file.errorString()));
        LoadFromStream(file);
    });
}

bool TAruanne::SaveToFile(const QString& fileName) {
    return reportingFailure([&] {
        // Written beside the old file and put in its place only when whole.
        zq::util::AtomicFileWriter file(fileName);
        SaveToStream(file);
        file.commit();
    });
}

} // namespace zq::statements
