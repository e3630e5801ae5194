#pragma once

#include <QString>

#include <vector>

namespace zq::maindata {
class TdmMainData;
struct TKasutajaInfo;
} // namespace zq::maindata

namespace zq::shell {

// One company of KASUTAJA_FIRMAD_VIEW as the company chooser lists it; a
// NULL column reads as 0 or empty.
struct CompanyRow {
    QString FIR_KOOD;
    QString ROLE_ID;
    QString ROLE_NAME;
    QString FIR_KOGUNIMI;
    int LUGEJA = 0;
    int KLIENDIHALDUR = 0;
    int PALGAMOODULI_KASUTUS = 0;
    // The company demands the user's ID card when positive.
    int FIR_CHECK_ID_CARD = 0;
};

// What the user typed: an empty text does not narrow the list.
struct CompanyFilter {
    QString kood; // the whole code, any case
    QString nimi; // a part of the full name, in the database's collation
};

// The companies that the central database grants the logged-in user,
// narrowed by the filter and ordered by code. The typed texts are bound as
// parameters, never put into the statement.
class CompanySearch {
public:
    explicit CompanySearch(zq::maindata::TdmMainData& mainData)
        : m_mainData(mainData) {}

    // Empty while the central database is not attached.
    std::vector<CompanyRow> search(const CompanyFilter& filter) const;

private:
    zq::maindata::TdmMainData& m_mainData;
};

// The ID-card check of the company being opened: demanded when the company
// and the user both ask for it. A demanded check needs the user's personal
// code; without one the company is refused with `refusal`.
struct IdCardCheck {
    bool demanded = false;
    QString requiredIdCode; // the user's trimmed personal code when demanded
    QString refusal;        // set when the check cannot even start
};
IdCardCheck checkIdCard(int firCheckIdCard, const zq::maindata::TKasutajaInfo& user);

} // namespace zq::shell
