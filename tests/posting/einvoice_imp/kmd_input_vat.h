#pragma once

#include "core/db/transaction.h"
#include "finance/statements/kujuaru.h"
#include "finance/tax/kmdinf.h"
#include "ledger/maindata/zqmaindata.h"

#include <gtest/gtest.h>

namespace zq::test {

// The input VAT line of the company's VAT return of the month, as the
// finance program's return computes it from the journal.
inline double kmdInputVat(zq::ledger::TdmZQMainData& dm, int year, int month) {
    zq::db::Transaction company(dm.dbFirma);
    zq::db::Transaction central(dm.dbMainData);
    zq::statements::KujuAruCacheHost host;
    host.setLauncher(zq::statements::makeKujuAruLauncher(host, company, &central));
    zq::tax::TdmKmdInf kmd(dm, host);
    kmd.EsitusValuuta = QStringLiteral("EUR");
    kmd.AruAasta = year;
    kmd.AruKuu = month;
    kmd.LeiaAruTyyp();
    kmd.Arvuta();
    for (const zq::tax::KmdPohiRida& r : kmd.tamPohiOsa)
        if (r.ROW_SYMBOL == QLatin1String("inputVatTotal"))
            return r.SUMMA.value_or(0.0);
    ADD_FAILURE() << "the return has no input VAT line";
    return 0;
}

} // namespace zq::test
