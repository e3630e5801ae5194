#pragma once

#include "core/db/transaction.h"
#include "finance/statements/kujuaru.h"
#include "finance/tax/kmdinf.h"
#include "ledger/maindata/zqmaindata.h"

#include <map>
#include <vector>

namespace zq::test {

// The VAT return of a month as the return's own computation gives it: its
// main part by symbol, its annex's sales and purchase lines and its summary
// per partner.
struct KmdOfMonth {
    std::map<QString, double> lines;
    std::vector<zq::tax::KmdMyygiRida> myygid;
    std::vector<zq::tax::KmdOstuRida> ostud;
    std::vector<zq::tax::KmdPartnerRida> partnerid;
};

inline KmdOfMonth kmdOfMonth(zq::ledger::TdmZQMainData& zq, int year, int month) {
    zq::db::Transaction company(zq.dbFirma);
    zq::db::Transaction central(zq.dbMainData);
    zq::statements::KujuAruCacheHost host;
    host.setLauncher(zq::statements::makeKujuAruLauncher(host, company, &central));
    zq::tax::TdmKmdInf kmd(zq, host, nullptr);
    kmd.EsitusValuuta = QStringLiteral("EUR");
    kmd.AruAasta = year;
    kmd.AruKuu = month;
    kmd.LeiaAruTyyp();
    kmd.Arvuta();
    KmdOfMonth r;
    for (const zq::tax::KmdPohiRida& l : kmd.tamPohiOsa)
        r.lines[l.ROW_SYMBOL] = l.SUMMA.value_or(0);
    r.myygid = kmd.quMyygid;
    r.ostud = kmd.quOstud;
    r.partnerid = kmd.quAruanne;
    return r;
}

} // namespace zq::test
