#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace zq::db {
class Field;
}
namespace zq::maindata {
class TdmMainData;
}
namespace zq::ipc {
class TMessageSenderMrlTs;
}
namespace zq::partners {
class TdmPartnerData;
}
namespace zq::ledger {
class TdmLaduMainData;
}
namespace zq::ledger::pricelists {
class TdmHinnakirjad;
}
namespace zq::ledger::artvar {
class TdmArtVar;
}
namespace zq::ledger::pakmat {
class TdmPakendiMaterjalid;
}
namespace zq::ledger::artdetails {
class TdmArtDetails;
}
namespace zq::ledger::terms {
class TdmTingimused;
}
namespace zq::ledger::kaugmyyk {
class TdmKaugMyykKmReg;
}

namespace zq::ui {

class KindLookup;
class TdmBaasTxtExport;
class TdmTxtExport;
class TdmTsData;
class TFirTeenuseRegHolder;
class TMySQLDataSetFilters;
class TCardWindowStates;

// The program's text-print module as the list and document windows use it:
// an export module (binding, list of grids and datasets, report title) whose
// runs show their setup dialog and then preview or print the chosen columns
// as a table report.
class TTxtPrintModule {
public:
    virtual ~TTxtPrintModule();
    virtual TdmBaasTxtExport& ExportModule() = 0;
    virtual void Preview() = 0;
    virtual void Print() = 0;
};

// The program's export and text-print modules (TTxtOutputModules), each made
// on first use: with create unset only an instance that exists already is
// given (none: nullptr).
class TTxtOutputs {
public:
    virtual TdmTxtExport* TxtExport(bool create) = 0;
    virtual TTxtPrintModule* TxtPrint(bool create) = 0;

protected:
    ~TTxtOutputs() = default;
};

// What the windows ask of the running program and its signed-in user, each
// answer read when it is asked. The start-up implements it; what an
// implementation leaves alone answers as below, and so does a services set
// without one.
class TWindowProgram {
public:
    virtual ~TWindowProgram() = default;
    // The user's preference "Salvesta otsingute parameetrid igale firmale
    // eraldi": search values go to the open company's own ini file. Default:
    // no.
    virtual bool PerCompanySearchValues() { return false; }
    // The information system is in use for the signed-in user (an own
    // employee): the "Teabesüsteem" menu and the service-use registration.
    // Default (nullopt): the information-system links module's own answer.
    virtual std::optional<bool> InfoSystemInUse() { return std::nullopt; }
    // The signed-in user may save PDFs and send e-mail. Default (nullopt):
    // the main data module's flag of the open company.
    virtual std::optional<bool> PdfAllowed() { return std::nullopt; }
    // The open company has a usable e-document operator client (the
    // warehouse program's EDI account). Default: none, and the partner card
    // hides its EDI settings.
    virtual bool EdiClientInUse() { return false; }
};

// The program's answers that come from the program-wide ini file: the
// search values' preference (readPerCompanySearchValues), read at each ask;
// the rest are the defaults.
class TMainIniWindowProgram : public TWindowProgram {
public:
    bool PerCompanySearchValues() override;
};

// Prints the special prices of a partner through a special-price form (the
// print library is above the registers).
class TPartEriHinnadPrint {
public:
    virtual ~TPartEriHinnadPrint() = default;
    virtual void PrintPartEriHinnad(QWidget* owner, int partId) = 0;
};

// The address dialog "Aadressi otsing / sisestamine" over the program's
// outside-register clients (the registers are above the windows).
class TAddressDialog {
public:
    virtual ~TAddressDialog() = default;
    // Shows the dialog for an address column of a record in edit, whose
    // parts go into the column's companion columns; true when the user
    // saved. The flags ask for an analysis at opening, one for land-board
    // addresses and one for the others.
    virtual bool EditAddress(QWidget* owner, zq::db::Field& field, bool analyseLandBoard,
                             bool analyseOther) = 0;
};

// What the list, document and report windows and their dialogs use of the
// program's modules. The program's start-up owns the modules and one set of
// these, and hands the set to the constructor of every window it opens; the
// set outlives the windows, which keep a reference to it. A test makes its
// own set. Whatever is left empty is off: no company, no export, no print,
// no PDF or e-mail.
struct TWindowServices {
    // The main data module: the open company's ini file and document folder
    // and the company in report headings. Set once the module exists.
    zq::maindata::TdmMainData* dmMainData = nullptr;
    // The program's lookup broker (filter edits with a look-up button); set
    // once it exists after the login.
    KindLookup* dmOtsija = nullptr;
    // The partner module (the partner datasets); set once it exists after
    // the login.
    zq::partners::TdmPartnerData* dmPartnerData = nullptr;
    // The warehouse main data module (the VAT-rate cache, payment terms,
    // distance-sale registrations, partner discounts); set once it exists
    // after the login.
    zq::ledger::TdmLaduMainData* dmLaduMainData = nullptr;
    // The price-list module (the price lists, their rules and
    // recalculation, a partner's special prices); set once it exists after
    // the login, beside the warehouse main data module.
    zq::ledger::pricelists::TdmHinnakirjad* dmHinnakirjad = nullptr;
    // The item-property module (property types, choice values, uses and an
    // item's values); set once it exists after the login, beside the
    // warehouse main data module.
    zq::ledger::artvar::TdmArtVar* dmArtVar = nullptr;
    // The item-details module (the item card's packaging, storage places,
    // suppliers, links, outside codes and recipes); set once it exists after
    // the login, beside the warehouse main data module.
    zq::ledger::artdetails::TdmArtDetails* dmArtDetails = nullptr;
    // The packaging-material module (the materials the sales packaging
    // names); set once it exists after the login, beside the warehouse main
    // data module.
    zq::ledger::pakmat::TdmPakendiMaterjalid* dmPakendiMaterjalid = nullptr;
    // The terms module (the payment and delivery terms' and extra-cost
    // kinds' registers, a partner's discounts); set once it exists after the
    // login, beside the warehouse main data module.
    zq::ledger::terms::TdmTingimused* dmTingimused = nullptr;
    // The distance-sale VAT registrations' module; set once it exists after
    // the login, beside the warehouse main data module.
    zq::ledger::kaugmyyk::TdmKaugMyykKmReg* dmKaugMyykKmReg = nullptr;
    // The address dialog over the outside-register clients; unset: the
    // windows offer no address dialog.
    TAddressDialog* addressDialog = nullptr;
    // The export module of the "Ekspordi" commands and the text-print
    // module of the print commands; unset: no export and no print.
    TTxtOutputs* txtOutputs = nullptr;
    // The program's answers about itself and its user; unset: each answer's
    // default (TWindowProgram).
    TWindowProgram* program = nullptr;
    // The information-system links (dmTsData) and the link channel
    // (MessageSender) the requests to the information program go through.
    TdmTsData* dmTsData = nullptr;
    zq::ipc::TMessageSenderMrlTs* MessageSender = nullptr;
    // The service-use registration after an output.
    TFirTeenuseRegHolder* FirTeenuseReg = nullptr;
    // The program's filter states of the list windows' datasets (the
    // designed statement and the title-click sort); unset: each window keeps
    // its own.
    TMySQLDataSetFilters* DataSetFilters = nullptr;
    // The special prices' printout; unset: the special-price list offers no
    // printout.
    TPartEriHinnadPrint* partEriHinnadPrint = nullptr;
    // The cards' last page and size for the rest of the run
    // (card_window_states.h); unset: each card starts as it is built.
    TCardWindowStates* cardStates = nullptr;

    // The answers of the interfaces above, false or nullptr when unset.
    TdmTxtExport* getTxtExport(bool create) const {
        return txtOutputs ? txtOutputs->TxtExport(create) : nullptr;
    }
    TTxtPrintModule* getTxtPrint(bool create) const {
        return txtOutputs ? txtOutputs->TxtPrint(create) : nullptr;
    }
    bool isPerCompanySearchValues() const { return program && program->PerCompanySearchValues(); }
    bool isEdiClientInUse() const { return program && program->EdiClientInUse(); }
};

} // namespace zq::ui
