/*
 * Walks the transactions of a bank statement through a plug-in that writes its values as text into
 * variable lists, first to check them and then to stage them as rows. CheckPvvImport makes the
 * checking pass and leaves the debit and credit defaults in the run object that importRun() shares
 * between the methods. ImportTransactions takes the mapping rows in turn; stageMappingRow finds
 * the transactions of one code, and StagePvvRow fetches each again in full and inserts it or
 * counts it as a duplicate. TImpVarListBridge offers a list to the plug-in by index and converts
 * the text to the variable's type. It refers to the list and copies the names when built, so the
 * list must be complete before that and outlive it.
 */
#include "posting/desktop/dmkannedesktop.h"
#include "posting/desktop/kanneimport_run.h"

#include "core/db/decimal.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmpvvimport.h"
#include "ui/lookup/otsija.h"

#include <QCoreApplication>
#include <QSet>

// Bank statements through an import plug-in: the code and own-account check
// before anything is stored, the staging of one transaction with its
// duplicate rule, and the loop over the definition's mapping rows.

using namespace zq::util;
using zq::autopost::ContInpVar;
using zq::journal::ContInpVarList;

namespace zq::posting {

namespace {

// The same name selects the plug-in's values and the description's variable group in
// stageMappingRow.
const char16_t* const kHeaderGroup = u"HEADER_GROUP";

// The statement variables in their order; dates and times as date-times,
// amounts as the plug-in's text (read as exact decimals), the rest text.
const struct {
    const char* name;
    int type;
} kStatementVars[] = {
    {"OMA_PANGA_KOOD", VarData::String},
    {"PVV_KUUP", VarData::DateTime},
    {"TEHINGU_KUUP", VarData::DateTime},
    {"SUMMA", VarData::String},
    {"VALUUTA", VarData::String},
    {"OPERATSIOON", VarData::String},
    {"OMA_PANGAKONTO", VarData::String},
    {"PANGA_VIIDE", VarData::String},
    {"PARTNER_PANK", VarData::String},
    {"PARTNER", VarData::String},
    {"DOK_NR", VarData::String},
    {"SELGITUS", VarData::String},
    {"DEB_KRE", VarData::String},
    {"KLIENDI_VIIDE", VarData::String},
    {"TEHINGU_TYYP", VarData::String},
    {"PARTNER_PANGA_KOOD", VarData::String},
    {"PARTNER_REGNR_IKOOD", VarData::String},
    {"MAKSE_KUUP", VarData::DateTime},
    {"OPER_NIMI", VarData::String},
    {"BTC_DOMAIN", VarData::String},
    {"BTC_FAMILY", VarData::String},
    {"BTC_SUBFAMILY", VarData::String},
    {"PARTNER_AADR", VarData::String},
    {"PARTNER_RIIGI_KOOD", VarData::String},
    {"PARTNER_PANK_BIC", VarData::String},
    {"OMA_PANGA_BIC", VarData::String},
    {"PVV_KELL", VarData::DateTime},
    {"TT_SUMMA", VarData::String},
    {"TT_VALUUTA", VarData::String},
    {"INSTR_SUMMA", VarData::String},
    {"INSTR_VALUUTA", VarData::String},
    {"END_TO_END_ID", VarData::String},
};
// This guards the count only, not the order. Sv indexes the list by position, so a new variable
// must go to the same place in both the table and the enum.
static_assert(std::size(kStatementVars) == 32);

// Looks up by name because the check's list holds only some of the variables, where Sv positions
// do not apply. A missing, undefined or null variable reads as an empty string.
QString varText(const ContInpVarList& list, const char* name) {
    const ContInpVar* v = list.Find(QLatin1String(name));
    return v && v->IsDefined() && !v->IsNull() ? v->AsString() : QString();
}

// Positions in the statement list.
enum class Sv : int {
    // Values count from 0 in table order: SUMMA is 3 and names the fourth table row.
    OMA_PANGA_KOOD,
    PVV_KUUP,
    TEHINGU_KUUP,
    SUMMA,
    VALUUTA,
    OPERATSIOON,
    OMA_PANGAKONTO,
    PANGA_VIIDE,
    PARTNER_PANK,
    PARTNER,
    DOK_NR,
    SELGITUS,
    DEB_KRE,
    KLIENDI_VIIDE,
    TEHINGU_TYYP,
    PARTNER_PANGA_KOOD,
    PARTNER_REGNR_IKOOD,
    MAKSE_KUUP,
    OPER_NIMI,
    BTC_DOMAIN,
    BTC_FAMILY,
    BTC_SUBFAMILY,
    PARTNER_AADR,
    PARTNER_RIIGI_KOOD,
    PARTNER_PANK_BIC,
    OMA_PANGA_BIC,
    PVV_KELL,
    TT_SUMMA,
    TT_VALUUTA,
    INSTR_SUMMA,
    INSTR_VALUUTA,
    END_TO_END_ID
};

// The statement list's variable at its position.
const ContInpVar* at(const ContInpVarList& list, Sv v) {
    // Valid only for a list built by makeStatementVars; the helpers below use the result without a
    // null test.
    return list.Get(int(v));
}
bool isSet(const ContInpVarList& list, Sv v) {
    const ContInpVar* c = at(list, v);
    return c->IsDefined() && !c->IsNull();
}
QString text(const ContInpVarList& list, Sv v) {
    return isSet(list, v) ? at(list, v)->AsString() : QString();
}
// Keeps an unset variable apart from an empty text: the first gives a null QVariant, the second an
// empty string.
QVariant textOrNull(const ContInpVarList& list, Sv v) {
    return isSet(list, v) ? QVariant(at(list, v)->AsString()) : QVariant();
}
// An unset amount is null, but a set one that cannot be parsed throws, with the variable's name in
// the message, so a bad amount is never staged as missing.
QVariant amountOrNull(const ContInpVarList& list, Sv v, const char* name) {
    if (!isSet(list, v))
        return {};
    const QString t = at(list, v)->AsString();
    const auto d = zq::Decimal::parse(t.trimmed());
    if (!d)
        throw EZQError(_("Vigane summa '%1' (%2)").arg(t, QLatin1String(name)));
    return QVariant::fromValue(*d);
}
QDateTime dateTimeOf(const ContInpVarList& list, Sv v) {
    return isSet(list, v) ? at(list, v)->AsDateTime() : QDateTime();
}

// An own account as statements write it: no blanks, no-break spaces, tabs
// or line breaks.
QString compactAccount(const QString& text) {
    // "AB12 34" becomes "AB1234"; other characters, such as hyphens, stay.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c != u' ' && c != QChar(0x00A0) && c != u'\t' && c != u'\r' && c != u'\n')
            out.append(c);
    return out;
}

// The three forms plug-ins write ("yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss",
// "HH:mm:ss") read without Qt's general date parser, which costs more than
// the rest of a staged row; anything else (and any value out of range) is
// invalid here and goes to that parser, so the result never differs.
int digits(const QString& t, qsizetype from, qsizetype count) {
    // -1 can stand for "not a number" because a run of digits never gives a negative value. The
    // caller must have checked that the text is long enough.
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// Reads up to index 9, so callers pass only texts of 10 or 19 characters. An impossible day such
// as 2023-02-30 passes the digit test but gives an invalid QDate.
QDate plainIsoDate(const QString& t) {
    if (t[4] != u'-' || t[7] != u'-')
        return {};
    const int y = digits(t, 0, 4), m = digits(t, 5, 2), d = digits(t, 8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

// Parameter at is where the time starts: 11 in the combined form, 0 when the time stands alone.
// Eight characters from there must exist.
QTime plainIsoTime(const QString& t, qsizetype at) {
    if (t[at + 2] != u':' || t[at + 5] != u':')
        return {};
    const int h = digits(t, at, 2), mi = digits(t, at + 3, 2), sec = digits(t, at + 6, 2);
    return h < 0 || mi < 0 || sec < 0 ? QTime() : QTime(h, mi, sec);
}

// The length picks the form: 10 is a date at midnight, 19 with a 'T' a date and time, 8 a time
// alone. The length tests also keep the indexing in the two helpers within the text.
QDateTime plainIsoDateTime(const QString& t) {
    if (t.size() == 10) {
        const QDate d = plainIsoDate(t);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    if (t.size() == 19 && t[10] == u'T') {
        const QDate d = plainIsoDate(t);
        const QTime tm = d.isValid() ? plainIsoTime(t, 11) : QTime();
        return tm.isValid() ? QDateTime(d, tm) : QDateTime();
    }
    if (t.size() == 8) {
        const QTime tm = plainIsoTime(t, 0);
        // A time alone is placed on 1899-12-30, the same day qtIsoDateTime uses, so both readers
        // give equal values.
        return tm.isValid() ? QDateTime(QDate(1899, 12, 30), tm) : QDateTime();
    }
    return {};
}

std::unique_ptr<ContInpVarList> namedVars(std::initializer_list<const char*> names) {
    auto list = std::make_unique<ContInpVarList>();
    for (const char* n : names)
        list->Add(std::make_unique<ContInpVar>(QLatin1String(n), int(VarData::String)));
    return list;
}

} // namespace

// Tries date-time, then date, then time, and returns an invalid value if none fits. setFromText
// turns to it when the plain reader gives up.
QDateTime qtIsoDateTime(const QString& text) {
    QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid()) {
        const QTime t = QTime::fromString(text, Qt::ISODate);
        if (t.isValid())
            dt = QDateTime(QDate(1899, 12, 30), t);
    }
    return dt;
}

// Adds the variables in table order, which is what makes the Sv positions right for this list.
std::unique_ptr<ContInpVarList> makeStatementVars() {
    auto list = std::make_unique<ContInpVarList>();
    for (const auto& v : kStatementVars)
        list->Add(std::make_unique<ContInpVar>(QLatin1String(v.name), v.type));
    return list;
}

// Returns true when the import may go on. An unknown own account refuses it outright; unrecognised
// codes alone leave the choice to the user. The warning receives the text about codes, without the
// account list.
bool TdmKanneDesktop::CheckPvvImport(QString& warning) {
    TKanneImportRun& run = importRun();
    warning.clear();
    run.debitDefault = {};
    run.creditDefault = {};
    run.deferredPositions.clear();
    TPvvKoodiKontroll check(run.mapping);
    run.debitDefault = check.debitDefault();
    run.creditDefault = check.creditDefault();

    // The plug-in is offered only the variables this mapping's check needs; those left out read as
    // empty through varText.
    std::unique_ptr<ContInpVarList> vars = namedVars({"OMA_PANGAKONTO"});
    if (check.hasOperationCodes()) {
        vars->Add(std::make_unique<ContInpVar>(QStringLiteral("OPERATSIOON"), int(VarData::String)));
        vars->Add(std::make_unique<ContInpVar>(QStringLiteral("TEHINGU_TYYP"), int(VarData::String)));
    }
    if (check.hasPatterns())
        for (const char* n : {"BTC_DOMAIN", "BTC_FAMILY", "BTC_SUBFAMILY", "DEB_KRE"})
            vars->Add(std::make_unique<ContInpVar>(QLatin1String(n), int(VarData::String)));
    TImpVarListBridge bridge(*vars);

    bool result = true;
    QStringList missingAccounts;
    // Holds accounts as written, so each spelling is looked up, and reported if unknown, only
    // once.
    QSet<QString> lookedUp;
    zq::db::Transaction& tr = run.trImport;
    tr.ensureStarted();
    int position = 0;
    // Mode 1 goes with the first call and 0 with each later one; the empty code means no single
    // code is asked for, unlike in stageMappingRow.
    for (int mode = 1; run.dll.LeiaTehing(run.handle, run.kind(), u"", mode); mode = 0) {
        ++position;
        // A transaction without values skips the checks but still counts in position, so later
        // positions stay in step with the statement.
        const bool given = run.dll.AnnaMuutujad(run.handle, run.kind(), kHeaderGroup, &bridge) != 0;
        if (given) {
            const TPvvTehingKoodid t{varText(*vars, "OPERATSIOON"),   varText(*vars, "TEHINGU_TYYP"),
                                     varText(*vars, "BTC_DOMAIN"),    varText(*vars, "BTC_FAMILY"),
                                     varText(*vars, "BTC_SUBFAMILY"), varText(*vars, "DEB_KRE")};
            if (!check.isRecognised(t)) {
                check.addUnrecognised(t, position);
                result = false;
            } else {
                const QString konto = varText(*vars, "OMA_PANGAKONTO");
                if (!lookedUp.contains(konto)) {
                    lookedUp.insert(konto);
                    // The lookup uses the account without blanks, while the message shows it as
                    // the statement wrote it.
                    if (dmOtsija().FindFirPangaKontoImp(compactAccount(konto), tr, false) <= 0) {
                        missingAccounts << konto;
                        result = false;
                    }
                }
            }
        }
        // The same list serves the next transaction, so values left in it could be read as
        // belonging to that one.
        run.dll.PuhastaMuutujateList(&bridge);
    }
    run.deferredPositions = check.incompletePositions();
    if (result)
        return true;

    QString message = check.message();
    // Copied before the account lines are appended, so the caller gets the code problems alone.
    warning = message;
    if (!missingAccounts.isEmpty()) {
        if (!message.isEmpty())
            message += QStringLiteral("\n\n");
        message += _("Tundmatu oma pangakonto number:");
        for (const QString& k : missingAccounts)
            message += u'\n' + k;
        getUserDialogs().Error(message, _("Viga"));
        return false;
    }
    DialogQuestion q;
    q.text = message + QStringLiteral("\n\n") + _("Katkestame impordi?");
    q.caption = _("Hoiatus");
    q.icon = MessageKind::Warning;
    // The question is whether to stop the import, so only No gives true.
    return getUserDialogs().Ask(q) == DialogAnswer::No;
}

// Returns without storing when the plug-in gives no values, or when a default type is wanted and
// none is set.
void TdmKanneDesktop::StagePvvRow(const QString& tehLiikKood, int resOpt, bool useDefault) {
    TKanneImportRun& run = importRun();
    // One list and one bridge serve the whole run. The list is made first because the bridge reads
    // its names at construction.
    if (!run.statementVars) {
        run.statementVars = makeStatementVars();
        run.statementBridge = std::make_unique<TImpVarListBridge>(*run.statementVars);
    }
    ContInpVarList* vars = run.statementVars.get();
    TImpVarListBridge& bridge = *run.statementBridge;
    const bool given = run.dll.AnnaMuutujad(run.handle, run.kind(), kHeaderGroup, &bridge) != 0;
    // The shared list must be emptied on every way out, including the early returns and a throw
    // from a bad amount; the destructor covers them all.
    struct Clear {
        TKanneImportRun& run;
        TImpVarListBridge& bridge;
        ~Clear() { run.dll.PuhastaMuutujateList(&bridge); }
    } clear{run, bridge};
    if (!given)
        return;
    TPvvTehLiik type{tehLiikKood.trimmed(), resOpt};
    const QString debKre = text(*vars, Sv::DEB_KRE);
    if (useDefault && type.isEmpty()) {
        // Only "D" takes the debit default; any other value, an empty one included, takes the
        // credit default.
        type = debKre == QLatin1String("D") ? run.debitDefault : run.creditDefault;
        if (type.isEmpty())
            return;
    }
    TdmPvvImport& pvv = pvvImport();
    // The first transaction to get this far creates the header row, and later ones reuse its
    // pvvId. The flag is set after the insert, so a failed insert does not count as stored.
    if (!run.headerStored) {
        TPvvPais pais;
        pais.omaPangaKood = text(*vars, Sv::OMA_PANGA_KOOD);
        pais.omaPangaBic = text(*vars, Sv::OMA_PANGA_BIC);
        pais.pvvKuup = dateTimeOf(*vars, Sv::PVV_KUUP).date();
        if (isSet(*vars, Sv::PVV_KELL))
            pais.pvvKell = dateTimeOf(*vars, Sv::PVV_KELL).time();
        run.pvvId = pvv.insertPais(run.impSessId, pais);
        run.headerStored = true;
    }
    TPvvRida r;
    const QDateTime tehKuup = dateTimeOf(*vars, Sv::TEHINGU_KUUP);
    r[PvvCol::TEHINGU_KUUP] = tehKuup.isValid() ? QVariant(tehKuup.date()) : QVariant();
    const QDateTime makseKuup = dateTimeOf(*vars, Sv::MAKSE_KUUP);
    // The payment date is kept only when it differs from the transaction date: 5 March for both
    // leaves it unset, 6 March against 5 March stores it. With no transaction date, a valid
    // payment date is stored.
    if (makseKuup.isValid() && makseKuup.date() != tehKuup.date())
        r[PvvCol::MAKSE_KUUP] = makseKuup.date();
    r[PvvCol::SUMMA] = amountOrNull(*vars, Sv::SUMMA, "SUMMA");
    r[PvvCol::TT_SUMMA] = amountOrNull(*vars, Sv::TT_SUMMA, "TT_SUMMA");
    r[PvvCol::INSTR_SUMMA] = amountOrNull(*vars, Sv::INSTR_SUMMA, "INSTR_SUMMA");
    const struct {
        PvvCol col;
        Sv var;
    } texts[] = {{PvvCol::VALUUTA, Sv::VALUUTA},
                 {PvvCol::TT_VALUUTA, Sv::TT_VALUUTA},
                 {PvvCol::INSTR_VALUUTA, Sv::INSTR_VALUUTA},
                 {PvvCol::OPERATSIOON, Sv::OPERATSIOON},
                 {PvvCol::OPER_NIMI, Sv::OPER_NIMI},
                 {PvvCol::OMA_PANGAKONTO, Sv::OMA_PANGAKONTO},
                 {PvvCol::PANGA_VIIDE, Sv::PANGA_VIIDE},
                 {PvvCol::PARTNER_PANK, Sv::PARTNER_PANK},
                 {PvvCol::PARTNER, Sv::PARTNER},
                 {PvvCol::PARTNER_AADR, Sv::PARTNER_AADR},
                 {PvvCol::PARTNER_RIIGI_KOOD, Sv::PARTNER_RIIGI_KOOD},
                 {PvvCol::PARTNER_PANK_BIC, Sv::PARTNER_PANK_BIC},
                 {PvvCol::PARTNER_PANGA_KOOD, Sv::PARTNER_PANGA_KOOD},
                 {PvvCol::PARTNER_REGNR_IKOOD, Sv::PARTNER_REGNR_IKOOD},
                 {PvvCol::DOK_NR, Sv::DOK_NR},
                 {PvvCol::SELGITUS, Sv::SELGITUS},
                 {PvvCol::DEB_KRE, Sv::DEB_KRE},
                 {PvvCol::KLIENDI_VIIDE, Sv::KLIENDI_VIIDE},
                 {PvvCol::BTC_DOMAIN, Sv::BTC_DOMAIN},
                 {PvvCol::BTC_FAMILY, Sv::BTC_FAMILY},
                 {PvvCol::BTC_SUBFAMILY, Sv::BTC_SUBFAMILY},
                 {PvvCol::END_TO_END_ID, Sv::END_TO_END_ID}};
    for (const auto& t : texts)
        r[t.col] = textOrNull(*vars, t.var);
    // These zeros stand for a row without a transaction type. With a type, resOpt 2 gives the flag
    // 1, and resOpt 0 leaves it 0.
    r[PvvCol::RES_OPT] = 0;
    r[PvvCol::VAJA_RESKONTRASSE_KANDA] = 0;
    if (!type.isEmpty()) {
        r[PvvCol::TEH_LIIK_KOOD] = type.tehLiikKood;
        r[PvvCol::RES_OPT] = type.resOpt;
        r[PvvCol::VAJA_RESKONTRASSE_KANDA] = type.resOpt > 0 ? 1 : 0;
    }
    // Comes after all columns are filled, since the duplicate test is given the whole row.
    if (pvv.isDuplicate(run.pvvId, r)) {
        ++run.duplicateCount;
    } else {
        pvv.insertRida(run.pvvId, r);
        ++run.stagedCount;
    }
    // Cleared here so that it happens before the confirmation below; the guard clears once more on
    // leaving.
    run.dll.PuhastaMuutujateList(&bridge);
    // Reached for stored rows and duplicates alike, but not after a throw or an early return.
    run.dll.KinnitaViimaneTehing(run.handle, run.kind(), 1);
}

bool TdmKanneDesktop::ImportTransactions() {
    TKanneImportRun& run = importRun();
    for (const TImpMapping& row : run.mapping) {
        QCoreApplication::processEvents();
        // Events handled just above may have closed the run, so the handle is tested again before
        // each row. A closed run ends the loop without counting as a failure.
        if (!run.handle)
            return true;
        // Set before either branch runs, so the row's handler finds its own code and an unprepared
        // type, not the state of the row before.
        run.currentSysNimi = row.sysNimi;
        run.typePrepared = false;
        const bool ok = run.pvvVahetabel ? stageMappingRow(row) : postMappingRow(row);
        if (!ok)
            return false;
    }
    return true;
}

bool TdmKanneDesktop::stageMappingRow(const TImpMapping& row) {
    TKanneImportRun& run = importRun();
    // Kept in a local variable because the plug-in gets a pointer into it on every pass of the
    // loop.
    const std::u16string code = row.sysNimi.toStdU16String();
    std::unique_ptr<ContInpVarList> header = std::make_unique<ContInpVarList>();
    for (int mode = 1; run.dll.LeiaTehing(run.handle, run.kind(), code.c_str(), mode); mode = 0) {
        // The description is loaded at the first transaction found, so a mapping row that matches
        // nothing loads none. A row without a type skips this and keeps the empty header list.
        if (mode == 1 && !row.tehLiikKood.isEmpty()) {
            QString problem;
            try {
                if (LoadTehLiik(row.tehLiikKood) && LoadedContDesc()) {
                    LoadedContDesc()->ImpSessId = run.impSessId;
                    if (zq::autopost::ContVarGroup* g =
                            LoadedContDesc()->FindContVarGroup(QString::fromUtf16(kHeaderGroup)))
                        header = std::make_unique<ContInpVarList>(*g);
                    else
                        problem = _("Viga:") + u' ' + _("Puudub konteeringu põhigrupp");
                } else {
                    problem = _("Viga:") + u' ' + _("Puudub konteeringu põhigrupp");
                }
            } catch (const EZQError& e) {
                problem = e.message();
            }
            if (!problem.isEmpty()) {
                // A problem with the description is logged and ends this mapping row; true lets
                // ImportTransactions go on to the next one.
                LogImportError(problem + QStringLiteral(" (") + row.tehLiikKood + u')', false, 0, 0);
                StagePvvRow(row.tehLiikKood, row.resOpt, false);
                return true;
            }
        }
        TImpVarListBridge bridge(*header);
        // Only whether values were given matters here. The list is cleared at once, and
        // StagePvvRow asks again with the full statement list.
        const bool given = run.dll.AnnaMuutujad(run.handle, run.kind(), kHeaderGroup, &bridge) != 0;
        run.dll.PuhastaMuutujateList(&bridge);
        if (given)
            StagePvvRow(row.tehLiikKood, row.resOpt, false);
        // The window system gets its turn now and then, not per row.
        if ((++run.loopCount & 63) == 0)
            QCoreApplication::processEvents();
    }
    return true;
}

// --- the variable list as the plug-in sees it -------------------------------------

TImpVarListBridge::TImpVarListBridge(ContInpVarList& list)
    : m_list(list) {
    // One static table serves all bridges; each function finds its own object through the list
    // pointer it is passed.
    static const ZqImpVarListApi kApi{&apiCount, &apiName, &apiSetValue, &apiValue, &apiClearValues};
    this->api = &kApi;
    // The names are copied as UTF-16 so that pointers from apiName stay valid as long as the
    // bridge does. Variables added to the list later would not be counted.
    m_names.reserve(size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        m_names.push_back(list.Get(i)->name().toStdU16String());
}

// Empty text means null for a date or time, but stays an empty string for other types. Dates that
// neither reader understands throw with the variable's name.
void TImpVarListBridge::setFromText(ContInpVar& var, const QString& text) {
    const int type = var.Value.GetType();
    if (type == VarData::DateTime || type == VarData::Date || type == VarData::Time) {
        if (text.isEmpty()) {
            var.Value.SetNull();
            return;
        }
        QDateTime dt = plainIsoDateTime(text);
        if (!dt.isValid())
            dt = qtIsoDateTime(text);
        if (!dt.isValid())
            throw EZQError(_("Vigane kuupäev '%1' (%2)").arg(text, var.name()));
        var.SetAsDateTime(dt);
        return;
    }
    var.SetAsString(text);
}

std::int32_t TImpVarListBridge::apiCount(ZqImpVarList* l) {
    return std::int32_t(static_cast<TImpVarListBridge*>(l)->m_names.size());
}

// An index out of range gives an empty string, never a null pointer.
const char16_t* TImpVarListBridge::apiName(ZqImpVarList* l, std::int32_t i) {
    auto* self = static_cast<TImpVarListBridge*>(l);
    return i >= 0 && size_t(i) < self->m_names.size() ? self->m_names[size_t(i)].c_str() : u"";
}

// A null pointer sets the variable to null, while empty text goes through setFromText by type. An
// index out of range changes nothing, not even m_anySet.
void TImpVarListBridge::apiSetValue(ZqImpVarList* l, std::int32_t i, const char16_t* text) {
    auto* self = static_cast<TImpVarListBridge*>(l);
    if (i < 0 || i >= self->m_list.Count())
        return;
    ContInpVar& var = *self->m_list.Get(i);
    if (!text)
        var.Value.SetNull();
    else
        setFromText(var, QString::fromUtf16(text));
    self->m_anySet = true;
}

// The text lives in m_value, so the pointer holds only until the next apiValue call on this
// bridge; a caller that needs two values must copy the first. Unset variables read as empty.
const char16_t* TImpVarListBridge::apiValue(ZqImpVarList* l, std::int32_t i) {
    auto* self = static_cast<TImpVarListBridge*>(l);
    self->m_value.clear();
    if (i >= 0 && i < self->m_list.Count()) {
        const ContInpVar& var = *self->m_list.Get(i);
        if (var.IsDefined() && !var.IsNull())
            self->m_value = var.AsString().toStdU16String();
    }
    return self->m_value.c_str();
}

// Empties the values but keeps the variables, so names and indexes remain valid for the next
// transaction.
void TImpVarListBridge::apiClearValues(ZqImpVarList* l) {
    auto* self = static_cast<TImpVarListBridge*>(l);
    for (int i = 0; i < self->m_list.Count(); ++i)
        self->m_list.Get(i)->Clear();
    self->m_anySet = false;
}

} // namespace zq::posting
