#pragma once

#include "ledger/arireg/dmariregapi.h"
#include "ledger/partners/partnerdata_host.h"

#include <QString>

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
}

namespace zq::arireg {

// The one business-register client of a program, made on its first use
// (the settings and the protected account are read then, not at start-up)
// and kept until the program ends. The program's start-up owns it and
// hands it to the partner module, whose register check asks it.
class TAriregLookup : public zq::partners::TPartnerAriregLookup {
public:
    using Factory = std::function<std::unique_ptr<TdmAriregAPI>()>;
    explicit TAriregLookup(Factory make);
    ~TAriregLookup() override;
    TAriregLookup(const TAriregLookup&) = delete;
    TAriregLookup& operator=(const TAriregLookup&) = delete;

    TdmAriregAPI& dmAriregAPI();

    // The company of a registry code, as the partner card takes it: by code,
    // former names too, the default limit. False when nothing was found or
    // the register could not be asked (error holds why then).
    bool LookupByCode(const QString& regNr, zq::partners::TAriregAndmed& found, QString& error);
    // The partner module's check: LookupByCode, asked or not.
    bool AriregLookup(const QString& regNr, bool interactive, zq::partners::TAriregAndmed& found,
                      QString& error) override;

private:
    Factory m_make;
    std::unique_ptr<TdmAriregAPI> m_api;
};

// The factory of the installation: settings of the ini, the account opened
// with the installation's key beside it.
TAriregLookup::Factory ariregFromIniFile(const QString& iniFileName);

// The company of the dataset's current row: name, VAT number, street
// address, the city and county of the address's administrative text, the
// postal code, the full address and the status text.
zq::partners::TAriregAndmed ariregAndmedOf(const zq::db::DataSet& row);

} // namespace zq::arireg
