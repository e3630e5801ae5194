#include "core/util/exception_report.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

#include <QLoggingCategory>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace zq::util {

namespace {

Q_LOGGING_CATEGORY(lcActionErrors, "zq.errors")

// Showing may itself fail (a dialog that cannot be built, a test's dialogs
// that refuse): the failure is logged, never passed on, because the caller
// is already the last handler before the event loop.
void show(const QString& text) noexcept {
    try {
        getUserDialogs().Error(text);
    } catch (const std::exception& e) {
        qCCritical(lcActionErrors).noquote() << "showing the message failed:" << e.what();
    } catch (...) {
        qCCritical(lcActionErrors) << "showing the message failed";
    }
}

} // namespace

QString unexpectedErrorText() {
    return _("Ootamatu viga: programm ei suutnud tegevust lõpetada ja katkestas selle. Üksikasjad on "
             "kirjutatud logisse.");
}

QString exceptionTypeName(const std::exception& e) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && name ? name : typeid(e).name());
    std::free(name);
    return result;
}

QString reportCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const EZQError& e) {
            if (!e.detail().isEmpty())
                qCWarning(lcActionErrors).noquote() << e.message() << "--" << e.detail();
            if (e.message().isEmpty())
                return {};
            show(e.message());
            return e.message();
        } catch (const std::exception& e) {
            qCCritical(lcActionErrors).noquote()
                << "unexpected exception" << exceptionTypeName(e) << QString::fromLocal8Bit(e.what());
        } catch (...) {
            qCCritical(lcActionErrors) << "unexpected exception of an unknown type";
        }
        const QString text = unexpectedErrorText();
        show(text);
        return text;
    } catch (...) {
        // Only building a text can fail here (out of memory): nothing more
        // can be told.
        return {};
    }
}

} // namespace zq::util
