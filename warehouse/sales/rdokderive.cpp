// A cash document from the stock document it pays.
#include "warehouse/sales/rdokderive.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/rounding.h"
#include "ui/framework/formdesc.h"
#include "warehouse/sales/dmrdokdesktop.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs/ldokderive.h"

#include <QDate>

namespace zq::sales {

using zq::db::Field;
using zq::maindata::TdmMainData;

// The target's head must already hold its new row, including DOK_KUUP, because the currency check
// reads that date. This puts the row in edit state if needed, fills it and posts it. The result is
// 1 unless the currency had to be replaced.
zq::Decimal DeriveRDok(TdmRDokDesktop& target, const zq::ui::TDocFormDesc* form,
                       zq::stockdocs::TdmLDokDesktop& base, bool counter) {
    zq::db::QueryDataSet& head = target.quRDok();
    zq::db::QueryDataSet& bh = base.quLDokHead();
    // A field that either head lacks is skipped silently. The form goes along with the value here,
    // while set below writes to the field directly without it.
    const auto copy = [&](const char* from, const char* to = nullptr) {
        const Field* a = bh.findField(QLatin1String(from));
        Field* z = head.findField(QLatin1String(to ? to : from));
        if (a && z)
            zq::stockdocs::CopyDokFieldValue(*a, *z, form, QString(), false);
    };
    const auto set = [&](const char* name, const QVariant& v) {
        if (Field* f = head.findField(QLatin1String(name)))
            f->setValue(v);
    };
    if (!head.isEditing())
        head.edit();
    copy("PART_ID");
    // With an empty or still valid currency the factor stays 1 and the amount is carried over
    // unscaled.
    zq::Decimal kordaja = zq::Decimal::fromInt(1);
    const QDate date = head.value(QStringLiteral("DOK_KUUP")).toDate();
    const QString val = bh.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    if (!val.isEmpty()) {
        if (zq::maindata::TCurrency::IsValuutaKehtiv(val, date)) {
            copy("VAL_KOOD");
        } else {
            set("VAL_KOOD", zq::maindata::TCurrency::GetKehtivValuuta(val, date));
            // The factor uses the same currency and date as the replacement code, so SUMMA and
            // VAL_KOOD stay consistent. A total of 33.33 with a factor of 0.1 gives 3.333, stored
            // as 3.33.
            kordaja = zq::maindata::TCurrency::GetEekEurKordaja(val, date);
        }
    }
    const Field* kokku = bh.findField(QStringLiteral("KOIK_KOKKU_VAL"));
    if (kokku && !kokku->isNull())
        set("SUMMA",
            zq::Decimal::fromDouble(zq::util::RoundCent((kokku->asDecimal() * kordaja).toDouble()), 2)
                .toVariant());
    set("ALUSDOK_ID", base.GetOpenHeadId());
    copy("MAKSUSTAMIS_KUUP");
    set("ALUSDOK_KLASS", 2);
    // Text already in the explanation is kept and the base reference is appended after one space.
    QString text = head.value(QStringLiteral("SELGITUS")).toString().trimmed();
    if (!text.isEmpty())
        text += u' ';
    text += QStringLiteral("Alus: ") + bh.value(QStringLiteral("DOK_TEG_NIMI")).toString().trimmed() +
            QStringLiteral(" nr ") + bh.value(QStringLiteral("DOK_TEG_NR")).toString().trimmed() + u' ' +
            bh.fieldByName(QStringLiteral("DOK_KUUP")).asString();
    set("SELGITUS", text);
    if (!counter)
        copy("VIITENUMBER");
    head.post();
    return kordaja;
}

} // namespace zq::sales
