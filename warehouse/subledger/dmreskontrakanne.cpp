/*
 * Builds the statements of the sub-ledger lists and keeps four read-only datasets, partners,
 * debts, payments and splits, in step within one transaction. OpenLists stores the filter and
 * re-opens the lists asked for in that order, since debts and payments depend on the partner and
 * splits on the current debt and payment. After that the scrolled signals drive it: a moved
 * partner refreshes the lists below, a moved debt or payment re-opens the splits, a moved split
 * positions the opposite list. The shared flags m_busy and m_locating keep these moves from
 * setting each other off, so they are reset on errors too.
 */
#include "warehouse/subledger/dmreskontrakanne.h"

#include "core/db/database.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/user_dialogs.h"

#include <cmath>

namespace zq::subledger {

using zq::db::QueryDataSet;

bool IsVolaResOpt(int resOpt) {
    return resOpt == 1 || resOpt == 2 || resOpt == 5 || resOpt == 6;
}

bool IsOstuPool(int side) {
    return side == 1 || side == 3 || side == 5;
}

namespace {

// The partner condition: linked to the partner list through parameters, or
// written from the module's own integer ids when no list is open.
QString debtPartnerCondition(const ResFilter& f, bool partnerListOpen) {
    if (partnerListOpen)
        return QStringLiteral("MAKSJA_PART_ID = :MAKSJA_PART_ID AND PART_ID = :PART_ID AND ");
    QString s;
    // Without a partner list, a payer id below 1 means no payer condition and the partner alone
    // chooses the rows. The text ends in AND, so the caller has to append a further condition;
    // both list builders follow with RES_OPT.
    if (f.payerId >= 1)
        s += QStringLiteral("MAKSJA_PART_ID = ") + QString::number(f.payerId) + QStringLiteral(" and ");
    return s + QStringLiteral("PART_ID = :PART_ID AND ");
}

QString paymentPartnerCondition(const ResFilter& f, bool partnerListOpen) {
    // With a partner list open, payments the payer holds under its own id are shown too: payer 7
    // and partner 12 bring the rows of payer 7 whose PART_ID is 12 or 7. The columns carry the
    // table name because ResLaekSql joins KANDE_HEAD.
    if (partnerListOpen)
        return QStringLiteral("RES_LAEK.MAKSJA_PART_ID = :MAKSJA_PART_ID AND (RES_LAEK.PART_ID = :PART_ID or "
                              "RES_LAEK.PART_ID = RES_LAEK.MAKSJA_PART_ID) AND ");
    QString s;
    if (f.payerId >= 1)
        s += QStringLiteral("RES_LAEK.MAKSJA_PART_ID = ") + QString::number(f.payerId) +
             QStringLiteral(" and ");
    return s + QStringLiteral("RES_LAEK.PART_ID = :PART_ID AND ");
}

struct Caption {
    const char* field;
    const char* label; // nullptr: not shown
};

// The lists' columns as the sub-ledger windows show them.
const Caption kVoladCaptions[] = {
    {"RES_V_ID", nullptr},
    {"DOK_KUUP", "Dok. kuup"},
    {"RES_KUUP", "Resk. kuup"},
    {"DOK_KOKKU_SUMMA", "Dok.summa"},
    {"SUMMA", "Summa"},
    {"SUMMA_KAETUD", "Kaetud"},
    {"SUMMA_KATMATA", "Katmata"},
    {"ALUSDOK_LIIK", nullptr},
    {"ALUSDOK_ID", nullptr},
    {"VAL_KOOD", "Val"},
    {"VIIVISE_MAAR", nullptr},
    {"ARVUTAME_VIIVISEID", nullptr},
    {"RES_OPT", nullptr},
    {"DOK_TEG_NR", "Dok. nr."},
    {"DOK_TEG_NIMI", "Dok. nimi."},
    {"SELGITUS", "Selgitus"},
    {"KLIENDI_VIIDE", "Viitenr"},
    {"PART_ID", nullptr},
    {"MAKSJA_PART_ID", nullptr},
    {"LEPING_ID", "LepingID"},
    {"DOK_SUMMA", "Võla summa"},
    {"KATMATA", "Katmata võlg"},
    {"KAETUD", "Kaetud võlg"},
    {"ETTEM_OOTUS_SUMMA", "Ettem.ootus"},
    {"ETTEM_OOTUS_KATMATA", "Katmata ootus"},
    {"ETTEM_OOTUS_KAETUD", "Kaetud ootus"},
};
const Caption kLaekCaptions[] = {
    {"MAKSJA_PART_ID", nullptr},
    {"RES_LAEK_ID", nullptr},
    {"DOK_KUUP", "Dok. kuup"},
    {"RES_KUUP", "Res. kuup"},
    {"KANDE_NR", "Kande nr."},
    {"DOK_KOKKU_SUMMA", "Dok.summa"},
    {"DOK_SUMMA", "Summa"},
    {"KASUTATUD", "Võlaks kasutatud"},
    {"VABA", "Võlaks vaba"},
    {"ETTEM_OOTUS_KASUTATUD", "Ootuseks kasutatud"},
    {"ETTEM_OOTUS_VABA", "Ootuseks vaba"},
    {"ALUSDOK_LIIK", nullptr},
    {"ALUSDOK_ID", nullptr},
    {"VAL_KOOD", "Val"},
    {"RES_OPT", nullptr},
    {"ALUSDOK_REA_ID", nullptr},
    {"DOK_TEG_NR", "Dok. nr."},
    {"DOK_TEG_NIMI", "Dok. nimi."},
    {"TULEMUSPALGA_ALUS", "Tulem.palga alus"},
    {"SELGITUS", "Selgitus"},
    {"KLIENDI_VIIDE", "Viitenr"},
    {"PART_ID", nullptr},
    {"LEPING_ID", "Leping ID"},
    {"KANDE_HEAD_ID", nullptr},
    {"TEH_LIIK_KOOD", nullptr},
    {"OMA_PANGAKONTO", nullptr},
};
const Caption kJagCaptions[] = {
    {"RES_V_ID", nullptr},
    {"RES_LAEK_ID", nullptr},
    {"KATTEKS", "Katteks summa"},
    {"KASUTATUD", "Kasutatud summa"},
    {"YLE_PAEVI", nullptr},
    {"VIIVISE_SUMMA", nullptr},
    {"SELGITUS", "Selgitus"},
    {"KATTEKS_SUMMA", "Võla katteks"},
    {"KASUTATUD_SUMMA", "Võla katteks kasutatud"},
    {"ETTEM_OOTUS_KATTEKS", "Ootuse katteks"},
    {"ETTEM_OOTUS_KASUTATUD", "Ootuse katteks kasutatud"},
};
const Caption kFirmadCaptions[] = {
    {"PART_ID", "PartnID"},
    {"KOOD", "Kood"},
    {"NIMI", "Nimi"},
    {"VAL_KOOD", "Val"},
    {"ETTEMAKS", "Ettemaks"},
    {"VOLG", "Võlg"},
    {"VOLA_SEIS_KOOD", "VõlaSeisund"},
    {"MAX_RES_MK_KUUP", "ViimaneMeenutusKiri"},
    {"ETTEM_OOTUS", "Ettem.ootus"},
    {"MAKSJA_PART_ID", nullptr},
    {"MAKSJA_PART_NIMI", "MaksjaNimi"},
};

// Walks the table, not the dataset: an entry without a field is skipped, and a field without an
// entry keeps its settings. The fields must exist, so it is called after open.
template <size_t N>
void applyCaptions(zq::db::DataSet& ds, const Caption (&captions)[N], bool salesSide = true) {
    for (const Caption& c : captions) {
        zq::db::Field* f = ds.findField(QString::fromLatin1(c.field));
        if (!f)
            continue;
        const bool salesOnly =
            qstrcmp(c.field, "VOLA_SEIS_KOOD") == 0 || qstrcmp(c.field, "MAX_RES_MK_KUUP") == 0;
        f->setVisible(c.label != nullptr && (salesSide || !salesOnly));
        if (c.label)
            f->setDisplayLabel(QString::fromUtf8(c.label));
        if (f->dataType() == zq::db::FieldType::Numeric)
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

// An expected prepayment (kinds 5 and 6) keeps its amounts in the
// ETTEM_OOTUS columns, shown through SUMMA, SUMMA_KAETUD and SUMMA_KATMATA:
// its ordinary amount columns show empty rather than a misleading 0.
void blankEttemOotusAmounts(zq::db::DataSet& ds) {
    for (const char* name : {"DOK_SUMMA", "KAETUD", "KATMATA"}) {
        zq::db::Field* f = ds.findField(QString::fromLatin1(name));
        if (!f)
            continue;
        // The text is worked out when a row's field is shown, because one list mixes kinds: on
        // side 1 a kind 1 row shows its DOK_SUMMA while a kind 5 row shows nothing. The stored
        // value is untouched.
        f->onGetText = [](zq::db::Field& field, QString& text, bool display) {
            const zq::db::DataSet* owner = field.dataSet();
            const int opt = owner ? owner->value(QStringLiteral("RES_OPT")).toInt() : 0;
            text = opt == 5 || opt == 6 ? QString()
                                        : field.formattedText(field.value(), display ? field.displayFormat()
                                                                                     : field.editFormat());
        };
    }
}

} // namespace

// The kind decides which amounts reach the SUMMA columns: a kind 5 row with ETTEM_OOTUS_SUMMA 500
// gives SUMMA 500 whatever its DOK_SUMMA, a kind 1 row gives its DOK_SUMMA.
QString ResVoladSql(int side, const ResFilter& f, bool partnerListOpen) {
    const bool ostu = IsOstuPool(side);
    QString s = QStringLiteral(
        "SELECT RES_V_ID, DOK_KUUP, RES_KUUP, DOK_SUMMA, KAETUD, ALUSDOK_LIIK, ALUSDOK_ID, VAL_KOOD, "
        "VIIVISE_MAAR, ARVUTAME_VIIVISEID, KATMATA, RES_OPT, DOK_TEG_NR, DOK_TEG_NIMI, SELGITUS, "
        "RES_VOLAD.KLIENDI_VIIDE, RES_VOLAD.PART_ID, RES_VOLAD.LEPING_ID, DOK_KOKKU_SUMMA, "
        "ETTEM_OOTUS_SUMMA, "
        "ETTEM_OOTUS_KAETUD, ETTEM_OOTUS_KATMATA, RES_VOLAD.MAKSJA_PART_ID, "
        "IIF(RES_OPT IN (5, 6), ETTEM_OOTUS_SUMMA, DOK_SUMMA) AS SUMMA, "
        "IIF(RES_OPT IN (5, 6), ETTEM_OOTUS_KAETUD, KAETUD) AS SUMMA_KAETUD, "
        "IIF(RES_OPT IN (5, 6), ETTEM_OOTUS_KATMATA, KATMATA) AS SUMMA_KATMATA "
        "FROM RES_VOLAD WHERE ");
    s += debtPartnerCondition(f, partnerListOpen);
    s += ostu ? QStringLiteral(" RES_OPT IN(1, 5) ") : QStringLiteral(" RES_OPT IN(2, 6) ");
    if (f.onlyOpenDebts)
        s += QStringLiteral("AND KATMATA > 0 ");
    // A debt whose RES_KUUP is today already counts as due. The date is the database server's, not
    // the workstation's.
    if (f.onlyDueDebts)
        s += QStringLiteral("AND RES_KUUP <= CAST('NOW' AS DATE) ");
    if (f.debtId > 0)
        s += QStringLiteral("AND RES_V_ID = ") + QString::number(f.debtId) + QStringLiteral(" ");
    return s + QStringLiteral("ORDER BY RES_KUUP");
}

// The left join keeps payments that have no KANDE_HEAD row, with a null KANDE_NR; an inner join
// would drop them from the list.
QString ResLaekSql(int side, const ResFilter& f, bool partnerListOpen) {
    QString s = QStringLiteral(
        "SELECT RES_LAEK_ID, RES_LAEK.DOK_KUUP, RES_LAEK.RES_KUUP, DOK_SUMMA, KASUTATUD, VABA, ALUSDOK_LIIK, "
        "ALUSDOK_ID, RES_LAEK.VAL_KOOD, RES_OPT, ALUSDOK_REA_ID, RES_LAEK.DOK_TEG_NR, RES_LAEK.DOK_TEG_NIMI, "
        "RES_LAEK.SELGITUS, RES_LAEK.KLIENDI_VIIDE, RES_LAEK.PART_ID, TULEMUSPALGA_ALUS, RES_LAEK.LEPING_ID, "
        "DOK_KOKKU_SUMMA, ETTEM_OOTUS_KASUTATUD, ETTEM_OOTUS_VABA, RES_LAEK.MAKSJA_PART_ID, "
        "RES_LAEK.KANDE_HEAD_ID, KANDE_HEAD.KANDE_NR, TEH_LIIK_KOOD, OMA_PANGAKONTO "
        "FROM RES_LAEK left join KANDE_HEAD on KANDE_HEAD.HEAD_ID = RES_LAEK.KANDE_HEAD_ID WHERE ");
    s += paymentPartnerCondition(f, partnerListOpen);
    s += QStringLiteral(" RES_OPT = ") + QString::number(IsOstuPool(side) ? 3 : 4) + QStringLiteral(" ");
    if (f.onlyFreePayments)
        s += QStringLiteral("AND VABA > 0 ");
    if (f.paymentId > 0)
        s += QStringLiteral("AND RES_LAEK_ID = ") + QString::number(f.paymentId) + QStringLiteral(" ");
    return s + QStringLiteral("ORDER BY RES_KUUP");
}

// The ids stand in the text itself, so another current row gives another statement. currentId
// passes -1 for a closed or empty list, which still makes a valid condition. KATTEKS and KASUTATUD
// take the expectation amounts when ETTEM_OOTUS_KATTEKS is not 0: 100 there with KATTEKS_SUMMA 0
// gives KATTEKS 100.
QString ResJagunemisedSql(int iKumb, int debtId, int paymentId) {
    QString s =
        QStringLiteral("SELECT RES_V_ID, RES_LAEK_ID, KATTEKS_SUMMA, KASUTATUD_SUMMA, YLE_PAEVI, "
                       "VIIVISE_SUMMA, SELGITUS, ETTEM_OOTUS_KATTEKS, ETTEM_OOTUS_KASUTATUD, "
                       "IIF(ETTEM_OOTUS_KATTEKS <> 0, ETTEM_OOTUS_KATTEKS, KATTEKS_SUMMA) AS KATTEKS, "
                       "IIF(ETTEM_OOTUS_KATTEKS <> 0, ETTEM_OOTUS_KASUTATUD, KASUTATUD_SUMMA) AS KASUTATUD "
                       "FROM RES_JAGUNEMINE ");
    const QString d = QString::number(debtId);
    const QString p = QString::number(paymentId);
    if (iKumb == 1)
        return s + QStringLiteral("WHERE RES_V_ID = ") + d;
    if (iKumb == 2)
        return s + QStringLiteral("WHERE RES_LAEK_ID = ") + p;
    // Other values of iKumb take the splits of either row: debt 10 and payment 55 give the splits
    // of both, and a split between the two comes once.
    return s + QStringLiteral("WHERE (RES_V_ID = ") + d + QStringLiteral(" OR RES_LAEK_ID = ") + p +
           QStringLiteral(")");
}

// The datasets are built on m_tr, which the class declares before them, so it is made earlier and
// destroyed later than they are. That member order has to stay.
TdmReskontraKanne::TdmReskontraKanne(zq::db::Database& db, zq::util::UserDialogs& dialogs, QObject* owner,
                                     TReskontraKanneAken* aken)
    : QObject(owner)
    , m_db(db)
    , m_dialogs(dialogs)
    , m_tr(db, zq::db::TransactionOptions::readCommittedNoWait())
    , m_aken(aken) {
    setUpDatasets();
}

TdmReskontraKanne::~TdmReskontraKanne() {
    m_firmad->close();
    m_jag->close();
    m_laek->close();
    m_volad->close();
}

void TdmReskontraKanne::setUpDatasets() {
    m_volad = std::make_unique<QueryDataSet>(m_tr, QString());
    m_laek = std::make_unique<QueryDataSet>(m_tr, QString());
    m_jag = std::make_unique<QueryDataSet>(m_tr, QString());
    m_firmad = std::make_unique<QueryDataSet>(m_tr, QString());
    for (QueryDataSet* ds : {m_volad.get(), m_laek.get(), m_jag.get(), m_firmad.get()})
        ds->setReadOnly(true);
    connect(m_volad.get(), &zq::db::DataSet::scrolled, this, &TdmReskontraKanne::debtMoved);
    connect(m_laek.get(), &zq::db::DataSet::scrolled, this, &TdmReskontraKanne::paymentMoved);
    connect(m_jag.get(), &zq::db::DataSet::scrolled, this, &TdmReskontraKanne::splitMoved);
    connect(m_firmad.get(), &zq::db::DataSet::scrolled, this, [this] {
        // openPartners takes over the first partner itself while m_busy is set, so the scroll
        // raised by that opening must not be answered here.
        if (m_busy || !m_firmad->isActive() || m_firmad->isEmpty())
            return;
        // The partner is stored first because reopen binds m_partId and m_maksjaPartId for the
        // lists below. ResPartners is left out of the flags: it would re-open the partner list
        // from within its own move and lose the row just chosen.
        SetPartner(m_firmad->value(QStringLiteral("PART_ID")).toInt(),
                   m_firmad->value(QStringLiteral("KOOD")).toString().trimmed(),
                   m_firmad->value(QStringLiteral("NIMI")).toString().trimmed(),
                   m_firmad->value(QStringLiteral("MAKSJA_PART_ID")).toInt());
        RefreshLists(ResDebts | ResPayments | ResSplits);
        if (m_window)
            m_window->PartnerChanged();
    });
}

// The count starts at 0, so creating the module holds nothing: the first holder has to call this
// too.
int TdmReskontraKanne::AddRef() {
    return ++m_useCount;
}

// deleteLater puts the destruction off to the event loop, so a module method that is still running
// when the last holder lets go can return.
int TdmReskontraKanne::Release() {
    const int left = --m_useCount;
    if (left <= 0)
        deleteLater();
    return left;
}

void TdmReskontraKanne::SetWindow(ReskontraWindow* window) {
    // Only the step from no window to a window takes a reference: the first window raises the
    // count by 1, another in its place leaves it, and null forgets the window without calling
    // Release.
    if (window && !m_window)
        AddRef();
    m_window = window;
}

void TdmReskontraKanne::SetPartner(int partId, const QString& kood, const QString& nimi, int payerId) {
    m_partId = partId;
    m_partKood = kood;
    m_partNimi = nimi;
    m_maksjaPartId = payerId;
}

int TdmReskontraKanne::currentId(QueryDataSet& ds, const char* field) {
    if (!ds.isActive() || ds.isEmpty())
        return -1;
    return ds.value(QString::fromLatin1(field)).toInt();
}

void TdmReskontraKanne::reopen(QueryDataSet& ds, const QString& sql) {
    ds.close();
    if (ds.sql() != sql)
        ds.setSql(sql);
    // Which names exist depends on the text: both with a partner list, only PART_ID without one,
    // none in the split statement. So each is bound only when present.
    const QStringList names = ds.paramNames();
    if (names.contains(QStringLiteral("PART_ID")))
        ds.setParam(QStringLiteral("PART_ID"), m_partId);
    if (names.contains(QStringLiteral("MAKSJA_PART_ID")))
        ds.setParam(QStringLiteral("MAKSJA_PART_ID"), m_maksjaPartId);
    ds.open();
    if (&ds == m_volad.get()) {
        applyCaptions(ds, kVoladCaptions);
        blankEttemOotusAmounts(ds);
    } else if (&ds == m_laek.get())
        applyCaptions(ds, kLaekCaptions);
    else if (&ds == m_jag.get())
        applyCaptions(ds, kJagCaptions);
}

void TdmReskontraKanne::openPartners(bool allPartners) {
    m_volad->close();
    m_laek->close();
    m_firmad->close();
    // The filters go in as parameters: codes and names typed by the user
    // never become statement text.
    const QString sql = QStringLiteral(
        "SELECT RP.PART_ID, RP.KOOD, RP.NIMI, VAL_KOOD, ETTEMAKS, VOLG, ETTEM_OOTUS, RP.MAKSJA_PART_ID, "
        "RP.MAKSJA_PART_NIMI, RP.MAX_RES_MK_KUUP, RP.VOLA_SEIS_KOOD FROM RESKONTRA_PARTNERID(:AINULT_VOLAGA,"
        ":AINULT_ETTEMAKSUGA,:PART_ID_IN,:KOOD_IN,:NIMI_IN,:VAL_KOOD_IN,:RES_OPT_IN,:KOIK_PARTNERID) RP");
    if (m_firmad->sql() != sql)
        m_firmad->setSql(sql);
    auto textOrNull = [](const QString& t) {
        return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed());
    };
    m_firmad->setParam(QStringLiteral("AINULT_VOLAGA"), m_filter.onlyWithDebt ? 1 : 0);
    m_firmad->setParam(QStringLiteral("AINULT_ETTEMAKSUGA"), m_filter.onlyWithPrepayment ? 1 : 0);
    m_firmad->setParam(QStringLiteral("PART_ID_IN"),
                       m_filter.partnerIdFilter ? QVariant(m_filter.partnerIdFilter) : QVariant());
    m_firmad->setParam(QStringLiteral("KOOD_IN"), textOrNull(m_filter.codeFilter));
    m_firmad->setParam(QStringLiteral("NIMI_IN"), textOrNull(m_filter.nameFilter));
    m_firmad->setParam(QStringLiteral("VAL_KOOD_IN"), textOrNull(m_filter.currencyFilter));
    m_firmad->setParam(QStringLiteral("RES_OPT_IN"), m_side);
    m_firmad->setParam(QStringLiteral("KOIK_PARTNERID"), allPartners ? 1 : 0);
    m_firmad->open();
    applyCaptions(*m_firmad, kFirmadCaptions, m_side == 2);
    // With the scroll handler muted by m_busy, the first row is taken over here. An empty list
    // sets the partner to 0; otherwise the lists below would open for the previous partner and
    // NewVolg would accept it.
    if (m_firmad->isEmpty())
        SetPartner(0, QString(), QString(), 0);
    else
        SetPartner(m_firmad->value(QStringLiteral("PART_ID")).toInt(),
                   m_firmad->value(QStringLiteral("KOOD")).toString().trimmed(),
                   m_firmad->value(QStringLiteral("NIMI")).toString().trimmed(),
                   m_firmad->value(QStringLiteral("MAKSJA_PART_ID")).toInt());
}

void TdmReskontraKanne::RefreshLists(int flags) {
    OpenLists(flags, m_filter.onlyOpenDebts, m_filter.onlyDueDebts, m_filter.onlyFreePayments,
              m_filter.partnerIdFilter, m_filter.codeFilter, m_filter.nameFilter, m_filter.payerId,
              m_filter.onlyWithDebt, m_filter.onlyWithPrepayment, m_filter.debtId, m_filter.paymentId,
              m_filter.currencyFilter, false);
}

void TdmReskontraKanne::RefreshListsFiltered(int flags, bool onlyOpenDebts, bool onlyDueDebts,
                                             bool onlyFreePayments) {
    m_filter.onlyOpenDebts = onlyOpenDebts;
    m_filter.onlyDueDebts = onlyDueDebts;
    m_filter.onlyFreePayments = onlyFreePayments;
    RefreshLists(flags);
}

void TdmReskontraKanne::OpenLists(int flags, bool onlyOpenDebts, bool onlyDueDebts, bool onlyFreePayments,
                                  int partnerIdFilter, const QString& codeFilter, const QString& nameFilter,
                                  int payerId, bool onlyWithDebt, bool onlyWithPrepayment, int debtId,
                                  int paymentId, const QString& currencyFilter, bool allPartners) {
    // When RefreshLists calls, the string arguments refer to m_filter's own members. The complete
    // temporary copies them before the assignment replaces the old ones.
    m_filter = ResFilter{onlyOpenDebts,      onlyDueDebts, onlyFreePayments, partnerIdFilter,
                         codeFilter,         nameFilter,   payerId,          onlyWithDebt,
                         onlyWithPrepayment, debtId,       paymentId,        currencyFilter};
    if (flags == 0)
        return;
    // While m_busy is set the scrolled handlers return at once; otherwise an opening could start
    // SelectKumb or a further refresh in the middle of this one.
    m_busy = true;
    for (QueryDataSet* ds : {m_volad.get(), m_laek.get(), m_jag.get()})
        ds->disableControls();
    auto done = [this] {
        for (QueryDataSet* ds : {m_volad.get(), m_laek.get(), m_jag.get()})
            ds->enableControls();
        m_busy = false;
    };
    try {
        // With no partner list the partner comes from the filter id, and an id of 0 keeps the one
        // given to SetPartner. The payer is then taken from the argument below, even when it is 0.
        if (flags & ResPartners)
            openPartners(allPartners);
        else if (!m_firmad->isActive() && partnerIdFilter > 0)
            m_partId = partnerIdFilter;
        const bool linked = m_firmad->isActive();
        if (!linked)
            m_maksjaPartId = payerId;
        if (flags & ResDebts)
            reopen(*m_volad, ResVoladSql(m_side, m_filter, linked));
        if (flags & ResPayments)
            reopen(*m_laek, ResLaekSql(m_side, m_filter, linked));
        if (flags & ResSplits)
            reopen(*m_jag, ResJagunemisedSql(m_kumb, currentId(*m_volad, "RES_V_ID"),
                                             currentId(*m_laek, "RES_LAEK_ID")));
    } catch (...) {
        // Controls and m_busy are restored before the error goes on, else the lists would stay
        // frozen and ignore moves. The window, callback and signal are skipped in this case.
        done();
        throw;
    }
    // This comes before the notifications so that what they call finds the module ready:
    // SelectKumb would ignore a request made while m_busy is set.
    done();
    if (m_window)
        m_window->RefreshFrame();
    if (m_afterRefresh)
        m_afterRefresh();
    Q_EMIT listsRefreshed();
}

void TdmReskontraKanne::SelectKumb(int kumb) {
    // A call during a refresh is dropped before its value is checked; the running refresh goes on
    // with m_kumb as it was.
    if (m_busy)
        return;
    if (kumb < 0 || kumb > 3)
        throw zq::util::EZQError(QStringLiteral("Ootamatu iKumb väärtus"));
    // The choice is kept even when the list is not re-opened. An unchanged kumb still re-opens it,
    // which is what brings the splits along when the user goes from one debt to the next.
    m_kumb = kumb;
    if (m_locating)
        return;
    // Keeps the opening of the split list from reaching splitMoved, which would move the opposite
    // list to the counterpart of the first split.
    m_busy = true;
    try {
        reopen(*m_jag,
               ResJagunemisedSql(m_kumb, currentId(*m_volad, "RES_V_ID"), currentId(*m_laek, "RES_LAEK_ID")));
    } catch (...) {
        m_busy = false;
        throw;
    }
    m_busy = false;
    // A moved debt or payment is a new opening of the split list: the frame
    // proposes the amounts for the new pair.
    if (m_window)
        m_window->RefreshFrame();
    if (m_afterRefresh)
        m_afterRefresh();
}

void TdmReskontraKanne::debtMoved() {
    if (m_volad->isActive() && !m_busy && !m_locating)
        SelectKumb(1);
}

void TdmReskontraKanne::paymentMoved() {
    if (m_laek->isActive() && !m_busy && !m_locating)
        SelectKumb(2);
}

// Moving the split moves the other list to its counterpart; the moves it
// causes do not re-open the split list.
void TdmReskontraKanne::splitMoved() {
    if (m_busy || m_locating || !m_jag->isActive() || m_jag->isEmpty())
        return;
    // Example with kumb 1: debt 10 is current and its split leads to payment 55. Locating 55
    // raises paymentMoved, which without this flag would call SelectKumb(2) and replace the list
    // under the user with the splits of payment 55. With kumb 0 or 3 neither list is moved.
    m_locating = true;
    try {
        if (m_kumb == 1) {
            const QVariant id = m_jag->value(QStringLiteral("RES_LAEK_ID"));
            if (!id.isNull())
                m_laek->locate(QStringLiteral("RES_LAEK_ID"), id);
        } else if (m_kumb == 2) {
            const QVariant id = m_jag->value(QStringLiteral("RES_V_ID"));
            if (!id.isNull())
                m_volad->locate(QStringLiteral("RES_V_ID"), id);
        }
    } catch (...) {
        m_locating = false;
        throw;
    }
    m_locating = false;
}

} // namespace zq::subledger
