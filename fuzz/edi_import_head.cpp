// The head of a received EDI document as the EDI import keeps it
// (warehouse/edoc/dmtelemaimp): read from the operator's XML text without
// the database; and the protected form of the stored account secrets.
//
// Input: the bytes of a document.
// Checks: only EZQError comes out; an empty type text is kept as "(empty)"
// with the unknown type; a stored value that is not protected reads back as
// it is, and a protected-looking one either opens or raises EZQError.

#include "core/util/edisecret.h"
#include "core/util/error.h"
#include "core/util/xml_loader.h"
#include "fuzz/fuzz_support.h"
#include "warehouse/edoc/dmtelemaimp.h"

#include <QTemporaryDir>

using namespace zq::edoc;
using zq::util::TEdiSecretProtector;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const QByteArray bytes = input.rest();
    try {
        const zq::util::XmlDocument doc = zq::util::loadXmlDocument(bytes);
        const TEdiImpHead h = TdmTelemaImp::ReadEdiImpHead(doc);
        zqfuzz::check(!h.docType.isEmpty(), "an empty type text was kept empty", h.docType);
        if (h.docType == QLatin1String("(empty)"))
            zqfuzz::check(h.type == EDokTyyp::Unknown, "an empty type has a known code", h.docType);
    } catch (const zq::util::EZQError&) {
    }
    static QTemporaryDir dir;
    static const TEdiSecretProtector protector(dir.filePath(QStringLiteral("zq_secret.key")));
    const QString stored = QString::fromUtf8(bytes);
    try {
        const QString plain = protector.Unprotect(stored);
        if (!TEdiSecretProtector::IsProtected(stored))
            zqfuzz::check(plain == stored, "a value in clear did not read back as it is", stored);
    } catch (const zq::util::EZQError&) {
        zqfuzz::check(TEdiSecretProtector::IsProtected(stored), "a value in clear raised", stored);
    }
    return 0;
}
