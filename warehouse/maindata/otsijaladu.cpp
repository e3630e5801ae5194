/*
 * Turns a lookup request, a kind number with typed text, into the key of one row and its name.
 * runKind finds the kind in kKinds, passes unknown kinds to the base broker, and sends the rest to
 * a picker installed under the operation's name or to a list built here over SimplePickList.
 * Partners, items and cash boxes are first matched against the typed text, and a window opens when
 * there is not exactly one match. Lists read in the caller's transaction or, when it is null, in
 * the base-data one, while the reference-number and document-number checks open committed reads of
 * their own. An empty key means that nothing was chosen.
 */
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/maindata/dok_codes.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"

#include <QLocale>

using namespace zq::util;
using zq::ui::LookupRequest;

namespace zq::warehouse {

namespace {

// Decides throughout whether typed text is taken as an id or as a name. Only 0 to 9 count, so "12"
// is an id, while "-5", "12a" and digits of other scripts are names; empty text is neither and
// gives false.
bool allDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The kinds this broker answers beyond the base, and the operation each
// goes to. Those marked own are answered here (their tables exist in every
// company); the others wait for the register that installs their picker.
struct KindOperation {
    int kind;
    // Must be spelled exactly as in the setPicker call that installs the list, since hasPicker and
    // Pick look the picker up by this text.
    const char* operation;
    // When true, KindAvailable reports the kind as available without asking for a picker. Kinds 9
    // and -9 are decided before this flag is read.
    bool own;
};

// Some kinds share an operation (9 and -9, 118 and 119), so runKind has to go by the kind number
// to tell them apart. A row added here without a case in runKind goes to the picker of its
// operation. The first row with a kind wins, so a kind belongs here once.
const KindOperation kKinds[] = {
    {8, "ChooseOmaLadu", true},          {9, "PickArtikkel", true},
    {-9, "PickArtikkel", true},          {10, "ChooseArtGrupp", true},
    {11, "ChooseArtAlamGrupp", false},   {13, "ChooseOmaKassa", true},
    {14, "PickPartner", false},          {15, "ChooseAgent", true},
    {16, "ChooseHinnakiri", false},      {19, "ChooseCN8", false},
    {20, "ChooseTarneTingimus", true},   {70, "ChooseResMkLiik", false},
    {78, "ChooseMakseTingimus", false},  {80, "PickDokTyyp", false},
    {92, "ChooseTranspordiViis", false}, {94, "ChooseArtGrupp2", false},
    {95, "ChooseArtGrupp3", false},      {99, "ChooseArtVarTyyp", false},
    {100, "ChooseArtVarVar", false},     {110, "ChooseHulgiPakend", false},
    {111, "ChooseLogistikaRing", false}, {112, "ChooseTehing", false},
    {113, "ChooseGeoPiirkond", false},   {116, "ChooseTehingT", false},
    {117, "ChooseSailitusTemp", false},  {118, "PickLaoKoht", false},
    {119, "PickLaoKoht", false},
};

// The pointer leads into the static table and stays valid. Null tells runKind to leave the request
// to the base broker.
const KindOperation* findKind(int kind) {
    for (const KindOperation& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

} // namespace

// ladu is kept as a reference and its partner data is handed to the base as a pointer, so ladu
// must outlive this broker.
TdmOtsijaLadu::TdmOtsijaLadu(zq::ledger::TdmZQMainData& mainData, ledger::TdmLaduMainData& ladu,
                             QObject* owner)
    : TdmOtsija(mainData, Program::Warehouse, owner)
    , m_ladu(ladu) {
    setObjectName(QStringLiteral("dmOtsijaLadu"));
    setPartnerData(&ladu.Partners());
    // The cash documents and their search ask for the cash boxes by the
    // operation's name; the pick list answers until a register installs its
    // own list there.
    setPicker(QStringLiteral("ChooseOmaKassa"), [this](LookupRequest& request, const QString&) {
        // Calls ChooseOmaKassa and not FindOmaKassa: the latter ends in Pick on this same
        // operation and would come back here without end. The picker's second argument is not
        // used.
        return ChooseOmaKassa(request.searchText, request.transaction, &request.name);
    });
}

TdmOtsijaLadu::~TdmOtsijaLadu() = default;

// Works on the table alone, without a broker object: 14 gives "PickPartner", and a kind missing
// from the table gives an empty string.
QString TdmOtsijaLadu::KindOperation(int kind) {
    const auto* k = findKind(kind);
    return k ? QString::fromLatin1(k->operation) : QString();
}

// Speaks for the kinds of kKinds only; a kind that the base broker answers gives false here.
bool TdmOtsijaLadu::KindAvailable(int kind) const {
    const auto* k = findKind(kind);
    if (!k)
        return false;
    // Both kinds are marked own in the table, but PickArtikkel chooses nothing without
    // ArtikkelPicker, so the callback decides and not the flag.
    if (kind == 9 || kind == -9)
        return static_cast<bool>(ArtikkelPicker);
    // Kind 8 is available by its flag, while kind 16 becomes available once a picker is installed
    // under "ChooseHinnakiri".
    return k->own || hasPicker(QString::fromLatin1(k->operation));
}

// A null pointer stands for the base-data transaction. The queries run on the result are each
// wrapped in a TransactionScope by the method that asked for it.
zq::db::Transaction& TdmOtsijaLadu::readTransaction(zq::db::Transaction* tr) {
    return tr ? *tr : MainData().trBaasAndmed();
}

// --- the kind dispatcher ---------------------------------------------------------

QString TdmOtsijaLadu::runKind(LookupRequest& request) {
    // The lookup comes before the switch because the cases below use k for the operation's name.
    const auto* k = findKind(request.kind);
    if (!k)
        return TdmOtsija::runKind(request);
    // The methods called directly get the trimmed text; a picker reached through Pick gets the
    // request with the text as it came.
    const QString text = request.searchText.trimmed();
    switch (request.kind) {
    case 8:
        // The own-warehouse register's list when it installed one.
        if (hasPicker(QString::fromLatin1(k->operation)))
            return Pick(QString::fromLatin1(k->operation), request);
        return ChooseOmaLadu(text, request.transaction, &request.name);
    case 9:
    case -9: {
        TArtikkelPickResult found;
        QString key;
        // A forced list opens the item chooser at once. Otherwise FindArtikkel first tries to
        // settle the text without a window and opens the chooser if that fails.
        if (request.forceList) {
            TArtikkelPickArgs args;
            args.text = text;
            args.transaction = request.transaction;
            // Here the caller says whether the text is to be searched as a code; FindArtikkel sets
            // this to true itself.
            args.codeSearch = request.keyIsCode;
            args.lookupList = request.kind == -9;
            key = PickArtikkel(args, &found);
        } else {
            key = FindArtikkel(text, request.transaction, &found, 0, request.kind == -9);
        }
        // The name and the two extras are filled in only along with a key, so after a cancelled
        // choice the request still holds what the caller put there.
        if (!key.isEmpty()) {
            request.name = found.nimi;
            request.extra1 = found.yhik;
            request.extra2 = found.hulgiPakKood;
        }
        return key;
    }
    case 14:
        // Blank text or a forced list skips the exact match. Text that names no partner, or more
        // than one, also falls through to the picker.
        if (!request.forceList && !text.isEmpty()) {
            if (const QString key = findPartner(text, request); !key.isEmpty())
                return key;
        }
        return Pick(QStringLiteral("PickPartner"), request);
    case 10:
        // The item register's own list when it installed one, else the
        // simple list of the groups.
        if (hasPicker(QString::fromLatin1(k->operation)))
            return Pick(QString::fromLatin1(k->operation), request);
        return ChooseArtGrupp(text, request.transaction, &request.name);
    case 13:
        // Both ways can end in the picker "ChooseOmaKassa"; FindOmaKassa first tries the text as
        // an exact id or name.
        return request.forceList ? Pick(QString::fromLatin1(k->operation), request)
                                 : FindOmaKassa(text, request.transaction, &request.name);
    case 15:
        // The agent register's own list when one is installed.
        if (hasPicker(QString::fromLatin1(k->operation)))
            return Pick(QString::fromLatin1(k->operation), request);
        return ChooseAgent(text, request.transaction, &request.name);
    case 16:
        // contextId carries the id of the current price list, for the list to locate.
        return ChooseHinnakiri(text, request.transaction, request.contextId, &request.name);
    case 20:
        return ChooseTarneTingimus(text, request.transaction, &request.name);
    case 78:
        // For this kind detail carries the partner and contextId the current payment term.
        return ChooseMakseTingimus(text, request.transaction, request.detail, request.contextId,
                                   &request.name);
    case 118:
    case 119:
        // The location register's picker is told which of the two kinds asks.
        return Pick(QString::fromLatin1(k->operation), request, QString::number(request.kind));
    case 80:
        // The stock-document types of DOK_TYYP.
        return Pick(QStringLiteral("PickDokTyyp"), request, QStringLiteral("2"));
    default:
        // A register of a later part of the program: its picker answers
        // when it is installed.
        return Pick(QString::fromLatin1(k->operation), request);
    }
}

// A partner named exactly (or by its id) is taken without the list.
QString TdmOtsijaLadu::findPartner(const QString& text, LookupRequest& request) {
    // Considers partners with TYYP_KOOD 1 only. The text is compared with NIMI regardless of case,
    // but the name handed back is FULL_NAME.
    zq::db::Transaction& tr = readTransaction(request.transaction);
    zq::db::TransactionScope scope(tr);
    // Text of digits is tried as an id and not as a name: a partner called "123" is not found here
    // by that name, and the user gets the list.
    const bool byId = allDigits(text);
    zq::db::Query q(tr, byId ? QStringLiteral("SELECT PART_ID, FULL_NAME FROM PARTNER WHERE PART_ID = :ID "
                                              "AND TYYP_KOOD = 1")
                             : QStringLiteral("SELECT PART_ID, FULL_NAME FROM PARTNER WHERE TYYP_KOOD = 1 "
                                              "AND UPPER(NIMI) = UPPER(:T)"));
    if (byId)
        q.setParam(QStringLiteral("ID"), text.toLongLong());
    else
        q.setParam(QStringLiteral("T"), text);
    q.open();
    QString key, name;
    int rows = 0;
    // Two rows are enough to know that the name is ambiguous, so reading stops there.
    while (rows < 2 && q.next()) {
        key = q.value(0).toString().trimmed();
        name = q.value(1).toString().trimmed();
        ++rows;
    }
    q.close();
    scope.commit();
    // With no row or two rows the request is left unchanged and the empty key makes runKind open
    // the picker.
    if (rows != 1)
        return {};
    request.name = name;
    return key;
}

// --- pick lists over a statement ----------------------------------------------------

QString TdmOtsijaLadu::simplePick(const QString& sql, zq::db::Transaction* tr, const QString& caption,
                                  const QString& keyField, const QString& nameField, const QString& locate,
                                  const QString& saveSection, QString* nimi, const QVariantMap& params) {
    // Without the list window there is nothing to choose from, so no query is run and nimi keeps
    // its value.
    if (!SimplePickList)
        return {};
    zq::db::Transaction& t = readTransaction(tr);
    zq::db::TransactionScope scope(t);
    zq::db::QueryDataSet rows(t, sql);
    // The names in params must match the placeholders of sql; callers leave the map empty when
    // their statement has none.
    for (auto it = params.begin(); it != params.end(); ++it)
        rows.setParam(it.key(), it.value());
    rows.open();
    zq::lookup::TSimplePickRequest pick;
    // The window works on this open dataset through a pointer, so the rows are closed and the
    // scope is committed only after it returns.
    pick.dataSet = &rows;
    pick.caption = caption;
    pick.keyField = keyField;
    pick.nameField = nameField;
    pick.locateValue = locate;
    // An empty locate value opens the list without looking for a row.
    pick.doLocate = !locate.isEmpty();
    pick.saveSection = saveSection;
    QString key, name;
    const bool chosen = SimplePickList(pick, key, name);
    rows.close();
    scope.commit();
    // On cancel nimi is not touched, so a caller's earlier name survives.
    if (!chosen)
        return {};
    if (nimi)
        *nimi = name.trimmed();
    return key.trimmed();
}

// Three cases: empty text shows the whole list, "12" shows the whole list with the row of LADU_ID
// 12 located, and "kesk" keeps the warehouses whose name contains it in any case.
QString TdmOtsijaLadu::ChooseOmaLadu(const QString& text, zq::db::Transaction* tr, QString* nimi) {
    const QString t = text.trimmed();
    QString sql = QStringLiteral("SELECT LADU_ID, LADU_NIMI, AADRESS FROM OMA_LADU");
    // A name narrows the list; the typed text is a literal the program
    // quotes itself (the pick list has no parameters).
    if (!t.isEmpty() && !allDigits(t)) {
        QString quoted = t;
        // An apostrophe is doubled so that it stays inside the SQL literal: d'Art becomes d''Art.
        // Without this it would end the literal early and break the statement.
        quoted.replace(u'\'', QStringLiteral("''"));
        sql += QStringLiteral(" WHERE UPPER(LADU_NIMI) CONTAINING UPPER('") + quoted + QStringLiteral("')");
    }
    sql += QStringLiteral(" ORDER BY LADU_NIMI");
    return simplePick(sql, tr, _("Oma laod"), QStringLiteral("LADU_ID"), QStringLiteral("LADU_NIMI"),
                      allDigits(t) ? t : QString(), QStringLiteral("OMA_LADU_LIST"), nimi);
}

// Also serves as the default picker "ChooseOmaKassa" installed in the constructor, so it must not
// call Pick on that name.
QString TdmOtsijaLadu::ChooseOmaKassa(const QString& text, zq::db::Transaction* tr, QString* nimi) {
    const QString t = text.trimmed();
    const bool byName = !t.isEmpty() && !allDigits(t);
    QVariantMap params;
    QString sql = QStringLiteral("SELECT KASSA_ID, KASSA_NIMI FROM OMA_KASSAD");
    if (byName) {
        // The CAST gives the parameter a type; inside UPPER there is no column for it to take one
        // from.
        sql += QStringLiteral(" WHERE UPPER(KASSA_NIMI) CONTAINING UPPER(CAST(:NIMI AS VARCHAR(100)))");
        // Cut to the length in the CAST, because the database raises an error for a longer value
        // instead of shortening it. The two numbers must change together.
        params.insert(QStringLiteral("NIMI"), t.left(100));
    }
    sql += QStringLiteral(" ORDER BY KASSA_NIMI");
    return simplePick(sql, tr, _("Oma kassad"), QStringLiteral("KASSA_ID"), QStringLiteral("KASSA_NIMI"),
                      allDigits(t) ? t : QString(), QStringLiteral("OMA_KASSAD_LIST"), nimi, params);
}

// The statement already has a WHERE for TYYP_KOOD 2, so a typed name is added with AND. Digits
// leave the list whole and locate PART_ID.
QString TdmOtsijaLadu::ChooseAgent(const QString& text, zq::db::Transaction* tr, QString* nimi) {
    const QString t = text.trimmed();
    QVariantMap params;
    QString sql = QStringLiteral("SELECT PART_ID, NIMI FROM PARTNER WHERE TYYP_KOOD = 2");
    if (!t.isEmpty() && !allDigits(t)) {
        sql += QStringLiteral(" AND UPPER(NIMI) CONTAINING UPPER(CAST(:NIMI AS VARCHAR(150)))");
        // The cut matches the VARCHAR(150) of the CAST above.
        params.insert(QStringLiteral("NIMI"), t.left(150));
    }
    sql += QStringLiteral(" ORDER BY IS_INACTIVE, NIMI");
    return simplePick(sql, tr, _("Agendid"), QStringLiteral("PART_ID"), QStringLiteral("NIMI"),
                      allDigits(t) ? t : QString(), QStringLiteral("AGENDID_LIST"), nimi, params);
}

// Tries an exact match first and falls back to the picker for blank, unknown or ambiguous text.
QString TdmOtsijaLadu::FindOmaKassa(const QString& text, zq::db::Transaction* tr, QString* nimi) {
    const QString t = text.trimmed();
    if (!t.isEmpty()) {
        zq::db::Transaction& rt = readTransaction(tr);
        zq::db::TransactionScope scope(rt);
        // UNION drops equal rows, so a box whose name is the same as its id comes back once. The
        // name must match as typed, including case.
        zq::db::Query q(rt, QStringLiteral("SELECT KASSA_ID, KASSA_NIMI FROM OMA_KASSAD WHERE KASSA_ID = :ID "
                                           "UNION SELECT KASSA_ID, KASSA_NIMI FROM OMA_KASSAD WHERE "
                                           "KASSA_NIMI = CAST(:NIMI AS VARCHAR(100))"));
        // Up to nine digits fit an int, the largest being 999999999. Longer digits and other text
        // bind null, which equals no id, so only the name half of the statement can match.
        q.setParam(QStringLiteral("ID"), allDigits(t) && t.size() < 10 ? QVariant(t.toInt()) : QVariant());
        q.setParam(QStringLiteral("NIMI"), t.left(100));
        q.open();
        QString key, name;
        bool several = false;
        while (q.next()) {
            const QString id = q.value(0).toString().trimmed();
            // Set once two different ids turn up. With "7" typed, box 7 and a box 3 named "7" both
            // match, and the choice goes to the picker.
            several = several || (!key.isEmpty() && id != key);
            key = id;
            name = q.value(1).toString().trimmed();
        }
        q.close();
        scope.commit();
        if (!key.isEmpty() && !several) {
            if (nimi)
                *nimi = name;
            return key;
        }
    }
    // Goes straight to Pick: sending kind 13 through runKind without forceList would lead back
    // into this method.
    LookupRequest request;
    request.kind = 13;
    request.searchText = t;
    request.transaction = tr;
    const QString key = Pick(QStringLiteral("ChooseOmaKassa"), request).trimmed();
    // The name is copied only with a chosen key; otherwise nimi stays as it was.
    if (nimi && !key.isEmpty())
        *nimi = request.name;
    return key;
}

// Only digits have an effect, locating TARNE_T_ID; other text is ignored and the full list is
// shown.
QString TdmOtsijaLadu::ChooseTarneTingimus(const QString& text, zq::db::Transaction* tr, QString* nimi) {
    const QString t = text.trimmed();
    return simplePick(QStringLiteral("SELECT TARNE_T_ID, NIMI, INCOTERM_KOOD, INCOTERM_KOHT FROM TARNE_T "
                                     "ORDER BY NIMI"),
                      tr, _("Tarnetingimused"), QStringLiteral("TARNE_T_ID"), QStringLiteral("NIMI"),
                      allDigits(t) ? t : QString(), QStringLiteral("TARNE_T_LIST"), nimi);
}

// Has no list of its own and passes the call on to the installed picker: the current id travels in
// contextId and the trimmed partner as the picker's argument.
QString TdmOtsijaLadu::ChooseMakseTingimus(const QString& text, zq::db::Transaction* tr,
                                           const QString& partner, int currentId, QString* nimi) {
    LookupRequest request;
    request.kind = 78;
    request.searchText = text.trimmed();
    request.transaction = tr;
    request.contextId = currentId;
    const QString key = Pick(QStringLiteral("ChooseMakseTingimus"), request, partner.trimmed());
    if (nimi && !key.isEmpty())
        *nimi = request.name;
    return key;
}

// --- items --------------------------------------------------------------------------

QString TdmOtsijaLadu::PickArtikkel(const TArtikkelPickArgs& args, TArtikkelPickResult* result) {
    // Returns before result is touched, unlike a cancelled choice, which empties it.
    if (!ArtikkelPicker)
        return {};
    TArtikkelPickResult found;
    const QString key = ArtikkelPicker(args, found).trimmed();
    // A cancelled choice resets the result, so no fields half filled by the picker reach the
    // caller.
    if (result)
        *result = key.isEmpty() ? TArtikkelPickResult{} : found;
    return key;
}

// Opens no window. Blank text returns at once and leaves result alone; after a search result is
// always written, empty when no single item matched.
QString TdmOtsijaLadu::MatchArtikkel(const QString& text, zq::db::Transaction& tr,
                                     TArtikkelPickResult* result, int baseItemMode) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QString select = QStringLiteral("SELECT ART_ID, NIMI, YHIK, HULGI_PAK_KOOD FROM ARTIKKEL ");
    QString base;
    // Mode 2 keeps items whose BAASARTIKKEL is above 0, another positive mode those where it is 0
    // or null, and 0 or less sets no filter. The condition starts with AND because it is put
    // behind the WHERE of each branch.
    if (baseItemMode == 2)
        base = QStringLiteral(" AND BAASARTIKKEL > 0");
    else if (baseItemMode > 0)
        base = QStringLiteral(" AND COALESCE(BAASARTIKKEL, 0) = 0");
    QString sql;
    // What GetDbCollate returns goes behind the column inside UPPER; when it is empty the
    // expression is plainly UPPER(NIMI).
    const QString collate = MainData().GetDbCollate(tr.database());
    const auto upperOf = [&collate](const QString& column) -> QString {
        return QStringLiteral("UPPER(") + column + (collate.isEmpty() ? QString() : u' ' + collate) + u')';
    };
    // UNION merges equal rows, so an item whose barcode is also its code counts once. The filter
    // is repeated in each branch, since a condition applies only to its own SELECT.
    if (allDigits(t)) {
        // Digits are compared exactly: a barcode, the second barcode, the
        // name or the code.
        sql = select + QStringLiteral("WHERE JOON_KOOD = :T") + base + QStringLiteral(" UNION ") + select +
              QStringLiteral("WHERE JOON_KOOD_2 = :T") + base + QStringLiteral(" UNION ") + select +
              QStringLiteral("WHERE NIMI = :T") + base + QStringLiteral(" UNION ") + select +
              QStringLiteral("WHERE ART_ID = :T") + base;
    } else {
        // Other text is compared case-folded with the name and the code.
        sql = select + QStringLiteral("WHERE ") + upperOf(QStringLiteral("NIMI")) + QStringLiteral(" = :U") +
              base + QStringLiteral(" UNION ") + select + QStringLiteral("WHERE ") +
              upperOf(QStringLiteral("ART_ID")) + QStringLiteral(" = :U") + base;
    }
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, sql);
    // Must follow the same test as the building of the statement, which contains either :T or :U.
    // For :U the text is upper-cased here by the system locale, the column by the database.
    if (allDigits(t))
        q.setParam(QStringLiteral("T"), t);
    else
        q.setParam(QStringLiteral("U"), QLocale::system().toUpper(t));
    q.open();
    QString key;
    TArtikkelPickResult found;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        // The first code is kept as the candidate; a different code later empties both key and
        // result and ends the reading.
        if (key.isEmpty()) {
            key = code;
            found = {code, q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        } else if (code != key) {
            key.clear(); // two items: the text names none of them
            found = {};
            break;
        }
    }
    q.close();
    scope.commit();
    if (result)
        *result = found;
    return key;
}

// A unique match returns without a window, and lookupList then plays no part. Blank, unknown or
// ambiguous text goes on to PickArtikkel.
QString TdmOtsijaLadu::FindArtikkel(const QString& text, zq::db::Transaction* tr, TArtikkelPickResult* result,
                                    int baseItemMode, bool lookupList) {
    if (!text.trimmed().isEmpty()) {
        const QString key = MatchArtikkel(text, readTransaction(tr), result, baseItemMode);
        if (!key.isEmpty())
            return key;
    }
    TArtikkelPickArgs args;
    args.text = text;
    args.transaction = tr;
    // Text typed into a field is searched as a code when the chooser opens from here.
    args.codeSearch = true;
    args.baseItemMode = baseItemMode;
    args.lookupList = lookupList;
    return PickArtikkel(args, result);
}

// --- reference numbers --------------------------------------------------------------

int TdmOtsijaLadu::scalarInt(const QString& sql, const QVariantMap& params, zq::db::Transaction& tr) {
    // Each call has a scope of its own, so the caller can run several statements one after another
    // on the same transaction.
    zq::db::TransactionScope scope(tr);
    zq::db::Query q(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    // Takes the first column of the first row; no row and a null both give 0, which the counting
    // callers read as nothing found.
    const int value = q.next() ? q.value(0).toInt() : 0;
    q.close();
    scope.commit();
    return value;
}

// Stops at the first place that knows the number: the base broker's check, then partners, stock
// documents and cash documents.
bool TdmOtsijaLadu::FindByViitenumber(const QString& viitenumber) {
    if (TdmOtsija::FindByViitenumber(viitenumber))
        return true;
    // A separate read-committed transaction sees what others have committed so far, whatever the
    // state of the base-data transaction.
    zq::db::Transaction tr(MainData().trBaasAndmed().database(),
                           zq::db::TransactionOptions::readCommittedReadOnly());
    const QVariantMap nr{{QStringLiteral("NR"), viitenumber}};
    if (scalarInt(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE VIITENUMBER = :NR"), nr, tr) > 0)
        return true;
    // Heads whose LAHTE_LADU is negative or null are not counted.
    if (scalarInt(
            QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE VIITENUMBER = :NR AND LAHTE_LADU >= 0"), nr,
            tr) > 0)
        return true;
    // The cash documents, in a company that keeps them.
    if (scalarInt(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'R_DOK'"), {},
                  tr) > 0)
        return scalarInt(
                   QStringLiteral("SELECT COUNT(*) FROM R_DOK WHERE VIITENUMBER = :NR AND SIHT_KASSA >= 0"),
                   nr, tr) > 0;
    // Reached only when the database has no R_DOK table. The catalogue is asked first because a
    // SELECT from a missing table would fail instead of counting 0.
    return false;
}

// --- stock documents ----------------------------------------------------------------

int TdmOtsijaLadu::FindLDokByNr(int dokNr, const QString& dokTyypKood, int* versioon, int* state) {
    // A committed read: a document another user has just saved is found.
    zq::db::Transaction tr(MainData().trBaasAndmed().database(),
                           zq::db::TransactionOptions::readCommittedReadOnly());
    // Number and type together identify a document. The descending VERSIOON puts the newest
    // version first, so one row is enough.
    zq::db::Query q(tr,
                    QStringLiteral("SELECT L_DOK_HEAD_ID, VERSIOON, STATE FROM L_DOK_HEAD WHERE DOK_NR = :NR "
                                   "AND DOK_TYYP_KOOD = :TYYP ORDER BY VERSIOON DESC"));
    q.setParam(QStringLiteral("NR"), dokNr);
    q.setParam(QStringLiteral("TYYP"), dokTyypKood.trimmed());
    q.open();
    int headId = 0;
    // When no document is found, 0 is returned and versioon and state are not written; a caller
    // that reads them must check the id first.
    if (q.next()) {
        headId = q.value(0).toInt();
        if (versioon)
            *versioon = q.value(1).toInt();
        if (state)
            *state = q.value(2).toInt();
    }
    q.close();
    return headId;
}

int TdmOtsijaLadu::ChooseLDokVersion(int headId, zq::db::Transaction& tr, bool returnAtOnce, int* versioon) {
    zq::db::TransactionScope scope(tr);
    // D is the given head and H stands for the heads with the same number and type, itself
    // included, so the id of any version brings up the whole history.
    zq::db::QueryDataSet history(
        tr, QStringLiteral(
                "SELECT H.L_DOK_HEAD_ID, H.VERSIOON, H.STATE, H.MADE, H.MADE_BY, H.DELETED, H.DELETED_BY "
                "FROM L_DOK_HEAD H JOIN L_DOK_HEAD D ON D.DOK_NR = H.DOK_NR AND D.DOK_TYYP_KOOD = "
                "H.DOK_TYYP_KOOD WHERE D.L_DOK_HEAD_ID = :ID ORDER BY H.VERSIOON DESC"));
    history.setParam(QStringLiteral("ID"), headId);
    history.open();
    int chosen = 0;
    // After opening, the dataset stands on the newest version. If versions 1 to 3 have heads 10,
    // 20 and 30, then 30 is answered at once, while 20 still opens the list with its row located.
    if (returnAtOnce && !history.isEmpty() &&
        history.value(QStringLiteral("L_DOK_HEAD_ID")).toInt() == headId) {
        chosen = headId;
        if (versioon)
            *versioon = history.value(QStringLiteral("VERSIOON")).toInt();
    } else if (SimplePickList) {
        const std::pair<const char*, QString> captions[] = {
            {"L_DOK_HEAD_ID", _("ID")},     {"VERSIOON", _("Versioon")}, {"STATE", _("Seisund")},
            {"MADE", _("Koostatud")},       {"MADE_BY", _("Koostaja")},  {"DELETED", _("Kustutatud")},
            {"DELETED_BY", _("Kustutaja")},
        };
        // The labels are set on the dataset's fields before the window opens, as the window is
        // given this dataset; a field that is not found is skipped.
        for (const auto& [field, caption] : captions)
            if (zq::db::Field* f = history.findField(QString::fromLatin1(field)))
                f->setDisplayLabel(caption);
        zq::lookup::TSimplePickRequest pick;
        pick.dataSet = &history;
        pick.caption = _("Laodokumendi ajalugu");
        pick.keyField = QStringLiteral("L_DOK_HEAD_ID");
        pick.locateValue = QString::number(headId);
        pick.doLocate = true;
        pick.saveSection = QStringLiteral("L_DOK_AJALUGU");
        QString key, name;
        if (SimplePickList(pick, key, name)) {
            chosen = key.trimmed().toInt();
            // The window may leave the dataset on another row, so the chosen one is located again
            // before its version is read. This needs the dataset still open, hence the close
            // further down.
            if (versioon && history.locate(QStringLiteral("L_DOK_HEAD_ID"), chosen))
                *versioon = history.value(QStringLiteral("VERSIOON")).toInt();
        }
    }
    history.close();
    scope.commit();
    return chosen;
}

// Reads by the database and not in a caller's transaction. The statement lists its columns in the
// order of the output arguments: document type, transaction type, version.
bool TdmOtsijaLadu::GetLDokTyyp(int headId, QString& dokTyypKood, QString& tehLiikKood, int* versioon) {
    return ReadDokCodes(MainData().trBaasAndmed().database(),
                        QStringLiteral("SELECT DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON FROM L_DOK_HEAD WHERE "
                                       "L_DOK_HEAD_ID = :ID"),
                        headId, dokTyypKood, tehLiikKood, versioon);
}

} // namespace zq::warehouse
