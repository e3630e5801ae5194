#pragma once

#include "payroll/calc/palgadok_fwd.h"
#include "payroll/calc/palgadok_saatmine.h"
#include "payroll/calc/palgakaardi_uuendus.h"

#include "payroll/calc/palgalistifilter.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zq::db {
class DataSet;
}

namespace zq::payroll {

// The calculation-cards list's confirmation filter.
enum class TKinnitatudFilter { Koik = 0, Jah = 1, Ei = 2 };

// --- the conditions of the list's filter bar, over PALGA_AK_HEAD -------------
// Every typed text reaches the statement only as a bound value or, for ids,
// as a number literal the search criteria checked.

// A person (by id expression or a part of the name) or a person-card class.
TListiTingimus palgaAkIsikuTingimus(const QString& tekst, bool klass, const QString& collate);
// Payroll periods as an id expression over P_PER_ID.
TListiTingimus palgaAkPerioodiTingimus(const QString& tekst);
// Confirmed or unconfirmed cards; none for Koik.
TListiTingimus palgaAkKinnitatudTingimus(TKinnitatudFilter kinnitatud);
// The valid versions (0, 4) or also the deleted and new ones (0, 2, 4, 5).
TListiTingimus palgaAkOlekuTingimus(bool ainultKehtivad);
// Cards with totals only.
TListiTingimus palgaAkTyhjadTingimus(bool peidaTyhjad);
// Cards with a row of the pay types: alternatives separated by ";", a range
// "a..b", a comparison (<, <=, >, >=, =) or "<>" to leave a code out.
TListiTingimus palgaAkTasuLiigiTingimus(const QString& tekst);
// The same over any document's rows: the heads of paisTabel having a row of
// readTabel (key readTabel + "_ID", head link idVeerg) of the pay types.
TListiTingimus readTasuLiigiTingimus(const QString& tekst, const QString& readTabel, const QString& paisTabel,
                                     const QString& idVeerg);

// The list's columns: the captions of its fields, "Jah"/"Ei" for the
// yes/no columns, the ids hidden. Called after every open.
void palgaAkListiVeerud(zq::db::DataSet& ds);

// The outcome of mailing the list's documents.
using TKaartideSaatmine = TPalgaDokSaatmine;

// The operations of the calculation-cards list that are no widget's: the
// confirmation of its rows, their PDF files and their e-mail, over the
// list's dataset (the payroll module's quPalgaArvestKaardid).
class TPalgaArvestKaardid : public TPalgaDokFailiNimi {
public:
    // uuendus (not owned, may be null) is told of each card confirmed.
    TPalgaArvestKaardid(TdmTooPalkFirma& palk, dokseaded::TPalgaDokSeaded& dokSeaded,
                        epost::TPalgaEpost& epost, TPalgaKaardiUuendus* uuendus = nullptr);

    // Confirms the valid cards (STATE 0) of the current row or of every row
    // that are unconfirmed (kinnitamata) or confirmed already (kinnitatud:
    // posted again); the number confirmed. Each card confirmed is told to
    // the module's TPalgaKaardiUuendus. An error of the card module ends
    // the walk.
    int KinnitaKaardid(zq::db::DataSet& ds, bool ainultAktiivne, bool kinnitatud, bool kinnitamata);

    // The card's PDF file name of the row, with ".pdf".
    QString FailiNimi(const zq::db::DataSet& ds) override;
    // The cards of the current row or of every row as PDF files in the
    // folder; the number written.
    int SalvestaPdf(zq::db::DataSet& ds, bool koik, const QString& kataloog, TfmPalkBaasPrinterData& data);
    // Each card's PDF (rendered in memory) to its person's address through
    // the user's mail settings. A single card without an address says
    // "Töötaja e-posti aadress määramata"; a refused mail is shown and the
    // run goes on; the progress follows the rows.
    TKaartideSaatmine SaadaEpostiga(zq::db::DataSet& ds, bool koik, TfmPalkBaasPrinterData& data);
    // Files dropped on a card: stored as attachment documents linked to the
    // card, all in one document (yksManus) or one document per file; kinds
    // that may not be attachments are passed over. The number of files
    // stored.
    int LisaManused(int palgaAkHeadId, const QStringList& failid, bool yksManus);

    // The plain-text body of the mails: the company's name, address and
    // telephone.
    QString KirjaSisu() const;

private:
    TdmTooPalkFirma& m_palk;
    dokseaded::TPalgaDokSeaded& m_dokSeaded;
    epost::TPalgaEpost& m_epost;
    TPalgaKaardiUuendus* m_uuendus;
};

} // namespace zq::payroll
