#include "ui/framework/dmtsdata.h"

#include "core/ipc/linkchannel.h"
#include "core/maindata/maindata.h"

namespace zq::ui {

TdmTsData::TdmTsData(zq::maindata::TdmMainData& mainData, const zq::ipc::TMessageSenderMrlTs& channel,
                     QObject* owner)
    : QObject(owner)
    , m_mainData(mainData)
    , m_channel(channel) {
    setObjectName(QStringLiteral("dmTsData"));
}

TdmTsData::~TdmTsData() {
    // The query goes before its transaction.
    m_sqlOtsijaYld.reset();
    m_tr.reset();
}

bool TdmTsData::IsInUse() const {
    return m_mainData.Kasutaja().OMA_TOOTAJA;
}

zq::db::Transaction& TdmTsData::trOtsiTSInfo() {
    if (!m_tr) {
        zq::db::TransactionOptions options;
        options.isolation = zq::db::Isolation::ReadCommitted;
        options.readOnly = true;
        options.wait = false;
        m_tr = std::make_unique<zq::db::Transaction>(m_mainData.GetKeskbaas(), options);
    }
    return *m_tr;
}

// One sub-select per parameter line; every value is a bound parameter.
QString TdmTsData::buildSql(const QStringList& names, bool primaryOnly) const {
    QString sql = QStringLiteral("SELECT L.INFO_ID, L.FOORUM_ID, L.LINK_TIITEL FROM INFO_LINGID_INT L "
                                 "WHERE L.PROG_ID = :PROG_ID AND L.FIR_KOOD = :FIR_KOOD "
                                 "AND L.ACTION_ID = :ACTION_ID");
    if (primaryOnly)
        sql += QStringLiteral(" AND L.ON_PRIMAARNE = 1");
    for (int i = 0; i < names.size(); ++i)
        sql += QStringLiteral(" AND L.LINK_ID IN (SELECT P.LINK_ID FROM INT_LINK_PARAMS P "
                              "WHERE P.LINK_ID = L.LINK_ID AND P.PARAM_NAME = :PN%1 "
                              "AND P.PARAM_VALUE = :PV%1)")
                   .arg(i);
    return sql;
}

TTsLinkResult TdmTsData::FindLink(const QString& actionId, const QStringList* params, bool primaryOnly) {
    TTsLinkResult result;
    if (actionId.isEmpty() || !params)
        return result;
    QStringList names, values;
    for (const QString& line : *params) {
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        names << (eq < 0 ? line : line.left(eq));
        values << (eq < 0 ? QString() : line.mid(eq + 1));
    }
    zq::db::Transaction& tr = trOtsiTSInfo();
    tr.ensureStarted();
    if (!m_sqlOtsijaYld)
        m_sqlOtsijaYld = std::make_unique<zq::db::Query>(tr);
    zq::db::Query& q = *m_sqlOtsijaYld;
    q.close();
    q.setSql(buildSql(names, primaryOnly));
    q.setParam(QStringLiteral("PROG_ID"), m_channel.ProgramName);
    q.setParam(QStringLiteral("FIR_KOOD"), m_channel.CompanyCode);
    q.setParam(QStringLiteral("ACTION_ID"), actionId);
    for (int i = 0; i < names.size(); ++i) {
        q.setParam(QStringLiteral("PN%1").arg(i), names[i]);
        q.setParam(QStringLiteral("PV%1").arg(i), values[i]);
    }
    q.open();
    if (q.next()) {
        result.infoId = q.value(0).toInt();
        result.foorumId = q.value(1).toInt();
        result.found = result.infoId > 0 || result.foorumId > 0;
    }
    q.close();
    return result;
}

} // namespace zq::ui
