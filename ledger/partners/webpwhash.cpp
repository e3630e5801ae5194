/*
 * Makes the digest of a web login and tests a new password for it; nothing is kept between calls.
 */
#include "ledger/partners/webpwhash.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace zq::partners {

QString MakeWebPwHash(const QString& userId, const QString& password, const TWebPwSalts& salts) {
    const QString joined = userId + password + salts.First + salts.Second;
    QByteArray bytes;
    bytes.reserve(joined.size());
    for (QChar c : joined)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

bool isAsciiText(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QString CheckNewWebPassword(const QString& password, const QString& repeat, int minLength) {
    if (password.size() < minLength)
        return QStringLiteral("Parooli minimaalne pikkus on %1 sümbolit").arg(minLength);
    if (repeat != password)
        return QStringLiteral("Parool ja kordusparool erinevad");
    if (!isAsciiText(password))
        return QStringLiteral("Parool tohib sisaldada ainult ladina tähti, numbreid ja tavalisi märke "
                              "(täpitähed ja muud erimärgid ei sobi)");
    bool digit = false, other = false;
    // Each character sets one of the two flags, and anything but 0 to 9 counts as other: "123456"
    // sets only digit, "1234-5" sets both and passes.
    for (QChar c : password)
        (c >= QLatin1Char('0') && c <= QLatin1Char('9') ? digit : other) = true;
    if (!digit || !other)
        return QStringLiteral("Parool peab sisaldama nii tähti kui ka numbreid");
    return {};
}

} // namespace zq::partners
