#include "ledger/arireg/arireglookup.h"

#include "core/db/dataset.h"
#include "core/db/memdataset.h"
#include "core/util/edisecret.h"
#include "core/util/error.h"
#include "core/util/inifile.h"
#include "core/util/user_dialogs.h"

namespace zq::arireg {

namespace {

QString text(const zq::db::DataSet& row, const char* name) {
    return row.value(QString::fromLatin1(name)).toString().trimmed();
}

} // namespace

TAriregLookup::TAriregLookup(Factory make)
    : m_make(std::move(make)) {}

TAriregLookup::~TAriregLookup() = default;

TdmAriregAPI& TAriregLookup::dmAriregAPI() {
    if (!m_api)
        m_api = m_make();
    return *m_api;
}

bool TAriregLookup::LookupByCode(const QString& regNr, zq::partners::TAriregAndmed& found, QString& error) {
    try {
        zq::util::TCursorScope wait(zq::util::CursorShape::HourGlass);
        zq::db::MemDataSet& rows = dmAriregAPI().SearchCompany(regNr.trimmed(), true, true);
        if (!rows.isActive() || rows.isEmpty())
            return false;
        found = ariregAndmedOf(rows);
        return true;
    } catch (const zq::util::EZQError& e) {
        error = e.message();
        return false;
    }
}

TAriregLookup::Factory ariregFromIniFile(const QString& iniFileName) {
    return [iniFileName] {
        zq::util::TUTF8IniFile ini(iniFileName);
        return std::make_unique<TdmAriregAPI>(
            readAriregSettings(ini, zq::util::TEdiSecretProtector::forIniFile(iniFileName)));
    };
}

zq::partners::TAriregAndmed ariregAndmedOf(const zq::db::DataSet& row) {
    zq::partners::TAriregAndmed a;
    a.Nimi = text(row, "nimi");
    a.KmRegNr = text(row, "kmkr_nr");
    a.Aadr1 = text(row, "asukoht_ettevotja_aadressis");
    a.Postiindeks = text(row, "indeks_ettevotja_aadressis");
    a.Staatus = text(row, "ettevotja_staatus_tekstina");
    // "Kesklinna linnaosa, Tallinn, Harju maakond": the county last, the
    // city or rural municipality before it.
    QStringList parts = text(row, "asukoha_ehak_tekstina").split(QStringLiteral(", "), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.back().endsWith(QStringLiteral("maakond")))
        a.Maakond = parts.takeLast().trimmed();
    if (!parts.isEmpty())
        a.Linn = parts.back().trimmed();
    a.Aadress = text(row, "ads_normaliseeritud_taisaadress");
    if (a.Aadress.isEmpty()) {
        QStringList whole;
        for (const QString& p : {a.Aadr1, a.Linn, a.Postiindeks})
            if (!p.isEmpty())
                whole << p;
        a.Aadress = whole.join(QStringLiteral(", "));
    }
    return a;
}

bool TAriregLookup::AriregLookup(const QString& regNr, bool, zq::partners::TAriregAndmed& found,
                                 QString& error) {
    return LookupByCode(regNr, found, error);
}

} // namespace zq::arireg
