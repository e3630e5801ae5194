/*
 * Builds the mail settings of a user from the user record and checks that they suffice for
 * sending. The check stops at the first problem and hands its text to the caller, to a dialog, or
 * both.
 */
#include "core/net/kasutajasmtp.h"

#include "core/maindata/maindata.h"
#include "core/net/smtp.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

namespace zq::net {

using zq::util::_;

TKasutajaSmtp TKasutajaSmtp::fromKasutaja(const zq::maindata::TKasutajaInfo& k) {
    TKasutajaSmtp s;
    s.server = k.SMTP_SERVER.trimmed();
    s.needsLogin = k.SMTP_AUTH;
    s.address = k.E_POST.trimmed();
    // The outer trim removes the joining space when either name is empty.
    s.senderName = QString(k.EESNIMI.trimmed() + u' ' + k.PERENIMI.trimmed()).trimmed();
    s.savedPassword = k.SmtpPassword;
    return s;
}

QString kasutajaEpostVali() {
    return _("Kasutaja e-post");
}

bool KontrolliKasutajaSmtp(const QString& server, const QString& saatja, QString* teade, bool naita,
                           const QString& saatjaVali, const TKasutajaSmtp* parool) {
    QString t;
    if (server.trimmed().isEmpty()) {
        t = _("Kasutaja: SMTP-serveri nimi puudu !");
    } else if (saatja.trimmed().isEmpty()) {
        t = _("Kasutaja e-posti aadress puudu !");
    } else {
        try {
            // checkMailAddress reports a bad address by throwing; its message becomes the text,
            // and an empty text afterwards means the address passed.
            checkMailAddress(saatjaVali.isEmpty() ? kasutajaEpostVali() : saatjaVali, saatja.trimmed());
        } catch (const SmtpError& e) {
            t = e.message();
        }
        // Looked at only after server and address are in order, and only when the caller passes a
        // record whose server needs a login.
        if (t.isEmpty() && parool && parool->needsLogin && parool->savedPassword.isEmpty()) {
            if (teade)
                *teade = _("Kasutaja SMTP-serveri parool puudu !");
            return false;
        }
        if (t.isEmpty())
            return true;
    }
    if (teade)
        *teade = t;
    if (naita)
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, t, QString());
    return false;
}

} // namespace zq::net
