#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace zq::persons {

// Where a funded-pension withholding end came from.
enum class TKogumPensLopuLiik {
    Puudub = 0,
    MaksedLopevad = 1,     // CONTRIBUTION_END_DATE
    KontoSuletud = 2,      // PENSION_ACCOUNT_CLOSE_DATE
    KohustusLopetatud = 3, // the start of a duty period marked "M"
};

// The funded-pension register's answer for one person, or what a person card
// says of it. A new record is all empty.
struct TIKPInfo {
    QString IsikuKood;
    bool Kehtiv = false;
    QString Viga;
    bool Liitunud = false;
    QDate AlgusKuup;
    bool OnLopp = false;
    QDate LoppKuup;
    TKogumPensLopuLiik LopuLiik = TKogumPensLopuLiik::Puudub;
    bool Avaldus2010 = false;
    bool Avaldus2014_2017 = false;
    bool Avaldus2020 = false;
};

// The register's payment-duty service: an https address (scheme, host and
// optional port; without a scheme https) from the setting KogumPensHost in
// section [Main] of zqini.ini, and optionally KogumPensCaFile, a PEM file of
// the certificate authorities trusted for it instead of the system's store.
// The certificate and the host name are always checked; plain http is never
// taken, since the query carries a personal code.
struct TKogumPensTeenus {
    QString host = QStringLiteral("https://www.pensionikeskus.ee");
    QString caFile;
};
TKogumPensTeenus readKogumPensTeenus(const QString& iniFileName);

// The request address of the personal code; the code is percent-encoded, so
// no character of it can add a parameter or end the query. Throws EZQError
// for a host that is no https address.
QString KogumPensParinguAadress(const TKogumPensTeenus& teenus, const QString& isikukood);

// Asks the register for the personal code and answers the record; never
// throws: every failure ends in Viga.
TIKPInfo KysiKogumPensInfo(const QString& isikukood, const TKogumPensTeenus& teenus = {});

// Reads a reply of the service into the record (whose IsikuKood the caller
// set). The XML goes through the one loader of outside documents, so a reply
// with a document type declaration is refused. Throws for an unreadable
// reply or date; fills Viga for the answers the service itself gives as
// errors.
void LoeKogumPensVastus(const QByteArray& reply, TIKPInfo& info);

// The text shown to the user.
QString KogumPensInfoTekst(const TIKPInfo& info);

// True when both records say the same (LopuLiik and times of day aside).
bool VordleKogumPensInfo(const TIKPInfo& a, const TIKPInfo& b);

} // namespace zq::persons
