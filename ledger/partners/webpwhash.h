#pragma once

#include <QString>

namespace zq::partners {

// The two salts the web shop mixes into a partner's login digest. They are
// the company's settings (WEB_PW_SOOL_1, WEB_PW_SOOL_2 in SETUP_PARAMS),
// shared with the web shop; these are the web shop's own values, used when
// the company has none.
struct TWebPwSalts {
    QString First = QStringLiteral("Zq7Kp2");
    QString Second = QStringLiteral("Vp3 x9Lm");
};

// The digest of a partner's web login as the web shop checks it: SHA-1 over
// the user id, the password and the two salts, each character as one
// US-ASCII byte ("?" for a character outside ASCII), written as 40 lower-case
// hexadecimal digits. The digest is the web shop's format and stays so; a
// stronger hash needs the web shop to change first.
QString MakeWebPwHash(const QString& userId, const QString& password, const TWebPwSalts& salts = {});

// True when every character of the text is plain ASCII; a password outside
// it is refused, because such characters all become the same byte above.
bool isAsciiText(const QString& text);

// The rules a new web password keeps, checked in this order: the minimum
// length (characters), the repeat, plain ASCII only, at least one digit and
// one other character. The message of the first one broken; empty when the
// password may be stored.
QString CheckNewWebPassword(const QString& password, const QString& repeat, int minLength = 6);

} // namespace zq::partners
