#pragma once

#include "payroll/calc/palgadok_fwd.h"
#include "payroll/orders/palgaorderi_uuendus.h"

#include "payroll/calc/palgadok_saatmine.h"

#include "payroll/calc/palgalistifilter.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace zq::db {
class DataSet;
}

namespace zq::payroll {

// The payroll-orders list's payment-state filter, as its items stand.
enum class TMakseSeisundFilter {
    Koik = 0,
    PoleMakstud = 1,
    MakseToos = 2,
    MakseTeostatud = 3,
    PoleTehtud = 4
};

// --- the conditions of the list's filter bar, over PALGAORDERI_HEAD -----------
// Typed texts reach the statement only as bound values or, for ids, as
// number literals the search criteria checked.
TListiTingimus palgaOrderIsikuTingimus(const QString& tekst, bool klass, const QString& collate);
TListiTingimus palgaOrderPerioodiTingimus(const QString& tekst);
// The payment dates from..to (a null date is an open end); none without a date.
TListiTingimus palgaOrderMakseKuupTingimus(const QDate& algus, const QDate& lopp);
// "Pole makstud + Makse töös" is every order not paid yet.
TListiTingimus palgaOrderMakseSeisundiTingimus(TMakseSeisundFilter seisund);
// The valid versions (0, 4) or also the deleted and new ones (0, 2, 4, 5).
TListiTingimus palgaOrderOlekuTingimus(bool ainultKehtivad);
// Orders with a row of the pay types ("A;B", ranges, comparisons, "<>").
TListiTingimus palgaOrderTasuLiigiTingimus(const QString& tekst);

// The list's columns: the captions of its fields, the ids hidden.
void palgaOrderListiVeerud(zq::db::DataSet& ds);

// The outcome of mailing the list's documents.
using TOrderiteSaatmine = TPalgaDokSaatmine;

// The operations of the payroll-orders list that are no widget's: its
// rows' PDF files, their e-mail and their posting again, over the list's
// dataset (the payroll module's quPalgaOrderid).
class TPalgaOrderid : public TPalgaDokFailiNimi {
public:
    // uuendus (not owned, may be null) is told of each order posted again.
    TPalgaOrderid(TdmTooPalkFirma& palk, dokseaded::TPalgaDokSeaded& dokSeaded, epost::TPalgaEpost& epost,
                  TPalgaOrderiUuendus* uuendus = nullptr);

    // The order's PDF file name of the row, with ".pdf".
    QString FailiNimi(const zq::db::DataSet& ds) override;
    // The orders of the current row or of every row as PDF files in the
    // folder; the number written.
    int SalvestaPdf(zq::db::DataSet& ds, bool koik, const QString& kataloog, TfmPalkBaasPrinterData& data);
    // Each order's PDF (rendered in memory) to its person's address through
    // the user's mail settings. A single order without an address says
    // "Töötaja e-posti aadress määramata"; a refused mail is shown and the
    // run goes on.
    TOrderiteSaatmine SaadaEpostiga(zq::db::DataSet& ds, bool koik, TfmPalkBaasPrinterData& data);
    // The listed orders that are confirmed and current posted again, each
    // in its own order module; the number posted. An error ends the walk
    // (the orders posted before it stay posted).
    int Konteeri(zq::db::DataSet& ds);

private:
    TdmTooPalkFirma& m_palk;
    TPalgaOrderiUuendus* m_uuendus;
    dokseaded::TPalgaDokSeaded& m_dokSeaded;
    epost::TPalgaEpost& m_epost;
};

} // namespace zq::payroll
