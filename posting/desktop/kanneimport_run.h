#pragma once

#include "core/db/transaction.h"
#include "core/util/verified_library.h"
#include "ledger/journal/kanne_konteeri.h"
#include "posting/desktop/impdll_plugin.h"
#include "posting/payments/pvvkoodid.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq::posting {

class TdmPvvImport;

// A program variable list as a plug-in sees it: the names of the list's
// variables and their values as text, set and read through ZqImpVarListApi.
// A plug-in's date text read by Qt's ISO parsers: a date-time, else a date at
// midnight, else a time of the time-only day; invalid when none reads it.
QDateTime qtIsoDateTime(const QString& text);

class TImpVarListBridge : public ZqImpVarList {
public:
    explicit TImpVarListBridge(zq::journal::ContInpVarList& list);
    zq::journal::ContInpVarList& list() const { return m_list; }
    // Variables the plug-in set since the list was last cleared.
    bool anySet() const { return m_anySet; }

    // What a plug-in's text becomes in a variable of the cell's type.
    static void setFromText(zq::autopost::ContInpVar& var, const QString& text);

private:
    static std::int32_t apiCount(ZqImpVarList* l);
    static const char16_t* apiName(ZqImpVarList* l, std::int32_t i);
    static void apiSetValue(ZqImpVarList* l, std::int32_t i, const char16_t* text);
    static const char16_t* apiValue(ZqImpVarList* l, std::int32_t i);
    static void apiClearValues(ZqImpVarList* l);

    zq::journal::ContInpVarList& m_list;
    std::vector<std::u16string> m_names;
    std::u16string m_value;
    bool m_anySet = false;
};

// The nine entry points of a bound import library.
struct TImpDllEntries {
    TImpAlustaFn Alusta = nullptr;
    TImpLeiaTehingFn LeiaTehing = nullptr;
    TImpLeiaGrupiRidaFn LeiaGrupiRida = nullptr;
    TImpAnnaMuutujadFn AnnaMuutujad = nullptr;
    TImpPuhastaMuutujateListFn PuhastaMuutujateList = nullptr;
    TImpLopetaFn Lopeta = nullptr;
    TImpKinnitaViimaneTehingFn KinnitaViimaneTehing = nullptr;
    TImpTehinguTyypToetatudFn TehinguTyypToetatud = nullptr;
    TImpSalvestaTehinguRidaFn SalvestaTehinguRida = nullptr;
};

// The state of one import run kept by the journal desktop: the definition,
// the bound library and its plug-in session, the import session row, the
// statement header of the session, the default types and the deferred
// positions of the code check.
class TKanneImportRun {
public:
    explicit TKanneImportRun(zq::db::Database& dbFirma);
    ~TKanneImportRun();

    // --- the definition ----------------------------------------------------
    int impDefId = 0;
    QString defName;
    QString dllId;
    bool pvvVahetabel = false;   // statement staging mode
    bool importTehingud = false; // posting through transaction types
    bool noPvvTable = true;
    std::vector<TImpMapping> mapping;

    // --- the library and its session ---------------------------------------
    std::unique_ptr<zq::util::TVerifiedLibrary> library;
    TImpDllEntries dll;
    void* handle = nullptr;
    QString fileName; // the file the plug-in read; empty when none
    QString checksum; // SHA-256 (hex) of that file
    QString proposedComment;

    // --- the import session ------------------------------------------------
    zq::db::Transaction trImport;
    int impSessId = 0;
    int errorCount = 0;

    // --- statement staging -------------------------------------------------
    bool headerStored = false;
    int pvvId = 0;
    TPvvTehLiik debitDefault, creditDefault;
    QList<int> deferredPositions;
    int stagedCount = 0;
    std::unique_ptr<TdmPvvImport> ownPvvImport;
    // The statement variables, made once per run and cleared per transaction.
    std::unique_ptr<zq::journal::ContInpVarList> statementVars;
    std::unique_ptr<TImpVarListBridge> statementBridge;
    int loopCount = 0;
    int duplicateCount = 0;

    // --- the transaction loop ----------------------------------------------
    QString currentSysNimi;
    bool typePrepared = false;
    int postedCount = 0;

    // An empty UTF-16 text for the kind argument of every call.
    const char16_t* kind() const { return u""; }
    void forgetLibrary();
};

// The signed message of an import library: bound to its file name.
QByteArray importPluginSignedMessage(const QString& fileName, const QByteArray& content);

// The 32 statement variables of one transaction, in their order.
std::unique_ptr<zq::journal::ContInpVarList> makeStatementVars();

} // namespace zq::posting
