/*
 * A picking list over CN8 codes whose data comes from a query and a read-only transaction that the
 * window owns itself, not from a data set of the main module. The constructor ties the two
 * together and hands the query to the base list's data source; the text of the two search edits
 * then shapes the SELECT. SetResult copies the current row into the Result fields, where a caller
 * reads them.
 */
#include "registers/fmcn8listyld.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "ui/framework/window_services.h"

#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

TfmCN8ListYld::TfmCN8ListYld(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner, nullptr, true, 1)
    , m_qu(std::make_unique<zq::db::QueryDataSet>(this)) {
    setObjectName(QStringLiteral("fmCN8ListYld"));
    setWindowTitle(_("Valige lisamiseks CN 8 kood"));
    // The test stands before the transaction is made because GetKeskbaas is reached through
    // dmMainData; without that module construction ends with an exception.
    if (!services.dmMainData)
        throw EZQError(_("KN koode ei saa avada"));
    m_tr = std::make_unique<zq::db::Transaction>(services.dmMainData->GetKeskbaas(),
                                                 zq::db::TransactionOptions::readCommittedReadOnly());
    m_qu->setObjectName(QStringLiteral("quCN8KoodidYld"));
    m_qu->setTransaction(m_tr.get());
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    DataSource1->setDataSet(m_qu.get());
    SetMode(1);
    resize(640, 400);
}

TfmCN8ListYld::~TfmCN8ListYld() {
    // The data source belongs to the base and outlives the query, so it must let go of the query
    // first. The members then go in reverse order of declaration, m_qu before the m_tr it runs in.
    DataSource1->setDataSet(nullptr);
    m_qu->close();
}

void TfmCN8ListYld::SetSearch(const QString& kood, const QString& nimi) {
    edKood->setText(kood);
    edNimi->setText(nimi);
}

void TfmCN8ListYld::Search() {
    RunQuery(true);
}

void TfmCN8ListYld::BuildSelectSQL(QStringList& lines) {
    lines << boundSearchLines(*this, cn8Select(edKood->text(), edNimi->text(), QString()));
}

void TfmCN8ListYld::SetResult() {
    // With a closed or empty query the Result fields keep their earlier values.
    if (!m_qu->isActive() || m_qu->isEmpty())
        return;
    ResultKey = m_qu->value(QStringLiteral("CN8")).toString().trimmed();
    ResultName = m_qu->value(QStringLiteral("NIMI")).toString().trimmed();
    ResultAlatesAasta = m_qu->value(QStringLiteral("ALATES_AASTA"));
    ResultKuniAasta = m_qu->value(QStringLiteral("KUNI_AASTA"));
}

void TfmCN8ListYld::AfterQueryOpen() {
    for (const auto& [name, label] : {std::pair{"CN8", "Kood"}, std::pair{"NIMI", "Kirjeldus"}})
        if (zq::db::Field* f = m_qu->findField(QString::fromLatin1(name)))
            f->setDisplayLabel(_(QString::fromLatin1(label)));
}

} // namespace zq::registers
