#pragma once

#include <QString>

namespace zq::maindata {
struct TKasutajaInfo;
}

namespace zq::net {

// The signed-in user's own mail settings, read once from the user's row as
// the main data module keeps it after the login: every program that sends
// through the user's server (payroll cards, stock documents) reads them
// here, so the trimming, the sender name and the checks are the same.
struct TKasutajaSmtp {
    QString server; // "host" or "host:port", trimmed
    bool needsLogin = false;
    QString address;       // the user's e-mail address, trimmed
    QString senderName;    // first and last name, each trimmed
    QString savedPassword; // the stored SMTP password (memory only), may be empty

    static TKasutajaSmtp fromKasutaja(const zq::maindata::TKasutajaInfo& kasutaja);
};

// The caption of the user's own address in messages about it.
QString kasutajaEpostVali();

// Whether a mail can be tried with the server and the sender address: the
// cause ("Kasutaja: SMTP-serveri nimi puudu !", "Kasutaja e-posti aadress
// puudu !", or the refusal of an address the client would not send, named
// by saatjaVali, default "Kasutaja e-post") goes to teade when given and,
// with naita, is shown. With parool (the user's settings) a server that
// needs a login without a stored password is refused too, for the runs
// that must not stop at a prompt: "Kasutaja SMTP-serveri parool puudu !"
// goes to teade only, never shown (the caller decides what to do). When
// sending can be tried teade is left as it was.
bool KontrolliKasutajaSmtp(const QString& server, const QString& saatja, QString* teade, bool naita,
                           const QString& saatjaVali = {}, const TKasutajaSmtp* parool = nullptr);

} // namespace zq::net
